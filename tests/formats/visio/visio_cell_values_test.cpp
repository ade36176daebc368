// The values that the cells of a Visio drawing give the model's cells, by property id.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "formats/visio/visio_cell_values.h"
#include "formats/visio/visio_color_text.h"
#include "model/base/color/color.h"
#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"

namespace {

// The start of a text for a trace line, whatever its length.
std::string Head(const std::u16string& text) {
  // The damaged texts below run to more than 65,000 characters, so a trace line carries at most 12
  // of them. The template argument is needed because size() and the literal 12 differ in type.
  const size_t shown = std::min<size_t>(text.size(), 12);
  // Each UTF-16 unit is narrowed to a char, which keeps the text readable because the texts traced
  // here are plain ASCII.
  return std::string(text.begin(), text.begin() + static_cast<ptrdiff_t>(shown));
}

// A page 10 inches high, a shape 1 inch high with a text block half an inch high.
const KVVisioHeights kHeights{2540.0, 254.0, 254.0, 127.0};

// The kind of cell is chosen apart from the property id, because the same converted number ends up
// differently in a double, a float or a whole-number cell.
enum class Cell { kDouble, kFloat, kShort, kLong, kByte, kBool, kRefDouble };

// Hands the caller a new cell through the base class, so the tests can write and read any kind
// through the same calls.
std::unique_ptr<CKVProperty> MakeCell(Cell kind) {
  switch (kind) {
    case Cell::kDouble: return std::make_unique<CKVDoubleProp>();
    case Cell::kFloat: return std::make_unique<CKVFloatProp>();
    case Cell::kShort: return std::make_unique<CKVShortProp>();
    case Cell::kLong: return std::make_unique<CKVLongProp>();
    case Cell::kByte: return std::make_unique<CKVByteProp>();
    case Cell::kBool: return std::make_unique<CKVBoolProp>();
    case Cell::kRefDouble: return std::make_unique<CKVRefDoubleProp>();
  }
  // Reached only by a value that is no enumerator; it gives every path of the function a return.
  return nullptr;
}

// The expected value is a double whatever the cell's kind, since the check reads each cell back
// with GetDouble.
struct NumberCase {
  const char* name;
  KVPropertyId id;
  std::u16string text;
  Cell cell;
  double expected;
};

// Lengths come in inches and are stored at 254 units to the inch, so a Width of 2 gives 508. Y
// values also turn from upward to downward: PinY 2 on the page of 2540 gives 2540 - 508 = 2032,
// and LocPinY 0.25 in the shape of 254 gives 254 - 63.5 = 190.5. Angles change sign for the same
// reason.
TEST(VisioCellValues, ConvertsNumbersByPropertyId) {
  const std::vector<NumberCase> cases = {
      {"Width", kPropWidth, u"2", Cell::kDouble, 508.0},
      {"Height", kPropHeight, u"1", Cell::kDouble, 254.0},
      {"PinX", kPropGPinX, u"3", Cell::kDouble, 762.0},
      {"PinY up from the page's bottom", kPropGPinY, u"2", Cell::kDouble, 2032.0},
      {"BeginY", kPropBeginY, u"4", Cell::kDouble, 2540.0 - 1016.0},
      {"LocPinY up from the shape's bottom", kPropLocPinY, u"0.25", Cell::kDouble, 190.5},
      {"geometry Y", kPropGeometryY, u"1", Cell::kDouble, 0.0},
      {"connection Y", kPropConnectY, u"0.5", Cell::kDouble, 127.0},
      {"TxtPinY up from the text block's bottom", kPropTextPinY, u"0.25", Cell::kDouble, 63.5},
      {"TxtPinY up from the shape's bottom", kPropTextGPinY, u"0.25", Cell::kDouble, 190.5},
      {"Angle", kPropAngle, u"0.5", Cell::kDouble, -0.5},
      {"TxtAngle", kPropTextAngle, u"-1", Cell::kDouble, 1.0},
      {"geometry A", kPropGeometryA, u"0.5", Cell::kDouble, 127.0},
      {"Rounding", kPropCornersRounding, u"0.1", Cell::kDouble, 25.4},
      {"tab position", kPropTabPos, u"1", Cell::kDouble, 254.0},
      {"left margin", kPropLeftMargin, u"0.05", Cell::kDouble, 12.7},
      {"LineWeight rounded down", kPropLineWeight, u"0.01", Cell::kLong, 2.0},
      {"LineWeight as saved with six decimals", kPropLineWeight, u"0.031496", Cell::kLong, 8.0},
      {"style line weight", kPropStyleFirst + 1, u"0.03", Cell::kLong, 7.0},
      {"SpLine factor", kPropParaLineSpacing, u"-1.2", Cell::kFloat, -90.0f},
      {"SpLine length", kPropParaLineSpacing, u"0.25", Cell::kFloat, 63.5},
      {"style SpLine", kPropStyleFirst + 25, u"-1", Cell::kFloat, -75.0},
      {"Char.Size 12 points", kPropCharSize, u"0.1666667", Cell::kShort, 12.0},
      {"Char.Size 7.2 points", kPropCharSize, u"0.1", Cell::kShort, 7.0},
      {"Char.Size half away from zero", kPropCharSize, u"0.1875", Cell::kShort, 14.0},
      {"style font size", kPropStyleFirst + 13, u"0.1666667", Cell::kShort, 12.0},
      {"Char.Letterspace", kPropCharSpacing, u"0.5", Cell::kFloat, 36.0},
      {"NoFill", kPropGeometryFilled, u"1", Cell::kByte, 0.0},
      {"NoShow", kPropGeometryVisible, u"0", Cell::kByte, 1.0},
      {"NoObjHandles", kPropShowObjHandles, u"TRUE", Cell::kBool, 0.0},
      {"HideText", kPropShowText, u"0", Cell::kBool, 1.0},
      {"NonPrinting", kPropNonPrinting, u"1", Cell::kBool, 1.0},
      {"Tab.Align centre", kPropTabAlign, u"1", Cell::kByte, 2.0},
      {"Tab.Align right", kPropTabAlign, u"2", Cell::kByte, 1.0},
      {"Tab.Align decimal", kPropTabAlign, u"3", Cell::kByte, 3.0},
      {"ResizeMode 0", kPropResizeBehaviour, u"0", Cell::kByte, 2.0},
      {"ResizeMode 2", kPropResizeBehaviour, u"2", Cell::kByte, 0.0},
      {"Char.Style low bits", kPropCharStyle, u"9", Cell::kByte, 1.0},
      {"Para.HorzAlign low bits", kPropParaHAlign, u"2", Cell::kByte, 2.0},
      {"style font position", kPropStyleFirst + 16, u"15", Cell::kByte, 7.0},
      {"FlipX by the cell's own rule", kPropFlipX, u"1", Cell::kBool, 1.0},
      {"LinePattern by the cell's own rule", kPropLinePattern, u"2", Cell::kLong, 2.0},
      {"geometry C by the cell's own rule", kPropGeometryC, u"0.75", Cell::kDouble, 0.75},
      {"an elliptical arc's angle into a reference cell", kPropGeometryD, u"2.5", Cell::kRefDouble,
       -2.5},
  };
  // Line weights drop their fraction, but a value a hair below a whole number still reaches it:
  // 0.01 is 2.54 and gives 2, 0.03 is 7.62 and gives 7, while 0.031496 is 7.999984 and gives 8.
  // Font sizes count 72 to the inch and round: 0.1 is 7.2 and gives 7, 0.1875 is 13.5 and gives
  // 14.
  for (const NumberCase& number : cases) {
    SCOPED_TRACE(number.name);
    // The sign of SpLine picks its meaning. A negative number is a factor of 75, so -1.2 gives
    // -90, and a positive one is a length, so 0.25 gives 63.5.
    std::unique_ptr<CKVProperty> cell = MakeCell(number.cell);
    // The id alone decides how the text is read. NoFill 1 is stored inverted as 0 but NonPrinting
    // 1 stays 1, Tab.Align swaps 1 and 2, and ResizeMode swaps 0 and 2. Bit fields lose their
    // higher bits, so Char.Style 9 gives 1 and font position 15 gives 7.
    EXPECT_TRUE(SetVisioCellValue(cell.get(), &number.text, number.id, kHeights));
    EXPECT_DOUBLE_EQ(cell->GetDouble(), number.expected);
  }
}

// With no height to measure from, the Y value is not turned around: 2 inches stay 2 * 254 = 508,
// where a subtraction from 0 would give -508.
TEST(VisioCellValues, YValuesWithoutAReferenceHeightAreLengths) {
  const std::u16string text = u"2";
  const std::vector<KVPropertyId> ids = {kPropGPinY, kPropLocPinY, kPropTextGPinY, kPropTextPinY};
  for (KVPropertyId id : ids) {
    SCOPED_TRACE(id);
    CKVDoubleProp cell;
    SetVisioCellValue(&cell, &text, id, KVVisioHeights{});
    EXPECT_DOUBLE_EQ(cell.GetDouble(), 508.0);
  }
}

// Damaged numbers count as no number, which is 0: nothing infinite or NaN reaches a cell.
TEST(VisioCellValues, DamagedNumbersGiveZero) {
  // The texts fail in different ways: no digits, an exponent out of range, the words nan and inf,
  // and digit runs so long that the number overflows by its length alone.
  const std::vector<std::u16string> texts = {
      u"", u"abc", u"1e999", u"-1e999", u"nan", u"inf", u"1" + std::u16string(100000, u'0'),
      std::u16string(1 << 16, u'9') + u"e999"};
  const std::vector<std::pair<KVPropertyId, Cell>> cells = {
      {kPropWidth, Cell::kDouble},        {kPropGPinY, Cell::kDouble},
      {kPropLocPinY, Cell::kDouble},      {kPropAngle, Cell::kDouble},
      {kPropLineWeight, Cell::kLong},     {kPropParaLineSpacing, Cell::kFloat},
      {kPropCharSize, Cell::kShort},      {kPropCharSpacing, Cell::kFloat},
      {kPropGeometryC, Cell::kDouble},    {kPropGeometryD, Cell::kRefDouble},
  };
  // Every text meets every kind of conversion, since each of them could turn a bad number into an
  // infinity or a NaN in its own way.
  for (const std::u16string& text : texts) {
    for (const auto& [id, kind] : cells) {
      SCOPED_TRACE(std::to_string(id) + " " + Head(text));
      std::unique_ptr<CKVProperty> cell = MakeCell(kind);
      // Starting from 5 tells a cell that was set to 0 from one that was left alone.
      cell->SetDouble(5.0);
      // The heights stay empty on purpose. Measured from a page of 2540, a PinY read as 0 would
      // come out as 2540 and not as 0.
      SetVisioCellValue(cell.get(), &text, id, KVVisioHeights{});
      EXPECT_DOUBLE_EQ(cell->GetDouble(), 0.0);
    }
  }
}

// Finite numbers that no double holds once converted count as no number too.
TEST(VisioCellValues, ConversionsBeyondADoubleGiveZero) {
  // Each cell is a double, so the zero comes from the conversion and not from a narrower cell that
  // could not hold the result.
  const std::vector<std::pair<KVPropertyId, Cell>> cells = {
      {kPropWidth, Cell::kDouble},    {kPropGPinY, Cell::kDouble},
      {kPropLocPinY, Cell::kDouble},  {kPropLineWeight, Cell::kDouble},
      {kPropParaLineSpacing, Cell::kDouble}, {kPropCharSpacing, Cell::kDouble},
  };
  // 1.7e308 still fits a double, whose limit is about 1.8e308, but multiplying it by 254, 75 or 72
  // does not. Both signs are needed because SpLine multiplies negative numbers by 75 and positive
  // ones by 254.
  for (const std::u16string text : {u"1.7e308", u"-1.7e308"}) {
    for (const auto& [id, kind] : cells) {
      SCOPED_TRACE(std::to_string(id) + " " + Head(text));
      std::unique_ptr<CKVProperty> cell = MakeCell(kind);
      SetVisioCellValue(cell.get(), &text, id, kHeights);
      EXPECT_DOUBLE_EQ(cell->GetDouble(), 0.0);
    }
  }
}

// 1e300 * 72 is still a finite double, yet no whole-number type can hold it, so the limit has to
// be applied before the size is rounded into the cell. The starting value 10 shows that the 0 is
// really written.
TEST(VisioCellValues, AFontSizeBeyondWholeNumbersGivesZero) {
  const std::u16string text = u"1e300";
  CKVShortProp cell;
  cell.SetLong(10);
  SetVisioCellValue(&cell, &text, kPropCharSize, kHeights);
  EXPECT_EQ(cell.GetLong(), 0);
}

// An enumeration outside its range is treated unlike a damaged number: the cell keeps what it had
// and does not become 0. Tab.Align accepts 0 to 3 and ResizeMode 0 to 2, so 4, -1 and 3 must leave
// the starting values 3 and 1 in place.
TEST(VisioCellValues, EnumerationsOutsideTheirRangeLeaveTheCell) {
  for (const std::u16string text : {u"4", u"-1"}) {
    CKVByteProp align;
    align.SetByte(3);
    SetVisioCellValue(&align, &text, kPropTabAlign, kHeights);
    EXPECT_EQ(align.GetByte(), 3);
  }
  const std::u16string three = u"3";
  CKVByteProp resize;
  resize.SetByte(1);
  SetVisioCellValue(&resize, &three, kPropResizeBehaviour, kHeights);
  EXPECT_EQ(resize.GetByte(), 1);
}

// A missing text is not an empty one: the empty text sets a number cell to 0, whereas a null
// pointer returns false and leaves the 5 in the cell. A null cell is refused in the same way.
TEST(VisioCellValues, WithoutCellOrTextNothingChanges) {
  CKVDoubleProp cell;
  cell.SetDouble(5.0);
  EXPECT_FALSE(SetVisioCellValue(&cell, nullptr, kPropWidth, kHeights));
  EXPECT_DOUBLE_EQ(cell.GetDouble(), 5.0);
  const std::u16string text = u"1";
  EXPECT_FALSE(SetVisioCellValue(nullptr, &text, kPropWidth, kHeights));
}

// The text holds something that looks like an overflowing number, so any attempt to parse it would
// change what the cell returns.
TEST(VisioCellValues, TextsGoToTextCellsAsTheyAre) {
  const std::u16string text = u"Plan 1e999";
  CKVStringProp cell;
  EXPECT_TRUE(SetVisioCellValue(&cell, &text, kPropDocTitle, kHeights));
  EXPECT_EQ(cell.GetText(), text);
}

// The expected word holds the colour with red in the lowest byte, so #FF8000 becomes 0x0080FF
// beneath the kRgb mark.
struct ColorCase {
  const char* name;
  std::u16string text;
  uint32_t word;
};

// A text without a hash is read as a palette index. It wraps at 256, so 260 gives 4, and a
// negative one gives the kNone mark with 1. Texts that are neither form, the three-digit hex
// included, give 0.
TEST(VisioCellValues, ReadsColourWords) {
  const std::vector<ColorCase> cases = {
      {"#FF8000", u"#FF8000", KV_COLOR::kRgb | 0x0080FF},
      {"lower case", u"#00ff7f", KV_COLOR::kRgb | 0x7FFF00},
      {"palette 4", u"4", 4},
      {"negative: no colour", u"-1", KV_COLOR::kNone | 1},
      {"index wraps at 256", u"260", 4},
      {"short hex", u"#FFF", 0},
      {"not a colour", u"red", 0},
      {"empty", u"", 0},
      {"huge", u"1e999", 1},
  };
  for (const ColorCase& color : cases) {
    SCOPED_TRACE(color.name);
    EXPECT_EQ(VisioColorWord(color.text).GetWord(), color.word);
    CKVColorProp cell;
    // The same text goes through the cell as well as through VisioColorWord, and the two must
    // agree. The call reports success even where the text is no colour and the word is 0.
    EXPECT_TRUE(SetVisioCellValue(&cell, &color.text, kPropLineColor, kHeights));
    EXPECT_EQ(cell.GetColor().GetWord(), color.word);
  }
  // ScanVisioRgb knows only the hash form, so an index yields an empty optional and cannot be
  // mistaken for black.
  EXPECT_FALSE(ScanVisioRgb(u"12").has_value());
  EXPECT_EQ(ScanVisioRgb(u"#0A0B0C")->GetWord(), KV_COLOR::kRgb | 0x0C0B0A);
}

// Each of these ids must lead to the colour reading. The style ids are offsets from
// kPropStyleFirst, so a shift in that numbering would show up here.
TEST(VisioCellValues, ColourCellsOfEveryKindTakeTheWord) {
  const std::u16string text = u"#FF0000";
  const std::vector<KVPropertyId> ids = {
      kPropTextBkgnd,      kPropLineColor,      kPropFillPatColor,    kPropFillColor,
      kPropShadowPatColor, kPropShadowColor,    kPropCharColor,       kPropStyleFirst + 2,
      kPropStyleFirst + 7, kPropStyleFirst + 14, kPropStyleFirst + 31};
  for (KVPropertyId id : ids) {
    SCOPED_TRACE(id);
    CKVColorProp cell;
    SetVisioCellValue(&cell, &text, id, kHeights);
    EXPECT_EQ(cell.GetColor().GetWord(), KV_COLOR::kRgb | 0x0000FF);
  }
  // A number cell given a colour keeps its palette index: the shadow pattern reads so.
  const std::u16string pattern = u"2";
  CKVLongProp shadowPattern;
  SetVisioCellValue(&shadowPattern, &pattern, kPropShadowPattern, kHeights);
  EXPECT_EQ(shadowPattern.GetLong(), 2);
}

}  // namespace

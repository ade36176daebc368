// Reading and writing cells as other kinds of value.
#include <gtest/gtest.h>

#include "model/cells/link_cells.h"
#include "model/cells/ref_cells.h"

namespace {

// The owning and the reference short cell must answer all reads alike through the base class. The
// byte read keeps the low eight bits: -300 + 512 = 212.
TEST(CellRead, ShortCellAsEveryKind) {
  for (CKVProperty* cell : std::initializer_list<CKVProperty*>{new CKVShortProp, new CKVRefShortProp}) {
    // The list holds bare pointers, so ownership is taken before the first expectation and the
    // cell is freed at the end of each pass.
    std::unique_ptr<CKVProperty> owned(cell);
    cell->SetShort(-300);
    EXPECT_EQ(cell->GetShort(), -300);
    EXPECT_EQ(cell->GetLong(), -300);
    EXPECT_EQ(cell->GetFloat(), -300.0f);
    EXPECT_EQ(cell->GetDouble(), -300.0);
    EXPECT_EQ(cell->GetByte(), 212);
    EXPECT_EQ(cell->GetText(), u"-300");
    EXPECT_TRUE(cell->GetBool());
    // The index is the magnitude cut to one byte: 300 is 0x12C, which leaves 0x2C under bit 31.
    EXPECT_EQ(cell->GetColor().GetWord(), 0x8000002Cu);  // negative: index with no colour
  }
}

// Integer reads drop the fraction, so -2.75 reads as -2, and the byte read wraps that to 254.
// Out-of-range reads have fixed results too: 1e300 becomes infinity as a float and the smallest
// int32 as an int.
TEST(CellRead, RealCellsTruncateTowardZero) {
  CKVDoubleProp cell;
  cell.SetDouble(-2.75);
  EXPECT_EQ(cell.GetInt(), -2);
  EXPECT_EQ(cell.GetShort(), -2);
  EXPECT_EQ(cell.GetByte(), 254);
  EXPECT_EQ(cell.GetText(), u"-2.75");
  cell.SetDouble(1e300);
  EXPECT_EQ(cell.GetFloat(), std::numeric_limits<float>::infinity());
  EXPECT_EQ(cell.GetInt(), std::numeric_limits<int32_t>::min());
  CKVFloatProp single;
  single.SetDouble(0.1);
  EXPECT_EQ(single.GetText(), u"0.1");
  // The cell holds the float nearest to 0.1, so the double read gives that float widened and not
  // the double 0.1, although the text is still the short form.
  EXPECT_EQ(single.GetDouble(), static_cast<double>(0.1f));
}

// Number reads skip leading blanks and stop at the first character that does not fit, so trailing
// letters are no error.
TEST(CellRead, TextCellsParse) {
  CKVStringProp cell;
  cell.SetText(u" 42.5xyz");
  EXPECT_EQ(cell.GetInt(), 42);
  EXPECT_EQ(cell.GetDouble(), 42.5);
  // A text is not true because its number is non-zero: 42.5 reads as false, while the word "true"
  // counts in any mix of case.
  EXPECT_FALSE(cell.GetBool());
  cell.SetText(u"tRuE");
  EXPECT_TRUE(cell.GetBool());
  cell.SetText(u"_RGB(1;2;3)");
  // Red sits in the lowest byte, then green, then blue, with 0x10 in the top byte marking an
  // explicit colour. Text that does not parse gives bit 31 alone.
  EXPECT_EQ(cell.GetColor().GetWord(), 0x10030201u);
  cell.SetText(u"nonsense");
  EXPECT_EQ(cell.GetColor().GetWord(), 0x80000000u);
}

TEST(CellRead, BoolColourAndEventCells) {
  CKVBoolProp flag;
  flag.SetBool(true);
  EXPECT_EQ(flag.GetText(), u"TRUE");
  EXPECT_EQ(flag.GetDouble(), 1.0);
  EXPECT_EQ(flag.GetColor().GetWord(), 1u);

  CKVColorProp color;
  color.SetColor(KV_COLOR(0x10030201));
  // The number read drops the 0x10 top byte and leaves the three colour bytes; the byte read then
  // sees red alone.
  EXPECT_EQ(color.GetLong(), 0x030201);
  EXPECT_EQ(color.GetByte(), 0x01);
  EXPECT_EQ(color.GetText(), u"_RGB(1;2;3)");
  EXPECT_TRUE(color.GetBool());

  // Event cells drop what is written and answer every read with zero, empty or false, so the 5
  // must not come back.
  CKVEventProp event;
  event.SetLong(5);
  event.SetText(u"x");
  EXPECT_EQ(event.GetLong(), 0);
  EXPECT_EQ(event.GetText(), u"");
  EXPECT_FALSE(event.GetBool());
  EXPECT_EQ(event.GetColor().GetWord(), 0u);
}

// The two families parse boolean text differently. An owning cell accepts "1" as true, a reference
// cell does not, and both accept the word. Merging the two setters would change one of them.
TEST(CellWrite, BooleanText) {
  CKVBoolProp owning;
  CKVRefBoolProp reference;
  owning.SetText(u"1");
  reference.SetText(u"1");
  EXPECT_TRUE(owning.GetBool());
  EXPECT_FALSE(reference.GetBool());
  owning.SetText(u"true");
  reference.SetText(u"true");
  EXPECT_TRUE(owning.GetBool());
  EXPECT_TRUE(reference.GetBool());
  owning.SetText(u"0");
  EXPECT_FALSE(owning.GetBool());
}

// Writes into a text cell store text, and later reads parse that text again, so a value does not
// always survive the round trip.
TEST(CellWrite, TextCells) {
  CKVStringProp cell;
  // A byte is stored as the character with that code, not as digits. Reading it back parses "A" as
  // a number and gives 0, and byte 0 leaves an empty text.
  cell.SetByte(65);
  EXPECT_EQ(cell.GetText(), u"A");
  EXPECT_EQ(cell.GetByte(), 0);
  cell.SetByte(0);
  EXPECT_EQ(cell.GetText(), u"");
  cell.SetShort(-7);
  EXPECT_EQ(cell.GetText(), u"-7");
  // Doubles are written with six decimals here, unlike the short form that a double cell gives as
  // its own text.
  cell.SetDouble(2.5);
  EXPECT_EQ(cell.GetText(), u"2.500000");
  cell.SetBool(false);
  EXPECT_EQ(cell.GetText(), u"FALSE");
  // A colour index is written as a negative number: bit 31 with 0x0C becomes -12.
  cell.SetColor(KV_COLOR(0x8000000C));
  EXPECT_EQ(cell.GetText(), u"-12");

  CKVQuickStringProp quick;
  quick.SetInt(1234);
  EXPECT_EQ(quick.GetValue().Text(), u"1234");
  // The arguments are position, new text, its length and the count to remove. From "1234", the two
  // characters at 1 go and "xy" takes their place, which gives "1xy4".
  quick.ReplaceText(1, u"xy", 2, 2);
  EXPECT_EQ(quick.GetText(), u"1xy4");
  // Ten characters are asked for but one is left after position 3, so the count is cut to what
  // exists.
  quick.ReplaceText(3, u"", 0, 10);
  EXPECT_EQ(quick.GetText(), u"1xy");
  quick.ReplaceText(99, u"!", 1, 0);  // past the end appends
  EXPECT_EQ(quick.GetText(), u"1xy!");
}

// The source type decides how the word is built. A double of zero or more becomes an explicit
// colour with 0x10 on top, while a long or a byte of the same size is stored bare. Negative
// numbers become bit 31 plus the magnitude, after the fraction is dropped, so -3.9 and -3 give the
// same word.
TEST(CellWrite, ColourCells) {
  CKVColorProp cell;
  cell.SetDouble(255.5);
  EXPECT_EQ(cell.GetValue().GetWord(), 0x100000FFu);
  cell.SetLong(255);
  EXPECT_EQ(cell.GetValue().GetWord(), 255u);
  cell.SetLong(-3);
  EXPECT_EQ(cell.GetValue().GetWord(), 0x80000003u);
  cell.SetDouble(-3.9);
  EXPECT_EQ(cell.GetValue().GetWord(), 0x80000003u);
  cell.SetBool(true);
  EXPECT_EQ(cell.GetValue().GetWord(), 0x10FFFFFFu);
  cell.SetBool(false);
  EXPECT_EQ(cell.GetValue().GetWord(), 0x10000000u);
  cell.SetByte(200);
  EXPECT_EQ(cell.GetValue().GetWord(), 200u);
  // The expected word depends on the byte written just before: 200 is 0xC8, and the failed parse
  // adds bit 31 to it.
  cell.SetText(u"not a colour");
  EXPECT_EQ(cell.GetValue().GetWord(), 0x800000C8u);  // none bit, rest kept
}

// Integer writes that do not fit keep the low bits and do not clamp: 260 - 256 = 4 for a byte, and
// 70000 - 65536 = 4464 for a short. A float cell overflows to infinity instead.
TEST(CellWrite, NumericCellsNarrow) {
  CKVByteProp byte;
  byte.SetShort(-1);
  EXPECT_EQ(byte.GetByte(), 255);
  // The fraction goes first, giving -1, and the low byte of that is 255.
  byte.SetDouble(-1.5);
  EXPECT_EQ(byte.GetByte(), 255);
  byte.SetText(u"260");
  EXPECT_EQ(byte.GetByte(), 4);

  CKVShortProp word;
  word.SetLong(70000);
  EXPECT_EQ(word.GetShort(), 4464);
  CKVLongProp number;
  number.SetShort(-5);
  EXPECT_EQ(number.GetLong(), -5);
  number.SetDouble(-7.9);
  EXPECT_EQ(number.GetLong(), -7);
  number.SetColor(KV_COLOR(0x10030201));
  EXPECT_EQ(number.GetLong(), 0x030201);
  CKVFloatProp single;
  single.SetText(u"1e40");
  EXPECT_EQ(single.GetFloat(), std::numeric_limits<float>::infinity());
}

// Each cell answers to four kinds: its own, its family (5 for owning cells, 4 for reference
// cells), and the shared kinds 3 and 0.
TEST(CellKinds, EachCellAnswersItsFamily) {
  struct Case {
    std::unique_ptr<CKVProperty> cell;
    int32_t kind;
    int32_t family;
  };
  // A reference cell's code is its owning twin's plus 12, as with 6 and 18 or 13 and 25.
  Case cases[] = {
      {std::make_unique<CKVBoolProp>(), 6, 5},        {std::make_unique<CKVByteProp>(), 7, 5},
      {std::make_unique<CKVShortProp>(), 8, 5},       {std::make_unique<CKVIntProp>(), 9, 5},
      {std::make_unique<CKVLongProp>(), 10, 5},       {std::make_unique<CKVFloatProp>(), 11, 5},
      {std::make_unique<CKVDoubleProp>(), 12, 5},     {std::make_unique<CKVStringProp>(), 13, 5},
      {std::make_unique<CKVQuickStringProp>(), 14, 5}, {std::make_unique<CKVEventProp>(), 15, 5},
      {std::make_unique<CKVColorProp>(), 17, 5},      {std::make_unique<CKVRefBoolProp>(), 18, 4},
      {std::make_unique<CKVRefShortProp>(), 20, 4},   {std::make_unique<CKVRefIntProp>(), 21, 4},
      {std::make_unique<CKVRefLongProp>(), 22, 4},    {std::make_unique<CKVRefDoubleProp>(), 24, 4},
      {std::make_unique<CKVRefStringProp>(), 25, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.cell->GetKindCode(), c.kind);
    // All kinds are asked, not just the four expected ones, so a cell that answers to one kind too
    // many fails as well.
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
      const bool expected = kind == c.kind || kind == c.family || kind == 3 || kind == 0;
      EXPECT_EQ(c.cell->IsKindOf(kind), expected) << c.kind << " asked " << kind;
    }
    EXPECT_EQ(c.cell->AsObject(), c.cell.get());
    EXPECT_EQ(c.cell->AsSIOwner(), nullptr);
    EXPECT_EQ(c.cell->AsPaint(), nullptr);
    EXPECT_EQ(c.cell->GetFormulaText(), u"No Formula");
  }
}

// Assignment does not convert. A source of another kind leaves the target as it was, and the same
// holds for CopyValue on reference cells.
TEST(CellAssign, OnlyFromTheSameKind) {
  CKVDoubleProp source;
  source.SetDouble(3.5);
  CKVIntProp target;
  target.SetInt(7);
  target.Assign(source);
  EXPECT_EQ(target.GetInt(), 7);
  CKVLongProp twin;
  twin.SetLong(9);
  target.Assign(twin);  // Int and Long are different kinds
  EXPECT_EQ(target.GetInt(), 7);

  CKVRefIntProp reference;
  reference.SetInt(4);
  CKVRefIntProp other;
  other.CopyValue(reference);
  EXPECT_EQ(other.GetInt(), 4);
  other.CopyValue(source);
  EXPECT_EQ(other.GetInt(), 4);
  // The clone is made through the base class and must still come back as the concrete reference
  // kind with its value.
  std::unique_ptr<CKVProperty> clone = reference.Clone();
  EXPECT_EQ(clone->GetKindCode(), kKindRefIntProp);
  EXPECT_EQ(clone->GetInt(), 4);
}

}  // namespace

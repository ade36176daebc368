/*
 * Pins the 32-bit word of KV_COLOR: how text and numbers become a word, how a word becomes text or
 * RGB, and how two colours add and subtract. The top bit marks "none" and can stand on an index or
 * a direct colour, so many cases come in pairs with and without it. RGB words hold red in the low
 * byte, then green, then blue. The last test fixes the rounding of the CMYK conversion that the
 * other results rest on.
 */
#include "model/base/color/color.h"

#include <gtest/gtest.h>

#include "model/base/color/color_conversion.h"

namespace {

struct TextCase {
  const char16_t* text;
  uint32_t word;
};

TEST(KVColorFromText, ReadsNumbersAndForms) {
  const TextCase cases[] = {
      {u"_RGB(255;0;128)", 0x108000FF},
      {u"rgb( 255; 0; 128 )", 0x108000FF},
      {u"  RGB(1;2;3)  ", 0x10030201},
      {u"_RGB(256;-1;0)", 0x1000FF00},  // channels keep their low 8 bits
      {u"_CMYK(0;100;100;0)", 0x20193200},
      {u"cmyk(150;0;0;0)", 0x20000031},  // (150 & 0xFF) mod 101
      {u"300", 0x1000012C},
      {u"12", 12},
      {u"-12", 0x8000000C},
      {u"-0", 0x80000000},
      {u" 7 ", 7},
      {u"-300", 0x8000002C},  // a negative number is an index, whatever its size
  };
  for (const TextCase& c : cases) {
    // A fresh colour for each case, because text that fits no form would leave the previous word
    // in place.
    KV_COLOR color;
    color.FromText(c.text);
    EXPECT_EQ(color.GetWord(), c.word) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
  }
}

TEST(KVColorFromText, TextThatFitsNoFormOnlySetsTheNoneBit) {
  // Blanks are accepted after a bracket or semicolon but not before a semicolon, so "RGB(1 ;2;3)"
  // fails as a whole and none of its channels is stored.
  for (const char16_t* text : {u"blue", u"12abc", u"_RGB(1;2)", u"RGB(1 ;2;3)", u"", u"#FF0000"}) {
    KV_COLOR color(0x10123456);
    color.FromText(text);
    EXPECT_EQ(color.GetWord(), 0x90123456u);
  }
}

TEST(KVColorFormulaText, WritesEachKind) {
  EXPECT_EQ(KV_COLOR(12).ToFormulaText(), u"12");
  EXPECT_EQ(KV_COLOR(0x8000000C).ToFormulaText(), u"-12");
  EXPECT_EQ(KV_COLOR(0x108000FF).ToFormulaText(), u"_RGB(255;0;128)");
  // The none bit is lost in the text of an RGB colour, while an index shows it as a minus sign.
  EXPECT_EQ(KV_COLOR(0x908000FF).ToFormulaText(), u"_RGB(255;0;128)");
  EXPECT_EQ(KV_COLOR(0x20193200).ToFormulaText(), u"_CMYK(0;100;100;0)");
  EXPECT_EQ(KV_COLOR(0x40000000).ToFormulaText(), u"");
}

TEST(KVColorFormulaText, RoundTripsThroughFromText) {
  // These words survive the trip; 0x908000FF would not, since its text reads back as 0x108000FF.
  for (uint32_t word : {0u, 12u, 0x8000000Cu, 0x108000FFu, 0x20193200u}) {
    KV_COLOR color;
    color.FromText(KV_COLOR(word).ToFormulaText());
    EXPECT_EQ(color.GetWord(), word);
  }
}

TEST(KVColorToRGB, ResolvesEachKind) {
  KVColorTable table;
  table[3].color = KV_COLOR(0x10112233);
  table[4].color = KV_COLOR(7);  // an entry that is itself an index
  table[5].color = KV_COLOR(0x80000000);
  table[6].color = KV_COLOR(0x20000000 | (100 << 21));

  EXPECT_EQ(KV_COLOR(0x10112233).ToRGB(nullptr), 0x112233u);
  EXPECT_EQ(KV_COLOR(0x90112233).ToRGB(nullptr), 0xFFFFFFFFu);
  EXPECT_EQ(KV_COLOR(0x20000000).ToRGB(nullptr), 0xFFFFFFu);
  EXPECT_EQ(KV_COLOR(0x40000000).ToRGB(nullptr), 0u);
  EXPECT_EQ(KV_COLOR(9).ToRGB(nullptr), 0x090909u);
  EXPECT_EQ(KV_COLOR(3).ToRGB(&table), 0x112233u);
  // The lookup goes one step only: entry 4 holds index 7, which becomes grey 0x070707 and is not
  // looked up again.
  EXPECT_EQ(KV_COLOR(4).ToRGB(&table), 0x070707u);
  EXPECT_EQ(KV_COLOR(5).ToRGB(&table), 0xFFFFFFFFu);
  EXPECT_EQ(KV_COLOR(6).ToRGB(&table), 0x010101u);
  EXPECT_EQ(KV_COLOR(0x300).ToRGB(&table), 0u);  // past the table: grey of the low byte
}

TEST(KVColorToNumber, DirectColoursGiveRgbIndicesTheirIndex) {
  EXPECT_EQ(KV_COLOR(0x10112233).ToNumber(), 0x112233);
  // The transparent result 0xFFFFFFFF of ToRGB, read as a signed number.
  EXPECT_EQ(KV_COLOR(0x90112233).ToNumber(), -1);
  EXPECT_EQ(KV_COLOR(0x8000000C).ToNumber(), 12);
}

TEST(KVColorFromNumber, FollowsTheNumberToColourRule) {
  // 255 is the last number taken as an index; 300 is above it and becomes the RGB value 0x12C.
  // Negative numbers stay indices and keep the low byte of their size: 300 & 0xFF is 0x2C.
  EXPECT_EQ(KV_COLOR::FromNumber(300).GetWord(), 0x1000012Cu);
  EXPECT_EQ(KV_COLOR::FromNumber(255).GetWord(), 255u);
  EXPECT_EQ(KV_COLOR::FromNumber(-5).GetWord(), 0x80000005u);
  EXPECT_EQ(KV_COLOR::FromNumber(-300).GetWord(), 0x8000002Cu);
}

// The parts are not masked, so each must be 0 to 255 or it spills into the next channel.
KV_COLOR Rgb(uint32_t r, uint32_t g, uint32_t b) { return KV_COLOR::FromRgb(r | g << 8 | b << 16); }

// Direct channels stop at the ends of their range: 200 + 100 gives 255, and 0 - 5 gives 0.
TEST(KVColorArithmetic, AddsAndSubtractsChannels) {
  KV_COLOR sum = Rgb(200, 10, 0);
  sum.Add(Rgb(100, 10, 5));
  EXPECT_EQ(sum, Rgb(255, 20, 5));

  KV_COLOR difference = Rgb(200, 10, 0);
  difference.Subtract(Rgb(100, 10, 5));
  EXPECT_EQ(difference, Rgb(100, 0, 0));
}

TEST(KVColorArithmetic, MixedAndTransparentOperands) {
  KV_COLOR color = Rgb(1, 2, 3);
  color.Add(KV_COLOR(5));
  EXPECT_EQ(color, Rgb(1, 2, 3));  // index and direct colour do not mix

  // Indices wrap at 256 instead of stopping: 250 + 10 is 4, and 3 - 5 is 254. The result also
  // loses the none bit.
  KV_COLOR index(250);
  index.Add(KV_COLOR(10));
  EXPECT_EQ(index.GetWord(), 4u);
  KV_COLOR noneIndex(0x80000003);
  noneIndex.Subtract(KV_COLOR(5));
  EXPECT_EQ(noneIndex.GetWord(), 254u);

  KV_COLOR unchanged = Rgb(1, 2, 3);
  unchanged.Add(KV_COLOR(0x90FFFFFF));
  EXPECT_EQ(unchanged, Rgb(1, 2, 3));

  // A transparent left operand counts as black whatever its channels hold, so even 0x90FFFFFF
  // minus a colour is black.
  KV_COLOR transparent(0x90000000);
  transparent.Add(Rgb(9, 8, 7));
  EXPECT_EQ(transparent, Rgb(9, 8, 7));
  KV_COLOR fromBlack(0x90FFFFFF);
  fromBlack.Subtract(Rgb(9, 8, 7));
  EXPECT_EQ(fromBlack, Rgb(0, 0, 0));
}

TEST(KVColorArithmetic, ResultKeepsTheKindOfTheLeftOperand) {
  KV_COLOR cmyk(0x20000000);  // white
  // White minus red leaves green and blue at 255, which is 0xFFFF00, and that goes back to CMYK.
  cmyk.Subtract(Rgb(255, 0, 0));
  EXPECT_EQ(cmyk.GetWord(), 0x20000000u | RgbToCmyk(0xFFFF00));
}

TEST(CmykConversion, KeepsItsTruncations) {
  EXPECT_EQ(CmykToRgb(0), 0xFFFFFFu);
  // Full black ink leaves 1 in each channel, so RGB black does not survive the trip: RgbToCmyk(0)
  // gives ink 100, which reads back as 0x010101.
  EXPECT_EQ(CmykToRgb(100u << 21), 0x010101u);
  EXPECT_EQ(CmykToRgb(100u | 100u << 7 | 100u << 14 | 100u << 21), 0u);
  EXPECT_EQ(CmykToRgb(100u), 0xFFFF01u);
  EXPECT_EQ(CmykToRgb(127u), 0xFFFF00u);
  EXPECT_EQ(RgbToCmyk(0), 100u << 21);
  EXPECT_EQ(RgbToCmyk(0xFFFFFF), 0u);
  EXPECT_EQ(RgbToCmyk(0x0000FF), 100u << 7 | 100u << 14);
}

}  // namespace

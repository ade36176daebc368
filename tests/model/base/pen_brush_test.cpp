/*
 * Checks pens and brushes as plain values and through their drawing base classes, then the lookup
 * of a brush pattern in a list. Colours are mostly compared as whole words, so the bits for the
 * kind of colour and for "no colour" are covered along with the value.
 */
#include "model/base/color/pen_brush.h"

#include <gtest/gtest.h>

#include "model/base/color/pattern_list.h"

namespace {

TEST(PenAndBrush, Defaults) {
  CKVPen pen;
  EXPECT_EQ(pen.GetPattern(), 1);
  EXPECT_EQ(pen.GetWeight(), 1);
  EXPECT_EQ(pen.GetColor().GetWord(), 0u);
  CKVBrush brush;
  EXPECT_EQ(brush.GetPattern(), 1);
  EXPECT_EQ(brush.GetFillColor().GetWord(), 15u);
  EXPECT_EQ(brush.GetPatternColor().GetWord(), 0u);
}

TEST(PenAndBrush, Invisibility) {
  CKVPen pen;
  pen.SetRGB(0x00FF00);
  pen.SetPattern(0);
  EXPECT_TRUE(pen.IsInvisible());
  pen.SetPattern(3);
  EXPECT_FALSE(pen.IsInvisible());
  // A negative index means no colour, which hides the pen although pattern 3 would draw.
  pen.SetIndex(-2);
  EXPECT_TRUE(pen.IsInvisible());

  CKVBrush brush;
  brush.SetPatternIndex(-1);
  // A missing pattern colour alone does not hide the brush; a missing fill colour does.
  EXPECT_FALSE(brush.IsInvisible());
  brush.SetFillIndex(-1);
  EXPECT_TRUE(brush.IsInvisible());
  EXPECT_TRUE(brush.IsFillColorIndexed());
  brush.SetFillRGB(0xFF123456);
  // The top byte of the argument is dropped and replaced by the RGB kind bits.
  EXPECT_EQ(brush.GetFillColor().GetWord(), 0x1F123456u);
  EXPECT_FALSE(brush.IsFillColorIndexed());
}

TEST(PenAndBrush, IndexSettersKeepAPaletteIndex) {
  struct IndexSetterCase {
    int32_t n;
    uint32_t word;
  };
  // The sign only sets the no-colour bit; the magnitude is cut to eight bits. So 300 gives 44, and
  // -256 gives index 0 with no colour.
  const IndexSetterCase cases[] = {
      {12, 12u}, {-12, 12u | KV_COLOR::kNone}, {300, 300u & 0xFFu}, {-256, KV_COLOR::kNone}};
  for (const IndexSetterCase& c : cases) {
    CKVPen pen;
    pen.SetIndex(c.n);
    EXPECT_EQ(pen.GetColor().GetWord(), c.word) << c.n;
    CKVBrush brush;
    brush.SetPatternIndex(c.n);
    brush.SetFillIndex(c.n);
    EXPECT_EQ(brush.GetPatternColor().GetWord(), c.word) << c.n;
    EXPECT_EQ(brush.GetFillColor().GetWord(), c.word) << c.n;
    EXPECT_TRUE(brush.IsPatternColorIndexed()) << c.n;
  }
}

TEST(PenAndBrush, ValuesStillAnswerTheDrawingInterface) {
  CKVPen pen;
  CKVBasePen& anyPen = pen;
  anyPen.SetColorRGB(0x0000FF);
  EXPECT_EQ(pen.GetRGB(nullptr), 0x0000FFu);
  anyPen.SetPattern(0);
  EXPECT_TRUE(anyPen.IsNull());
  CKVBrush brush;
  CKVBaseBrush& anyBrush = brush;
  anyBrush.SetPatColorRGB(0x00FF00);
  anyBrush.SetPatAlpha(40);
  EXPECT_EQ(brush.GetPatternRGB(nullptr), 0x00FF00u);
  EXPECT_EQ(brush.GetPatternAlpha(), 40);
  EXPECT_EQ(anyBrush.GetPatColor().GetWord(), brush.GetPatternColor().GetWord());
}

TEST(PenAndBrush, PatternEntryFallsBackToTheFirst) {
  CKVPatternList list;
  CKVBrush brush;
  EXPECT_EQ(brush.GetPatternEntry(list), nullptr);
  // Pattern numbers start at 1, so pattern 3 is patterns[2]. The result points into this vector
  // and is valid only until the vector reallocates.
  list.patterns = {{3, 0}, {3, 1}, {5, 0}};
  for (int32_t pattern : {0, 4, -1}) {
    brush.SetPattern(pattern);
    EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[0]);
  }
  brush.SetPattern(3);
  EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[2]);
}

}  // namespace

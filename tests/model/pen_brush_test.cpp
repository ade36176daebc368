/*
 * Checks the starting values of pens and brushes, what makes each count as invisible, and how a
 * brush's pattern number picks an entry from a pattern list.
 */
#include "model/pen_brush.h"

#include <gtest/gtest.h>

#include "model/pattern_list.h"

namespace {

TEST(PenAndBrush, Defaults) {
  CKVPen pen;
  EXPECT_EQ(pen.GetPattern(), 1);
  EXPECT_EQ(pen.GetWeight(), 1);
  EXPECT_EQ(pen.GetColor().GetWord(), 0u);
  CKVBrush brush;
  EXPECT_EQ(brush.GetPattern(), 1);
  EXPECT_EQ(brush.GetFillColor().GetWord(), 15u);
  EXPECT_EQ(brush.GetPatColor().GetWord(), 0u);
}

TEST(PenAndBrush, Invisibility) {
  CKVPen pen;
  pen.SetColorRGB(0x00FF00);
  pen.SetPattern(0);
  EXPECT_TRUE(pen.IsNull());
  pen.SetPattern(3);
  EXPECT_FALSE(pen.IsNull());
  pen.SetColorValue(-2);
  EXPECT_TRUE(pen.IsNull());

  CKVBrush brush;
  // A pattern colour of -1 leaves the brush visible; the same value as fill colour hides it.
  brush.SetPatColorValue(-1);
  EXPECT_FALSE(brush.IsNull());
  brush.SetFillColorValue(-1);
  EXPECT_TRUE(brush.IsNull());
  EXPECT_TRUE(brush.IsFillColorIndexed());
  brush.SetFillColorRGB(0xFF123456);
  // The low 24 bits are kept; the top byte 0xFF comes back as 0x1F.
  EXPECT_EQ(brush.GetFillColor().GetWord(), 0x1F123456u);
  EXPECT_FALSE(brush.IsFillColorIndexed());
}

TEST(PenAndBrush, PatternEntryFallsBackToTheFirst) {
  CKVPatternList list;
  CKVBrush brush;
  EXPECT_EQ(brush.GetPatternEntry(list), nullptr);
  list.patterns = {{3, 0}, {3, 1}, {5, 0}};
  for (int32_t pattern : {0, 4, -1}) {
    brush.SetPattern(pattern);
    EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[0]);
  }
  brush.SetPattern(3);
  // The number is a 1-based position, not a match on the entry's fields: 3 gives {5, 0}.
  EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[2]);
}

}  // namespace

/*
 * Checks the pen, brush and shadow parts of a style through their getters and setters, without a
 * document around them. A shadow is handled as a brush, so one loop covers both. Colours are held
 * as one word whose top bits tell the palette, RGB and no-colour forms apart. The last test stores
 * a pen and a brush once and loads the same bytes under two archive versions.
 */
#include <gtest/gtest.h>

#include "model/base/color/pattern_list.h"
#include "model/document/containers/style_cells.h"
#include "tests/support/memory_archive.h"

namespace {

TEST(StyleParts, NewPartsHoldTheirDefaults) {
  CKVPropPen pen;
  EXPECT_EQ(pen.GetPattern(), 1);
  EXPECT_EQ(pen.GetWeight(), 1);
  EXPECT_EQ(pen.GetColor().GetWord(), 0u);
  EXPECT_EQ(pen.GetAlpha(), 0);
  CKVPropBrush brush;
  CKVPropShadow shadow;
  const CKVPropBrush* parts[] = {&brush, &shadow};
  for (const CKVPropBrush* part : parts) {
    EXPECT_EQ(part->GetPatColor().GetWord(), 0u);
    EXPECT_EQ(part->GetFillColor().GetWord(), 15u);
    EXPECT_EQ(part->GetPattern(), 1);
    EXPECT_EQ(part->GetPatAlpha(), 0);
    EXPECT_EQ(part->GetFillAlpha(), 0);
  }
}

TEST(StyleParts, ColourSettersFollowTheCellRules) {
  CKVPropPen pen;
  // 300 is past the palette and becomes an RGB word, 0x10000000 plus 0x12C; a negative value sets
  // the top bit and keeps its magnitude, so -3 gives 0x80000003. SetColorRGB replaces the top four
  // bits of its argument with 1.
  pen.SetColorValue(300);
  EXPECT_EQ(pen.GetColor().GetWord(), 0x1000012Cu);
  pen.SetColorValue(-3);
  EXPECT_EQ(pen.GetColor().GetWord(), 0x80000003u);
  pen.SetColorRGB(0xF0123456);
  EXPECT_EQ(pen.GetColor().GetWord(), 0x10123456u);
  EXPECT_EQ(pen.GetColorRGB(nullptr), 0x123456u);

  CKVPropBrush brush;
  brush.SetPatColorValue(7);
  EXPECT_TRUE(brush.IsPatColorIndexed());
  brush.SetFillColorRGB(0xF000FF00);
  EXPECT_FALSE(brush.IsFillColorIndexed());
  EXPECT_EQ(brush.GetFillColorRGB(nullptr), 0x00FF00u);
}

TEST(StyleParts, NullMeansPatternZeroOrNoColour) {
  struct NullCase {
    int32_t pattern;
    int32_t colorValue;
    bool null;
  };
  // Either condition is enough: pattern 0 with a real colour, or a negative colour value with
  // pattern 3.
  const NullCase cases[] = {{0, 4, true}, {0, -4, true}, {3, -4, true}, {1, 4, false}};
  for (const NullCase& c : cases) {
    CKVPropPen pen;
    pen.SetPattern(c.pattern);
    pen.SetColorValue(c.colorValue);
    EXPECT_EQ(pen.IsNull(), c.null) << c.pattern << " " << c.colorValue;
    CKVPropBrush brush;
    brush.SetPattern(c.pattern);
    brush.SetFillColorValue(c.colorValue);
    EXPECT_EQ(brush.IsNull(), c.null) << c.pattern << " " << c.colorValue;
  }
}

TEST(StyleParts, PatternEntriesFallBackToTheFirst) {
  CKVPatternList list;
  CKVPropBrush brush;
  EXPECT_EQ(brush.GetPatternEntry(list), nullptr);
  list.InitBuiltIn();
  // Pattern numbers count from one, so 69 maps to index 68; 0, 70 and -2 lie outside the built-in
  // list and get the first entry.
  for (int32_t pattern : {0, 70, -2}) {
    brush.SetPattern(pattern);
    EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[0]) << pattern;
  }
  brush.SetPattern(69);
  EXPECT_EQ(brush.GetPatternEntry(list), &list.patterns[68]);
}

TEST(StyleParts, TransparencyCellsAreReadOnlyFromVersionsAfter1004) {
  CKVPropPen pen;
  pen.SetWeight(12);
  pen.SetAlpha(40);
  CKVPropBrush brush;
  brush.SetPattern(5);
  brush.SetPatAlpha(10);
  brush.SetFillAlpha(20);
  const std::vector<uint8_t> bytes = StoreToBytes([&](CKVBinArch& a) {
    pen.Serialize(a);
    brush.Serialize(a);
  });
  for (const int32_t version : {1004, kArchiveCurrentVersion}) {
    SCOPED_TRACE(version);
    CKVPropPen loadedPen;
    CKVPropBrush loadedBrush;
    ASSERT_TRUE(LoadFromBytes(bytes, [&](CKVBinArch& a) {
      a.SetVersion(version);
      loadedPen.Serialize(a);
      loadedBrush.Serialize(a);
    }));
    const bool alpha = version > 1004;
    EXPECT_EQ(loadedPen.GetWeight(), 12);
    EXPECT_EQ(loadedPen.GetAlpha(), alpha ? 40 : 0);
    // The brush follows the pen in the stream, so reading 5 here at version 1004 also shows that
    // the dropped pen transparency does not shift later cells.
    EXPECT_EQ(loadedBrush.GetPattern(), 5);
    EXPECT_EQ(loadedBrush.GetPatAlpha(), alpha ? 10 : 0);
    EXPECT_EQ(loadedBrush.GetFillAlpha(), alpha ? 20 : 0);
  }
}

}  // namespace

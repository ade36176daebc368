/*
 * Pins which bits of a KV_COLOR word the ScriptColor functions change and which they keep. Writing
 * a channel or an ink turns the word into that kind, 0x10000000 for RGB or 0x20000000 for CMYK,
 * whatever it was before. The resolving readers go through a KVColorTable for an index and need no
 * table for a direct colour.
 */
#include "model/base/color/color_script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptColor, WritingAChannelMakesTheWordRgb) {
  KV_COLOR color(3);
  // An index brings no channels along: green and blue start at 0 instead of the grey of 3.
  ScriptColorSetChannel(color, 0, 255);
  EXPECT_EQ(color.GetWord(), 0x100000FFu);

  KV_COLOR cmyk(0x20000000 | 100u << 21);  // black 100 is RGB (1, 1, 1)
  // 0x1FF keeps its low 8 bits, 0xFF.
  ScriptColorSetChannel(cmyk, 2, 0x1FF);
  EXPECT_EQ(cmyk.GetWord(), 0x10FF0101u);

  KV_COLOR transparent(0x90112233);
  // The write also clears the none bit, so 0x90 becomes 0x10.
  ScriptColorSetChannel(transparent, 1, 0);
  EXPECT_EQ(transparent.GetWord(), 0x10110033u);
}

TEST(ScriptColor, WritingAnInkMakesTheWordCmyk) {
  KV_COLOR cmyk(0x20000000);
  // Single inks fold where ScriptColorSetCmyk clamps: 150 mod 101 is 49.
  ScriptColorSetInk(cmyk, 0, 150);
  EXPECT_EQ(ScriptColorGetInk(cmyk, 0), 49);

  KV_COLOR index(7);
  ScriptColorSetInk(index, 3, 20);
  EXPECT_EQ(index.GetWord(), 0x20000000u | 20u << 21);

  // Untouched fields above 100 are folded as well.
  KV_COLOR wide(0x20000000 | 127u << 7);
  ScriptColorSetInk(wide, 0, 1);
  EXPECT_EQ(wide.GetWord(), 0x20000000u | 26u << 7 | 1u);
}

TEST(ScriptColor, SetRgbAndSetCmykClamp) {
  KV_COLOR color;
  ScriptColorSetRgb(color, -5, 300, 7);
  EXPECT_EQ(color.GetWord(), 0x1007FF00u);
  ScriptColorSetCmyk(color, -1, 101, 50, 100);
  EXPECT_EQ(color.GetWord(), 0x20000000u | 100u << 7 | 50u << 14 | 100u << 21);
}

TEST(ScriptColor, IndexAndTransparency) {
  KV_COLOR color;
  ScriptColorSetIndex(color, -3);
  EXPECT_EQ(color.GetWord(), 0x80000003u);
  EXPECT_TRUE(ScriptColorIsTransparent(color));
  EXPECT_EQ(ScriptColorGetIndex(KV_COLOR(0x1234FFFF)), -1);
  ScriptColorSetTransparent(color, 0x10000);  // low 16 bits are zero
  EXPECT_FALSE(ScriptColorIsTransparent(color));
  // Just the top bit changes, so index 3 from above is still there.
  ScriptColorSetTransparent(color, 1);
  EXPECT_EQ(color.GetWord(), 0x80000003u);
  EXPECT_TRUE(ScriptColorIsIndex(color));
}

TEST(ScriptColor, ResolvedChannelsReadThroughTheTable) {
  KVColorTable table;
  table[1].color = KV_COLOR(0x20000000 | 100u);  // cyan 100
  table[2].color = KV_COLOR(9);                 // an index counts as black
  table[3].color = KV_COLOR(0x100000FF);        // red
  EXPECT_EQ(ScriptColorResolveChannel(KV_COLOR(1), &table, 0), 1);
  EXPECT_EQ(ScriptColorResolveChannel(KV_COLOR(2), &table, 0), 0);
  EXPECT_EQ(ScriptColorResolveChannel(KV_COLOR(3), &table, 0), 255);
  EXPECT_EQ(ScriptColorResolveInk(KV_COLOR(3), &table, 1), 100);
  // Black converted by RgbToCmyk would have black ink 100; an index entry is not converted and
  // reads 0.
  EXPECT_EQ(ScriptColorResolveInk(KV_COLOR(2), &table, 3), 0);
  EXPECT_EQ(ScriptColorResolveInk(KV_COLOR(0x100000FF), nullptr, 2), 100);
  EXPECT_EQ(ScriptColorResolveChannel(KV_COLOR(0x20000000 | 100u), nullptr, 0), 1);
}

}  // namespace

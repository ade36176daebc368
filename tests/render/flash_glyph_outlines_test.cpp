/*
 * Checks the outlines that KVFlashGlyphOutlines returns for single characters by measuring them,
 * not by comparing them point by point. A request names a face at height 1333, the source fills an
 * FGlyphOutline, and FlashGlyphBoxOf reduces its elements to a bounding box and a count of Move
 * elements. The tests compare these figures between glyphs and with the cell height and the
 * advance.
 */
#include "render/flash/glyph_outline_source.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct FlashGlyphBox {
  // The extremes start inverted, so the first point replaces all four; an outline without elements
  // keeps left greater than right.
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  int moves = 0;
};

FlashGlyphBox FlashGlyphBoxOf(const FGlyphOutline& outline) {
  FlashGlyphBox box;
  for (const FGlyphElement& e : outline.elements) {
    // Reads just the points in use: three for a Cubic, two for a Quad, one otherwise. Control
    // points count as well, so the box may be larger than the curve itself.
    const int points = e.kind == FGlyphElement::Kind::Cubic ? 3 : e.kind == FGlyphElement::Kind::Quad ? 2 : 1;
    if (e.kind == FGlyphElement::Kind::Move) ++box.moves;
    for (int i = 0; i < points; ++i) {
      box.left = std::min(box.left, e.p[i].x);
      box.right = std::max(box.right, e.p[i].x);
      box.top = std::min(box.top, e.p[i].y);
      box.bottom = std::max(box.bottom, e.p[i].y);
    }
  }
  return box;
}

FGlyphRequest FlashGlyphRequest(char16_t code, const char16_t* face = u"Arial") {
  FGlyphRequest request;
  request.face = face;
  request.height = 1333;
  request.code = code;
  return request;
}

// The cell's top-left corner is the origin and y runs down: a capital sits between the top and the
// baseline, a descender reaches below the baseline, and the cell height is the one asked.
TEST(FlashGlyphOutlines, CellCoordinatesTopLeftYDown) {
  KVFlashGlyphOutlines source;
  FGlyphOutline capital;
  ASSERT_TRUE(source.GetGlyphOutline(FlashGlyphRequest(u'H'), capital));
  EXPECT_EQ(capital.cellHeight, 1333);
  const FlashGlyphBox h = FlashGlyphBoxOf(capital);
  EXPECT_EQ(h.moves, 1);
  EXPECT_GT(h.top, 50);
  // The limit is 1266.35, which keeps at least 66 units of the cell free below a capital.
  EXPECT_LT(h.bottom, 1333 * 0.95);
  EXPECT_GT(capital.advance, h.right - 1);

  FGlyphOutline descender;
  ASSERT_TRUE(source.GetGlyphOutline(FlashGlyphRequest(u'p'), descender));
  EXPECT_GT(FlashGlyphBoxOf(descender).bottom, h.bottom + 100);

  FGlyphOutline space;
  ASSERT_TRUE(source.GetGlyphOutline(FlashGlyphRequest(u' '), space));
  EXPECT_TRUE(space.elements.empty());
  EXPECT_GT(space.advance, 0);
}

TEST(FlashGlyphOutlines, WidthStretchesStylesAndUnderline) {
  KVFlashGlyphOutlines source;
  FGlyphOutline natural;
  ASSERT_TRUE(source.GetGlyphOutline(FlashGlyphRequest(u'm'), natural));
  FGlyphRequest wide = FlashGlyphRequest(u'm');
  FGlyphRequest narrow = wide;
  wide.width = 1000;
  narrow.width = 500;
  FGlyphOutline wideOutline, narrowOutline;
  ASSERT_TRUE(source.GetGlyphOutline(wide, wideOutline));
  ASSERT_TRUE(source.GetGlyphOutline(narrow, narrowOutline));
  // The ratio is tested, not the advances themselves: widths 1000 and 500 must stretch the glyph
  // in the proportion 2 to 1.
  EXPECT_NEAR(wideOutline.advance / narrowOutline.advance, 2.0, 0.01);

  FGlyphRequest bold = FlashGlyphRequest(u'm');
  bold.weight = 700;
  FGlyphOutline boldOutline;
  ASSERT_TRUE(source.GetGlyphOutline(bold, boldOutline));
  EXPECT_GT(boldOutline.advance, natural.advance);

  FGlyphRequest underlined = FlashGlyphRequest(u'm');
  underlined.underline = true;
  FGlyphOutline underlinedOutline;
  ASSERT_TRUE(source.GetGlyphOutline(underlined, underlinedOutline));
  // The underline is one more contour, hence one more Move, and it runs to the end of the advance,
  // not just under the ink.
  EXPECT_EQ(FlashGlyphBoxOf(underlinedOutline).moves, FlashGlyphBoxOf(natural).moves + 1);
  EXPECT_NEAR(FlashGlyphBoxOf(underlinedOutline).right, natural.advance, 1.0);
}

TEST(FlashGlyphOutlines, NothingForWhatCannotBeDrawn) {
  KVFlashGlyphOutlines source;
  struct Case {
    const char* name;
    FGlyphRequest request;
  };
  FGlyphRequest zero = FlashGlyphRequest(u'A');
  zero.height = 0;
  FGlyphRequest huge = FlashGlyphRequest(u'A');
  huge.height = 2000000000;
  FGlyphRequest surrogate = FlashGlyphRequest(0xD800);
  for (const Case& c : std::vector<Case>{{"zero height", zero}, {"huge", huge}, {"lone surrogate", surrogate}}) {
    FGlyphOutline outline;
    // A stale advance is planted because a fresh outline could not show whether a refusal resets
    // it.
    outline.advance = 5;
    EXPECT_FALSE(source.GetGlyphOutline(c.request, outline)) << c.name;
    EXPECT_TRUE(outline.elements.empty()) << c.name;
    EXPECT_EQ(outline.advance, 0) << c.name;
  }
}

}  // namespace

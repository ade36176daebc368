// Glyphs of one fixed outline (a quadratic top and two sides) for movies with embedded text, so
// that no installed font decides what a test or benchmark writes.
#pragma once

#include "formats/flash/swf/swf_text.h"

class SwfQuadTestGlyphs : public FGlyphOutlineSource {
 public:
  // Each glyph advances by this many times its height.
  explicit SwfQuadTestGlyphs(double advancePerHeight) : m_advancePerHeight(advancePerHeight) {}

  bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) override {
    const double h = request.height;
    outline.elements = {{FGlyphElement::Kind::Move, {{0, 0}}},
                        {FGlyphElement::Kind::Quad, {{h / 2, -h / 4}, {h, 0}}},
                        {FGlyphElement::Kind::Line, {{h, h}}},
                        {FGlyphElement::Kind::Line, {{0, h}}}};
    outline.advance = h * m_advancePerHeight;
    outline.cellHeight = h;
    return true;
  }

 private:
  double m_advancePerHeight;
};

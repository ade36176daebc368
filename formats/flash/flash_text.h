// The text of a Flash object: its characters with their runs (colour, size, face and style) and
// its lines, each line a DefineText2 of the movie's embedded font.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/flash/swf/swf_glyph_outline.h"
#include "model/base/geometry/plane_geometry.h"

// A line of the text: where it starts (export units) and its characters [start, end).
struct CFlashTextLine {
  double x = 0.0;
  double y = 0.0;
  int32_t start = 0;
  int32_t end = 0;
  uint16_t textId = 0;  // its DefineText2, once defined
  // The line's quadrilateral (export units, drawing order), where a link of the object reacts too.
  std::array<KV_DPOINT, 4> corners{};
  bool hasCorners = false;
};

// A glyph outline's cubic curves as quadratics and lines, the same approximation as every other
// outline of the movie.
void FlashApproximateGlyphCubics(FGlyphOutline& outline);

// The text of a Flash object: its characters with their runs (colour, size, face and style) and
// its lines, each line a DefineText2 of the movie's embedded font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/flash/swf/swf_glyph_outline.h"

// A line of the text: where it starts (export units) and its characters [start, end).
struct CFlashTextLine {
  double x = 0.0;
  double y = 0.0;
  int32_t start = 0;
  int32_t end = 0;
  uint16_t textId = 0;  // its DefineText2, once defined
};

// A glyph outline's cubic curves as quadratics and lines, the same approximation as every other
// outline of the movie.
void FlashApproximateGlyphCubics(FGlyphOutline& outline);

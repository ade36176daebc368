// One Type 3 font of an EPS export: a face and style the page draws text in, the characters
// drawn in it in first-use order, and what the font writer needs of each: its outline, its
// advance and the face's box, all in the face's own units.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The steps of a glyph outline: a contour starts at a move point, a line point is reached by a
// straight line, and a conic point is the control point of a quadratic curve ending at the next.
inline constexpr int32_t kGlyphLine = 1;
inline constexpr int32_t kGlyphMove = 2;
inline constexpr int32_t kGlyphConic = 4;

struct GlyphPoint {
  double x = 0, y = 0;
  int32_t kind = kGlyphLine;
};

// A Type 3 font holds at most 256 characters; a longer character list is written as several.
inline constexpr size_t kType3FontCharacters = 256;

struct EPSFontEntry {
  std::string name;  // the face in 8 bits
  std::u16string face;
  uint8_t style = 0;  // bit 0 bold, bit 1 italic
  int32_t key = 0;
  std::vector<uint16_t> characters;  // each once, in first-use order
  // Filled from the face file before the fonts are written; one outline and one width a character.
  std::vector<std::vector<GlyphPoint>> glyphs;
  std::vector<int32_t> widths;
  float box[4] = {0, 0, 0, 0};  // left, bottom, right, top
  int32_t unitsPerEm = 1000;

  size_t FontCount() const { return (characters.size() + kType3FontCharacters - 1) / kType3FontCharacters; }
};

// What the embedded font asks of a glyph source: the outline of one character in its character
// cell (top-left origin, y downwards) at a cell height and an average character width, as figures
// of moves, lines and curves, with the advance width and the cell height. The source behind it
// (system font outlines) lives outside this library.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct FGlyphRequest {
  std::u16string face;
  int height = 0;  // the character cell's height
  int width = 0;   // the average character width the face is stretched to; 0 keeps its own
  int weight = 400;
  bool italic = false;
  bool underline = false;
  int charset = 0;
  char16_t code = 0;
};

struct FGlyphPoint {
  double x = 0;
  double y = 0;
};

struct FGlyphElement {
  enum class Kind { Move, Line, Quad, Cubic };
  Kind kind = Kind::Move;
  // The end point last: Move and Line use p[0]; Quad p[0] control, p[1] end; Cubic p[0], p[1]
  // controls, p[2] end.
  FGlyphPoint p[3];
};

struct FGlyphOutline {
  std::vector<FGlyphElement> elements;
  double advance = 0;
  double cellHeight = 0;
};

class FGlyphOutlineSource {
 public:
  virtual ~FGlyphOutlineSource() = default;
  // False when the face or character has no outline; the glyph is then empty.
  virtual bool GetGlyphOutline(const FGlyphRequest& request, FGlyphOutline& outline) = 0;
};

// Replaces the cubic curves of an outline by quadratic curves and lines (the export's curve
// approximation); an outline still holding cubics has them written as straight lines.
using FCubicApproximation = std::function<void(FGlyphOutline&)>;

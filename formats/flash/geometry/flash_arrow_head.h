// One line-end arrowhead of an outline: a row of the arrowhead table scaled by the line-end size,
// turned to the line's direction and drawn as a small shape of its own.
#pragma once

#include <cstdint>

#include "formats/flash/geometry/flash_shape_records.h"
#include "formats/flash/geometry/flash_units.h"

// Size codes 0 to 4; anything else draws at the middle size.
double FlashArrowSizeFactor(int32_t sizeCode);

class CFlashArrowHead {
 public:
  int32_t m_kind = 0;  // 0 none, 1 to 60 a table row; other kinds draw nothing
  int32_t m_sizeCode = 2;
  FlashRgb m_colour;
  int32_t m_tipX = 0;  // twips
  int32_t m_tipY = 0;
  double m_angle = 0.0;  // from the tip back along the line
  CFlashTwipsRect m_bounds{0, 0, 100, 100};
  uint16_t m_characterId = 0;

  // Tip and bounds in path units, converted.
  void SetTip(const CFlashMovieUnits& units, double x, double y, double angle);
  void SetBounds(const CFlashMovieUnits& units, double x1, double y1, double x2, double y2);

  // Whether the kind draws anything at all.
  bool Draws() const;
  // The table length times the size factor in path units; 0 when nothing is drawn.
  double GetLength() const;
  // Strokes, the open arrow of kind 7 and kinds that draw nothing leave the line at full length.
  bool KeepsLine() const;

  // The arrowhead's shape: one line style of the line's width and one fill, both in its colour.
  // Nothing (false) for kinds that draw nothing.
  bool Build(const CFlashMovieUnits& units, double lineWidth, CFlashSimpleShape& out) const;
};

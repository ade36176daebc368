// The hexagonal colour cells of the pickers' honeycomb and grey row: their geometry, their
// colours and which cell a point falls in.
#pragma once

#include <array>
#include <vector>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"

class CKVSColorCell {
 public:
  CKVSColorCell(int x, int y, int size, COLORREF color);

  // The hexagon of this size about this centre, pointed at top and bottom.
  static std::array<POINT, 6> Hexagon(int x, int y, int size);

  bool Contains(POINT point) const;

  std::array<POINT, 6> polygon;
  COLORREF color;
  POINT centre;
  int size;
};

// On a palette display every cell names its nearest palette entry instead of snapping.
struct KVSCellPalette {
  const KVColorTable* palette = nullptr;
  bool indexed = false;  // exactly 8 bits per pixel
};

// The white centre and six rings of hues, light to dark, square in the client area.
std::vector<CKVSColorCell> BuildHoneycombCells(int clientWidth, int clientHeight, KVSCellPalette palette);
// A big white cell, fifteen greys on two staggered rows, a big black cell.
std::vector<CKVSColorCell> BuildGreyCells(int clientWidth, int clientHeight, KVSCellPalette palette);
// The first cell in build order holding the point; -1 for none.
int CellAt(const std::vector<CKVSColorCell>& cells, POINT point);

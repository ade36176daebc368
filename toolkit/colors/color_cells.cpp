/*
 * Lays out the hexagonal cells of the honeycomb and of the grey row and finds the cell under a
 * point. Both builders derive a cell size from the client area, place centres in whole pixels and
 * let CKVSColorCell turn each centre into a polygon. Every cell's colour passes through CellColor,
 * which fits it to the display. CellAt then tests the finished polygons, so cells must be built
 * again when the client size changes.
 */
#include "toolkit/colors/color_cells.h"

#include <algorithm>
#include <cmath>

#include "model/base/color/color_palette.h"
#include "toolkit/colors/color_model.h"

namespace {

constexpr float kInverseSqrt3 = 0.57735026f;
constexpr int kHoneycombRings = 6;
constexpr int kHueTolerance = 16;
constexpr int kGreyTolerance = 7;
constexpr int kGreySteps = 15;

COLORREF CellColor(COLORREF color, int tolerance, const KVSCellPalette& palette) {
  // Both the flag and a palette are needed; the tolerance counts only when snapping.
  if (palette.indexed && palette.palette != nullptr) {
    return PaletteIndexColor(NearestPaletteColor(*palette.palette, color));
  }
  return SnapColor(color, tolerance);
}

}  // namespace

CKVSColorCell::CKVSColorCell(int x, int y, int size, COLORREF color)
    : polygon(Hexagon(x, y, size)), color(color), centre{x, y}, size(size) {}

std::array<POINT, 6> CKVSColorCell::Hexagon(int x, int y, int size) {
  const int h = size / 2;
  // The cast drops the fraction before the halving: size 20 gives h = 10 and d = 11 / 2 = 5.
  const int d = static_cast<int>(size * kInverseSqrt3) / 2;
  return {POINT{x - h, y - d}, POINT{x, y - h}, POINT{x + h, y - d},
          POINT{x + h, y + d}, POINT{x, y + h}, POINT{x - h, y + d}};
}

bool CKVSColorCell::Contains(POINT p) const {
  // Crossings of a ray to the right, sampled at the pixel's centre as a filled region covers it.
  const double px = p.x + 0.5;
  // Corners have whole coordinates, so a ray at a half pixel never runs through one, and a level
  // edge fails the test below before its zero height could be a divisor.
  const double py = p.y + 0.5;
  bool inside = false;
  for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
    const POINT& a = polygon[i];
    const POINT& b = polygon[j];
    if ((a.y > py) != (b.y > py)) {
      const double crossX = a.x + (py - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y);
      if (px < crossX) inside = !inside;
    }
  }
  return inside;
}

std::vector<CKVSColorCell> BuildHoneycombCells(int clientWidth, int clientHeight, KVSCellPalette palette) {
  const int side = std::max(0, std::min(clientWidth, clientHeight));
  const int left = (clientWidth - side) / 2;
  const int top = (clientHeight - side) / 2;
  // Thirteen cells span the widest row: the centre and six rings on either side. The added 1 keeps
  // the size above zero in an empty area.
  const int cell = side / 13 + 1;
  const int cx = left + side / 2;
  const int cy = top + side / 2;
  static constexpr float kSteps[6][2] = {{-0.5f, 0.8660254f}, {-1.0f, 0.0f}, {-0.5f, -0.8660254f},
                                         {0.5f, -0.8660254f}, {1.0f, 0.0f},  {0.5f, 0.8660254f}};
  std::vector<CKVSColorCell> cells;
  // 1 + 6 * (1 + 2 + ... + 6) = 127 cells.
  cells.reserve(127);
  cells.emplace_back(cx, cy, cell, CellColor(0xFFFFFF, kHueTolerance, palette));
  for (int ring = 1; ring <= kHoneycombRings; ++ring) {
    // Ring 1 gets 6/7 + 0.1, about 0.96, and ring 6 gets 1/7 + 0.1, about 0.24.
    const float luminance = static_cast<float>((kHoneycombRings + 1 - ring) * 0.14285714285714285 + 0.1);
    int x = cx + ring * cell;
    int y = cy;
    for (const auto& step : kSteps) {
      // Casting cuts toward zero for both signs, so opposite sides cancel and each ring closes on
      // its start. A cell of 21 steps by 10, 21 and 18 pixels.
      const int dx = static_cast<int>(cell * step[0]);
      const int dy = static_cast<int>(cell * step[1]);
      for (int k = 0; k < ring; ++k) {
        const float angle = static_cast<float>(std::atan2(y - cy, x - cx) * 57.29577951308239);
        const COLORREF hue = HslToRgbDegrees(angle, luminance, 1.0f);
        cells.emplace_back(x, y, cell, CellColor(hue, kHueTolerance, palette));
        x += dx;
        y += dy;
      }
    }
  }
  return cells;
}

std::vector<CKVSColorCell> BuildGreyCells(int clientWidth, int clientHeight, KVSCellPalette palette) {
  int small = std::max(0, std::min(clientHeight / 2 - 2, clientWidth / 13));
  // An even size makes t exactly half a cell, the horizontal step from one grey to the next.
  if (small % 2 != 0) ++small;
  const int rise = static_cast<int>(small * kInverseSqrt3 * 1.5f);
  const int cy = clientHeight / 2;
  const int upper = cy - rise / 2;
  const int lower = cy + rise - rise / 2;
  const int t = small / 2;
  // The whole row is 13 * small wide, hence the division by 13 above. With a 208 by 40 area small
  // is 16, t is 8 and x0 is 0; white is centred at 16, the greys run from 48 to 160 and black is
  // at 191.
  const int x0 = (clientWidth - (3 * small + 14 * t) - 2 * t - 2 * small) / 2;
  std::vector<CKVSColorCell> cells;
  cells.reserve(kGreySteps + 2);
  cells.emplace_back(x0 + small, cy, 2 * small, CellColor(0xFFFFFF, kGreyTolerance, palette));
  int x = x0 + 3 * small;
  for (int i = 0; i < kGreySteps; ++i, x += t) {
    // Runs from 240 down to 30; pure white and black are left to the big cells.
    const int grey = 240 - 15 * i;
    cells.emplace_back(x, i % 2 == 0 ? upper : lower, small,
                       CellColor(MakeColorRef(grey, grey, grey), kGreyTolerance, palette));
  }
  // The loop leaves x one step beyond the last grey.
  const int lastSmall = x - t;
  cells.emplace_back(lastSmall + 2 * t + small - 1, cy, 2 * small, CellColor(0, kGreyTolerance, palette));
  return cells;
}

int CellAt(const std::vector<CKVSColorCell>& cells, POINT point) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].Contains(point)) return static_cast<int>(i);
  }
  return -1;
}

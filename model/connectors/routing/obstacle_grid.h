// A uniform grid of buckets over the obstacle boxes of a routing index, so that a collection
// visits the boxes near its route box instead of every box of the page. Each box is entered by a
// slot number in every bucket it touches; a box that is not finite, or too large for the
// buckets, is in a list that every look visits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class KVObstacleGrid {
 public:
  // Lays the buckets over the boxes, slot i holding boxes[i].
  void Build(const std::vector<KV_DRECT>& boxes);
  void Clear();
  // Calls `visit(slot)` for every slot whose bucket the box touches, and for the wide ones; a
  // slot may come more than once. Every slot when the box is not finite.
  template <class Visit>
  void ForEachNear(const KV_DRECT& box, Visit visit) const;

 private:
  struct CellRange {
    int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  // The buckets the box touches, clipped to the grid; false for a box that is not finite.
  bool RangeOf(const KV_DRECT& box, CellRange& range) const;

  double m_left = 0.0;
  double m_top = 0.0;
  double m_cellSize = 1.0;
  int64_t m_columns = 0;
  int64_t m_rows = 0;
  size_t m_slotCount = 0;
  // Bucket c holds m_cellSlots[m_cellStart[c] .. m_cellStart[c + 1]).
  std::vector<uint32_t> m_cellStart;
  std::vector<uint32_t> m_cellSlots;
  std::vector<uint32_t> m_wide;
};

template <class Visit>
void KVObstacleGrid::ForEachNear(const KV_DRECT& box, Visit visit) const {
  CellRange range;
  if (!RangeOf(box, range)) {
    for (size_t slot = 0; slot < m_slotCount; ++slot) visit(static_cast<uint32_t>(slot));
    return;
  }
  for (uint32_t slot : m_wide) visit(slot);
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      const size_t cell = static_cast<size_t>(y * m_columns + x);
      for (uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) visit(m_cellSlots[i]);
    }
  }
}

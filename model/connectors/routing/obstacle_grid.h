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
  // The buckets a box touches, clipped to the grid (empty when it is beside or inverted); `all`
  // for a box that is not finite, which every slot may meet.
  struct CellRange {
    int64_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool all = false;
    bool Holds(int64_t x, int64_t y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }
  };

  // Lays the buckets over the boxes, slot i holding boxes[i].
  void Build(const std::vector<KV_DRECT>& boxes);
  void Clear();
  CellRange RangeOf(const KV_DRECT& box) const;
  size_t SlotCount() const { return m_slotCount; }
  // Calls `visit(slot)` for the slots in the range's buckets that are not in `skip`'s (a slot in
  // several comes once a bucket); every slot for a range of `all`.
  template <class Visit>
  void ForEachInRange(const CellRange& range, const CellRange& skip, Visit visit) const;
  // The slots in no bucket that every look visits: boxes too large or not finite.
  const std::vector<uint32_t>& WideSlots() const { return m_wide; }

 private:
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
void KVObstacleGrid::ForEachInRange(const CellRange& range, const CellRange& skip, Visit visit) const {
  if (range.all) {
    for (size_t slot = 0; slot < m_slotCount; ++slot) visit(static_cast<uint32_t>(slot));
    return;
  }
  for (int64_t y = range.y0; y <= range.y1; ++y) {
    for (int64_t x = range.x0; x <= range.x1; ++x) {
      if (skip.Holds(x, y)) continue;
      const size_t cell = static_cast<size_t>(y * m_columns + x);
      for (uint32_t i = m_cellStart[cell]; i < m_cellStart[cell + 1]; ++i) visit(m_cellSlots[i]);
    }
  }
}

/*
 * Build sizes square buckets from the boxes' extent and mean size, then files the slots in two
 * passes: one counts the entries of each bucket, the other writes them into a single packed array.
 * RangeOf maps a box to buckets for both filing and lookup, so the two agree on where a box lies.
 * Slots that do not suit the buckets go to the wide list, which a caller must visit besides the
 * buckets. The grid keeps slot numbers, not boxes, so it has to be built again when the boxes
 * change.
 */
#include "model/connectors/routing/obstacle_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// A box over more buckets than this goes to the wide list: one look at it costs less than its
// entries in every bucket.
constexpr int64_t kObstacleGridMaxCellsPerBox = 64;

bool ObstacleGridBoxFinite(const KV_DRECT& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom);
}

}  // namespace

void KVObstacleGrid::Clear() {
  m_columns = m_rows = 0;
  m_slotCount = 0;
  m_cellStart.clear();
  m_cellSlots.clear();
  m_wide.clear();
}

KVObstacleGrid::CellRange KVObstacleGrid::RangeOf(const KV_DRECT& box) const {
  CellRange range;
  // Tested first because NaN would slip through the comparisons below and could not be turned into
  // a bucket index.
  if (!ObstacleGridBoxFinite(box)) {
    range.all = true;
    return range;
  }
  // Returns the default range, whose end lies before its start, so loops over it do nothing. This
  // also covers a grid without buckets, where every slot is on the wide list.
  if (m_columns == 0 || box.left > box.right || box.top > box.bottom) return range;
  // Monotonic in each coordinate, so two boxes that meet share a bucket, clipped or not.
  auto column = [this](double x) {
    const double at = std::floor((x - m_left) / m_cellSize);
    // Clamping happens while the value is still a double, since converting one too large for
    // int64_t is undefined. A box wholly outside the extent lands in the border buckets.
    return static_cast<int64_t>(std::clamp(at, 0.0, static_cast<double>(m_columns - 1)));
  };
  auto row = [this](double y) {
    const double at = std::floor((y - m_top) / m_cellSize);
    return static_cast<int64_t>(std::clamp(at, 0.0, static_cast<double>(m_rows - 1)));
  };
  range.x0 = column(box.left);
  range.y0 = row(box.top);
  range.x1 = column(box.right);
  range.y1 = row(box.bottom);
  return range;
}

void KVObstacleGrid::Build(const std::vector<KV_DRECT>& boxes) {
  Clear();
  m_slotCount = boxes.size();
  KV_DRECT extent{};
  double extentSum = 0.0;
  size_t finite = 0;
  for (const KV_DRECT& box : boxes) {
    if (!ObstacleGridBoxFinite(box) || box.left > box.right || box.top > box.bottom) continue;
    if (finite == 0) {
      extent = box;
    } else {
      extent = {std::min(extent.left, box.left), std::min(extent.top, box.top), std::max(extent.right, box.right),
                std::max(extent.bottom, box.bottom)};
    }
    extentSum += std::max(box.right - box.left, box.bottom - box.top);
    ++finite;
  }
  // With no usable box there is no extent to divide, so every slot goes to the wide list and the
  // column count stays 0.
  if (finite == 0) {
    for (size_t slot = 0; slot < boxes.size(); ++slot) m_wide.push_back(static_cast<uint32_t>(slot));
    return;
  }
  const double width = extent.right - extent.left;
  const double height = extent.bottom - extent.top;
  // Finite edges can still lie so far apart that their difference overflows to infinity, which
  // would leave no usable bucket size.
  if (!std::isfinite(width) || !std::isfinite(height)) {
    for (size_t slot = 0; slot < boxes.size(); ++slot) m_wide.push_back(static_cast<uint32_t>(slot));
    return;
  }
  // About one bucket a box, none smaller than the boxes' mean size, at most four buckets a box.
  double cell = std::max({std::sqrt(width * height / static_cast<double>(finite)), extentSum / static_cast<double>(finite),
                          1e-6 * std::max({width, height, 1.0})});
  // The cap matters when the extent has almost no area. Two point-sized boxes 1,000,000 apart on a
  // horizontal line start with a cell of 1 and over a million columns; growing the cell brings
  // that down to at most 72 buckets.
  const double maxCells = 4.0 * static_cast<double>(finite) + 64.0;
  while ((std::floor(width / cell) + 1) * (std::floor(height / cell) + 1) > maxCells) cell *= 1.5;
  m_left = extent.left;
  m_top = extent.top;
  m_cellSize = cell;
  // The extra column takes the far edge: with width 100 and cell 50, x = right falls in column 2,
  // so three are needed.
  m_columns = static_cast<int64_t>(std::floor(width / cell)) + 1;
  m_rows = static_cast<int64_t>(std::floor(height / cell)) + 1;

  const size_t cellCount = static_cast<size_t>(m_columns * m_rows);
  std::vector<CellRange> ranges(boxes.size());
  std::vector<uint8_t> placed(boxes.size(), 0);
  m_cellStart.assign(cellCount + 1, 0);
  for (size_t slot = 0; slot < boxes.size(); ++slot) {
    CellRange& range = ranges[slot];
    // Needs the origin, cell size and counts set above.
    range = RangeOf(boxes[slot]);
    if (range.all) {
      m_wide.push_back(static_cast<uint32_t>(slot));
      continue;
    }
    if (range.x1 < range.x0 || range.y1 < range.y0) continue;  // meets nothing
    // A box over 8 by 8 buckets is still entered in each; one over 9 by 8 goes to the wide list.
    if ((range.x1 - range.x0 + 1) * (range.y1 - range.y0 + 1) > kObstacleGridMaxCellsPerBox) {
      m_wide.push_back(static_cast<uint32_t>(slot));
      continue;
    }
    placed[slot] = 1;
    for (int64_t y = range.y0; y <= range.y1; ++y) {
      // Counts are stored one place ahead, so the running sum turns them into start offsets:
      // counts 2 and 1 are held as 0, 2, 1 and become 0, 2, 3.
      for (int64_t x = range.x0; x <= range.x1; ++x) ++m_cellStart[static_cast<size_t>(y * m_columns + x) + 1];
    }
  }
  for (size_t c = 0; c < cellCount; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_cellSlots.resize(m_cellStart[cellCount]);
  // A copy of the starts serves as write positions, leaving m_cellStart intact for lookups.
  std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t slot = 0; slot < boxes.size(); ++slot) {
    // Wide slots also have non-empty ranges, so the range alone could not tell that they were
    // never counted.
    if (placed[slot] == 0) continue;
    const CellRange& range = ranges[slot];
    for (int64_t y = range.y0; y <= range.y1; ++y) {
      for (int64_t x = range.x0; x <= range.x1; ++x) {
        m_cellSlots[fill[static_cast<size_t>(y * m_columns + x)]++] = static_cast<uint32_t>(slot);
      }
    }
  }
}

#include "render/raster/coverage_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Coverage 0..1 (or more where pieces overlap) as a mask byte, the way Qt's smoothed fills
// scale it: 256 steps a pixel, a whole pixel 255.
uint8_t CoverageByte(float accumulated, KVFillRule rule) {
  float v = std::fabs(accumulated);
  if (rule == KVFillRule::kOddEven) {
    if (v > 1.0f) {
      v = std::fmod(v, 2.0f);
      if (v > 1.0f) v = 2.0f - v;
    }
  } else if (v > 1.0f) {
    v = 1.0f;
  }
  // A hair over the exact step, so an exact share that float arithmetic left a hair short of a
  // step is not rounded down a whole step.
  const int step = static_cast<int>(v * 256.0f + 1e-3f);
  return static_cast<uint8_t>(std::min(step, 255));
}

}  // namespace

bool KVCoverageRaster::Begin(int left, int top, int width, int height) {
  ClearCells();
  m_width = 0;
  m_height = 0;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      int64_t{width} * height > kMaxPixels) {
    return false;
  }
  m_left = left;
  m_top = top;
  m_width = width;
  m_height = height;
  const size_t cells = static_cast<size_t>(width + 1) * static_cast<size_t>(height);
  if (m_cells.size() < cells) m_cells.resize(cells, 0.0f);
  if (m_runCount.size() < static_cast<size_t>(height)) {
    m_runCount.resize(static_cast<size_t>(height));
    m_runs.resize(static_cast<size_t>(height) * kRunsPerRow);
  }
  std::fill_n(m_runCount.begin(), height, uint8_t{0});
  m_firstRow = height;
  m_lastRow = -1;
  return true;
}

void KVCoverageRaster::ClearCells() {
  for (int row = m_firstRow; row <= m_lastRow; ++row) {
    float* cells = m_cells.data() + static_cast<size_t>(row) * static_cast<size_t>(m_width + 1);
    const CellRun* runs = m_runs.data() + static_cast<size_t>(row) * kRunsPerRow;
    for (int i = 0; i < m_runCount[static_cast<size_t>(row)]; ++i) {
      std::fill(cells + runs[i].first, cells + runs[i].last + 1, 0.0f);
    }
    m_runCount[static_cast<size_t>(row)] = 0;
  }
  m_firstRow = m_height;
  m_lastRow = -1;
}

void KVCoverageRaster::TouchCells(int row, int first, int last) {
  // Runs this close are summed as one: a few cells more cost less than another run.
  constexpr int kNear = 4;
  CellRun* runs = m_runs.data() + static_cast<size_t>(row) * kRunsPerRow;
  uint8_t& count = m_runCount[static_cast<size_t>(row)];
  int nearest = 0;
  int nearestGap = INT32_MAX;
  for (int i = 0; i < count; ++i) {
    const int gap = std::max(runs[i].first - last, first - runs[i].last);
    if (gap < nearestGap) {
      nearest = i;
      nearestGap = gap;
    }
  }
  if (count < kRunsPerRow && nearestGap > kNear) {
    runs[count++] = {first, last};
  } else {
    runs[nearest].first = std::min(runs[nearest].first, first);
    runs[nearest].last = std::max(runs[nearest].last, last);
  }
  m_firstRow = std::min(m_firstRow, row);
  m_lastRow = std::max(m_lastRow, row);
}

int KVCoverageRaster::SortedRuns(int row) {
  CellRun* runs = m_runs.data() + static_cast<size_t>(row) * kRunsPerRow;
  const int count = m_runCount[static_cast<size_t>(row)];
  if (count < 2) return count;
  if (count == 2) {
    if (runs[1].first < runs[0].first) std::swap(runs[0], runs[1]);
  } else {
    std::sort(runs, runs + count,
              [](const CellRun& a, const CellRun& b) { return a.first < b.first; });
  }
  // Widened runs may have come to overlap.
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (kept > 0 && runs[i].first <= runs[kept - 1].last + 1) {
      runs[kept - 1].last = std::max(runs[kept - 1].last, runs[i].last);
    } else {
      runs[kept++] = runs[i];
    }
  }
  return kept;
}

void KVCoverageRaster::AddPolygon(const KVRasterPoint* points, int count) {
  if (m_width == 0 || points == nullptr || count < 3) return;
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
  }
  // Edges in the block's own pixels, held near it.
  auto local = [this](const KVRasterPoint& p, double* x, double* y) {
    *x = std::clamp(double{p.x} - m_left, -kFarCoordinate, kFarCoordinate);
    *y = std::clamp(double{p.y} - m_top, -kFarCoordinate, kFarCoordinate);
  };
  double x0 = 0.0;
  double y0 = 0.0;
  local(points[count - 1], &x0, &y0);
  for (int i = 0; i < count; ++i) {
    double x1 = 0.0;
    double y1 = 0.0;
    local(points[i], &x1, &y1);
    AddEdge(x0, y0, x1, y1);
    x0 = x1;
    y0 = y1;
  }
}

void KVCoverageRaster::AddEdge(double x0, double y0, double x1, double y1) {
  if (y0 == y1) return;  // a level edge changes no row's coverage
  double direction = 1.0;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    direction = -1.0;
  }
  if (y1 <= 0.0 || y0 >= m_height) return;
  const double slope = (x1 - x0) / (y1 - y0);
  const int firstRow = std::max(0, static_cast<int>(std::floor(y0)));
  const int endRow = std::min(m_height, static_cast<int>(std::ceil(y1)));
  for (int row = firstRow; row < endRow; ++row) {
    const double ya = std::max(y0, double(row));
    const double yb = std::min(y1, double(row + 1));
    if (yb <= ya) continue;
    const double xa = x0 + (ya - y0) * slope;
    const double xb = x0 + (yb - y0) * slope;
    AddRowPiece(row, xa, xb, direction * (yb - ya));
  }
}

// One edge's piece within a row, from x `xa` to `xb`, `height` rows high (signed by direction):
// every pixel right of the edge gains the height; the pixels it crosses gain the part of it
// that lies right of the edge within them.
void KVCoverageRaster::AddRowPiece(int row, double xa, double xb, double height) {
  double left = std::min(xa, xb);
  double right = std::max(xa, xb);
  if (left >= m_width) return;  // right of the block: no pixel of it is right of the edge
  float* cells = m_cells.data() + static_cast<size_t>(row) * static_cast<size_t>(m_width + 1);
  int first = 0;
  int last = 0;
  if (right <= 0.0) {
    cells[0] += static_cast<float>(height);  // left of the block: the whole row is right of it
  } else if (right - left < 1e-9) {
    const double at = std::max(left, 0.0);
    const int cell = static_cast<int>(std::floor(at));
    const double inside = at - cell;
    cells[cell] += static_cast<float>(height * (1.0 - inside));
    cells[cell + 1] += static_cast<float>(height * inside);
    first = cell;
    last = cell + 1;
  } else {
    const double perUnit = height / (right - left);
    double u = left;
    if (u < 0.0) {
      cells[0] += static_cast<float>(perUnit * -u);
      u = 0.0;
    }
    const double end = std::min(right, double(m_width));
    int cell = static_cast<int>(std::floor(u));
    first = cell;
    while (u < end) {
      const double v = std::min(double(cell + 1), end);
      const double part = perUnit * (v - u);
      const double mean = (u + v) * 0.5 - cell;
      cells[cell] += static_cast<float>(part * (1.0 - mean));
      cells[cell + 1] += static_cast<float>(part * mean);
      u = v;
      ++cell;
    }
    last = cell;
    if (left < 0.0) first = 0;
  }
  TouchCells(row, first, std::min(last, m_width));
}

KVCoverageMask KVCoverageRaster::Resolve(KVFillRule rule) {
  KVCoverageMask mask;
  if (m_width == 0 || m_firstRow > m_lastRow) return mask;
  const int rows = m_lastRow - m_firstRow + 1;
  const size_t bytes = static_cast<size_t>(m_width) * static_cast<size_t>(rows);
  if (m_mask.size() < bytes) m_mask.resize(bytes);
  for (int row = m_firstRow; row <= m_lastRow; ++row) {
    uint8_t* out = m_mask.data() + static_cast<size_t>(row - m_firstRow) * m_width;
    float* cells = m_cells.data() + static_cast<size_t>(row) * static_cast<size_t>(m_width + 1);
    const CellRun* runs = m_runs.data() + static_cast<size_t>(row) * kRunsPerRow;
    const int count = SortedRuns(row);
    float accumulated = 0.0f;
    int next = 0;  // the first pixel not yet written
    for (int i = 0; i < count; ++i) {
      // Between runs the coverage stays as it is.
      std::memset(out + next, CoverageByte(accumulated, rule),
                  static_cast<size_t>(runs[i].first - next));
      const int lastPixel = std::min(runs[i].last, m_width - 1);
      for (int x = runs[i].first; x <= lastPixel; ++x) {
        accumulated += cells[x];
        cells[x] = 0.0f;
        out[x] = CoverageByte(accumulated, rule);
      }
      if (runs[i].last == m_width) cells[m_width] = 0.0f;
      next = std::max(next, lastPixel + 1);
    }
    std::memset(out + next, CoverageByte(accumulated, rule), static_cast<size_t>(m_width - next));
    m_runCount[static_cast<size_t>(row)] = 0;
  }
  mask.bits = m_mask.data();
  mask.stride = m_width;
  mask.left = m_left;
  mask.top = m_top + m_firstRow;
  mask.width = m_width;
  mask.height = rows;
  m_firstRow = m_height;
  m_lastRow = -1;
  return mask;
}

// Antialiased coverage of polygons over a small block of an image's pixels: the exact share of
// each pixel the polygons cover, accumulated edge by edge as signed areas along each row. The
// port fills and strokes small solid shapes through it, where QPainter's general pipeline costs
// more per shape than the pixels themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "render/raster/pixel_blend.h"

// A point in image pixels: the pixel (x, y) is the square from (x, y) to (x + 1, y + 1).
struct KVRasterPoint {
  float x = 0.0f;
  float y = 0.0f;
};

enum class KVFillRule : uint8_t {
  kOddEven,  // the rule of the port's paths
  kNonZero,  // strokes: overlapping pieces of one outline count once
};

class KVCoverageRaster {
 public:
  // Limits of the block one shape is drawn over; larger shapes are left to Qt.
  static constexpr int kMaxSide = 4096;
  static constexpr int64_t kMaxPixels = int64_t{1} << 20;
  // Coordinates are held within this distance of the block, so no arithmetic overflows.
  static constexpr double kFarCoordinate = 1 << 24;

  // Starts a shape over the pixels [left, left + width) x [top, top + height), forgetting what
  // was added before; false (and nothing will be added) when the block is empty or too large.
  bool Begin(int left, int top, int width, int height);
  // Adds a closed polygon: the last point joins the first. A polygon with a point that is not a
  // finite number is left out.
  void AddPolygon(const KVRasterPoint* points, int count);
  // The coverage of what was added, under the rule; valid until the next Begin. Its rows are
  // only those the shape reaches; empty (null bits) when it reaches none.
  KVCoverageMask Resolve(KVFillRule rule);

  // The block begun: image pixels [Left(), Left() + Width()) x [Top(), Top() + Height()).
  int Left() const { return m_left; }
  int Top() const { return m_top; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

 private:
  // Cells of one row that edges have touched, first to last; the coverage between runs is the
  // same from pixel to pixel, so only the runs are summed.
  struct CellRun {
    int first;
    int last;
  };
  static constexpr int kRunsPerRow = 4;

  void AddEdge(double x0, double y0, double x1, double y1);
  void AddRowPiece(int row, double xa, double xb, double height);
  void TouchCells(int row, int first, int last);
  // The runs of a row, in order and apart.
  int SortedRuns(int row);
  void ClearCells();

  // Per row, `m_width + 1` changes of coverage from one pixel to the next (the last takes what
  // falls beyond the block); zero outside the row's runs.
  std::vector<float> m_cells;
  std::vector<uint8_t> m_mask;
  std::vector<CellRun> m_runs;  // kRunsPerRow a row
  std::vector<uint8_t> m_runCount;
  int m_left = 0;
  int m_top = 0;
  int m_width = 0;
  int m_height = 0;
  int m_firstRow = 0;  // the rows touched so far
  int m_lastRow = -1;
};

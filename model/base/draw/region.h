// A device clip region: a set of pixels built from rectangles and polygons, kept as horizontal
// bands, each a row range with its sorted, non-touching column spans.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/base/draw/device_types.h"

class CRgn {
 public:
  // Bounds of one region, so neither a polygon nor a combination can take unbounded time or
  // memory. A region that would pass them comes out empty, as damaged data draws nothing.
  static constexpr int kMaxBands = 1 << 17;
  static constexpr int kMaxSpans = 1 << 21;
  static constexpr int64_t kMaxWork = int64_t{1} << 26;
  static constexpr int kMaxPoints = 1 << 22;

  // A region without a handle has never been given a shape.
  bool HasHandle() const { return m_hasHandle; }
  void DeleteObject();
  void CreateRectRgn(const RECT& rect);
  // Several polygons, filled at pixel centres; `winding` unites the polygons' winding fills,
  // otherwise alternate filling leaves every overlap out.
  void CreatePolyPolygonRgn(const POINT* points, const int* counts, int polygons, bool winding);
  // Combines a and b with a clip mode (kRgnAnd, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy: a); either
  // may be this region.
  void CombineRgn(const CRgn& a, const CRgn& b, int mode);
  RECT GetRgnBox() const;
  bool IsEmpty() const { return m_bands.empty(); }
  // The rectangles of the bands, top to bottom, left to right within a band.
  std::vector<RECT> GetRects() const;


 private:
  friend class KVRegionBuilder;

  // One row range; its spans are m_xs[first, next band's first) as left, right (exclusive) pairs.
  struct Band {
    int32_t top = 0;
    int32_t bottom = 0;
    uint32_t first = 0;
  };

  std::vector<Band> m_bands;
  std::vector<int32_t> m_xs;
  bool m_hasHandle = false;
};

// The box of the region that alternate filling of one polygon makes (CreatePolyPolygonRgn
// without winding, then GetRgnBox), found from the same row scan without storing the bands: a
// gradient needs only its fill's box. Empty where the region is.
RECT AlternateFillBox(std::span<const POINT> polygon);

// Whether one pixel lies in the region that alternate filling of the added polygons makes
// (CreatePolyPolygonRgn without winding), answered from the edges crossing the pixel's row
// without building the region: a point test needs no bands.
class KVAlternateFillProbe {
 public:
  explicit KVAlternateFillProbe(POINT pixel) : m_pixel(pixel) {}
  void AddPolygon(std::span<const POINT> polygon);
  // Empty where the region could pass its bounds (and so come out empty): build it then.
  std::optional<bool> Holds() const;

 private:
  POINT m_pixel;
  int64_t m_points = 0;
  int32_t m_minY = 0;
  int32_t m_maxY = 0;
  bool m_inside = false;
};

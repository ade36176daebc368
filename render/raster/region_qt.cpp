/*
 * Carries clip shapes between CRgn and Qt by way of plain rectangles and polygon points. Going to
 * Qt, the rectangles are handed over as they are; coming back, the points go to
 * CreatePolyPolygonRgn, whose last argument picks winding (true) or alternate (false) filling.
 */
#include "render/raster/region_qt.h"

#include <QPolygon>
#include <QRegion>
#include <vector>

#include "model/base/draw/region.h"

QRegion ToQRegion(const CRgn& region) {
  const std::vector<RECT> rects = region.GetRects();
  std::vector<QRect> shape;
  shape.reserve(rects.size());
  for (const RECT& r : rects) {
    // QRect's corner is the last pixel inside, so a RECT of 0, 0, 10, 5 ends at (9, 4) and stays
    // 10 by 5.
    shape.emplace_back(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
  }
  QRegion result;
  // The bands come sorted top to bottom and left to right, as Qt keeps its own.
  if (!shape.empty()) result.setRects(shape.data(), static_cast<int>(shape.size()));
  return result;
}

void SetRegionFromQt(CRgn* region, const QRegion& shape) {
  // Each rectangle becomes a polygon; winding filling unites them.
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(shape.rectCount()) * 4);
  for (const QRect& r : shape) {
    const int32_t right = r.right() + 1;
    const int32_t bottom = r.bottom() + 1;
    points.push_back({r.left(), r.top()});
    points.push_back({right, r.top()});
    points.push_back({right, bottom});
    points.push_back({r.left(), bottom});
  }
  // One count of 4 for each rectangle, in step with the four corners pushed above.
  const std::vector<int> counts(points.size() / 4, 4);
  region->CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()),
                               true);
}

void SetRegionFromPolygon(CRgn* region, const QPolygon& polygon) {
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(polygon.size()));
  for (const QPoint& p : polygon) points.push_back({p.x(), p.y()});
  const int count = static_cast<int>(points.size());
  region->CreatePolyPolygonRgn(points.data(), &count, 1, false);
}

#include "render/path_region_box.h"

#include <QPainterPath>
#include <QPolygonF>
#include <climits>
#include <span>
#include <vector>

#include "model/draw/region.h"

namespace {

// Whether the pixel lies in the polygon's region; false also where the probe cannot tell.
bool RegionBoxHoldsPixel(std::span<const POINT> polygon, POINT pixel) {
  KVAlternateFillProbe probe(pixel);
  probe.AddPolygon(polygon);
  return probe.Holds().value_or(false);
}

}  // namespace

RECT PathRegionBox(const QPainterPath& path) {
  // Kept from call to call: a page fills thousands of paths.
  thread_local std::vector<POINT> points;
  const QPolygonF fill = path.toFillPolygon();
  points.clear();
  points.reserve(static_cast<size_t>(fill.size()));
  for (const QPointF& p : fill) {
    const QPoint q = p.toPoint();  // as QPolygonF::toPolygon rounds
    points.push_back({q.x(), q.y()});
  }
  // The region lies within the points' box, rows [top, bottom) and columns [left, right): every
  // pixel it holds has its centre between two edge crossings. A side of that box is the
  // region's own once a pixel next to an outermost point on it is held.
  if (points.size() >= 3) {
    size_t left = 0, top = 0, right = 0, bottom = 0;
    for (size_t i = 1; i < points.size(); ++i) {
      if (points[i].x < points[left].x) left = i;
      if (points[i].y < points[top].y) top = i;
      if (points[i].x > points[right].x) right = i;
      if (points[i].y > points[bottom].y) bottom = i;
    }
    const RECT box{points[left].x, points[top].y, points[right].x, points[bottom].y};
    auto heldEither = [](POINT a, POINT b) {
      return RegionBoxHoldsPixel(points, a) || RegionBoxHoldsPixel(points, b);
    };
    const POINT l = points[left];
    const POINT t = points[top];
    const POINT r = points[right];
    const POINT b = points[bottom];
    if (!box.IsEmpty() && box.left > INT_MIN && box.top > INT_MIN &&
        heldEither({box.left, l.y}, {box.left, l.y - 1}) &&
        heldEither({t.x, box.top}, {t.x - 1, box.top}) &&
        heldEither({box.right - 1, r.y}, {box.right - 1, r.y - 1}) &&
        heldEither({b.x, box.bottom - 1}, {b.x - 1, box.bottom - 1})) {
      return box;
    }
  }
  CRgn region;
  const int count = static_cast<int>(points.size());
  region.CreatePolyPolygonRgn(points.data(), &count, 1, false);
  return region.GetRgnBox();
}

#include "render/raster/path_region_box.h"
#include "model/base/draw/measure_port.h"

#include <QPainterPath>
#include <QPolygonF>
#include <vector>

#include "model/base/draw/region.h"

RECT PathRegionBox(const QPainterPath& path) {
  // Kept from call to call: a page fills thousands of paths.
  struct PointsScratch { std::vector<POINT> value; };
  std::vector<POINT>& points = DrawScratch<PointsScratch>().value;
  const QPolygonF fill = path.toFillPolygon();
  points.clear();
  points.reserve(static_cast<size_t>(fill.size()));
  for (const QPointF& p : fill) {
    const QPoint q = p.toPoint();  // as QPolygonF::toPolygon rounds
    points.push_back({q.x(), q.y()});
  }
  return AlternateFillBox(points);
}

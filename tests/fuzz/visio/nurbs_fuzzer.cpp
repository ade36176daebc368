// Feeds arbitrary text to the NURBS formula of a Visio NURBSTo row: whatever the formula says,
// the curve gives either no Bezier points or a start and whole pieces of finite points, and the
// accumulator is empty afterwards.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats/visio/spline_conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as Latin-1 characters.
  const std::u16string formula(data, data + size);
  VisioSplineAccumulator spline;
  VisioNurbsCells cells;
  cells.point = {4, 0};
  cells.formula = formula;
  spline.GatherNurbs({0, 0}, cells, VisioShapeSize{2.0, 2.0});
  std::vector<KV_DPOINT> points;
  const bool made = spline.TakeBezierPoints(points);
  if (spline.degree != 0 || !spline.points.empty() || !spline.knots.empty()) std::abort();
  if (made != !points.empty()) std::abort();
  if (made && (points.size() < 4 || points.size() % 3 != 1)) std::abort();
  for (const KV_DPOINT& point : points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) std::abort();
  }
  return 0;
}

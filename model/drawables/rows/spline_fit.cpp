/*
 * Turns a path into spline rows in one greedy pass: each finite point that differs from the
 * current end either stretches the last knot or starts a new one. Nothing is appended when the
 * first point is missing or not finite.
 */
#include "model/drawables/rows/spline_fit.h"

#include <cmath>
#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"

void FitSplineToPoints(CKVGeometry& section, const std::vector<KV_DPOINT>& points,
                       int32_t percent, double scale) {
  if (points.empty()) return;
  const KV_DPOINT& first = points.front();
  if (!std::isfinite(first.x) || !std::isfinite(first.y)) return;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, first));
  CKVSplineSegment* last = nullptr;
  for (const KV_DPOINT& point : points) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) continue;
    KV_DPOINT end = last != nullptr ? last->GetEndPoint() : first;
    if (point.x == end.x && point.y == end.y) continue;
    // FitPoint answers false when it has moved the last knot to this point, so no row is added.
    if (last != nullptr && !last->FitPoint(nullptr, point, percent, scale)) continue;
    if (last == nullptr) {
      section.AppendRow(std::make_unique<CKVSplineStart>(nullptr, first));
    }
    auto knot = std::make_unique<CKVSplineSegment>(nullptr, point);
    CKVSplineSegment* added = knot.get();
    section.AppendRow(std::move(knot));
    // Called after the append, since the fit works through the previous row.
    added->SetFitPoint(nullptr, point, percent, nullptr);
    last = added;
  }
}

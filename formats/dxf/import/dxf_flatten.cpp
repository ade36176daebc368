/*
 * Arcs become points by taking cosine and sine at evenly spaced angles. Both builders measure the
 * sweep with DxfSweep, let DxfSegmentCount choose the number of steps and append one point more
 * than there are segments, so that both ends are included. The ellipse is built around the origin,
 * then rotated and moved into place.
 */
#include "formats/dxf/import/dxf_flatten.h"

#include <cmath>

namespace {
constexpr double kDxfFullTurn = 6.283185307179586;
constexpr double kDxfSegmentsPerRadian = 10.185916357881302;
}  // namespace

int DxfSegmentCount(double sweepRadians) {
  const double count = std::floor(std::fabs(sweepRadians) * kDxfSegmentsPerRadian);
  // A sweep of 1 radian gives floor(10.19) = 10 segments; 0.1 radian gives 1, raised to 2.
  return count < 2.0 ? 2 : static_cast<int>(count);
}

double DxfSweep(double startRadians, double endRadians) {
  // From 350 to 10 degrees the difference is -340; fmod keeps the sign, so adding a turn gives 20.
  // Equal angles give 0, not a turn.
  double sweep = endRadians - startRadians;
  // One step instead of subtracting turns until the start lies below: a huge angle ends at once.
  if (sweep < 0.0) sweep = std::fmod(sweep, kDxfFullTurn) + kDxfFullTurn;
  return sweep > kDxfFullTurn ? kDxfFullTurn : sweep;
}

bool ArcToPoints(std::vector<DxfVector>& points, DxfVector centre, double radius, double startDegrees,
                 double endDegrees) {
  if (!DxfIsFinite(centre) || !std::isfinite(radius) || !std::isfinite(startDegrees) || !std::isfinite(endDegrees))
    return false;
  // Only the start is reduced; the sweep needs the unreduced pair. From 370 to 380 degrees it is
  // 10, but from a reduced 10 to 380 it would be a full turn.
  const double start = std::fmod(startDegrees, 360.0) * kDxfDegreesToRadians;
  const double sweep = DxfSweep(startDegrees * kDxfDegreesToRadians, endDegrees * kDxfDegreesToRadians);
  const int n = DxfSegmentCount(sweep);
  const double step = sweep / n;
  for (int k = 0; k <= n; ++k) {
    const double angle = start + k * step;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z});
  }
  return true;
}

bool EllipseArcToPoints(std::vector<DxfVector>& points, DxfVector centre, DxfVector majorAxis, double ratio,
                        double startDegrees, double endDegrees) {
  if (!DxfIsFinite(centre) || !DxfIsFinite(majorAxis) || !std::isfinite(ratio) || !std::isfinite(startDegrees) ||
      !std::isfinite(endDegrees))
    return false;
  const double a = DxfLength(majorAxis);
  const double b = a * ratio;
  const double start = std::fmod(startDegrees, 360.0) * kDxfDegreesToRadians;
  const double sweep = DxfSweep(startDegrees * kDxfDegreesToRadians, endDegrees * kDxfDegreesToRadians);
  const int n = DxfSegmentCount(sweep);
  const double step = sweep / n;
  DxfMatrix placement;
  placement.Translate(centre);
  placement.Rotate(std::atan2(majorAxis.y, majorAxis.x) * kDxfRadiansToDegrees, 0, 0, 1);
  for (int k = 0; k <= n; ++k) {
    const double angle = start + k * step;
    DxfVector p{a * std::cos(angle), b * std::sin(angle), 0.0};
    placement.TransformPoint(p);
    points.push_back(p);
  }
  return true;
}

/*
 * Pure angle arithmetic without shared state: a pointer distance becomes a step in radians, and an
 * angle is rounded to a multiple of such a step.
 */
#include "view/interaction/rotation_rules.h"

#include <cmath>

namespace {

// Degrees to radians with the same pi as the rest of the angle code.
constexpr double kRadiansPerDegree = 3.1415926535 * 0.005555555555555556;

}  // namespace

double RotationSnapStep(double devicePixels) {
  double degrees = 0.1;
  if (devicePixels < 10.0) {
    degrees = 30.0;
  } else if (devicePixels < 75.0) {
    degrees = 15.0;
  } else if (devicePixels < 150.0) {
    degrees = 5.0;
  } else if (devicePixels < 200.0) {
    degrees = 1.0;
  }
  return degrees * kRadiansPerDegree;
}

double SnapAngleToStep(double angle, double step) {
  if (!(step > 0.0) || !std::isfinite(angle)) return angle;
  const double f = std::trunc(angle / step);
  const double near = f * step;
  // The sign comes from the angle, since f is zero for angles smaller than one step on either
  // side.
  const double far = (angle < 0.0 ? f - 1.0 : f + 1.0) * step;
  return std::fabs(far - angle) < std::fabs(angle - near) ? far : near;
}

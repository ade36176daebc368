#include "model/base/arc_geometry.h"

#include <algorithm>
#include <cmath>

double ArcTurn(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e) {
  return (k.x - e.x) * (k.y - p0.y) - (e.y - k.y) * (p0.x - k.x);
}

bool IsArcStraight(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e) {
  return !(std::fabs(ArcTurn(p0, k, e)) > 0.0001);  // NaN counts as straight
}

double DirectionAngle(const KV_DPOINT& from, const KV_DPOINT& to) {
  double dy = to.y - from.y;
  if (to.x == from.x) return dy < 0 ? -KV_HALF_PI : KV_HALF_PI;
  return std::atan2(dy, to.x - from.x);
}

bool ComputeArc(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e, KVArc& arc) {
  double chordX = e.x - p0.x;
  double chordY = e.y - p0.y;
  bool shortChord = !(chordX * chordX + chordY * chordY >= 1.0);
  if (IsArcStraight(p0, k, e) || shortChord) {
    arc.centre = {0.0, 0.0};
    arc.radius = 0.0;
    return false;
  }
  double u = (k.x - e.x) * (k.y - p0.y) - (p0.x - k.x) * (e.y - k.y);
  KV_DPOINT m1{(p0.x + k.x) / 2, (p0.y + k.y) / 2};
  KV_DPOINT m2{(k.x + e.x) / 2, (k.y + e.y) / 2};
  double t = ((k.x - e.x) * (m2.x - m1.x) - (e.y - k.y) * (m2.y - m1.y)) / u;
  KV_DPOINT centre{m1.x + (k.y - p0.y) * t, m1.y + (p0.x - k.x) * t};
  double radius = PointDistance(p0, centre);
  // Nearly collinear points far from the origin can still overflow; such an arc is straight.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius)) {
    arc.centre = {0.0, 0.0};
    arc.radius = 0.0;
    return false;
  }
  double alpha = DirectionAngle(centre, p0);
  double beta = DirectionAngle(centre, e);
  double sweep = beta - alpha;
  if (alpha < 0) alpha += KV_TWO_PI;
  if (u > 0) {
    if (sweep < 0) sweep += KV_TWO_PI;
  } else {
    if (sweep > 0) sweep -= KV_TWO_PI;
    if (sweep < -KV_TWO_PI) sweep += KV_TWO_PI;
  }
  arc.centre = centre;
  arc.radius = radius;
  arc.start = alpha;
  arc.sweep = sweep;
  return true;
}

KV_DPOINT CirclePoint(const KV_DPOINT& centre, double radius, double angle) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

double FoldIntoSweep(double angle, double sweep) {
  if (!std::isfinite(angle)) return 0.0;
  angle = std::fmod(angle, KV_TWO_PI);
  if (sweep < 0) {
    if (angle > 0) angle -= KV_TWO_PI;
  } else if (angle < 0) {
    angle += KV_TWO_PI;
  }
  return angle;
}

void FlattenArcPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                      std::vector<KV_DPOINT>& out) {
  double chordX = e.x - p0.x;
  double chordY = e.y - p0.y;
  if (!(chordX * chordX + chordY * chordY >= 1.0)) return;
  KVArc arc;
  if (ComputeArc(p0, k, e, arc) && arc.sweep != 0 && arc.radius > 0) {
    int n = std::max(10, static_cast<int>(std::fabs(arc.sweep) * 60 / KV_PI));
    double step = arc.sweep / n;
    for (int i = 1; i < n; ++i) out.push_back(CirclePoint(arc.centre, arc.radius, arc.start + i * step));
  }
  out.push_back(e);
}

namespace {

double FoldPositive(double angle) {
  angle = std::fmod(angle, KV_TWO_PI);
  return angle < 0 ? angle + KV_TWO_PI : angle;
}

}  // namespace

void CollectArcBoundPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                           std::vector<KV_DPOINT>& out) {
  KVArc arc;
  if (ComputeArc(p0, k, e, arc)) {
    // The range is tested with angles mirrored (y down), as the arc is drawn.
    double lo = arc.sweep > 0 ? FoldPositive(-(arc.start + arc.sweep)) : FoldPositive(-arc.start);
    double hi = arc.sweep > 0 ? FoldPositive(-arc.start) : FoldPositive(-(arc.start + arc.sweep));
    if (hi < lo) hi += KV_TWO_PI;
    // The axis points are placed exactly, and an axis that falls on an end of the arc is left to
    // that end: the rounded angles would otherwise add a point a few billionths off the ends, and
    // a frame fitted to it would no longer start at 0.
    constexpr double kAxisMargin = 1e-9;
    const struct {
      double angle;
      double dx;
      double dy;
    } axes[] = {{KV_PI, -1.0, 0.0}, {KV_HALF_PI, 0.0, -1.0}, {KV_TWO_PI, 1.0, 0.0},
                {KV_THREE_HALF_PI, 0.0, 1.0}};
    for (const auto& axis : axes) {
      for (double phi : {axis.angle, axis.angle + KV_TWO_PI}) {
        if (lo + kAxisMargin < phi && phi < hi - kAxisMargin) {
          out.push_back({arc.centre.x + arc.radius * axis.dx, arc.centre.y + arc.radius * axis.dy});
          break;
        }
      }
    }
  }
  out.push_back(p0);
  out.push_back(e);
}

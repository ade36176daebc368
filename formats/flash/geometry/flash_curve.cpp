/*
 * Builds the segments of an outline and supplies the plane geometry that the path and shape code
 * work with. The type of a segment decides which entries of its point array count, so end point,
 * translation and trimming all branch on it. Trimming bisects with the Bezier evaluation and the
 * point distance, then cuts the curve by the same interpolation. Comparisons of points and sides
 * are exact, without a tolerance.
 */
#include "formats/flash/geometry/flash_curve.h"

#include <cmath>

namespace {

// Bisection halves the parameter interval each step: after 64 steps it is below a double's
// resolution, so more steps could only spin on a circle that the segment never meets.
constexpr int kFlashTrimMaxSteps = 64;

// In this form t = 0 gives a and t = 1 gives b exactly for finite points, which a + t * (b - a)
// does not promise at t = 1.
KV_DPOINT FlashLerp(KV_DPOINT a, KV_DPOINT b, double t) {
  return {(1.0 - t) * a.x + t * b.x, (1.0 - t) * a.y + t * b.y};
}

}  // namespace

CFlashCurve CFlashCurve::Point(KV_DPOINT at) {
  CFlashCurve c;
  c.type = FlashCurveType::kPoint;
  c.p[0] = at;
  return c;
}

CFlashCurve CFlashCurve::Line(KV_DPOINT from, KV_DPOINT to) {
  CFlashCurve c;
  c.type = FlashCurveType::kLine;
  c.p[0] = from;
  c.p[1] = to;
  return c;
}

CFlashCurve CFlashCurve::Quadratic(KV_DPOINT from, KV_DPOINT control, KV_DPOINT to) {
  CFlashCurve c;
  c.type = FlashCurveType::kQuadratic;
  c.p[0] = from;
  c.p[1] = control;
  c.p[2] = to;
  return c;
}

CFlashCurve CFlashCurve::Cubic(KV_DPOINT from, KV_DPOINT c1, KV_DPOINT c2, KV_DPOINT to) {
  CFlashCurve c;
  c.type = FlashCurveType::kCubic;
  c.p = {from, c1, c2, to};
  return c;
}

// The end points are stored as given and not checked against the ellipse, so the caller must pass
// ones that fit the angles.
CFlashCurve CFlashCurve::Arc(double rx, double ry, double start, double sweep, double rotation,
                             KV_DPOINT from, KV_DPOINT to) {
  CFlashCurve c;
  c.type = FlashCurveType::kArc;
  c.rx = rx;
  c.ry = ry;
  c.start = start;
  c.sweep = sweep;
  c.rotation = rotation;
  c.p[0] = from;
  c.p[1] = to;
  return c;
}

KV_DPOINT CFlashCurve::GetEnd() const {
  switch (type) {
    case FlashCurveType::kPoint: return p[0];
    case FlashCurveType::kLine: return p[1];
    case FlashCurveType::kQuadratic: return p[2];
    case FlashCurveType::kCubic: return p[3];
    case FlashCurveType::kArc: return p[1];
  }
  return p[0];
}

void CFlashCurve::Translate(double dx, double dy) {
  // Points, cubics and arcs get a count of 0 and stay where they are.
  int count = type == FlashCurveType::kLine ? 2 : type == FlashCurveType::kQuadratic ? 3 : 0;
  for (int i = 0; i < count; ++i) {
    p[i].x += dx;
    p[i].y += dy;
  }
}

KV_DPOINT CFlashCurve::TrimToRadius(KV_DPOINT centre, double radius, FlashTrimEnd end) {
  if (type != FlashCurveType::kLine && type != FlashCurveType::kQuadratic) return {0.0, 0.0};
  const int degree = type == FlashCurveType::kLine ? 1 : 2;
  double low = 0.0;
  double high = 1.0;
  double m = 0.5;
  KV_DPOINT at = p[0];
  // Bisects on the parameter; for kStart the low end lies inside the circle and the high end
  // outside, for kEnd the reverse. A line from (0, 0) to (100, 0) cut at its start with radius 30
  // around (0, 0) tries x = 50, 25, 37.5 and 31.25 and stops there.
  for (int step = 0; step < kFlashTrimMaxSteps; ++step) {
    m = (low + high) / 2.0;
    at = FlashEvalBezier(degree, p.data(), m);
    const double d = FlashPointDistance(at, centre);
    if (end == FlashTrimEnd::kStart) {
      if (d < radius) low = m;
      else if (d > radius) high = m;
    } else {
      if (d > radius) low = m;
      else if (d < radius) high = m;
    }
    // Close enough is a distance less than 2 units off the radius, since the difference is
    // truncated before the test.
    if (std::fabs(std::trunc(radius - d)) <= 1.0) break;
  }
  if (degree == 1) {
    p[end == FlashTrimEnd::kStart ? 0 : 1] = at;
    return at;
  }
  // de Casteljau at m: the first half is p0, a, mid; the second mid, b, p2.
  const KV_DPOINT a = FlashLerp(p[0], p[1], m);
  const KV_DPOINT b = FlashLerp(p[1], p[2], m);
  const KV_DPOINT mid = FlashLerp(a, b, m);
  if (end == FlashTrimEnd::kStart) {
    p[0] = mid;
    p[1] = b;
  } else {
    p[1] = a;
    p[2] = mid;
  }
  return mid;
}

// Reads degree + 1 points; a degree outside 1 to 3 is clamped, so the work array cannot overrun.
KV_DPOINT FlashEvalBezier(int degree, const KV_DPOINT* points, double t) {
  KV_DPOINT work[4];
  const int n = degree < 1 ? 1 : degree > 3 ? 3 : degree;
  for (int i = 0; i <= n; ++i) work[i] = points[i];
  // Each level leaves one point fewer. Working in place is fine because work[i + 1] is read before
  // its own turn to be replaced.
  for (int level = n; level > 0; --level)
    for (int i = 0; i < level; ++i) work[i] = FlashLerp(work[i], work[i + 1], t);
  return work[0];
}

// Compares the two products of the cross product. For A (0, 0), B (10, 0) and P (5, 3) they are 0
// and 30, giving -1. When A equals B, any finite P yields 0.
int FlashSideOfLine(KV_DPOINT a, KV_DPOINT b, KV_DPOINT p) {
  const double e = (b.y - a.y) * (p.x - a.x);
  const double f = (b.x - a.x) * (p.y - a.y);
  if (e == f) return 0;
  return e > f ? 1 : -1;
}

KV_DPOINT FlashIntersectLines(KV_DPOINT a, KV_DPOINT b, KV_DPOINT c, KV_DPOINT d) {
  const double rx = b.x - a.x;
  const double ry = b.y - a.y;
  const double sx = d.x - c.x;
  const double sy = d.y - c.y;
  const double det = rx * sy - ry * sx;
  if (det == 0.0) return {HUGE_VAL, HUGE_VAL};
  // t is the position along A->B in units of its length: (0, 0)->(10, 0) and (5, 5)->(5, 0) give
  // 0.5 and the point (5, 0).
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / det;
  return {a.x + t * rx, a.y + t * ry};
}

KV_DPOINT FlashRotatePoint(KV_DPOINT p, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

double FlashPointDistance(KV_DPOINT a, KV_DPOINT b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool FlashSamePoint(KV_DPOINT a, KV_DPOINT b) { return a.x == b.x && a.y == b.y; }

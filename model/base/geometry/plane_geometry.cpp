/*
 * Plane geometry on double coordinates: rectangles, rotations, line and segment tests, circle
 * centres and arc sweeps. The functions keep no state and write results through out parameters or
 * return values. Angles are radians, growing from the x axis towards the y axis. Some tests allow
 * a small absolute tolerance while others compare exactly, so two functions can judge a borderline
 * point differently. The arc functions build on each other: ArcSweepThrough3Points adds up
 * SweepAngle results, which rest on PositiveAtan2.
 */
#include "model/base/geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kCoincidence = 1e-6;
constexpr double kCircleTolerance = 1e-5;
constexpr double kTwoPi = 2.0 * KV_PI;
// The arc direction test compares against a slightly fuller turn than 2*KV_PI, so that the sum of
// three sweeps in the counter-clockwise direction (exactly 2*KV_PI up to rounding) falls below it.
constexpr double kFullTurnThreshold = 6.28318530718;

// Twice the signed area of the triangle abc.
double DoubledArea(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c) {
  return (a.x - b.x) * (b.y + a.y) + (c.x - a.x) * (c.y + a.y) + (b.x - c.x) * (c.y + b.y);
}

double RayDirection(double px, double py, double qx, double qy) {
  double dx = qx - px;
  double dy = qy - py;
  if (dx != 0.0) return std::atan2(dy, dx);
  // A ray of zero length also ends here and gives -pi/2.
  return dy > 0.0 ? kHalfPi : -kHalfPi;
}

double PositiveAtan2(double dy, double dx) {
  double angle = std::atan2(dy, dx);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

int32_t ToInt32(double value) {
  // Out-of-range and NaN coordinates would make the conversion undefined; clamp them.
  if (!(value == value)) return 0;
  // Both limits are checked before the cast, infinities included; values between them are cut
  // towards zero.
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t RoundToInt32(double value) {
  // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The bit above 0.5 lifts values that
  // rounding errors left just under a half.
  return ToInt32(value < 0.0 ? value - 0.5000001 : value + 0.5000001);
}

}  // namespace

KV_DPOINT KV_DRECT::Center() const {
  return {left + (right - left) * 0.5, top + (bottom - top) * 0.5};
}

void KV_DRECT::Normalize() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

bool KV_DRECT::Union(const KV_DRECT& a, const KV_DRECT& b) {
  bool aEmpty = a.IsEmpty();
  bool bEmpty = b.IsEmpty();
  if (aEmpty && bEmpty) {
    *this = KV_DRECT{};
    return false;
  }
  // An empty operand is ignored rather than merged, so its coordinates cannot stretch the result.
  if (aEmpty || bEmpty) {
    *this = aEmpty ? b : a;
    return true;
  }
  // Built in a local because a or b may be this very rectangle.
  KV_DRECT result{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom)};
  *this = result;
  return true;
}

bool KV_DRECT::Intersect(const KV_DRECT& a, const KV_DRECT& b) {
  // A rectangle without width or height never intersects, but two that merely touch do: x ranges 0
  // to 2 and 2 to 4 give true with a zero-width result. Passing that result to a further Intersect
  // gives false.
  bool degenerate = a.left == a.right || a.top == a.bottom || b.left == b.right || b.top == b.bottom;
  bool apart = a.left > b.right || b.left > a.right || a.top > b.bottom || b.top > a.bottom;
  if (degenerate || apart) {
    *this = KV_DRECT{};
    return false;
  }
  KV_DRECT result{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
  *this = result;
  return true;
}

bool KV_DRECT::ContainsPoint(const KV_DPOINT& p) const {
  return p.x - right <= kContainment && p.x - left >= -kContainment && p.y - top >= -kContainment &&
         p.y - bottom <= kContainment;
}

bool KV_DRECT::IntersectsSegment(const KV_DPOINT& p, const KV_DPOINT& q) const {
  // Covers segments wholly inside, which cross no edge. ContainsPoint allows a tolerance; the edge
  // tests below do not.
  if (ContainsPoint(p) || ContainsPoint(q)) return true;
  if (p.x == q.x && p.y == q.y) return false;
  if (q.x != p.x) {
    for (double edge : {left, right}) {
      // t is the fraction of the way from p to q at which the segment reaches the edge's line. It
      // is a hit when t is within 0 to 1 and the point lies on the edge itself.
      double t = (edge - p.x) / (q.x - p.x);
      double y = p.y + t * (q.y - p.y);
      if (t >= 0.0 && t <= 1.0 && top <= y && y <= bottom) return true;
    }
  }
  // A horizontal segment could only have entered through the left or right edge, tested above;
  // leaving here also avoids dividing by zero.
  if (q.y == p.y) return false;
  for (double edge : {top, bottom}) {
    double t = (edge - p.y) / (q.y - p.y);
    double x = p.x + t * (q.x - p.x);
    if (t >= 0.0 && t <= 1.0 && left <= x && x <= right) return true;
  }
  return false;
}

void KV_DRECT::ToIntRect(KVIntRect& out, bool round) const {
  if (round) {
    out = {RoundToInt32(left), RoundToInt32(top), RoundToInt32(right), RoundToInt32(bottom)};
  } else {
    out = {ToInt32(left), ToInt32(top), ToInt32(right), ToInt32(bottom)};
  }
}

bool NearlyEqual(double a, double b) {
  // False when either value is NaN, and for two equal infinities, whose difference is NaN.
  return a - b <= kCoincidence && b - a <= kCoincidence;
}

void RotatePoint(KV_DPOINT& point, double angle) {
  // Leaves the coordinates bit for bit unchanged.
  if (angle == 0.0) return;
  double c = std::cos(angle);
  double s = std::sin(angle);
  // Both results are computed before the point is overwritten, as each needs the old x and y.
  double x = c * point.x - s * point.y;
  double y = s * point.x + c * point.y;
  point = {x, y};
}

// Takes the sine and cosine once, for use on many points. The initializers of m_cos and m_sin read
// m_turns, so it must stay declared before them.
KVPointTurn::KVPointTurn(double angle)
    : m_turns(angle != 0.0), m_cos(m_turns ? std::cos(angle) : 1.0), m_sin(m_turns ? std::sin(angle) : 0.0) {}

void RotatePointAround(KV_DPOINT& point, const KV_DPOINT& centre, double angle) {
  KV_DPOINT local{point.x - centre.x, point.y - centre.y};
  RotatePoint(local, angle);
  point = {local.x + centre.x, local.y + centre.y};
}

double PointDistance(const KV_DPOINT& a, const KV_DPOINT& b) {
  return std::sqrt(PointDistanceSquared(a, b));
}

double PointDistanceSquared(const KV_DPOINT& a, const KV_DPOINT& b) {
  double dx = a.x - b.x;
  double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

void PointMidpoint(KV_DPOINT& out, const KV_DPOINT& a, const KV_DPOINT& b) {
  out = {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
}

bool LineIntersection(KV_DPOINT& out, const KV_DPOINT& a1, const KV_DPOINT& a2,
                      const KV_DPOINT& b1, const KV_DPOINT& b2) {
  double dxA = a2.x - a1.x;
  double dxB = b2.x - b1.x;
  // Two vertical lines give false even when they coincide. The arguments define endless lines, so
  // the answer may lie outside the given points.
  if (dxA == 0.0 && dxB == 0.0) return false;
  double gapX = b2.x - a1.x;
  double gapY = b2.y - a1.y;
  // Lines that share this point meet there whatever their slopes, so this comes before the
  // parallel test.
  if (gapX >= -kCoincidence && gapX <= kCoincidence && gapY >= -kCoincidence &&
      gapY <= kCoincidence) {
    out = b2;
    return true;
  }
  double mA = 0.0, cA = 0.0, mB = 0.0, cB = 0.0;
  if (dxA != 0.0) {
    mA = (a2.y - a1.y) / dxA;
    cA = a1.y - (a2.y - a1.y) * a1.x / dxA;
  }
  if (dxB != 0.0) {
    mB = (b2.y - b1.y) / dxB;
    cB = b1.y - (b2.y - b1.y) * b1.x / dxB;
  }
  if (dxA == 0.0) {
    out = {a2.x, mB * a2.x + cB};
    return true;
  }
  if (dxB == 0.0) {
    out = {b2.x, mA * b2.x + cA};
    return true;
  }
  // Slopes this close count as parallel, which also keeps the divisor below away from zero.
  if (std::fabs(mB - mA) <= kCoincidence) return false;
  // Equates mA*x + cA and mB*x + cB. For y = x and y = 4 - x: x = -4/-2 = 2 and y = -4/-2 = 2.
  out = {(cA - cB) / (mB - mA), (mB * cA - mA * cB) / (mB - mA)};
  return true;
}

int PointSegmentPosition(const KV_DPOINT& a, const KV_DPOINT& q, const KV_DPOINT& b) {
  // The tolerance applies to twice the triangle's area, not to a distance, so longer segments are
  // judged more strictly.
  if (std::fabs(DoubledArea(a, q, b)) > kCoincidence) return -2;
  // -1 and 1 refer to the segment's bounding box, not to the order of a and b: on the segment from
  // (4,0) to (0,0), (5,0) gives 1. This test runs first, so a point below the box in one
  // coordinate and above it in the other gives -1.
  if (q.x < std::min(a.x, b.x) || q.y < std::min(a.y, b.y)) return -1;
  if (q.x > std::max(a.x, b.x) || q.y > std::max(a.y, b.y)) return 1;
  return 0;
}

bool PointsCollinear(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c) {
  return std::fabs(DoubledArea(a, b, c)) <= kCoincidence;
}

double NormalizeAngle(double angle) {
  // fmod keeps the sign, so a is between -2 pi and 2 pi. Values near half a turn snap to exactly
  // pi with their sign kept, and values near 0 or a full turn to 0; otherwise 3pi/2 becomes -pi/2.
  double a = std::fmod(angle, kTwoPi);
  if (std::fabs(a + KV_PI) <= kCoincidence) return -KV_PI;
  if (std::fabs(a - KV_PI) <= kCoincidence) return KV_PI;
  if (std::fabs(std::fabs(a) - kTwoPi) <= kCoincidence || std::fabs(a) <= kCoincidence) return 0.0;
  if (a > KV_PI) return a - kTwoPi;
  if (a < -KV_PI) return a + kTwoPi;
  return a;
}

void CircleCenterThrough3Points(KV_DPOINT& out, const KV_DPOINT& p1, const KV_DPOINT& p2,
                                const KV_DPOINT& p3) {
  // Goes from the midpoint of p1p2 along its perpendicular to where it meets the perpendicular
  // bisector of p2p3. For (1,0), (0,1), (-1,0): m = 2, e = -0.5, centre (0,0).
  double m = (p2.x - p3.x) * (p2.y - p1.y) - (p1.x - p2.x) * (p3.y - p2.y);
  if (std::fabs(m) > kCircleTolerance) {
    double o = (p1.x + p2.x) / 2.0;
    double r = (p1.y + p2.y) / 2.0;
    double e = ((p2.x - p3.x) * ((p2.x + p3.x) / 2.0 - o) -
                (p3.y - p2.y) * ((p2.y + p3.y) / 2.0 - r)) /
               m;
    out = {o + (p2.y - p1.y) * e, r + (p1.x - p2.x) * e};
    return;
  }
  // Points nearly in line have no usable circle, so the centre of their bounding box stands in and
  // the result stays finite.
  double minX = std::min({p1.x, p2.x, p3.x});
  double maxX = std::max({p1.x, p2.x, p3.x});
  double minY = std::min({p1.y, p2.y, p3.y});
  double maxY = std::max({p1.y, p2.y, p3.y});
  out = {(minX + maxX) / 2.0, (minY + maxY) / 2.0};
}

void OffsetChordMidpoint(KV_DPOINT& out, double x1, double y1, double x2, double y2,
                         double offset) {
  double d = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
  if (d == 0.0) {
    // A chord without length has no direction, so the offset is ignored.
    out = {x1, y1};
    return;
  }
  double ux = (x2 - x1) / d;
  double uy = (y2 - y1) / d;
  // A positive offset moves along (uy, -ux): the chord from (0,0) to (4,0) with offset 1 gives
  // (2,-1).
  out = {x1 + ux * d / 2.0 + uy * offset, y1 + uy * d / 2.0 - ux * offset};
}

double AngleBetweenRays(double px, double py, double q1x, double q1y, double q2x, double q2y) {
  // The difference is not normalized and can reach beyond pi either way.
  return RayDirection(px, py, q1x, q1y) - RayDirection(px, py, q2x, q2y);
}

void PerpendicularFoot(KV_DPOINT& out, const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p) {
  double dx = a.x - b.x;
  double dy = a.y - b.y;
  double e = dy * p.y + dx * p.x;
  double c = a.x * b.y - b.x * a.y;
  // f divides the result, so a and b must differ. The foot is on the endless line and may lie
  // outside the segment: for a (0,2), b (4,2), p (1,5) it is (1,2).
  double f = dx * dx + dy * dy;
  out = {(dx * e - dy * c) / f, (dx * c + dy * e) / f};
}

bool SegmentsIntersect(const KV_DPOINT& a1, const KV_DPOINT& a2, const KV_DPOINT& b1,
                       const KV_DPOINT& b2) {
  double dxA = a2.x - a1.x;
  double dyA = a2.y - a1.y;
  double dxB = b2.x - b1.x;
  double dyB = b2.y - b1.y;
  double p = dyB * dxA;
  double q = dxB * dyA;
  if (p != q) {
    // t is the crossing's fraction along segment b, s its fraction along segment a. Both ends
    // count, so segments that touch at an end intersect.
    double t = ((b1.y - a1.y) * dxA - (b1.x - a1.x) * dyA) / (q - p);
    if (t < 0.0 || t > 1.0) return false;
    if (dxA != 0.0) {
      double s = (t * dxB + b1.x - a1.x) / dxA;
      return s >= 0.0 && s <= 1.0;
    }
    // Segment a is vertical and has no fraction in x, so the crossing's y is checked against its
    // range.
    double y = (1.0 - t) * b1.y + t * b2.y;
    return y >= std::min(a1.y, a2.y) && y <= std::max(a1.y, a2.y);
  }
  if (dxB != 0.0) {
    double s = (a1.x - b1.x) / dxB;
    // Parallel segments share a point only on a common line, so the y on b at this x must match
    // exactly.
    if (s >= 0.0 && s <= 1.0) return s * dyB + b1.y == a1.y;
    s = (a2.x - b1.x) / dxB;
    if (s >= 0.0 && s <= 1.0) return s * dyB + b1.y == a2.y;
    return false;
  }
  if (a1.x != b1.x) return false;
  double minA = std::min(a1.y, a2.y), maxA = std::max(a1.y, a2.y);
  double minB = std::min(b1.y, b2.y), maxB = std::max(b1.y, b2.y);
  auto strictlyInsideB = [&](double y) { return y > minB && y < maxB; };
  return strictlyInsideB(minA) || strictlyInsideB(maxA);
}

double SweepAngle(double px, double py, double q1x, double q1y, double q2x, double q2y) {
  double theta1 = PositiveAtan2(q1y - py, q1x - px);
  double theta2 = PositiveAtan2(q2y - py, q2x - px);
  if (theta1 == theta2) return 0.0;
  if (theta2 > theta1) return theta2 - theta1;
  // The second ray lies past the zero direction: from 350 to 10 degrees the sweep is 20.
  return theta2 + kTwoPi - theta1;
}

void ArcSweepThrough3Points(bool& large, bool& counterClockwise, double& sweep1, double& sweep2,
                            const KV_DPOINT& start, const KV_DPOINT& end, const KV_DPOINT& middle,
                            const KV_DPOINT& centre) {
  auto sweep = [&](const KV_DPOINT& from, const KV_DPOINT& to) {
    return SweepAngle(centre.x, centre.y, from.x, from.y, to.x, to.y);
  };
  sweep1 = sweep(start, middle);
  sweep2 = sweep(middle, end);
  double closing = sweep(end, start);
  // Going round through middle and end back to start takes one turn if counter-clockwise, two if
  // clockwise. Angles 0, 90, 200 sum to 90 + 110 + 160 = 360; 0, 270, 160 sum to 270 + 250 + 200 =
  // 720.
  counterClockwise = sweep1 + sweep2 + closing < kFullTurnThreshold;
  if (!counterClockwise) {
    // Measured backwards, so clockwise sweeps are positive too: 110 and 90 in the second case.
    // Only counterClockwise carries the direction.
    sweep2 = sweep(end, middle);
    sweep1 = sweep(middle, start);
  }
  large = sweep1 + sweep2 > KV_PI;
}

// Rounded corners of an arrow draw paint's outline: every vertex of a flattened polyline or path
// becomes a circular arc of the paint's rounding radius, or of a smaller one where the segments
// beside the vertex are too short.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "model/base/geometry/plane_geometry.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/paint.h"

namespace {

// Ten twenty-firsts: the share of a row's length that the rounding may take at each end.
constexpr double kRoundingLengthShare = 0.47619047619047616;
constexpr double kRoundingWalkTolerance = 1e-6;
constexpr double kRoundingMinSide = 0.001;
constexpr double kRoundingShrink = 0.99;
constexpr double kRoundingTwoPi = 2.0 * KV_PI;

double RoundingDirection(const KV_DPOINT& from, const KV_DPOINT& to) {
  double dx = to.x - from.x;
  double dy = to.y - from.y;
  if (dx == 0.0) return dy < 0.0 ? -kHalfPi : kHalfPi;
  return std::atan2(dy, dx);
}

// The points of an arc, its two ends left out (the callers place them themselves).
struct RoundingArc {
  KV_DPOINT centre;
  double radius = 0.0;
  double start = 0.0;
  double sweep = 0.0;

  int StepCount() const {
    double steps = std::max(10.0, std::fabs(sweep) * 60.0 / KV_PI);
    return static_cast<int>(steps);
  }
  KV_DPOINT Point(int step, int steps) const {
    double angle = start + step * sweep / steps;
    return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  }
};

bool MakeRoundingArc(const KV_DPOINT& t1, const KV_DPOINT& m, const KV_DPOINT& t2,
                     RoundingArc& arc) {
  if (!CKVArrowDrawPaint::ArcThroughThreePoints(t1, m, t2, arc.centre, arc.radius, arc.start,
                                                arc.sweep)) {
    return false;
  }
  return arc.sweep != 0.0 && arc.radius > 0.0;
}

bool TangentsOnSegments(const KV_DPOINT& b1, const KV_DPOINT& t1, const KV_DPOINT& a1,
                        const KV_DPOINT& b2, const KV_DPOINT& t2, const KV_DPOINT& a2) {
  return PointSegmentPosition(b1, t1, a1) == 0 && PointSegmentPosition(b2, t2, a2) == 0;
}

// The largest radius whose tangent points stay within the shorter of the two sides.
double FittingRadius(const KV_DPOINT& corner, const KV_DPOINT& p1, const KV_DPOINT& p2) {
  double phi = AngleBetweenRays(corner.x, corner.y, p1.x, p1.y, p2.x, p2.y) / 2.0;
  double side = std::min(PointDistance(p1, corner), PointDistance(p2, corner));
  return std::fabs(side * std::tan(phi));
}

bool WithinWalkTolerance(double rest) { return rest < 0.0 || rest <= kRoundingWalkTolerance; }

// Where the walk along one side of a corner stopped: the segment (a, b), and the index of b in
// its polyline (-1 or the corner's own index while b is still the side's midpoint).
struct RoundingWalk {
  KV_DPOINT a;
  KV_DPOINT b;
  std::ptrdiff_t index = 0;
};

// Walks back from the corner (the last point of `row`) through the midpoint and the row's
// earlier points until the walked length reaches `r`.
RoundingWalk WalkBack(const std::vector<KV_DPOINT>& row, const KV_DPOINT& corner,
                      const KV_DPOINT& mid, double r) {
  RoundingWalk walk{corner, mid, static_cast<std::ptrdiff_t>(row.size()) - 1};
  if (r <= 0.0) return walk;
  double acc = 0.0;
  std::ptrdiff_t cursor = walk.index;
  do {
    double d = PointDistance(walk.a, walk.b);
    if (WithinWalkTolerance(r - (d + acc))) break;
    acc += d;
    if (cursor == 0) break;
    --cursor;
    walk.a = walk.b;
    walk.b = row[static_cast<size_t>(cursor)];
    walk.index = cursor;
  } while (acc < r);
  return walk;
}

// Walks forward from the corner through the midpoint and the points of the following row.
RoundingWalk WalkForward(const std::vector<KV_DPOINT>& row, const KV_DPOINT& corner,
                         const KV_DPOINT& mid, double r) {
  RoundingWalk walk{corner, mid, -1};
  if (r <= 0.0) return walk;
  double acc = 0.0;
  std::ptrdiff_t cursor = -1;
  std::ptrdiff_t last = static_cast<std::ptrdiff_t>(row.size()) - 1;
  do {
    double d = PointDistance(walk.a, walk.b);
    if (WithinWalkTolerance(r - (d + acc))) break;
    acc += d;
    if (cursor == last) break;
    ++cursor;
    walk.a = walk.b;
    walk.b = row[static_cast<size_t>(cursor)];
    walk.index = cursor;
  } while (acc < r);
  return walk;
}

double RowLength(const KV_DPOINT& from, const std::vector<KV_DPOINT>& row) {
  double length = 0.0;
  KV_DPOINT previous = from;
  for (const KV_DPOINT& point : row) {
    length += PointDistance(previous, point);
    previous = point;
  }
  return length;
}

}  // namespace

bool CKVArrowDrawPaint::ComputeCornerArc(double radius, const KV_DPOINT& p0,
                                         const KV_DPOINT& corner, const KV_DPOINT& p2,
                                         KV_DPOINT& t1, KV_DPOINT& t2, KV_DPOINT& nearest) {
  if (PointsCollinear(p0, corner, p2)) return false;
  double d1 = PointDistance(p0, corner);
  double d2 = PointDistance(p2, corner);
  KV_DPOINT u1{(p0.x - corner.x) / d1, (p0.y - corner.y) / d1};
  KV_DPOINT u2{(p2.x - corner.x) / d2, (p2.y - corner.y) / d2};
  KV_DPOINT s{u1.x + u2.x, u1.y + u2.y};
  double o = std::hypot(s.x, s.y);
  KV_DPOINT b{s.x / o, s.y / o};
  double k = radius / std::sqrt(1.0 - (o / 2.0) * (o / 2.0));
  KV_DPOINT centre{corner.x + k * b.x, corner.y + k * b.y};
  double t = k * b.x * u1.x + k * b.y * u1.y;
  if (d1 > kRoundingMinSide) t1 = {corner.x + t * u1.x, corner.y + t * u1.y};
  if (d2 > kRoundingMinSide) t2 = {corner.x + t * u2.x, corner.y + t * u2.y};
  nearest = {centre.x - radius * b.x, centre.y - radius * b.y};
  return !PointsCollinear(t1, nearest, t2);
}

bool CKVArrowDrawPaint::ArcThroughThreePoints(const KV_DPOINT& a, const KV_DPOINT& b,
                                              const KV_DPOINT& e, KV_DPOINT& centre,
                                              double& radius, double& start, double& sweep) {
  if (PointDistanceSquared(a, e) < 1.0) return false;
  double g = (b.x - e.x) * (b.y - a.y) - (e.y - b.y) * (a.x - b.x);
  if (std::fabs(g) <= 0.0001) {
    centre = {0.0, 0.0};
    radius = start = sweep = 0.0;
    return true;
  }
  CircleCenterThrough3Points(centre, a, b, e);
  radius = PointDistance(a, centre);
  start = RoundingDirection(centre, a);
  double end = RoundingDirection(centre, e);
  sweep = end - start;
  if (start < 0.0) start += kRoundingTwoPi;
  if (g > 0.0) {
    if (sweep < 0.0) sweep += kRoundingTwoPi;
  } else {
    if (sweep > 0.0) sweep -= kRoundingTwoPi;
    if (sweep < -kRoundingTwoPi) sweep += kRoundingTwoPi;
  }
  return true;
}

void CKVArrowDrawPaint::RoundPolylineCorners(std::vector<KV_DPOINT>& polyline) {
  double radius = GetCornersRounding();
  if (radius <= 0.0 || polyline.size() < 3) return;
  std::vector<KV_DPOINT> rounded{polyline.front()};
  for (size_t i = 1; i + 1 < polyline.size(); ++i) {
    const KV_DPOINT& corner = polyline[i];
    KV_DPOINT m1, m2, t1, t2, nearest;
    PointMidpoint(m1, polyline[i - 1], corner);
    PointMidpoint(m2, corner, polyline[i + 1]);
    auto fits = [&](double r) {
      return ComputeCornerArc(r, m1, corner, m2, t1, t2, nearest) &&
             TangentsOnSegments(m1, t1, corner, m2, t2, corner);
    };
    if (!fits(radius) && !fits(FittingRadius(corner, m1, m2) * kRoundingShrink)) continue;
    RoundingArc arc;
    if (!MakeRoundingArc(t1, nearest, t2, arc)) continue;
    rounded.push_back(m1);
    int steps = arc.StepCount();
    for (int k = 1; k <= steps - 2; ++k) rounded.push_back(arc.Point(k, steps));
    rounded.push_back(m2);
  }
  rounded.push_back(polyline.back());
  polyline = std::move(rounded);
}

bool CKVArrowDrawPaint::RoundPathCorners(std::vector<std::vector<KV_DPOINT>>& path, bool closed) {
  double radius = GetCornersRounding();
  size_t count = path.size();
  if (count < 2 || radius <= 0.0) return false;
  // A row without points has no corner to round and no point to measure from.
  for (const auto& row : path) {
    if (row.empty()) return false;
  }
  std::vector<double> lengths(count + 1, 0.0);
  for (size_t j = 1; j < count; ++j) lengths[j] = RowLength(path[j - 1].back(), path[j]);
  if (closed) lengths[count] = lengths[1];

  KV_DPOINT prevEnd = path[0].back();
  size_t lastCorner = closed ? count - 1 : count - 2;
  for (size_t j = 1; j <= lastCorner; ++j) {
    std::vector<KV_DPOINT>& row = path[j];
    std::vector<KV_DPOINT>& next = j + 1 < count ? path[j + 1] : path[1];
    KV_DPOINT corner = row.back();
    // A closed path of a single row meets itself: nothing to cut on either side.
    if (&next == &row) break;
    KV_DPOINT before = row.size() > 1 ? row[row.size() - 2] : prevEnd;
    KV_DPOINT m1, m2;
    PointMidpoint(m1, before, corner);
    PointMidpoint(m2, next.front(), corner);
    double r = std::min({radius, kRoundingLengthShare * lengths[j],
                         kRoundingLengthShare * lengths[j + 1]});
    RoundingWalk back = WalkBack(row, corner, m1, r);
    RoundingWalk forward = WalkForward(next, corner, m2, r);

    KV_DPOINT s;
    bool sameStart = std::fabs(forward.a.x - back.a.x) <= kRoundingWalkTolerance &&
                     std::fabs(forward.a.y - back.a.y) <= kRoundingWalkTolerance;
    if (sameStart) {
      s = back.a;
    } else if (!LineIntersection(s, back.a, back.b, forward.b, forward.a)) {
      prevEnd = corner;
      continue;
    }
    KV_DPOINT t1, t2, nearest;
    bool good = ComputeCornerArc(radius, back.b, s, forward.b, t1, t2, nearest) &&
                TangentsOnSegments(back.b, t1, back.a, forward.b, t2, forward.a);
    if (!good) {
      double fitting = FittingRadius(s, back.b, forward.b);
      if (fitting < radius) good = ComputeCornerArc(fitting, back.b, s, forward.b, t1, t2, nearest);
    }
    RoundingArc arc;
    if (good && MakeRoundingArc(t1, nearest, t2, arc)) {
      bool backAtMidpoint = back.index == static_cast<std::ptrdiff_t>(row.size()) - 1;
      if (backAtMidpoint) {
        row.back() = back.b;
      } else {
        row.resize(static_cast<size_t>(back.index) + 1);
      }
      // The following row keeps its points from B2 on, so it never repeats the point where the
      // arc hands over; a B2 that is still the midpoint is placed after the arc below.
      bool forwardAtMidpoint = forward.index < 0;
      if (!forwardAtMidpoint) next.erase(next.begin(), next.begin() + forward.index);

      KV_DPOINT previous = back.b;
      bool switched = false;
      size_t insertAt = 0;
      int steps = arc.StepCount();
      for (int k = 1; k <= steps - 2; ++k) {
        KV_DPOINT point = arc.Point(k, steps);
        if (!switched) {
          KV_DPOINT onBisector;
          if (LineIntersection(onBisector, arc.centre, s, previous, point) &&
              PointSegmentPosition(previous, onBisector, point) == 0) {
            row.push_back(onBisector);
            switched = true;
          } else {
            row.push_back(point);
            previous = point;
            continue;
          }
        }
        next.insert(next.begin() + static_cast<std::ptrdiff_t>(insertAt++), point);
      }
      // When B2 is one of the following row's points it leads that row already.
      if (forwardAtMidpoint) {
        if (switched) {
          next.insert(next.begin() + static_cast<std::ptrdiff_t>(insertAt), forward.b);
        } else {
          row.push_back(forward.b);
        }
      }
    }
    prevEnd = corner;
  }
  return false;
}

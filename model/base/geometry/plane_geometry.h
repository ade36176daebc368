// Plane geometry in model units (0.1 mm, doubles) with the fixed tolerances and tie-breaks that
// hit testing, connector routing and the geometric formula functions rely on.
#pragma once

#include <cstdint>

// The program's pi. Deliberately not the full-precision value: stored geometry and formula
// results were computed with this one, and several are compared bit for bit.
inline constexpr double KV_PI = 3.1415926535;
inline constexpr double kHalfPi = KV_PI / 2.0;

// How far outside a rectangle or quad a point may lie and still count as inside it.
inline constexpr double kContainment = 1e-8;

struct KV_DPOINT {
  double x = 0.0;
  double y = 0.0;
};

// Integer rectangle produced by KV_DRECT::ToIntRect (device and stored integer coordinates).
struct KVIntRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

// Axis-aligned rectangle; the y axis points down, so a normalised rectangle has top <= bottom.
struct KV_DRECT {
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;

  // Exact comparison: a rectangle of zero width or height is empty.
  bool IsEmpty() const { return left == right || top == bottom; }
  KV_DPOINT Center() const;
  void Normalize();
  // Both return false and zero this rectangle when there is nothing to keep.
  bool Union(const KV_DRECT& a, const KV_DRECT& b);
  bool Intersect(const KV_DRECT& a, const KV_DRECT& b);
  bool ContainsPoint(const KV_DPOINT& p) const;
  // The closed boxes share a point (edges touching count).
  bool Meets(const KV_DRECT& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  bool IntersectsSegment(const KV_DPOINT& p, const KV_DPOINT& q) const;
  // With `round`, halves round away from zero (a step of 0.5000001); without, truncation.
  void ToIntRect(KVIntRect& out, bool round) const;
};

bool NearlyEqual(double a, double b);

void RotatePoint(KV_DPOINT& point, double angle);
// Turns points by one angle as RotatePoint turns each, its sine and cosine found once for all.
class KVPointTurn {
 public:
  explicit KVPointTurn(double angle);
  KV_DPOINT operator()(const KV_DPOINT& p) const {
    if (!m_turns) return p;
    return {p.x * m_cos - p.y * m_sin, p.y * m_cos + p.x * m_sin};
  }

 private:
  bool m_turns;
  double m_cos;
  double m_sin;
};
void RotatePointAround(KV_DPOINT& point, const KV_DPOINT& centre, double angle);
double PointDistance(const KV_DPOINT& a, const KV_DPOINT& b);
double PointDistanceSquared(const KV_DPOINT& a, const KV_DPOINT& b);
void PointMidpoint(KV_DPOINT& out, const KV_DPOINT& a, const KV_DPOINT& b);

// Intersection of the infinite lines a1a2 and b1b2; false for parallel lines.
bool LineIntersection(KV_DPOINT& out, const KV_DPOINT& a1, const KV_DPOINT& a2,
                      const KV_DPOINT& b1, const KV_DPOINT& b2);
// -2: q is off the line ab; -1: before the segment's box; 1: beyond it; 0: on the segment.
int PointSegmentPosition(const KV_DPOINT& a, const KV_DPOINT& q, const KV_DPOINT& b);
bool PointsCollinear(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& c);
// Folds into [-KV_PI, KV_PI], snapping values within 1e-6 of -pi, pi and 0.
double NormalizeAngle(double angle);
void CircleCenterThrough3Points(KV_DPOINT& out, const KV_DPOINT& p1, const KV_DPOINT& p2,
                                const KV_DPOINT& p3);
void OffsetChordMidpoint(KV_DPOINT& out, double x1, double y1, double x2, double y2, double offset);
// Direction of ray P->Q1 minus direction of ray P->Q2, not folded into any range.
double AngleBetweenRays(double px, double py, double q1x, double q1y, double q2x, double q2y);
void PerpendicularFoot(KV_DPOINT& out, const KV_DPOINT& a, const KV_DPOINT& b, const KV_DPOINT& p);
bool SegmentsIntersect(const KV_DPOINT& a1, const KV_DPOINT& a2, const KV_DPOINT& b1,
                       const KV_DPOINT& b2);
// Counter-clockwise angle from ray P->Q1 to ray P->Q2, in [0, 2*KV_PI).
double SweepAngle(double px, double py, double q1x, double q1y, double q2x, double q2y);
// The two partial sweeps start->middle and middle->end of the arc through three points around
// `centre`, whether it runs counter-clockwise, and whether it covers more than half a turn.
void ArcSweepThrough3Points(bool& large, bool& counterClockwise, double& sweep1, double& sweep2,
                            const KV_DPOINT& start, const KV_DPOINT& end, const KV_DPOINT& middle,
                            const KV_DPOINT& centre);

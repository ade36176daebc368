// The circle through three points as the arc rows and the exporters use it: the arc from P0
// through the control point K to E. Every answer is finite: three points on one line, two that
// coincide or a chord shorter than one model unit give a straight arc (radius 0).
#pragma once

#include <vector>

#include "model/base/geometry/plane_geometry.h"

inline constexpr double KV_TWO_PI = 6.283185307;
inline constexpr double KV_HALF_PI = 1.57079632675;
inline constexpr double KV_THREE_HALF_PI = 4.71238898025;
inline constexpr double KV_QUARTER_PI = 0.785398163375;
inline constexpr double KV_EIGHTH_PI = 0.3926990816875;

struct KVArc {
  KV_DPOINT centre;
  double radius = 0.0;  // 0: straight
  double start = 0.0;   // angle of P0 from the centre, in [0, 2pi)
  double sweep = 0.0;   // signed by the turn P0 -> K -> E
};

// The turn of P0 -> K -> E as the arc rows compute it; positive for a counter-clockwise turn in
// a y-up frame.
double ArcTurn(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e);
// The control point lies on the chord (within 0.0001 of cross product).
bool IsArcStraight(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e);
// The direction of `to` seen from `from`, +-pi/2 when the x coordinates are equal.
double DirectionAngle(const KV_DPOINT& from, const KV_DPOINT& to);
// Centre and radius of the circle, start angle and sweep. A straight arc answers false with
// centre (0, 0) and radius 0, leaving `start` and `sweep` as they were.
bool ComputeArc(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e, KVArc& arc);
KV_DPOINT CirclePoint(const KV_DPOINT& centre, double radius, double angle);
// An angle measured from the arc's start, folded into the sweep's direction: [0, 2pi) for a
// positive sweep, (-2pi, 0] for a negative one, so a point on an arc drawn clockwise keeps its
// side of the chord.
double FoldIntoSweep(double angle, double sweep);
// Chord points after P0: one chord per 3 degrees, at least 10, ending with E; nothing for a chord
// shorter than one unit; E alone for a straight arc.
void FlattenArcPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                      std::vector<KV_DPOINT>& out);
// The axis points of the circle that lie strictly inside the arc's angle range, then P0 and E.
void CollectArcBoundPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                           std::vector<KV_DPOINT>& out);

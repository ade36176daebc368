// One segment of an exported outline: a move point, a line, a quadratic or cubic Bezier curve or
// an elliptical arc, in path units (page coordinates as the object conversion stores them).
#pragma once

#include <array>

#include "model/base/geometry/plane_geometry.h"

enum class FlashCurveType { kPoint = 0, kLine = 1, kQuadratic = 2, kCubic = 3, kArc = 4 };

// Which end of a segment a trim at a circle cuts away.
enum class FlashTrimEnd { kStart, kEnd };

struct CFlashCurve {
  FlashCurveType type = FlashCurveType::kPoint;
  // Point: p[0]. Line: p[0], p[1]. Quadratic: p[0], control p[1], p[2]. Cubic: p[0] .. p[3].
  // Arc: start p[0], end p[1].
  std::array<KV_DPOINT, 4> p{};
  // Arc only: the ellipse x = rx cos a, y = ry sin a turned by `rotation`, traced from `start`
  // through the signed `sweep` (radians).
  double rx = 0.0;
  double ry = 0.0;
  double start = 0.0;
  double sweep = 0.0;
  double rotation = 0.0;

  static CFlashCurve Point(KV_DPOINT at);
  static CFlashCurve Line(KV_DPOINT from, KV_DPOINT to);
  static CFlashCurve Quadratic(KV_DPOINT from, KV_DPOINT control, KV_DPOINT to);
  static CFlashCurve Cubic(KV_DPOINT from, KV_DPOINT c1, KV_DPOINT c2, KV_DPOINT to);
  static CFlashCurve Arc(double rx, double ry, double start, double sweep, double rotation, KV_DPOINT from,
                         KV_DPOINT to);

  KV_DPOINT GetStart() const { return p[0]; }
  KV_DPOINT GetEnd() const;
  // Moves every point of a line or quadratic by the same offset.
  void Translate(double dx, double dy);

  // Cuts a line or quadratic where it crosses the circle around `centre`: the part inside is
  // dropped from the start (`kStart`) or the end (`kEnd`); the new first or last point is
  // returned. The caller passes a segment that crosses the circle once; the bisection ends after
  // a fixed number of steps whatever it is given. Other kinds are left alone and yield (0, 0).
  KV_DPOINT TrimToRadius(KV_DPOINT centre, double radius, FlashTrimEnd end);
};

// The point at t of a Bezier curve of degree n (1 to 3) by repeated linear interpolation.
KV_DPOINT FlashEvalBezier(int degree, const KV_DPOINT* points, double t);
// 0 when P lies on the line A->B, else 1 or -1 for its two sides.
int FlashSideOfLine(KV_DPOINT a, KV_DPOINT b, KV_DPOINT p);
// Where the infinite lines A->B and C->D meet; parallel lines give non-finite coordinates.
KV_DPOINT FlashIntersectLines(KV_DPOINT a, KV_DPOINT b, KV_DPOINT c, KV_DPOINT d);
KV_DPOINT FlashRotatePoint(KV_DPOINT p, double angle);
double FlashPointDistance(KV_DPOINT a, KV_DPOINT b);
bool FlashSamePoint(KV_DPOINT a, KV_DPOINT b);

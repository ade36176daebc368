// The ellipse through three points with a given aspect (x radius over y radius) and axis angle,
// as the elliptical arc rows, the drawing ports and the exporters use it, and the texts of the
// generated formulas that keep an ellipse's aspect and angle when its shape is resized.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

struct KVEllipseArc {
  KV_DPOINT centre;
  double radiusX = 0.0;
  double radiusY = 0.0;
  double start = 0.0;  // parameter of P0
  double sweep = 0.0;
};

// The arc from P0 through K to E on the ellipse of aspect |aspect| whose x axis lies at `angle`.
// False for a degenerate one (straight, coincident ends, zero aspect, collinear points, or an
// answer that would not be finite): then the radii and sweep say which case it was and the arc
// is drawn as its chord.
bool ComputeEllipseArc(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e, double aspect,
                       double angle, KVEllipseArc& arc);
// The point of the ellipse at parameter theta, its x axis at `angle`.
KV_DPOINT EllipsePoint(const KVEllipseArc& arc, double angle, double theta);
// Chord points after P0, about one per degree and at least 9, ending with E.
void FlattenEllipsePoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                          double aspect, double angle, std::vector<KV_DPOINT>& out);
// The extreme points of the ellipse inside the arc's range, then P0, E and K.
void CollectEllipseBoundPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                               double aspect, double angle, std::vector<KV_DPOINT>& out);
// Aspect and angle of the ellipse through four points given relative to its centre (P0, K, E and
// a reference point R); `aspect` and `angle` are the current values, kept when nothing better
// can be computed. Answers (aspect, angle).
KV_DPOINT EllipseShapeThrough(KV_DPOINT p0, KV_DPOINT k, KV_DPOINT e, KV_DPOINT r, double aspect,
                              double angle);
// A formula centre fraction as the evaluation reads it: six decimals, a non-finite value 0.5.
double RoundCentreFraction(double value);
// The centre as a fraction of the shape's size: 0.5 for a size within 1e-6 of 0.
double CentreFraction(double coordinate, double size);
// "_ELLIPSE_ASPECT(fx;fy;geometry;row)" and "_ELLIPSE_ANGLE(...)" with five decimals.
std::u16string EllipseAspectFormula(double fx, double fy, int32_t geometry, int32_t row);
std::u16string EllipseAngleFormula(double fx, double fy, int32_t geometry, int32_t row);
// Adds or subtracts pi at most twice each way to bring an axis angle into [0, pi).
double FoldAxisAngle(double angle);

/*
 * Fits an ellipse of given aspect and axis angle through three points, and recovers aspect and
 * angle from points around a known centre. ComputeEllipseArc turns the points into the axis frame,
 * solves there and turns the centre back; the flattening and bounds functions call it first and
 * hand its result to EllipsePoint. When it answers false they fall back on the given points.
 * Angles are radians, and start and sweep are ellipse parameters, not directions seen from the
 * centre. No state is kept between calls.
 */
#include "model/base/ellipse_geometry.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "model/base/arc_geometry.h"
#include "model/base/number_text.h"

namespace {

KV_DPOINT Rotated(KV_DPOINT point, double angle) {
  RotatePoint(point, angle);
  return point;
}

// Returns false so that callers can pass the answer straight on. The radiusY of -1 tells this case
// from the slanted-line one, which sets 1; arc.start is not written.
bool Degenerate(const KV_DPOINT& p0, const KV_DPOINT& e, KVEllipseArc& arc) {
  arc.centre = {(p0.x + e.x) / 2, (p0.y + e.y) / 2};
  arc.radiusX = 0.0;
  arc.radiusY = -1.0;
  arc.sweep = 0.0;
  return false;
}

// Parameter of a point seen from the centre in the ellipse's frame.
double ParameterAngle(double dx, double scaledDy) {
  if (dx == 0) return scaledDy < 0 ? -KV_HALF_PI : KV_HALF_PI;
  return std::atan2(scaledDy, dx);
}

// Opposite directions fold together: (1, 1) and (-1, -1) both give pi/4, and any point with x of 0
// gives pi/2.
double PolarAngle(const KV_DPOINT& p) { return p.x == 0 ? KV_HALF_PI : std::atan(p.y / p.x); }

std::u16string EllipseFormula(const char16_t* name, double fx, double fy, int32_t geometry,
                              int32_t row) {
  return std::u16string(name) + u"(" + FormatFixedText(fx, 5) + u";" + FormatFixedText(fy, 5) +
         u";" + FormatDecimalText(geometry) + u";" + FormatDecimalText(row) + u")";
}

}  // namespace

bool ComputeEllipseArc(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e, double aspect,
                       double angle, KVEllipseArc& arc) {
  double ratio = std::fabs(aspect);
  if (IsArcStraight(p0, k, e) || ratio == 0 || !std::isfinite(ratio) || !std::isfinite(angle)) {
    return Degenerate(p0, e, arc);
  }
  if (std::fabs(p0.x - e.x) <= 0.0001 && std::fabs(p0.y - e.y) <= 0.0001) return Degenerate(p0, e, arc);
  if (std::fabs(p0.x - k.x) <= 0.00001 && std::fabs(k.x - e.x) <= 0.00001) return Degenerate(p0, e, arc);
  if (std::fabs(p0.y - k.y) <= 0.00001 && std::fabs(k.y - e.y) <= 0.00001) return Degenerate(p0, e, arc);
  // K lies on a slanted chord when it is the same fraction along it in x and in y: for (0,0),
  // (2,1), (4,2) both are 0.5. The inequalities keep the divisors from being zero. Centre and
  // start stay as the caller had them.
  if (p0.x != e.x && p0.y != e.y &&
      std::fabs((k.x - p0.x) / (e.x - p0.x) - (k.y - p0.y) / (e.y - p0.y)) < 1e-6) {
    arc.radiusX = 0.0;
    arc.radiusY = 1.0;
    arc.sweep = 0.0;
    return false;
  }
  // With the axes upright the ellipse is (x-cx)^2 + k2*(y-cy)^2 = rx^2, so two points on it give
  // an equation linear in cx and cy.
  KV_DPOINT a = Rotated(p0, -angle);
  KV_DPOINT b = Rotated(k, -angle);
  KV_DPOINT c = Rotated(e, -angle);
  double k2 = ratio * ratio;
  double cx = 0.0;
  double cy = 0.0;
  if (b.x != a.x && b.x != c.x) {
    // Points a and b give cx = q + w*cy; putting that into the equation for b and c gives cy. For
    // aspect 2 and points (2,0), (0,1), (-2,0): q = 0, w = 2, centre (0,0), ry = 1, rx = 2.
    double q = (k2 * (b.y * b.y - a.y * a.y) + (b.x * b.x - a.x * a.x)) / (2 * (b.x - a.x));
    double w = 2 * k2 * (a.y - b.y) / (2 * (b.x - a.x));
    cy = (c.x * c.x - b.x * b.x + k2 * c.y * c.y - k2 * b.y * b.y - 2 * (c.x - b.x) * q) /
         (2 * k2 * (c.y - b.y) + 2 * (c.x - b.x) * w);
    cx = q + cy * w;
  } else if (b.x == c.x) {
    // Two points with the same x lie symmetrically about the horizontal axis, so cy is halfway
    // between them. This also avoids the division by b.x - a.x or the like that the general case
    // needs.
    cy = (b.y + c.y) / 2;
    cx = (k2 * ((a.y - cy) * (a.y - cy) - (b.y - cy) * (b.y - cy)) + (a.x * a.x - b.x * b.x)) /
         (2 * (a.x - b.x));
  } else {
    cy = (b.y + a.y) / 2;
    cx = (k2 * ((c.y - cy) * (c.y - cy) - (b.y - cy) * (b.y - cy)) + (c.x * c.x - b.x * b.x)) /
         (2 * (c.x - b.x));
  }
  double ry = std::sqrt((a.x - cx) * (a.x - cx) / k2 + (a.y - cy) * (a.y - cy));
  double rx = ratio * ry;
  // Scaling dy by the aspect turns the ellipse into a circle of radius rx, on which the direction
  // equals the parameter.
  double start = ParameterAngle(a.x - cx, ratio * (a.y - cy));
  if (start < 0) start += KV_TWO_PI;
  double end = ParameterAngle(c.x - cx, ratio * (c.y - cy));
  double sweep = end - start;
  // Twice the signed area of a, b, c: its sign tells which way round the arc passes K. In the
  // example above v is 4 and the sweep pi; with K at (0,-1) v is -4 and the sweep becomes -pi.
  double v = (b.x - c.x) * (b.y - a.y) - (c.y - b.y) * (a.x - b.x);
  if (v > 0) {
    // Start was folded to be non-negative but end was not, so the difference can lie below -2 pi
    // and need two turns: -9pi/4 becomes 7pi/4.
    for (int i = 0; i < 2 && sweep < 0; ++i) sweep += KV_TWO_PI;
  } else {
    if (sweep > 0) sweep -= KV_TWO_PI;
    if (sweep < -KV_TWO_PI) sweep += KV_TWO_PI;
  }
  KV_DPOINT centre = Rotated({cx, cy}, angle);
  // A zero denominator above (the three points fit no such ellipse) leaves no finite answer.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(rx) ||
      !std::isfinite(ry) || !std::isfinite(sweep) || ry == 0) {
    return Degenerate(p0, e, arc);
  }
  arc.centre = centre;
  arc.radiusX = rx;
  arc.radiusY = ry;
  arc.start = start;
  arc.sweep = sweep;
  return true;
}

KV_DPOINT EllipsePoint(const KVEllipseArc& arc, double angle, double theta) {
  double ex = arc.radiusX * std::cos(theta);
  double ey = arc.radiusY * std::sin(theta);
  // Angles this close to 0 or a quarter turn skip the general rotation, so upright ellipses pick
  // up no rounding from its sine and cosine.
  if (std::fabs(angle) <= 0.00001) return {arc.centre.x + ex, arc.centre.y + ey};
  if (std::fabs(angle - KV_HALF_PI) <= 0.00001) {
    return {arc.centre.x - arc.radiusY * std::sin(theta), arc.centre.y + arc.radiusX * std::cos(theta)};
  }
  KV_DPOINT offset = Rotated({ex, ey}, angle);
  return {arc.centre.x + offset.x, arc.centre.y + offset.y};
}

void FlattenEllipsePoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                          double aspect, double angle, std::vector<KV_DPOINT>& out) {
  KVEllipseArc arc;
  if (!ComputeEllipseArc(p0, k, e, aspect, angle, arc)) {
    out.push_back(e);
    return;
  }
  // A half turn gives 179 steps; a sweep of 5 degrees is raised to 10 and gives 9.
  int n = static_cast<int>(std::fmax(std::fabs(arc.sweep) * 180 / KV_PI, 10.0) - 1);
  double step = arc.sweep / n;
  for (int i = 1; i < n; ++i) out.push_back(EllipsePoint(arc, angle, arc.start + i * step));
  // Computed from the whole sweep rather than n steps, so that step rounding does not shift the
  // end.
  out.push_back(EllipsePoint(arc, angle, arc.start + arc.sweep));
}

void CollectEllipseBoundPoints(const KV_DPOINT& p0, const KV_DPOINT& k, const KV_DPOINT& e,
                               double aspect, double angle, std::vector<KV_DPOINT>& out) {
  KVEllipseArc arc;
  if (ComputeEllipseArc(p0, k, e, aspect, angle, arc)) {
    auto fold = [](double a) {
      a = std::fmod(a, KV_TWO_PI);
      return a < 0 ? a + KV_TWO_PI : a;
    };
    // A negative sweep runs from its end, so lo to hi always ascends. With lo in [0, 2 pi), hi may
    // pass 2 pi.
    double lo = arc.sweep > 0 ? fold(arc.start) : fold(arc.start + arc.sweep);
    double hi = lo + std::fabs(arc.sweep);
    double ratio = arc.radiusY / arc.radiusX;
    // Zeros of the derivatives of x and y by the parameter. Each has a second solution half a turn
    // on, the opposite extreme.
    double xExtreme = std::atan(-ratio * std::tan(angle));
    double yExtreme = angle == 0 ? KV_HALF_PI : std::atan(ratio / std::tan(angle));
    for (double base : {xExtreme, yExtreme}) {
      for (double theta : {base, base + KV_PI}) {
        for (double turn : {0.0, KV_TWO_PI, 2 * KV_TWO_PI}) {
          // An arc from 3pi/2 to 5pi/2 holds the extreme at 0 only as 2 pi, hence the added turns.
          // The comparison is strict because the arc's ends are appended below anyway.
          double t = fold(theta) + turn;
          if (lo < t && t < hi) {
            out.push_back(EllipsePoint(arc, angle, t));
            break;
          }
        }
      }
    }
  }
  out.push_back(p0);
  out.push_back(e);
  out.push_back(k);
}

KV_DPOINT EllipseShapeThrough(KV_DPOINT p0, KV_DPOINT k, KV_DPOINT e, KV_DPOINT r, double aspect,
                              double angle) {
  if (std::fabs(angle) < 1e-6 || std::fabs(angle - KV_HALF_PI) < 1e-6) {
    // On an upright ellipse two points suffice: the squared aspect is the difference of their x
    // squares over the opposite difference of their y squares. (2,0) and (0,1) give 4/1, aspect 2.
    // The product test demands equal signs and no vanishing difference; the first pair to pass
    // wins.
    const KV_DPOINT* pairs[][2] = {{&p0, &k}, {&p0, &e}, {&k, &e}, {&p0, &r}, {&r, &e}, {&k, &r}};
    for (auto& pair : pairs) {
      double qx = pair[0]->x * pair[0]->x - pair[1]->x * pair[1]->x;
      double qy = pair[1]->y * pair[1]->y - pair[0]->y * pair[0]->y;
      if (qx * qy > 1e-6) {
        if (std::fabs(angle) >= 1e-6) return {std::sqrt(qy / qx), KV_HALF_PI};
        return {std::sqrt(qx / qy), 0.0};
      }
    }
    return {1e-8, 0.0};
  }
  // An E on the same line through the centre as P0 adds no usable information, so R replaces it.
  if (std::fabs(PolarAngle(p0) - PolarAngle(e)) < 0.0001) e = r;
  // K is the x of E and J its y, the other way round from the pairs before them.
  double F = p0.x, G = p0.y, H = k.x, I = k.y, K = e.x, J = e.y;
  // For the conic A*x^2 + B*x*y + C*y^2 = 1 through the three points, W is proportional to B and N
  // to A - C. The axis angle phi satisfies tan(2 phi) = W/N; phi1 and phi2 are its two
  // perpendicular solutions.
  double W = G * G * H * H - F * F * I * I + F * F * J * J - H * H * J * J + K * K * I * I -
             K * K * G * G;
  double N = (G * G + F * F) * (J * K - H * I) + (H * I - F * G) * (J * J + K * K) +
             (H * H + I * I) * (F * G - J * K);
  double s = std::sqrt(N * N + W * W);
  double phi1 = std::atan2(s - N, W);
  double phi2 = std::atan2(-N - s, W);
  if (phi1 < 0) phi1 += KV_TWO_PI;
  if (phi2 < 0) phi2 += KV_TWO_PI;
  auto along = [](const KV_DPOINT& p, double phi) { return p.x * std::cos(phi) + p.y * std::sin(phi); };
  auto across = [](const KV_DPOINT& p, double phi) { return p.y * std::cos(phi) - p.x * std::sin(phi); };
  double ratio = aspect;
  double result = phi1;
  double d = across(p0, phi1) * across(p0, phi1) - across(k, phi1) * across(k, phi1);
  double quotient = 0.0;
  if (d != 0) {
    quotient = (along(k, phi1) * along(k, phi1) - along(p0, phi1) * along(p0, phi1)) / d;
    if (quotient >= 0) ratio = std::sqrt(quotient);
  }
  // Tries the other axis when the first gives an aspect below 1 or no positive square.
  if (ratio < 1 || !(quotient > 0)) {
    result = phi2;
    double divisor = across(p0, phi2) * across(p0, phi2) - across(k, phi2) * across(k, phi2);
    if (divisor != 0) {
      ratio = std::sqrt(std::fabs(
          (along(k, phi2) * along(k, phi2) - along(p0, phi2) * along(p0, phi2)) / divisor));
    }
  }
  if (ratio < 1) {
    if (ratio == 0) return {0.0, 0.0};
    // Same ellipse with its axes swapped: aspect 0.5 at angle 0 becomes 2 at pi/2.
    ratio = 1 / ratio;
    result += KV_HALF_PI;
  }
  if (!std::isfinite(ratio) || !std::isfinite(result)) return {aspect, angle};
  return {ratio, NormalizeAngle(result)};
}

double RoundCentreFraction(double value) {
  if (std::fabs(value) > DBL_MIN && std::fabs(value) < 2147.0) {
    // Adds slightly more than a half away from zero, then truncates: 0.3333337 becomes 0.333334.
    // Magnitudes from 2147 up pass unrounded.
    double scaled = value * 1e6 + (value < 0 ? -0.5000001 : 0.5000001);
    value = std::trunc(scaled) * 1e-6;
  }
  if (std::isinf(value) || std::isnan(value)) return 0.5;
  return value;
}

double CentreFraction(double coordinate, double size) {
  return std::fabs(size) <= 1e-6 ? 0.5 : coordinate / size;
}

std::u16string EllipseAspectFormula(double fx, double fy, int32_t geometry, int32_t row) {
  return EllipseFormula(u"_ELLIPSE_ASPECT", fx, fy, geometry, row);
}

std::u16string EllipseAngleFormula(double fx, double fy, int32_t geometry, int32_t row) {
  return EllipseFormula(u"_ELLIPSE_ANGLE", fx, fy, geometry, row);
}

double FoldAxisAngle(double angle) {
  for (int i = 0; i < 2 && angle < 0; ++i) angle += KV_PI;
  // Inputs from -2 pi up to just below 3 pi land in range. This loop also returns to 0 a tiny
  // negative angle that the first one rounded up to pi.
  for (int i = 0; i < 2 && angle >= KV_PI; ++i) angle -= KV_PI;
  return angle;
}

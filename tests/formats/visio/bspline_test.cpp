/*
 * Checks BSpline in the plane: evaluation, derivatives and conversion to Bezier points. Splines
 * are built by MakeSpline from plane points, knots and optional weights, with no checking, so
 * malformed ones can be made too. A valid spline needs as many knots as points plus degree plus
 * one, in rising order and finite, and a degree below the number of points. Evaluation answers an
 * invalid spline or parameter with a default point, derivation with an empty spline, and Bezier
 * conversion with false and no points.
 */
#include "formats/visio/bspline.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Spline = BSpline<double, 2>;
using Plane = std::array<double, 2>;

constexpr double kNaNKnot = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfiniteKnot = std::numeric_limits<double>::infinity();

// Control points as plane points with weights, held in homogeneous form.
Spline MakeSpline(uint32_t degree, const std::vector<Plane>& points,
                  const std::vector<double>& knots, const std::vector<double>& weights = {}) {
  Spline spline;
  spline.degree = degree;
  for (size_t i = 0; i < points.size(); ++i) {
    const double w = weights.empty() ? 1.0 : weights[i];
    WeightedPoint<double, 2> p;
    p.coords = {w * points[i][0], w * points[i][1]};
    p.weight = w;
    spline.controlPoints.push_back(p);
  }
  spline.knots = knots;
  return spline;
}

Spline ClampedCubic() {
  return MakeSpline(3, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, {0, 0, 0, 0, 1, 1, 1, 1});
}

// One quarter of the unit circle per pair of knot spans: a rational quadratic with weights 1,
// sqrt(2)/2, 1 through the corners of the square around it.
Spline UnitCircle() {
  const double h = std::sqrt(0.5);
  return MakeSpline(
      2, {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
      {0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1}, {1, h, 1, h, 1, h, 1, h, 1});
}

// The uniform cubic's one span: knots 0..7, parameters 3 to 4.
Spline UniformCubic() {
  return MakeSpline(3, {{0, 0}, {6, 6}, {12, 0}, {18, 6}}, {0, 1, 2, 3, 4, 5, 6, 7});
}

// Compares exactly, since the default point is set and not computed.
bool IsDefaultPoint(const WeightedPoint<double, 2>& p) {
  return p.coords[0] == 0.0 && p.coords[1] == 0.0 && p.weight == 1.0;
}

struct KnownPoint {
  const char* name;
  Spline spline;
  double t;
  Plane expected;
};

// At 0.5 the cubic's points weigh 1, 3, 3 and 1 eighths: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (0 +
// 6 + 6 + 0) / 8 = 1.5. The end cases matter because no span starts at the last knot, yet it must
// give the last point.
TEST(BSplineEvaluate, KnownCurvesPassThroughTheirPoints) {
  const Spline polygon = MakeSpline(1, {{0, 0}, {2, 0}, {2, 2}}, {0, 0, 1, 2, 2});
  const Spline quadratic = MakeSpline(2, {{0, 0}, {1, 2}, {2, 0}}, {0, 0, 0, 1, 1, 1});
  const std::vector<KnownPoint> cases = {
      {"cubic start", ClampedCubic(), 0.0, {0, 0}},
      {"cubic end", ClampedCubic(), 1.0, {4, 0}},
      {"cubic middle", ClampedCubic(), 0.5, {2, 1.5}},
      {"degree 1 first edge", polygon, 0.5, {1, 0}},
      {"degree 1 corner", polygon, 1.0, {2, 0}},
      {"degree 1 second edge", polygon, 1.25, {2, 0.5}},
      {"degree 1 end", polygon, 2.0, {2, 2}},
      {"quadratic Bezier midpoint", quadratic, 0.5, {1, 1}},
      {"quadratic Bezier quarter", quadratic, 0.25, {0.5, 0.75}},
      {"circle at a double knot", UnitCircle(), 0.25, {0, 1}},
      {"circle end", UnitCircle(), 1.0, {1, 0}},
      {"uniform cubic start", UniformCubic(), 3.0, {6, 4}},
      {"uniform cubic end", UniformCubic(), 4.0, {12, 2}},
  };
  for (const KnownPoint& c : cases) {
    const Plane p = c.spline.Evaluate(c.t).ToCartesian();
    EXPECT_NEAR(p[0], c.expected[0], 1e-12) << c.name;
    EXPECT_NEAR(p[1], c.expected[1], 1e-12) << c.name;
  }
}

// A polynomial curve cannot follow a circle, so the points stay at distance 1 only if the weights
// take part and are divided out. The steps also land on the double knots at 0.25, 0.5 and 0.75.
TEST(BSplineEvaluate, RationalCircleLandsOnTheCircle) {
  const Spline circle = UnitCircle();
  for (int i = 0; i <= 100; ++i) {
    const double t = i / 100.0;
    const Plane p = circle.Evaluate(t).ToCartesian();
    EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-12) << "t = " << t;
  }
}

// A curve runs from the knot at index degree to the knot at index point count, which is 3 to 4 for
// the uniform cubic. The two last cases have the right number of knots (2 + 3 + 1 = 6 and 0 + 2 +
// 1 = 3), so it is the degree or the lack of points that must stop them.
TEST(BSplineEvaluate, ParametersOffTheCurveGiveTheDefaultPoint) {
  struct Case {
    const char* name;
    Spline spline;
    double t;
  };
  const std::vector<Case> cases = {
      {"below the first knot", ClampedCubic(), -0.5},
      {"above the last knot", ClampedCubic(), 1.5},
      {"NaN", ClampedCubic(), kNaNKnot},
      {"infinity", ClampedCubic(), kInfiniteKnot},
      // Knots 0 .. 2 and 5 .. 7 of a knot vector not clamped lie outside the curve.
      {"first span of an unclamped vector", UniformCubic(), 0.5},
      {"before the range of an unclamped vector", UniformCubic(), 2.5},
      {"after the range of an unclamped vector", UniformCubic(), 6.5},
      {"knot count", MakeSpline(3, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, 0, 1, 1, 1, 1}), 0.5},
      {"knots falling", MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, 1, 0.5, 1}), 0.75},
      {"knot NaN", MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, kNaNKnot, 1, 1}), 0.5},
      {"knot infinite", MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, 1, 1, kInfiniteKnot}),
       0.5},
      {"degree not below the points", MakeSpline(3, {{1, 1}, {2, 2}}, {0, 0, 0, 0, 1, 1}), 0.0},
      {"no control points", MakeSpline(2, {}, {0, 0, 0}), 0.0},
  };
  for (const Case& c : cases) EXPECT_TRUE(IsDefaultPoint(c.spline.Evaluate(c.t))) << c.name;
}

// The unused first point is (9, 9), so a start that took it in would show at once.
TEST(BSplineEvaluate, KnotsRepeatedBeyondTheDegreeStayWithinThePoints) {
  // Four equal knots for a quadratic: the first basis function is empty, the curve starts at P1.
  const Spline spline = MakeSpline(2, {{9, 9}, {1, 0}, {2, 1}, {3, 0}}, {0, 0, 0, 0, 1, 1, 1});
  const Plane start = spline.Evaluate(0.0).ToCartesian();
  EXPECT_EQ(start[0], 1.0);
  EXPECT_EQ(start[1], 0.0);
  const Plane end = spline.Evaluate(1.0).ToCartesian();
  EXPECT_EQ(end[0], 3.0);
  EXPECT_EQ(end[1], 0.0);
}

// Division by a zero weight is skipped and the coordinates come back as they are. Derivatives of
// splines with equal weights rely on this, because their weights are differences and come to 0.
TEST(BSplineWeightedPoint, ZeroWeightProjectsToItsCoordinates) {
  WeightedPoint<double, 2> p;
  p.coords = {3, -4};
  p.weight = 0.0;
  EXPECT_EQ(p.ToCartesian(), (Plane{3, -4}));
  p.weight = 2.0;
  EXPECT_EQ(p.ToCartesian(), (Plane{1.5, -2}));
}

// The first derivative's end points are the degree times the difference of neighbouring points
// over the knot distance: 3 * ((1, 2) - (0, 0)) / 1 = (3, 6) at the start and 3 * ((4, 0) - (3,
// 2)) / 1 = (3, -6) at the end.
TEST(BSplineDerivative, CubicDerivativeAndItsEnds) {
  const Spline d = ClampedCubic().Derivative(1);
  EXPECT_EQ(d.degree, 2u);
  ASSERT_TRUE(d.IsValid());
  const Plane start = d.Evaluate(0.0).ToCartesian();
  EXPECT_EQ(start, (Plane{3, 6}));
  const auto atEnd = ClampedCubic().EvaluateDerivative(1.0, 1);
  EXPECT_EQ(atEnd.coords, (Plane{3, -6}));
  EXPECT_EQ(atEnd.weight, 0.0);
  // The third derivative of a cubic is constant, the fourth gone.
  EXPECT_EQ(ClampedCubic().Derivative(3).degree, 0u);
  const Spline gone = ClampedCubic().Derivative(4);
  EXPECT_TRUE(gone.controlPoints.empty());
  EXPECT_TRUE(gone.knots.empty());
  // A derivative of order 0 is the spline itself.
  EXPECT_EQ(ClampedCubic().Derivative(0).knots, ClampedCubic().knots);
}

// The first spline is valid but has no degree left to lower; the second has 2 knots where 6 are
// needed.
TEST(BSplineDerivative, DegreeZeroOrInvalidGivesAnEmptySpline) {
  const Spline flat = MakeSpline(0, {{1, 1}, {2, 2}}, {0, 1, 2});
  const Spline broken = MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 1});
  for (const Spline& s : {flat, broken}) {
    const Spline d = s.Derivative(1);
    EXPECT_EQ(d.degree, 0u);
    EXPECT_TRUE(d.controlPoints.empty());
    EXPECT_TRUE(d.knots.empty());
  }
}

// Between the third and fourth points the divisor is the distance between knots 3 and 5, which is
// 1 - 1 = 0, so a plain division would give infinity.
TEST(BSplineDerivative, FullMultiplicityKnotLeavesNoInfinity) {
  // A quadratic broken at 1 by three equal knots: the span of zero length adds nothing.
  const Spline spline =
      MakeSpline(2, {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}}, {0, 0, 0, 1, 1, 1, 2, 2, 2});
  const Spline d = spline.Derivative(1);
  for (const auto& p : d.controlPoints) {
    EXPECT_TRUE(std::isfinite(p.coords[0]) && std::isfinite(p.coords[1]) &&
                std::isfinite(p.weight));
  }
}

// A clamped spline with a single span is already a Bezier curve, so its control points come back
// exactly.
TEST(BSplineBezier, ClampedCubicGivesItsControlPoints) {
  std::vector<Plane> points;
  ASSERT_TRUE(ClampedCubic().ToBezierPoints(points));
  EXPECT_EQ(points, (std::vector<Plane>{{0, 0}, {1, 2}, {3, 2}, {4, 0}}));
}

TEST(BSplineBezier, UnclampedCubicGivesThePieceItDraws) {
  // The uniform cubic's span is the Bezier from (P0 + 4 P1 + P2) / 6 to (P1 + 4 P2 + P3) / 6
  // with inner points (2 P1 + P2) / 3 and (P1 + 2 P2) / 3.
  std::vector<Plane> points;
  ASSERT_TRUE(UniformCubic().ToBezierPoints(points));
  // The first inner point is (2 * (6, 6) + (12, 0)) / 3 = (8, 4). None of the four is a control
  // point, as the curve starts and ends between them.
  const std::vector<Plane> expected = {{6, 4}, {8, 4}, {10, 2}, {12, 2}};
  ASSERT_EQ(points.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(points[i][0], expected[i][0], 1e-12) << i;
    EXPECT_NEAR(points[i][1], expected[i][1], 1e-12) << i;
  }
}

// Four spans give four cubic pieces that share their ends: 4 * 3 + 1 = 13 points. Every third
// point is a piece's end and lies on the circle; the points between only shape the curve.
TEST(BSplineBezier, OnePieceForEveryDistinctKnot) {
  std::vector<Plane> points;
  ASSERT_TRUE(UnitCircle().ToBezierPoints(points));
  ASSERT_EQ(points.size(), 13u);
  for (size_t end : {0u, 3u, 6u, 9u, 12u}) {
    EXPECT_NEAR(std::hypot(points[end][0], points[end][1]), 1.0, 1e-12) << end;
  }
}

// In order: one point for degree 2, a knot too few, knots that fall, degree 0, and knots that are
// all equal and so leave no span to draw.
TEST(BSplineBezier, NoPointsForTooFewPointsOrAnInvalidSpline) {
  const std::vector<Spline> cases = {
      MakeSpline(2, {{1, 1}}, {0, 0, 0, 1}),
      MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, 1, 1}),
      MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {0, 0, 0, 1, 0, 1}),
      MakeSpline(0, {{1, 1}, {2, 2}}, {0, 1, 2}),
      MakeSpline(2, {{1, 1}, {2, 2}, {3, 3}}, {1, 1, 1, 1, 1, 1}),
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Filled beforehand to show that a failed conversion empties the list instead of leaving old
    // points in it.
    std::vector<Plane> points = {{7, 7}};
    EXPECT_FALSE(cases[i].ToBezierPoints(points)) << i;
    EXPECT_TRUE(points.empty()) << i;
  }
}

}  // namespace

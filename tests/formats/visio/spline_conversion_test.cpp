// The spline accumulator: what SplineStart runs and NURBSTo curves gather, in inches, and the
// Bezier points it evaluates them into.
#include "formats/visio/spline_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The cubic through (0, 0), (1, 2), (3, 2), (4, 0) as a NURBSTo row behind a row ending at (0, 0).
VisioNurbsCells CubicNurbs(std::u16string_view formula) {
  VisioNurbsCells cells;
  cells.point = {4, 0};
  cells.formula = formula;
  return cells;
}

void ExpectPoints(const std::vector<KV_DPOINT>& points, const std::vector<KV_DPOINT>& expected,
                  const std::string& name) {
  ASSERT_EQ(points.size(), expected.size()) << name;
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-12) << name << " point " << i;
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-12) << name << " point " << i;
  }
}

// The state of a new accumulator, and also the one TakeBezierPoints must leave behind.
bool IsEmpty(const VisioSplineAccumulator& spline) {
  return spline.degree == 0 && spline.points.empty() && spline.weights.empty() &&
         spline.knots.empty();
}

// The formula starts with the last knot and the degree, here 1 and 3. Its tail is groups of x, y,
// knot and weight for the inner points, here (1, 2) with weight 0.5 and (3, 2) with weight 1. The
// row before gives the first point and the row's own cells the last, so their weights 2 and 3 go
// around those of the formula.
TEST(VisioSplineAccumulator, NurbsGathersItsPointsWeightsAndKnots) {
  VisioSplineAccumulator spline;
  VisioNurbsCells cells = CubicNurbs(u"NURBS(1, 3, 1, 1, 1, 2, 0, 0.5, 3, 2, 0, 1)");
  cells.firstWeight = 2;
  cells.lastWeight = 3;
  ASSERT_TRUE(spline.GatherNurbs({0, 0}, cells, std::nullopt));
  EXPECT_EQ(spline.degree, 3u);
  // Five knots are gathered where the curve needs 4 + 3 + 1 = 8; the rest are added when the
  // points are taken.
  EXPECT_EQ(spline.knots, (std::vector<double>{0, 0, 0, 0, 1}));
  EXPECT_EQ(spline.weights, (std::vector<double>{2, 0.5, 1, 3}));
  ASSERT_EQ(spline.points.size(), 4u);
  EXPECT_EQ(spline.points[1].y, 2.0);
  EXPECT_EQ(spline.points[3].x, 4.0);
}

// Equal weights cancel out when the points are divided by them, so weights of 2 throughout must
// draw the same curve as weights of 1.
TEST(VisioSplineAccumulator, CurvesBecomeBezierPoints) {
  struct Case {
    const char* name;
    std::u16string formula;
    double ownWeight;  // of the row's own first and last points
  };
  const std::vector<Case> cases = {
      {"weights 1", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", 1.0},
      {"weights 2", u"NURBS(1, 3, 1, 1, 1, 2, 0, 2, 3, 2, 0, 2)", 2.0},
  };
  for (const Case& c : cases) {
    VisioSplineAccumulator spline;
    VisioNurbsCells cells = CubicNurbs(c.formula);
    cells.firstWeight = cells.lastWeight = c.ownWeight;
    ASSERT_TRUE(spline.GatherNurbs({0, 0}, cells, std::nullopt)) << c.name;
    std::vector<KV_DPOINT> points;
    EXPECT_TRUE(spline.TakeBezierPoints(points)) << c.name;
    ExpectPoints(points, {{0, 0}, {1, 2}, {3, 2}, {4, 0}}, c.name);
    // Taking the points also resets the accumulator, so nothing of this curve can reach the next
    // one.
    EXPECT_TRUE(IsEmpty(spline)) << c.name;
  }
}

// The last knot is known from the start of the run, so each later knot goes in just before it: 0,
// 0, 2 becomes 0, 0, 0, 2 and then 0, 0, 0, 1, 2.
TEST(VisioSplineAccumulator, SplineStartRunInsertsKnotsBeforeTheLast) {
  VisioSplineAccumulator spline;
  VisioSplineStartCells start;
  start.point = {1, 2};
  start.lastKnot = 2;
  start.degree = 2;
  spline.StartSpline({0, 0}, start);
  spline.AddKnot({3, 2}, 0);
  spline.AddKnot({4, 0}, 1);
  EXPECT_EQ(spline.points.size(), 4u);
  EXPECT_EQ(spline.knots, (std::vector<double>{0, 0, 0, 1, 2}));
  EXPECT_TRUE(spline.weights.empty());
  std::vector<KV_DPOINT> points;
  EXPECT_TRUE(spline.TakeBezierPoints(points));
  // Padded to 0, 0, 0, 1, 2, 2, 2: two pieces meeting at (2, 2).
  ExpectPoints(points, {{0, 0}, {1, 2}, {1, 2}, {2, 2}, {3, 2}, {3, 2}, {4, 0}}, "run");
}

// Without StartSpline there is no degree or first point to build on, so the row is ignored.
TEST(VisioSplineAccumulator, KnotsWithoutARunAddNothing) {
  VisioSplineAccumulator spline;
  spline.AddKnot({3, 2}, 0);
  EXPECT_TRUE(IsEmpty(spline));
}

// 4294967295 matters because adding 1 to it in 32 bits gives 0, which would pass a comparison made
// on degree plus one.
TEST(VisioSplineAccumulator, CurvesThatCannotBeBuiltGiveNoPoints) {
  struct Case {
    const char* name;
    std::u16string formula;
    KV_DPOINT last;
  };
  const std::vector<Case> cases = {
      {"degree 1", u"NURBS(1, 1, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"negative degree", u"NURBS(1, -3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"seven items", u"NURBS(1, 3, 1, 1, 1, 2, 0)", {4, 0}},
      {"empty formula", u"", {4, 0}},
      // Degrees not below the number of points, or beyond the bound, would size the knot
      // padding and the evaluation's work by the file.
      {"degree as high as the points", u"NURBS(1, 4, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree 32", u"NURBS(1, 32, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree at 32 bits", u"NURBS(1, 4294967295, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"degree beyond 32 bits", u"NURBS(1, 99999999999999, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, 0}},
      {"knots falling", u"NURBS(1, 2, 1, 1, 1, 2, 0.8, 1, 3, 2, 0.2, 1)", {4, 0}},
      {"last point NaN", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {kNotANumber, 0}},
      {"last point infinite", u"NURBS(1, 3, 1, 1, 1, 2, 0, 1, 3, 2, 0, 1)", {4, kInfinity}},
  };
  for (const Case& c : cases) {
    VisioSplineAccumulator spline;
    VisioNurbsCells cells = CubicNurbs(c.formula);
    cells.point = c.last;
    // The result is left unread: whichever of the two steps refuses the curve, no points may come
    // out and nothing may stay gathered.
    spline.GatherNurbs({0, 0}, cells, std::nullopt);
    std::vector<KV_DPOINT> points = {{7, 7}};
    EXPECT_FALSE(spline.TakeBezierPoints(points)) << c.name;
    EXPECT_TRUE(points.empty()) << c.name;
    EXPECT_TRUE(IsEmpty(spline)) << c.name;
  }
}

// Degree 31 needs at least 32 points: the start, (1, 1) and the 30 added below.
TEST(VisioSplineAccumulator, DegreeBoundStillTakesDegree31) {
  VisioSplineAccumulator spline;
  VisioSplineStartCells start;
  start.point = {1, 1};
  start.lastKnot = 1;
  start.degree = 31;
  spline.StartSpline({0, 0}, start);
  for (int i = 2; i < 32; ++i) spline.AddKnot({static_cast<double>(i), i % 2 ? 1.0 : 0.0}, 0);
  std::vector<KV_DPOINT> points;
  EXPECT_TRUE(spline.TakeBezierPoints(points));
  // The inserted knots are all 0 and the padding repeats the last knot 1, so there is one span and
  // thus one piece of four points, whatever the degree.
  ASSERT_EQ(points.size(), 4u);
  // The last point added has x = 31, and the clamped curve must end there.
  EXPECT_NEAR(points[3].x, 31.0, 1e-9);
}

}  // namespace

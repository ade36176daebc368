#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/paint.h"

namespace {

using RoundingPath = std::vector<std::vector<KV_DPOINT>>;

std::unique_ptr<CKVArrowDrawPaint> MakeRoundedPaint(double radius) {
  auto paint = std::make_unique<CKVArrowDrawPaint>();
  paint->SetCornersRounding(nullptr, radius);
  return paint;
}

void ExpectPointNear(const KV_DPOINT& actual, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

}  // namespace

TEST(CornerArc, RightAngleCornerTouchesBothSidesAtTheRadius) {
  KV_DPOINT t1, t2, nearest;
  ASSERT_TRUE(
      CKVArrowDrawPaint::ComputeCornerArc(10.0, {50, 0}, {100, 0}, {100, 50}, t1, t2, nearest));
  ExpectPointNear(t1, 90, 0);
  ExpectPointNear(t2, 100, 10);
  double offset = 10.0 / std::sqrt(2.0);
  ExpectPointNear(nearest, 90 + offset, 10 - offset);
  EXPECT_FALSE(
      CKVArrowDrawPaint::ComputeCornerArc(10.0, {0, 0}, {50, 0}, {100, 0}, t1, t2, nearest));
}

TEST(CornerArc, ArcThroughThreePoints) {
  KV_DPOINT centre;
  double radius = -1, start = -1, sweep = -1;
  // A quarter circle around (90, 10) from below the centre to its right.
  double offset = 10.0 / std::sqrt(2.0);
  ASSERT_TRUE(CKVArrowDrawPaint::ArcThroughThreePoints({90, 0}, {90 + offset, 10 - offset},
                                                       {100, 10}, centre, radius, start, sweep));
  ExpectPointNear(centre, 90, 10, 1e-9);
  EXPECT_NEAR(radius, 10, 1e-9);
  EXPECT_NEAR(start, 3 * KV_PI / 2, 1e-9);
  EXPECT_NEAR(sweep, KV_PI / 2, 1e-9);
  // The same arc walked the other way sweeps clockwise.
  ASSERT_TRUE(CKVArrowDrawPaint::ArcThroughThreePoints({100, 10}, {90 + offset, 10 - offset},
                                                       {90, 0}, centre, radius, start, sweep));
  EXPECT_NEAR(sweep, -KV_PI / 2, 1e-9);
  // Collinear points a unit or more apart: a degenerate arc, still answered.
  ASSERT_TRUE(CKVArrowDrawPaint::ArcThroughThreePoints({0, 0}, {5, 0}, {10, 0}, centre, radius,
                                                       start, sweep));
  EXPECT_EQ(radius, 0.0);
  EXPECT_EQ(sweep, 0.0);
  // Ends closer than one unit: no arc.
  EXPECT_FALSE(CKVArrowDrawPaint::ArcThroughThreePoints({0, 0}, {0.3, 0.3}, {0.5, 0}, centre,
                                                        radius, start, sweep));
}

TEST(RoundPolyline, RightAngleBecomesMidpointsAndTwentyEightArcPoints) {
  auto paint = MakeRoundedPaint(10.0);
  std::vector<KV_DPOINT> line{{0, 0}, {100, 0}, {100, 100}};
  paint->RoundPolylineCorners(line);
  ASSERT_EQ(line.size(), 32u);
  ExpectPointNear(line[0], 0, 0);
  ExpectPointNear(line[1], 50, 0);
  ExpectPointNear(line[30], 100, 50);
  ExpectPointNear(line[31], 100, 100);
  for (size_t i = 2; i < 30; ++i) {
    EXPECT_NEAR(PointDistance(line[i], {90, 10}), 10.0, 1e-9) << i;
    EXPECT_GT(line[i].x, 90.0);
    EXPECT_LT(line[i].y, 10.0);
  }
}

TEST(RoundPolyline, TooLargeARadiusShrinksToTheHalfSides) {
  auto paint = MakeRoundedPaint(200.0);
  std::vector<KV_DPOINT> line{{0, 0}, {100, 0}, {100, 100}};
  paint->RoundPolylineCorners(line);
  ASSERT_GT(line.size(), 4u);
  // R' = 50 * tan(45 degrees) * 0.99 puts the centre at (50.5, 49.5).
  for (size_t i = 2; i + 2 < line.size(); ++i) {
    EXPECT_NEAR(PointDistance(line[i], {50.5, 49.5}), 49.5, 1e-6) << i;
  }
}

TEST(RoundPolyline, CornersThatCannotBeRounded) {
  struct RoundingCase {
    const char* name;
    double radius;
    std::vector<KV_DPOINT> input;
    std::vector<KV_DPOINT> expected;
  };
  const std::vector<RoundingCase> cases = {
      {"no radius", 0.0, {{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}}},
      {"collinear", 10.0, {{0, 0}, {50, 0}, {100, 0}}, {{0, 0}, {100, 0}}},
      {"tangents under a unit apart", 0.3, {{0, 0}, {100, 0}, {100, 100}}, {{0, 0}, {100, 100}}},
      {"two points", 10.0, {{0, 0}, {100, 0}}, {{0, 0}, {100, 0}}},
  };
  for (const RoundingCase& c : cases) {
    auto paint = MakeRoundedPaint(c.radius);
    std::vector<KV_DPOINT> line = c.input;
    paint->RoundPolylineCorners(line);
    ASSERT_EQ(line.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < line.size(); ++i) ExpectPointNear(line[i], c.expected[i].x, c.expected[i].y);
  }
}

TEST(RoundPath, LeavesPathsItCannotRoundAlone) {
  RoundingPath single{{{0, 0}}};
  RoundingPath triangle{{{0, 0}}, {{100, 0}}, {{100, 100}}};
  auto sharp = MakeRoundedPaint(0.0);
  RoundingPath copy = triangle;
  EXPECT_FALSE(sharp->RoundPathCorners(copy, false));
  EXPECT_EQ(copy.size(), 3u);
  EXPECT_EQ(copy[1].size(), 1u);
  auto round = MakeRoundedPaint(10.0);
  EXPECT_FALSE(round->RoundPathCorners(single, true));
  EXPECT_EQ(single[0].size(), 1u);
  // A row without points is refused rather than read past.
  RoundingPath withEmptyRow{{{0, 0}}, {}, {{100, 100}}};
  EXPECT_FALSE(round->RoundPathCorners(withEmptyRow, false));
  EXPECT_TRUE(withEmptyRow[1].empty());
}

TEST(RoundPath, SharedCornerOfTwoLineRowsSplitsTheArcOnTheBisector) {
  auto paint = MakeRoundedPaint(10.0);
  RoundingPath path{{{0, 0}}, {{100, 0}}, {{100, 100}}};
  paint->RoundPathCorners(path, false);
  ASSERT_EQ(path[0].size(), 1u);
  ExpectPointNear(path[1].front(), 50, 0);
  // The first row ends on the bisector x + y = 100 of the corner at (100, 0).
  const KV_DPOINT& split = path[1].back();
  EXPECT_NEAR(split.x + split.y, 100.0, 1e-9);
  EXPECT_NEAR(PointDistance(split, {90, 10}), 10.0, 0.01);
  for (size_t i = 1; i + 1 < path[1].size(); ++i) {
    EXPECT_NEAR(PointDistance(path[1][i], {90, 10}), 10.0, 1e-9);
    EXPECT_LT(path[1][i].x + path[1][i].y, 100.0 + 1e-9);
  }
  // The second row takes the rest of the arc, then the midpoint and its own end.
  ASSERT_GE(path[2].size(), 3u);
  ExpectPointNear(path[2][path[2].size() - 2], 100, 50);
  ExpectPointNear(path[2].back(), 100, 100);
  for (size_t i = 0; i + 2 < path[2].size(); ++i) {
    EXPECT_NEAR(PointDistance(path[2][i], {90, 10}), 10.0, 1e-9);
    EXPECT_GT(path[2][i].x + path[2][i].y, 100.0 - 1e-9);
  }
}

TEST(RoundPath, RadiusIsLimitedToTenTwentyFirstsOfTheShorterRow) {
  auto paint = MakeRoundedPaint(1000.0);
  RoundingPath path{{{0, 0}}, {{100, 0}}, {{100, 100}}};
  paint->RoundPathCorners(path, false);
  // The rounding falls back to the largest arc between the midpoints: centre (50, 50).
  for (size_t i = 1; i < path[1].size(); ++i) {
    EXPECT_NEAR(PointDistance(path[1][i], {50, 50}), 50.0, 0.1) << i;
  }
  EXPECT_NEAR(path[1].back().x + path[1].back().y, 100.0, 1e-9);
}

TEST(RoundPath, ClosedPathRoundsTheCornerAtItsStart) {
  auto paint = MakeRoundedPaint(10.0);
  RoundingPath square{{{0, 0}}, {{100, 0}}, {{100, 100}}, {{0, 100}}, {{0, 0}}};
  paint->RoundPathCorners(square, true);
  // The last row ends on the bisector of the corner at the start, x = y.
  const KV_DPOINT& end = square[4].back();
  EXPECT_NEAR(end.x, end.y, 1e-9);
  EXPECT_NEAR(PointDistance(end, {10, 10}), 10.0, 0.01);
  // The first row after the start takes the second half of that arc at its front.
  EXPECT_NEAR(PointDistance(square[1].front(), {10, 10}), 10.0, 1e-9);
  EXPECT_LT(square[1].front().y, square[1].front().x);
  // Every corner on the way is rounded about its own centre.
  EXPECT_NEAR(PointDistance(square[2].front(), {90, 10}), 10.0, 1e-9);
  EXPECT_NEAR(PointDistance(square[3].front(), {90, 90}), 10.0, 1e-9);
  EXPECT_NEAR(PointDistance(square[4].front(), {10, 90}), 10.0, 1e-9);
  ASSERT_EQ(square[0].size(), 1u);
  ExpectPointNear(square[0][0], 0, 0);
}

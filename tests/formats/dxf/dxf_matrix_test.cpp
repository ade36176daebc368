/*
 * Checks the geometry behind the DXF import against values worked out by hand: axes derived from a
 * normal, matrix products, arcs turned into points, and figures copied through a matrix. The parts
 * build on each other: a container keeps a stack of matrices, and its copies are transformed by
 * the top one. A matrix call adds its factor on the right, so the factor added last acts first on
 * a point. Angles are in degrees throughout.
 */
#include "formats/dxf/import/dxf_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "formats/dxf/import/dxf_figures.h"
#include "formats/dxf/import/dxf_flatten.h"

namespace {

// The tolerance is absolute and applies to each coordinate, which suits the small values used
// here.
void ExpectNear(DxfVector actual, DxfVector expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST(DxfMatrixTest, ArbitraryAxesFollowTheDxfRule) {
  struct Case {
    DxfVector normal, x, y;
  };
  // When x and y of the normal are both under 1/64 in size, the x axis is world Y cross normal,
  // otherwise world Z cross normal; the y axis is normal cross x. For (0, 0, -1) that gives x =
  // (-1, 0, 0) and y = (0, 1, 0). For (1, 0, 0) the helper is Z, giving x = (0, 1, 0).
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      // Both x and y below 1/64: the world y axis is the helper.
      {{0.01, 0, 1}, {1, 0, -0.01}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    const DxfAxes axes = ComputeArbitraryAxes(c.normal);
    DxfVector x = c.x, y = c.y;
    // The expected axes are written without scaling, such as (1, 0, -0.01), while the computed
    // ones have length 1.
    DxfNormalize(x);
    DxfNormalize(y);
    ExpectNear(axes.x, x);
    ExpectNear(axes.y, y);
  }
}

TEST(DxfMatrixTest, RotationsTurnAboutTheirAxisBothWays) {
  struct Case {
    DxfVector axis, point, expected;
  };
  // Turns follow the right-hand rule, so reversing the axis reverses the turn. The axis (1, 1, 1)
  // need not have length 1. Turning about it keeps the sum of the coordinates, and the three
  // expected values add up to 1 like those of (1, 0, 0).
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
      {{1, 1, 1}, {1, 0, 0}, {0.333333333333333, 0.910683602522959, -0.244016935856292}},
  };
  for (const Case& c : cases) {
    DxfMatrix m;
    m.Rotate(90, c.axis.x, c.axis.y, c.axis.z);
    DxfVector p = c.point;
    m.TransformPoint(p);
    ExpectNear(p, c.expected);
  }
  // An axis this short, about 0.00007 long, gives no usable direction, and the matrix has to stay
  // as it was.
  DxfMatrix tiny;
  tiny.Rotate(90, 0.00005, 0, 0.00005);
  EXPECT_TRUE(tiny.IsIdentity());
}

TEST(DxfMatrixTest, ProductsActLastFactorFirst) {
  DxfMatrix m;
  m.Scale(2, 2, 2);
  m.Translate(1, 2, 3);
  DxfVector origin{};
  m.TransformPoint(origin);
  // The translation is scaled: it acts before the scale.
  ExpectNear(origin, {2, 4, 6});
  // A direction ignores the translation and comes back with length 1: (1, 1, 0) scales to (2, 2,
  // 0) and is then shortened to about (0.707, 0.707, 0).
  DxfVector direction{1, 1, 0};
  m.TransformDirection(direction);
  ExpectNear(direction, {std::sqrt(0.5), std::sqrt(0.5), 0});

  DxfMatrix view;
  // The eye is 5 above the origin and looks down at it. The view looks along negative z, so a
  // point in the plane z = 0 comes out at z = -5 with x and y unchanged.
  view.LookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0});
  DxfVector p{1, 2, 0};
  view.TransformPoint(p);
  ExpectNear(p, {1, 2, -5});
}

TEST(DxfFlattenTest, ArcsKeepTheirEndPointsAndSegmentCounts) {
  struct Case {
    double start, end;
    size_t points;
    double lastDegrees;
  };
  // The count is segments plus one, at 64 segments a turn: 90 degrees takes 16 and so 17 points. A
  // 20-degree arc comes to 3.56 and takes 3, and the 1-degree arc still takes 2. Angles of 1e300
  // must give a single turn and not a count that grows with them.
  const Case cases[] = {
      {0, 90, 17, 90}, {0, 45, 9, 45}, {10, 11, 3, 11},
      // Through 0: a 20-degree arc of 3 segments.
      {350, 10, 4, 10},
      // A full turn and more is one turn.
      {0, 360, 65, 360}, {0, 1e300, 65, 360}, {-1e300, 0, 65, 0},
  };
  for (const Case& c : cases) {
    std::vector<DxfVector> points;
    ASSERT_TRUE(ArcToPoints(points, {0, 0, 0}, 1, c.start, c.end)) << c.start << " " << c.end;
    ASSERT_EQ(points.size(), c.points) << c.start << " " << c.end;
    const double last = c.lastDegrees * kDxfDegreesToRadians;
    EXPECT_NEAR(points.back().x, std::cos(last), 1e-6) << c.start << " " << c.end;
    EXPECT_NEAR(points.back().y, std::sin(last), 1e-6) << c.start << " " << c.end;
  }
}

TEST(DxfFlattenTest, NonFiniteValuesDrawNothing) {
  const double nan = std::nan("");
  const double inf = INFINITY;
  std::vector<DxfVector> points;
  EXPECT_FALSE(ArcToPoints(points, {0, 0, 0}, 1, nan, 90));
  EXPECT_FALSE(ArcToPoints(points, {0, 0, 0}, inf, 0, 90));
  EXPECT_FALSE(EllipseArcToPoints(points, {0, 0, 0}, {inf, 0, 0}, 0.5, 0, 90));
  // A refused call adds no points, so a caller's list stays as it was.
  EXPECT_TRUE(points.empty());
}

TEST(DxfFlattenTest, EllipseArcsLieOnTheirRotatedEllipse) {
  std::vector<DxfVector> points;
  // The major axis is the vector (0, 4, 0) from the centre, and the ratio 0.5 makes the minor one
  // 2 long. Angle 0 is therefore at (10, 24), 90 degrees at (8, 20) and 180 at (10, 16). Half a
  // turn is 32 segments, which puts the 90-degree point at index 16.
  ASSERT_TRUE(EllipseArcToPoints(points, {10, 20, 0}, {0, 4, 0}, 0.5, 0, 180));
  ASSERT_EQ(points.size(), 33u);
  ExpectNear(points.front(), {10, 24, 0});
  ExpectNear(points[16], {8, 20, 0});
  ExpectNear(points.back(), {10, 16, 0});
}

TEST(DxfFiguresTest, HatchAnglesAndInsertedCopiesFollowTheMatrix) {
  DxfFigureContainer block;
  block.AddLine({0, 0, 0}, {1, 0, 0});
  DxfFigure hatch;
  hatch.kind = DxfFigureKind::kHatch;
  hatch.points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  block.AddFigure(hatch);

  DxfFigureContainer target;
  target.PushMatrix();
  target.TopMatrix().Translate(5, 0, 0);
  // Added last, so it acts first: (1, 0, 0) turns to (0, 1, 0) and then moves to (5, 1, 0).
  target.TopMatrix().Rotate(90, 0, 0, 1);
  target.AppendTransformedCopies(block);
  target.PopMatrix();
  // The stack keeps its base matrix after the push and pop are balanced.
  EXPECT_EQ(target.StackDepth(), 1u);
  ASSERT_EQ(target.Figures().size(), 2u);
  ExpectNear(target.Figures()[0].points[1], {5, 1, 0});
  // The hatch's pattern turns with the matrix, and its direction turns too but is not shifted by
  // 5.
  EXPECT_NEAR(target.Figures()[1].patternAngle, 90, 1e-9);
  ExpectNear(target.Figures()[1].direction, {0, 1, 0});
  // The block itself keeps its own coordinates.
  ExpectNear(block.Figures()[0].points[1], {1, 0, 0});
  // Two points from the line and three from the hatch.
  EXPECT_EQ(target.PointCount(), 5u);
  // A container copied into itself copies what it held before.
  target.AppendTransformedCopies(target);
  // The container grows while it is being read, so the copy has to stop at the two figures it
  // began with: 2 + 2.
  EXPECT_EQ(target.Figures().size(), 4u);
}

}  // namespace

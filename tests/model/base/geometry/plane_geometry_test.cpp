/*
 * Pins down the plane geometry helpers and the KV_DRECT rectangle with small figures that can be
 * checked by hand. Many helpers write into a reference passed first, and some also return whether
 * a result exists, so the tests look at the flag and then at the coordinates. Exact comparisons
 * mark values that are snapped or handed through, and tolerances mark those that come out of
 * trigonometry.
 */
#include "model/base/geometry/plane_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Compares the stored bytes, so 0.0 and -0.0 differ here although == calls them equal.
bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(PlaneGeometry, RotatePointLeavesZeroAngleBitIdentical) {
  KV_DPOINT p{0.1, -7.3};
  RotatePoint(p, 0.0);
  EXPECT_TRUE(SameBits(p.x, 0.1));
  EXPECT_TRUE(SameBits(p.y, -7.3));

  KV_DPOINT q{1.0, 0.0};
  RotatePoint(q, KV_PI / 2);
  // Near a quarter turn an angle error e moves x by about e but y by only e*e/2, so x gets the
  // wider tolerance.
  EXPECT_NEAR(q.x, 0.0, 1e-9);
  EXPECT_NEAR(q.y, 1.0, 1e-12);

  KV_DPOINT r{3.0, 2.0};
  RotatePointAround(r, {2.0, 2.0}, KV_PI);
  EXPECT_NEAR(r.x, 1.0, 1e-9);
  EXPECT_NEAR(r.y, 2.0, 1e-9);
}

TEST(PlaneGeometry, NormalizeAngleSnapsAndFolds) {
  // Angles close to pi, -pi, a full turn or 0 come back as the exact constant, hence EXPECT_EQ.
  // Others beyond pi are folded by a full turn: 4.0 becomes 4.0 - 6.283185307 = -2.283185307.
  EXPECT_EQ(NormalizeAngle(3.1415926535 + 5e-7), KV_PI);
  EXPECT_EQ(NormalizeAngle(-3.1415926535), -KV_PI);
  EXPECT_EQ(NormalizeAngle(6.283185307), 0.0);
  EXPECT_EQ(NormalizeAngle(5e-7), 0.0);
  EXPECT_EQ(NormalizeAngle(4.0), 4.0 - 6.283185307);
  EXPECT_EQ(NormalizeAngle(-4.0), -4.0 + 6.283185307);
  EXPECT_EQ(NormalizeAngle(1.0), 1.0);
}

TEST(PlaneGeometry, CircleCentreFallsBackToBoxMiddleForCollinearPoints) {
  KV_DPOINT c;
  CircleCenterThrough3Points(c, {0, 0}, {2, 0}, {0, 2});
  EXPECT_DOUBLE_EQ(c.x, 1.0);
  EXPECT_DOUBLE_EQ(c.y, 1.0);
  CircleCenterThrough3Points(c, {0, 0}, {1, 1}, {2, 2});
  EXPECT_EQ(c.x, 1.0);
  EXPECT_EQ(c.y, 1.0);
}

TEST(PlaneGeometry, LineIntersection) {
  KV_DPOINT out{};
  // Slopes differing by 5e-7 count as parallel.
  EXPECT_FALSE(LineIntersection(out, {0, 0}, {1, 1}, {0, 5}, {1, 6.0000005}));
  // b2 on a1 wins even for parallel lines.
  EXPECT_TRUE(LineIntersection(out, {0, 0}, {1, 0}, {-5, 5e-7}, {5e-7, 5e-7}));
  // b2 lies within tolerance of a1, and the point written is b2 itself, 5e-7, not a1 at 0.
  EXPECT_EQ(out.x, 5e-7);
  EXPECT_EQ(out.y, 5e-7);
  EXPECT_FALSE(LineIntersection(out, {1, 0}, {1, 5}, {3, 0}, {3, 5}));
  ASSERT_TRUE(LineIntersection(out, {2, -1}, {2, 5}, {0, 0}, {4, 4}));
  EXPECT_DOUBLE_EQ(out.x, 2.0);
  EXPECT_DOUBLE_EQ(out.y, 2.0);
  ASSERT_TRUE(LineIntersection(out, {0, 4}, {4, 0}, {0, 0}, {4, 4}));
  EXPECT_DOUBLE_EQ(out.x, 2.0);
  EXPECT_DOUBLE_EQ(out.y, 2.0);
}

TEST(PlaneGeometry, PointSegmentPosition) {
  struct Case {
    KV_DPOINT q;
    int expected;
  } cases[] = {{{1, 1}, 0}, {{3, 3}, 1}, {{-1, -1}, -1}, {{1, 2}, -2}};
  for (const Case& c : cases) {
    // The tested point is the middle argument: 0 means on the segment, 1 past its end, -1 before
    // its start and -2 off the line.
    EXPECT_EQ(PointSegmentPosition({0, 0}, c.q, {2, 2}), c.expected) << c.q.x << "," << c.q.y;
  }
  EXPECT_TRUE(PointsCollinear({0, 0}, {1, 1}, {2, 2.0000001}));
  EXPECT_FALSE(PointsCollinear({0, 0}, {1, 1}, {2, 2.001}));
}

TEST(PlaneGeometry, SegmentsIntersect) {
  // Overlap along one line counts when it is partial: (0,0)-(0,2) with (0,1)-(0,3) is true. Equal
  // segments, or one strictly inside the other, give false, so false does not mean that the two
  // are apart.
  struct Case {
    KV_DPOINT a1, a2, b1, b2;
    bool expected;
  } cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},
      {{0, 0}, {1, 0}, {0.5, 0}, {3, 0}, true},
      {{0, 0}, {0, 2}, {5, 1}, {5, 3}, false},
      {{0, 0}, {0, 2}, {0, 1}, {0, 3}, true},
      {{0, 0}, {0, 2}, {0, 0}, {0, 2}, false},
      {{0, 0}, {0, 4}, {0, 1}, {0, 2}, false},  // A strictly contains B
      {{0, 0}, {0, 2}, {-1, 1}, {1, 1}, true},   // A vertical
      {{0, 0}, {2, 2}, {3, 0}, {4, -1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsIntersect(c.a1, c.a2, c.b1, c.b2), c.expected)
        << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
  }
}

TEST(PlaneGeometry, SweepAndArcDirection) {
  EXPECT_NEAR(SweepAngle(0, 0, 1, 0, 0, -1), 4.712388980, 1e-9);
  EXPECT_EQ(SweepAngle(0, 0, 1, 0, 2, 0), 0.0);
  EXPECT_NEAR(SweepAngle(0, 0, 1, 0, 0, 1), KV_PI / 2, 1e-9);

  // The end point is passed before the point in between, and the centre comes last. s1 runs from
  // the start to the middle point and s2 from there to the end.
  bool large = false, ccw = false;
  double s1 = 0, s2 = 0;
  // Start (1,0), through (0,1), to (-1,0): a counter-clockwise half turn.
  ArcSweepThrough3Points(large, ccw, s1, s2, {1, 0}, {-1, 0}, {0, 1}, {0, 0});
  EXPECT_TRUE(ccw);
  EXPECT_NEAR(s1, KV_PI / 2, 1e-9);
  EXPECT_NEAR(s2, KV_PI / 2, 1e-9);
  // Through (0,-1) instead: the lower half, run clockwise.
  ArcSweepThrough3Points(large, ccw, s1, s2, {1, 0}, {-1, 0}, {0, -1}, {0, 0});
  EXPECT_FALSE(ccw);
  EXPECT_NEAR(s1 + s2, KV_PI, 1e-9);
  // Start (1,0) through (0,1), (-1,0) to (0,-1): a large counter-clockwise arc.
  ArcSweepThrough3Points(large, ccw, s1, s2, {1, 0}, {0, -1}, {-1, 0}, {0, 0});
  EXPECT_TRUE(ccw);
  EXPECT_TRUE(large);
}

TEST(PlaneGeometry, SmallConstructions) {
  KV_DPOINT out;
  OffsetChordMidpoint(out, 0, 0, 10, 0, 2);
  EXPECT_DOUBLE_EQ(out.x, 5.0);
  EXPECT_DOUBLE_EQ(out.y, -2.0);
  OffsetChordMidpoint(out, 3, 4, 3, 4, 2);
  EXPECT_EQ(out.x, 3.0);
  EXPECT_EQ(out.y, 4.0);

  PerpendicularFoot(out, {0, 1}, {10, 1}, {3, 5});
  EXPECT_DOUBLE_EQ(out.x, 3.0);
  EXPECT_DOUBLE_EQ(out.y, 1.0);

  // Both results fit a zero-length ray being counted as pointing at -pi/2: pi/2 - (-pi/2) is pi,
  // and -pi/2 - 0 is -pi/2.
  EXPECT_EQ(AngleBetweenRays(0, 0, 0, 5, 0, 0), KV_PI / 2 + KV_PI / 2);
  EXPECT_EQ(AngleBetweenRays(0, 0, 0, 0, 1, 0), -1.57079632675);
  EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5.0);
  EXPECT_TRUE(NearlyEqual(1.0, 1.0 + 1e-6));
  EXPECT_FALSE(NearlyEqual(1.0, 1.0 + 2e-6));
}

TEST(DRect, UnionAndIntersect) {
  KV_DRECT r;
  EXPECT_TRUE(r.Union({0, 0, 0, 0}, {1, 2, 3, 4}));
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.bottom, 4);
  // The nines would show if a failed Union left old values behind. A rectangle without width, such
  // as (1,1,1,5), counts as empty, and two empty inputs zero the result.
  r = {9, 9, 9, 9};
  EXPECT_FALSE(r.Union({1, 1, 1, 5}, {0, 0, 0, 0}));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_TRUE(r.Union({0, 0, 2, 2}, {1, -1, 5, 1}));
  EXPECT_EQ(r.top, -1);
  EXPECT_EQ(r.right, 5);

  EXPECT_TRUE(r.Intersect({0, 0, 2, 2}, {2, 2, 4, 4}));  // touching edges overlap
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.right, 2);
  EXPECT_FALSE(r.Intersect({0, 0, 2, 2}, {3, 0, 4, 2}));
  EXPECT_EQ(r.right, 0);
  EXPECT_FALSE(r.Intersect({0, 0, 0, 2}, {0, 0, 4, 2}));
}

TEST(DRect, ContainmentToleranceAndSegments) {
  KV_DRECT r{0, 0, 10, 10};
  EXPECT_TRUE(r.ContainsPoint({10 + 5e-9, 5}));
  EXPECT_FALSE(r.ContainsPoint({10 + 2e-8, 5}));
  EXPECT_TRUE(r.IntersectsSegment({-5, 5}, {15, 5}));
  EXPECT_TRUE(r.IntersectsSegment({5, -5}, {5, 15}));
  EXPECT_FALSE(r.IntersectsSegment({-5, -5}, {-5, 15}));
  EXPECT_FALSE(r.IntersectsSegment({20, 20}, {20, 20}));
  EXPECT_TRUE(r.IntersectsSegment({-1, 11}, {11, -1}));
}

TEST(DRect, ToIntRectRoundsHalfAwayFromZero) {
  KVIntRect out;
  // Rounding allows for a value just short of the half: 2.4999999 goes up to 3, while 2.4999998
  // stays at 2.
  KV_DRECT{2.4999998, 2.4999999, -2.5, 7.0}.ToIntRect(out, true);
  EXPECT_EQ(out.left, 2);
  EXPECT_EQ(out.top, 3);
  EXPECT_EQ(out.right, -3);
  EXPECT_EQ(out.bottom, 7);
  // Casting a NaN or a double outside the int range is undefined in C++, so these inputs need
  // fixed answers. Without rounding the fraction is dropped toward zero.
  KV_DRECT{2.9, -2.9, 1e300, std::nan("")}.ToIntRect(out, false);
  EXPECT_EQ(out.left, 2);
  EXPECT_EQ(out.top, -2);
  EXPECT_EQ(out.right, 2147483647);
  EXPECT_EQ(out.bottom, 0);
}

TEST(DRect, CenterAndNormalize) {
  KV_DRECT r{4, 6, 0, 2};
  r.Normalize();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.bottom, 6);
  KV_DPOINT c = r.Center();
  EXPECT_EQ(c.x, 2);
  EXPECT_EQ(c.y, 4);
}

}  // namespace

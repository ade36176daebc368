/*
 * Checks shapes of four free corners and the set that gathers them. The quad tests cover corner
 * order, containment and overlap, where a flag chooses between comparing bounding boxes and
 * comparing the real outlines. The set tests follow how Add drops covered quads, replaces ones
 * that a newcomer covers, and gives up separate quads for one box when a ninth arrives. From then
 * on the set stays in that mode until it is cleared.
 */
#include "model/base/geometry/quad.h"

#include <gtest/gtest.h>

namespace {

KV_DQUAD Diamond() { return {{5, 0}, {10, 5}, {5, 10}, {0, 5}}; }

// Compares corner by corner in position, so the same shape listed from another starting corner
// fails. Exact equality fits because the operations tested reorder corners and compute no new
// coordinates, or take plain minima and maxima.
void ExpectCorners(const KV_DQUAD& q, const KV_DQUAD& expected) {
  const KV_DPOINT* a[] = {&q.p0, &q.p1, &q.p2, &q.p3};
  const KV_DPOINT* b[] = {&expected.p0, &expected.p1, &expected.p2, &expected.p3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a[i]->x, b[i]->x) << "corner " << i;
    EXPECT_EQ(a[i]->y, b[i]->y) << "corner " << i;
  }
}

TEST(Quad, ContainsPointAxisAlignedWithTolerance) {
  KV_DQUAD q = KV_DQUAD::FromRect(0, 0, 10, 10);
  EXPECT_TRUE(q.ContainsPoint({10 + 5e-9, 5}));
  EXPECT_FALSE(q.ContainsPoint({10 + 2e-8, 5}));
}

TEST(Quad, ContainsPointCountsUpperEdgeEndsAsCrossed) {
  KV_DQUAD d = Diamond();
  EXPECT_FALSE(d.ContainsPoint({5, 5}));  // two crossings at the level of the side corners
  EXPECT_TRUE(d.ContainsPoint({5, 4}));
  EXPECT_FALSE(d.ContainsPoint({1, 1}));
}

TEST(Quad, CanonicalizeEveryCornerOrder) {
  const KV_DPOINT lt{0, 0}, rt{10, 0}, rb{10, 5}, lb{0, 5};
  const KV_DQUAD canonical{lt, rt, rb, lb};
  const KV_DPOINT ring[] = {lt, rt, rb, lb};
  for (int start = 0; start < 4; ++start) {
    // Modulo 4 a step of 3 is a step of -1, so the ring is walked in both directions. With four
    // starting corners this gives eight orders, which must end in the same one.
    for (int step : {1, 3}) {
      KV_DQUAD q{ring[start], ring[(start + step) % 4], ring[(start + 2 * step) % 4],
                 ring[(start + 3 * step) % 4]};
      q.Canonicalize();
      ExpectCorners(q, canonical);
    }
  }
  KV_DQUAD rotated = Diamond();
  rotated.Canonicalize();
  ExpectCorners(rotated, Diamond());
  KV_DQUAD flat{{0, 0}, {10, 0}, {10, 0}, {0, 0}};
  flat.Canonicalize();
  ExpectCorners(flat, {{0, 0}, {10, 0}, {10, 0}, {0, 0}});
}

TEST(Quad, FixWinding) {
  // These corners run down the left side first, against the direction of FromRect. The first
  // corner stays in place and the second and fourth change places.
  KV_DQUAD q{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  q.FixWinding();
  ExpectCorners(q, KV_DQUAD::FromRect(0, 0, 10, 10));
  KV_DQUAD c = KV_DQUAD::FromRect(0, 0, 10, 10);
  c.FixWinding();
  ExpectCorners(c, KV_DQUAD::FromRect(0, 0, 10, 10));
}

TEST(Quad, SegmentAndOverlapTests) {
  KV_DQUAD box = KV_DQUAD::FromRect(0, 0, 10, 10);
  EXPECT_TRUE(box.IntersectsSegment({-5, 5}, {15, 5}));
  EXPECT_TRUE(box.IntersectsSegment({5, -5}, {5, 15}));
  EXPECT_FALSE(box.IntersectsSegment({-5, -5}, {-5, 15}));
  // A segment of no length is refused even inside the box. TouchesSegment below accepts a segment
  // that lies wholly inside and crosses no edge.
  EXPECT_FALSE(box.IntersectsSegment({5, 5}, {5, 5}));
  EXPECT_TRUE(box.TouchesSegment({5, 5}, {6, 6}));

  KV_DQUAD d = Diamond();
  EXPECT_TRUE(d.IntersectsSegment({-1, 5}, {11, 5}));
  EXPECT_FALSE(d.IntersectsSegment({0, 0}, {1, 1}));

  // The diamond's box overlaps the corner square, but the diamond itself does not reach it.
  KV_DQUAD corner = KV_DQUAD::FromRect(0, 0, 1, 1);
  // The small diamond reaches at most x + y = 1.5, while the upper left edge of the large one lies
  // on x + y = 5. Their boxes do overlap, so the flag alone turns the answer.
  EXPECT_FALSE(d.Intersects(KV_DQUAD{{0.5, -1}, {1.5, 0}, {0.5, 1}, {-0.5, 0}}, false));
  EXPECT_TRUE(d.Intersects(KV_DQUAD{{0.5, -1}, {1.5, 0}, {0.5, 1}, {-0.5, 0}}, true));
  EXPECT_TRUE(corner.Intersects(box, false));
  EXPECT_FALSE(corner.Intersects(KV_DQUAD::FromRect(20, 20, 30, 30), true));
  // This quad lies wholly inside the diamond and no edges cross, so a test of edge crossings alone
  // would miss it.
  EXPECT_TRUE(d.Intersects(KV_DQUAD{{4, 4}, {6, 4.5}, {5.5, 6}, {3.5, 5.5}}, false));

  EXPECT_TRUE(d.IntersectsRect({0, 0, 1, 1}, true));
  EXPECT_FALSE(d.IntersectsRect({0, 0, 1, 1}, false));
  EXPECT_TRUE(d.IntersectsRect({4, -3, 6, 1}, false));  // holds the top corner
  EXPECT_TRUE(d.IntersectsRect({-1, 4.5, 11, 5.5}, false));  // a band across the middle
  EXPECT_FALSE(d.IntersectsRect({11, 0, 12, 1}, true));
}

TEST(QuadSet, AddKeepsCoverageAndReplacesCoveredQuads) {
  KVQuadSet set;
  set.Add(KV_DQUAD::FromRect(0, 0, 10, 10));
  set.Add(KV_DQUAD::FromRect(2, 2, 4, 4));  // covered: bounds only
  ASSERT_EQ(set.Quads().size(), 1u);
  set.Add(KV_DQUAD::FromRect(20, 0, 21, 1));
  set.Add(KV_DQUAD::FromRect(-1, -1, 11, 11));  // covers the first: replaces it in place
  ASSERT_EQ(set.Quads().size(), 2u);
  EXPECT_EQ(set.Quads()[0].p0.x, -1);
  EXPECT_EQ(set.Quads()[1].p0.x, 20);
  KV_DRECT bounds;
  set.GetBounds(bounds, false);
  EXPECT_EQ(bounds.left, -1);
  EXPECT_EQ(bounds.right, 21);
  EXPECT_EQ(bounds.bottom, 11);

  set.Add(KV_DQUAD{{5, 5}, {5, 5}, {6, 6}, {5, 6}});  // first corners coincide
  EXPECT_EQ(set.Quads().size(), 2u);
}

TEST(QuadSet, NinthQuadCollapsesIntoOneGrowingBox) {
  KVQuadSet set;
  for (int i = 0; i < 9; ++i) set.Add(KV_DQUAD::FromRect(i * 10, 0, i * 10 + 5, 5));
  ASSERT_EQ(set.Quads().size(), 1u);
  EXPECT_TRUE(set.IsBoxMode());
  // The ninth quad spans x from 80 to 85, so the box around the nine runs from 0 to 85.
  ExpectCorners(set.Quads()[0], KV_DQUAD::FromRect(0, 0, 85, 5));
  // In box mode a new quad only stretches the box, here down to 60, even though it is far from the
  // others.
  set.Add(KV_DQUAD::FromRect(0, 50, 1, 60));
  ASSERT_EQ(set.Quads().size(), 1u);
  ExpectCorners(set.Quads()[0], KV_DQUAD::FromRect(0, 0, 85, 60));
  KV_DRECT bounds;
  set.GetBounds(bounds, false);
  EXPECT_EQ(bounds.bottom, 60);

  // Clear has to end box mode too, or the next quad added would again be merged into a box.
  set.Clear();
  EXPECT_FALSE(set.IsBoxMode());
  EXPECT_TRUE(set.Quads().empty());
}

TEST(QuadSet, MergeAndRecomputedBounds) {
  KVQuadSet a, b, merged;
  a.Add(KV_DQUAD::FromRect(10, 10, 20, 20));
  b.Add(KV_DQUAD::FromRect(12, 12, 14, 14));
  b.Add(KV_DQUAD::FromRect(30, 10, 40, 20));
  merged.Merge(a, b, true);
  EXPECT_EQ(merged.Quads().size(), 2u);  // the covered quad is dropped by Add
  // Merge starts afresh, so the count is 1 + 2 = 3 and not added to the two from before. With
  // false the quads are taken over without the coverage test.
  merged.Merge(a, b, false);
  EXPECT_EQ(merged.Quads().size(), 3u);
  KV_DRECT bounds;
  merged.GetBounds(bounds, true);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.right, 40);

  KVQuadSet empty;
  merged.Merge(empty, a, false);
  merged.GetBounds(bounds, false);
  EXPECT_EQ(bounds.left, 10);  // not grown from an all-zero start

  merged.SetRect(1, 2, 3, 4);
  ASSERT_EQ(merged.Quads().size(), 1u);
  merged.GetBounds(bounds, false);
  EXPECT_EQ(bounds.top, 2);
}

}  // namespace

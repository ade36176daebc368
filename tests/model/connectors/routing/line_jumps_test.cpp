/*
 * Takes a route segment through the three steps of drawing line jumps. AddCrossing sorts crossings
 * into the record of the segment's end point, BuildJumps turns them into jumps with a centre and a
 * width, merging those that overlap, and AppendJumpOutlines gives each jump its points. The steps
 * must run in that order, since each works on what the last one left in the record. The segment's
 * start is not in the record and is passed along as the previous vertex.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/connectors/routing/line_jumps.h"

namespace {

KVRouteData JumpSegmentEnd(const KV_DPOINT& point, bool vertical) {
  KVRouteData record;
  record.point = point;
  record.SetDirection(vertical);
  return record;
}

void ExpectOutline(const std::vector<KV_DPOINT>& outline, std::initializer_list<KV_DPOINT> points) {
  ASSERT_EQ(outline.size(), points.size());
  size_t i = 0;
  for (const KV_DPOINT& p : points) {
    EXPECT_NEAR(outline[i].x, p.x, 1e-9) << "point " << i;
    EXPECT_NEAR(outline[i].y, p.y, 1e-9) << "point " << i;
    ++i;
  }
}

TEST(LineJumps, CrossingsKeepTheirOrderFromThePreviousVertex) {
  KV_DPOINT previous{0, 100};
  KVRouteData end = JumpSegmentEnd({300, 100}, false);
  EXPECT_TRUE(AddCrossing(end, {200, 100}, 7, previous));
  EXPECT_TRUE(AddCrossing(end, {50, 100}, 8, previous));
  // From x = 0 the distances are 200, 50 and 200, so the ids end up as 8, 7, 9. A repeat is
  // refused only when point and id both match; id 9 at the same point is a crossing of its own.
  EXPECT_TRUE(AddCrossing(end, {200, 100}, 9, previous));
  EXPECT_FALSE(AddCrossing(end, {200, 100}, 7, previous)) << "the same crossing twice";
  EXPECT_TRUE(end.flags & kRouteHasJumps);
  ASSERT_EQ(end.crossings.size(), 3u);
  EXPECT_EQ(end.crossings[0].crossingId, 8);
  EXPECT_EQ(end.crossings[1].crossingId, 7);
  EXPECT_EQ(end.crossings[2].crossingId, 9) << "equal distance goes after";
}

TEST(LineJumps, OverlappingJumpsMergeUntilNoneOverlap) {
  KVRouteData end = JumpSegmentEnd({500, 0}, false);
  // 100 and 130 overlap at size 20 (intervals 80-120 and 110-150); 165 reaches the merged one
  // only after the first merge (145-185 against 80-150).
  for (double x : {100.0, 165.0, 130.0, 300.0}) AddCrossing(end, {x, 0}, 1, {0, 0});
  BuildJumps(end, 20);
  ASSERT_EQ(end.jumps.size(), 2u);
  // The three merged intervals span 80 to 185, which gives the centre 132.5 and the width 105. The
  // crossing at 300 stays alone with 280 to 320, so a jump's size is its full width, twice the 20
  // passed in.
  EXPECT_DOUBLE_EQ(end.jumps[0].point.x, 132.5);
  EXPECT_DOUBLE_EQ(end.jumps[0].size, 105);
  EXPECT_DOUBLE_EQ(end.jumps[1].size, 40);
}

TEST(LineJumps, OutlinesFollowTheShapeAndTheDirectionOfTravel) {
  // With size 20 a jump here covers x from 80 to 120 on a horizontal segment and y from 30 to 70
  // on a vertical one.
  const KV_DPOINT c{100, 50};
  struct OutlineCase {
    int32_t type;
    bool vertical;
    KV_DPOINT previous;
    // For three sides the upper corners move in by 20 / 1.732, about 11.55, so the sides rise at
    // 60 degrees to the line.
    std::initializer_list<KV_DPOINT> outline;
  } cases[] = {
      {kJumpTwoSides, false, {0, 50}, {{80, 50}, {100, 30}, {120, 50}}},
      {kJumpTwoSides, false, {300, 50}, {{120, 50}, {100, 30}, {80, 50}}},
      {kJumpSquare, false, {0, 50}, {{80, 50}, {80, 30}, {120, 30}, {120, 50}}},
      {kJumpSquare, true, {100, 0}, {{100, 30}, {80, 30}, {80, 70}, {100, 70}}},
      {kJumpGap, false, {0, 50}, {{80, 50}, {120, 50}}},
      {kJumpThreeSides, false, {0, 50}, {{80, 50}, {80 + 20 / 1.7320508075, 30}, {120 - 20 / 1.7320508075, 30}, {120, 50}}},
  };
  for (const OutlineCase& oc : cases) {
    // The segment's end is placed beyond the crossing as seen from the previous vertex. Travelling
    // from 300 to 0 reverses the points, 120 before 80, while the tip stays at y = 30.
    KVRouteData end = JumpSegmentEnd(oc.vertical ? KV_DPOINT{100, 200} : (oc.previous.x < 100 ? KV_DPOINT{300, 50} : KV_DPOINT{0, 50}), oc.vertical);
    AddCrossing(end, c, 3, oc.previous);
    BuildJumps(end, 20);
    AppendJumpOutlines(end, oc.previous, oc.type, 20);
    SCOPED_TRACE(oc.type);
    ExpectOutline(end.jumps[0].outline, oc.outline);
  }
}

TEST(LineJumps, ArcsAreHalfCirclesBulgingTowardsSmallerCoordinates) {
  KVRouteData horizontal = JumpSegmentEnd({300, 50}, false);
  AddCrossing(horizontal, {100, 50}, 3, {0, 50});
  BuildJumps(horizontal, 20);
  AppendJumpOutlines(horizontal, {0, 50}, kJumpArc, 20);
  const std::vector<KV_DPOINT>& arc = horizontal.jumps[0].outline;
  // Eleven points make ten equal steps, so the point at index 5 is the top of the arc, 20 above
  // the line.
  ASSERT_EQ(arc.size(), 11u);
  EXPECT_NEAR(arc.front().x, 80, 1e-6);
  EXPECT_NEAR(arc[5].y, 30, 1e-6);
  EXPECT_NEAR(arc.back().x, 120, 1e-6);

  // This segment runs from y = 200 up to 0, so the arc starts at 70, ends at 30 and bulges left to
  // x = 80.
  KVRouteData vertical = JumpSegmentEnd({100, 0}, true);
  AddCrossing(vertical, {100, 50}, 3, {100, 200});
  BuildJumps(vertical, 20);
  AppendJumpOutlines(vertical, {100, 200}, kJumpArc, 20);
  const std::vector<KV_DPOINT>& up = vertical.jumps[0].outline;
  EXPECT_NEAR(up.front().y, 70, 1e-6);
  EXPECT_NEAR(up[5].x, 80, 1e-6);
  EXPECT_NEAR(up.back().y, 30, 1e-6);

  KVRouteData unknown = JumpSegmentEnd({300, 50}, false);
  AddCrossing(unknown, {100, 50}, 3, {0, 50});
  BuildJumps(unknown, 20);
  // Type 9 has no outline: the jump itself stays, but it gets no points.
  AppendJumpOutlines(unknown, {0, 50}, 9, 20);
  EXPECT_TRUE(unknown.jumps[0].outline.empty());
}

}  // namespace

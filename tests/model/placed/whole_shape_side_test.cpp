// The side rule of whole-shape glue on bare frames: which side each end takes for an end shape in
// every direction, what the connectors sharing a begin shape change, and frames turned in the world.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/placed/whole_shape_side.h"

namespace {

constexpr double kGlueTestMargin = 40;

KVGlueSideShape BoxShape(const KV_DRECT& box) {
  return {KVShapeFrame::FromBox(box),
          {box.left - kGlueTestMargin, box.top - kGlueTestMargin, box.right + kGlueTestMargin,
           box.bottom + kGlueTestMargin}};
}

KVGlueSidePair LonePair(const KV_DRECT& begin, const KV_DRECT& end) {
  KVGlueSidePair pair;
  pair.begin = BoxShape(begin);
  pair.end = BoxShape(end);
  pair.sharedBeginEnds = {pair.end.frame};
  return pair;
}

TEST(WholeShapeSide, ALoneConnectorTakesTheNearestMidpointsInEveryDirection) {
  struct DirectionCase {
    const char* where;
    KV_DRECT end;
    int32_t beginSide;
    int32_t endSide;
  };
  // Begin shape 100 x 100 at the origin; y grows downward.
  const DirectionCase cases[] = {
      {"right", {400, 20, 500, 80}, kGlueSideRight, kGlueSideLeft},
      {"left", {-500, 20, -400, 80}, kGlueSideLeft, kGlueSideRight},
      {"below", {20, 400, 80, 500}, kGlueSideBottom, kGlueSideTop},
      {"above", {20, -500, 80, -400}, kGlueSideTop, kGlueSideBottom},
      // Far right and a little below: still the facing sides.
      {"right, lower", {600, 150, 700, 250}, kGlueSideRight, kGlueSideLeft},
      // Right and below alike: the begin's bottom wins the tie with its right, the end's left
      // the tie with its top.
      {"diagonal", {300, 300, 400, 400}, kGlueSideBottom, kGlueSideLeft},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(c.where);
    const KVGlueSidePair pair = LonePair({0, 0, 100, 100}, c.end);
    EXPECT_EQ(WholeShapeGlueSide(pair, true), c.beginSide);
    EXPECT_EQ(WholeShapeGlueSide(pair, false), c.endSide);
  }
}

TEST(WholeShapeSide, ConnectorsSharingABeginLeaveTowardsTheirMajority) {
  const KV_DRECT begin{0, 0, 200, 100};
  const KV_DRECT belowLeft{0, 400, 60, 460};
  const KV_DRECT belowRight{140, 400, 200, 460};
  const KV_DRECT rightOnly{600, 20, 660, 80};
  const KV_DRECT rightAndBelow{600, 400, 660, 460};
  struct ShareCase {
    const char* which;
    KV_DRECT end;
    int32_t beginSide;
  };
  const ShareCase cases[] = {
      {"below", belowLeft, kGlueSideBottom},
      {"right only", rightOnly, kGlueSideRight},
      // In play right and below: below holds three of the ends, right two.
      {"right and below", rightAndBelow, kGlueSideBottom},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.which);
    KVGlueSidePair pair;
    pair.begin = BoxShape(begin);
    pair.end = BoxShape(c.end);
    for (const KV_DRECT& end : {belowLeft, belowRight, rightOnly, rightAndBelow}) {
      pair.sharedBeginEnds.push_back(KVShapeFrame::FromBox(end));
    }
    pair.sharingCount = pair.sharedBeginEnds.size();
    EXPECT_EQ(WholeShapeGlueSide(pair, true), c.beginSide);
    EXPECT_EQ(WholeShapeGlueSide(pair, false), OppositeGlueSide(c.beginSide)) << "the end faces back";
  }
}

TEST(WholeShapeSide, MeetingBoxesTakeTheNearestMidpointsWhateverTheShare) {
  // The end lies left of the begin and below it, its grown box meeting the begin's; the two
  // others sharing the begin lie below.
  KVGlueSidePair pair;
  pair.begin = BoxShape({0, 0, 100, 100});
  pair.end = BoxShape({-150, 110, -50, 310});
  pair.sharedBeginEnds = {pair.end.frame, KVShapeFrame::FromBox({0, 400, 100, 500}),
                          KVShapeFrame::FromBox({0, 700, 100, 800})};
  pair.sharingCount = 3;
  ASSERT_TRUE(pair.begin.obstacleBox.Meets(pair.end.obstacleBox));
  EXPECT_EQ(WholeShapeGlueSide(pair, true), kGlueSideLeft);
  EXPECT_EQ(WholeShapeGlueSide(pair, false), kGlueSideTop);
  // Apart, in the same directions, the majority below decides.
  pair.end = BoxShape({-450, 410, -350, 610});
  pair.sharedBeginEnds[0] = pair.end.frame;
  EXPECT_EQ(WholeShapeGlueSide(pair, true), kGlueSideBottom);
  EXPECT_EQ(WholeShapeGlueSide(pair, false), kGlueSideTop);
}

TEST(WholeShapeSide, ATurnedShapeAnswersInItsOwnFrame) {
  // The begin turned a quarter clockwise: its frame's top edge faces the world's right, its
  // right edge the world's bottom.
  KVGlueSidePair pair = LonePair({0, 0, 100, 60}, {400, 0, 500, 100});
  pair.begin.frame.origin = {100, 0};
  pair.begin.frame.axisX = {0, 1};
  pair.begin.frame.axisY = {-1, 0};
  pair.begin.obstacleBox = {-40, -40, 140, 140};
  EXPECT_EQ(WholeShapeGlueSide(pair, true), kGlueSideTop);
  pair.end = BoxShape({0, 500, 100, 600});
  pair.sharedBeginEnds = {pair.end.frame};
  EXPECT_EQ(WholeShapeGlueSide(pair, true), kGlueSideRight);
  EXPECT_EQ(WholeShapeGlueSide(pair, false), kGlueSideTop);
}

TEST(WholeShapeSide, DistancesAreSquaredBetweenSideMidpoints) {
  const KVShapeFrame frame = KVShapeFrame::FromBox({10, 20, 110, 80});
  EXPECT_DOUBLE_EQ(SideExitPoint(frame, kGlueSideRight, 0).x, 110);
  EXPECT_DOUBLE_EQ(FacingMidpointDistance(frame, kGlueSideRight, KVShapeFrame::FromBox({200, 20, 300, 80})),
                   90.0 * 90.0);
  EXPECT_DOUBLE_EQ(NearestMidpointDistance(frame, kGlueSideTop, KVShapeFrame::FromBox({10, -100, 110, -40})),
                   60.0 * 60.0);
}

}  // namespace

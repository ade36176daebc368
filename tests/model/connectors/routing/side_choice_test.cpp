/*
 * Checks how an automatic end of a connector picks the side it leaves by: it keeps the side it was
 * given while the way out is free, tries other sides when an obstacle blocks it, and excludes the
 * blocker when no trial succeeds. The scene collects obstacles through a routing index into a
 * route work, and ChooseGluedSide then decides for one end at a time. Further tests check the
 * shortcut that skips the collection, and the path from the whole-shape placement rule to the
 * final sides.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/connectors/routing/side_choice.h"
#include "model/placed/whole_shape_side.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// Used both as the shapes' margin and as the work's, so an exit point moved out by it lands on the
// edge of the shape's own obstacle box.
constexpr double kSideMargin = 40;

class SideChoiceScene : public ::testing::Test {
 protected:
  // Order matters: ChoiceWork takes the first shape added as the begin and the second as the end,
  // so obstacles come after those two.
  RoutingTestShape& AddShape(int32_t id, const KV_DRECT& box) {
    shapes.push_back(std::make_unique<RoutingTestShape>(id, box, kSideMargin));
    index.Insert(*shapes.back());
    return *shapes.back();
  }

  // The work of a side choice: automatic ends at the sides the glue index named.
  KVRouteWork ChoiceWork(int32_t beginSide, int32_t endSide) {
    KVRouteWork work;
    work.margin = kSideMargin;
    work.begin = RoutingGluedEnd(*shapes[0], 5);
    work.end = RoutingGluedEnd(*shapes[1], 5);
    // A margin of 0 puts the point on the side itself. It replaces the point RoutingGluedEnd
    // derived from type 5, and must be set before the query copies it.
    work.begin.point = SideExitPoint(work.begin.frame, beginSide, 0);
    work.end.point = SideExitPoint(work.end.frame, endSide, 0);
    KVObstacleQuery query;
    query.beginShape = shapes[0].get();
    query.endShape = shapes[1].get();
    query.beginPoint = work.begin.point;
    query.endPoint = work.end.point;
    index.FillRouteWork(index.CollectObstacles(query), work);
    return work;
  }

  CKVRoutingIndex index;
  std::vector<std::unique_ptr<RoutingTestShape>> shapes;
  std::vector<int32_t> exclusions;
};

TEST(SideChoice, ExitPointsSitOnTheSidesMovedOutByTheMargin) {
  KVShapeFrame frame = KVShapeFrame::FromBox({10, 20, 110, 80});
  struct ExitCase {
    int32_t side;
    KV_DPOINT point;
  } cases[] = {{0, {60, 120}}, {1, {60, -20}}, {2, {-30, 50}}, {3, {150, 50}}, {4, {60, 50}}, {7, {10, 20}}};
  // Sides count 0 bottom, 1 top, 2 left, 3 right, unlike the connect types of the fixture, where 1
  // is left. For the bottom, y is 80 + 40 = 120. Side 4 gives the centre and 7 the top left
  // corner, both without the margin.
  for (const ExitCase& c : cases) {
    KV_DPOINT p = SideExitPoint(frame, c.side, 40);
    EXPECT_DOUBLE_EQ(p.x, c.point.x) << c.side;
    EXPECT_DOUBLE_EQ(p.y, c.point.y) << c.side;
  }
  EXPECT_EQ(SideToDirection(0), kRouteDown);
  EXPECT_EQ(SideToDirection(2), kRouteLeft);
  // A number that names no side gives 0, no direction.
  EXPECT_EQ(SideToDirection(9), 0);
}

TEST_F(SideChoiceScene, AFreeExitKeepsTheGlueIndexSide) {
  AddShape(1, {0, 0, 100, 100});
  AddShape(2, {600, 0, 700, 100});
  KVRouteWork work = ChoiceWork(3, 2);
  EXPECT_EQ(ChooseGluedSide(work, true, 3, 2, exclusions), 3);
  EXPECT_TRUE(exclusions.empty());
}

TEST_F(SideChoiceScene, ABlockedExitTakesTheShortestTrialWhicheverEndGoesFirst) {
  AddShape(1, {0, 0, 100, 100});
  AddShape(2, {600, 0, 700, 100});
  AddShape(3, {150, -200, 250, 80});
  KVRouteWork work = ChoiceWork(3, 2);
  // With its margin the blocker covers 110..290 by -240..120, which holds the right exit at (140,
  // 50). The bottom exit at (50, 140) is clear of it.
  ASSERT_EQ(FirstBlockingObstacle(work, work.begin, 3), 3);
  int32_t beginFirst = ChooseGluedSide(work, true, 3, 2, exclusions);
  // The end is told the begin's given side 3, not the 0 just chosen. Together with the untouched
  // points this keeps either choice independent of which end went first.
  int32_t endSecond = ChooseGluedSide(work, false, 2, 3, exclusions);
  EXPECT_EQ(beginFirst, 0) << "round the blocker's open bottom";
  EXPECT_EQ(work.begin.point.x, 100) << "the work's points are left as they came";

  // A fresh work for the opposite order, so nothing from the first pair of choices can carry over.
  KVRouteWork again = ChoiceWork(3, 2);
  int32_t endFirst = ChooseGluedSide(again, false, 2, 3, exclusions);
  int32_t beginSecond = ChooseGluedSide(again, true, 3, 2, exclusions);
  EXPECT_EQ(beginSecond, beginFirst);
  EXPECT_EQ(endFirst, endSecond);
}

// Grown by 40, the four shapes hold the four exits: (50, -40) above, (50, 140) below, (-40, 50) to
// the left and (140, 50) to the right.
TEST_F(SideChoiceScene, WithoutAnyTrialTheBlockersAreExcluded) {
  AddShape(1, {0, 0, 100, 100});
  AddShape(2, {600, 0, 700, 100});
  AddShape(3, {-300, -300, 400, -20});   // over the top exit
  AddShape(4, {-300, 120, 400, 400});    // under the bottom exit
  AddShape(5, {-300, -19, -20, 119});    // before the left exit
  AddShape(6, {120, -19, 400, 119});     // before the right exit
  KVRouteWork work = ChoiceWork(3, 2);
  EXPECT_EQ(ChooseGluedSide(work, true, 3, 2, exclusions), 3);
  // Just the shape before the kept right side is excluded; those over the other three exits remain
  // obstacles.
  EXPECT_EQ(exclusions, (std::vector<int32_t>{6}));
  // Places 2 and 3 hold shapes 3 and 4, right behind the glued pair.
  EXPECT_FALSE(work.obstacles[2].excluded || work.obstacles[3].excluded) << "marks are restored";
}

// Skipping the collection is safe only where the choice over the collected obstacles would keep
// the side anyway; a blocker it would see, or glued shapes too close, must send it to collect.
TEST_F(SideChoiceScene, AnEndKeepsItsSideUncollectedOnlyWhereTheChoiceWouldKeepIt) {
  struct UncollectedCase {
    const char* what;
    KV_DRECT endShape;
    KV_DRECT other;  // empty: none
    int32_t otherLayer;
    bool excluded;
    bool keeps;
  };
  // The right exit lies at (140, 50). The clear shape starts at y 260 with its margin, well below
  // it. In the last case the end's obstacle box starts at 110 and the begin's reaches 140, so the
  // two overlap although no third shape is near.
  const UncollectedCase cases[] = {
      {"a free way out", {600, 0, 700, 100}, {}, 0, false, true},
      {"a shape clear of the way out", {600, 0, 700, 100}, {150, 300, 250, 400}, 0, false, true},
      {"a shape before the right exit", {600, 0, 700, 100}, {150, -200, 250, 80}, 0, false, false},
      {"that shape on another layer", {600, 0, 700, 100}, {150, -200, 250, 80}, 7, false, true},
      {"that shape left out of the route", {600, 0, 700, 100}, {150, -200, 250, 80}, 0, true, true},
      {"glued shapes whose obstacle boxes meet", {150, 0, 250, 100}, {}, 0, false, false},
  };
  for (const UncollectedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The index is emptied before the shapes are destroyed, so it does not keep pointers to dead
    // objects.
    index.Clear();
    shapes.clear();
    AddShape(1, {0, 0, 100, 100});
    AddShape(2, c.endShape);
    // The layer is set after the insertion, so the other-layer case holds only if the index reads
    // it when asked.
    if (c.other.right > c.other.left) AddShape(3, c.other).m_layer = c.otherLayer;
    const std::vector<int32_t> left{3};
    KVRouteWork work;
    work.margin = kSideMargin;
    work.begin = RoutingGluedEnd(*shapes[0], 5);
    work.end = RoutingGluedEnd(*shapes[1], 5);
    work.begin.point = SideExitPoint(work.begin.frame, 3, 0);
    work.end.point = SideExitPoint(work.end.frame, 2, 0);
    KVObstacleQuery query;
    query.beginShape = shapes[0].get();
    query.endShape = shapes[1].get();
    query.beginPoint = work.begin.point;
    query.endPoint = work.end.point;
    if (c.excluded) query.exclusions = &left;
    // The work has its ends but no obstacles yet, as it would before a collection.
    const bool keeps = KeepsGluedSideUncollected(index, query, work, true, 3);
    EXPECT_EQ(keeps, c.keeps);
    index.FillRouteWork(index.CollectObstacles(query), work);
    exclusions.clear();
    // Where the shortcut says to keep the side, the full choice over the collected obstacles must
    // agree. A false answer is not compared, as it only leads to the collection.
    if (keeps) {
      EXPECT_EQ(ChooseGluedSide(work, true, 3, 2, exclusions), 3);
      EXPECT_TRUE(exclusions.empty());
    }
  }
}

// The whole path of whole-shape glue: the placement rule names the sides, and an end keeps its
// side while its way out is free.
TEST(SideChoice, WholeShapeEndsKeepTheRuleSidesUnlessTheWayOutIsBlocked) {
  struct WholeShapeCase {
    const char* where;
    KV_DRECT end;
    bool blocked;
    KV_DRECT blocker;
    int32_t beginSide;
    int32_t endSide;
  };
  // Begin shape 100 x 100 at the origin, margin 40.
  const WholeShapeCase cases[] = {
      {"right", {600, 0, 700, 100}, false, {}, kGlueSideRight, kGlueSideLeft},
      {"left", {-700, 0, -600, 100}, false, {}, kGlueSideLeft, kGlueSideRight},
      {"below", {0, 600, 100, 700}, false, {}, kGlueSideBottom, kGlueSideTop},
      {"above", {0, -700, 100, -600}, false, {}, kGlueSideTop, kGlueSideBottom},
      // A tall shape before the begin's right side, open below: round its bottom.
      {"right, begin blocked", {600, 0, 700, 100}, true, {150, -200, 250, 80}, kGlueSideBottom, kGlueSideLeft},
      // A shape over the end's top side, open on its right: the end leaves by its right.
      {"below, end blocked", {0, 600, 100, 700}, true, {-100, 450, 60, 530}, kGlueSideBottom, kGlueSideRight},
  };
  for (const WholeShapeCase& c : cases) {
    SCOPED_TRACE(c.where);
    CKVRoutingIndex index;
    RoutingTestShape begin(1, {0, 0, 100, 100}, kSideMargin);
    RoutingTestShape end(2, c.end, kSideMargin);
    RoutingTestShape blocker(3, c.blocker, kSideMargin);
    index.Insert(begin);
    index.Insert(end);
    // An unused blocker has an empty box, but its margin would still make it an obstacle of
    // -40..40 around the origin, on top of the begin shape. So it goes in for the blocked cases
    // alone.
    if (c.blocked) index.Insert(blocker);
    KVGlueSidePair pair;
    pair.begin = {begin.GetRoutingFrame(), begin.GetObstacleBounds()};
    pair.end = {end.GetRoutingFrame(), end.GetObstacleBounds()};
    pair.sharedBeginEnds = {pair.end.frame};
    const int32_t beginRule = WholeShapeGlueSide(pair, true);
    const int32_t endRule = WholeShapeGlueSide(pair, false);

    KVRouteWork work;
    work.margin = kSideMargin;
    work.begin = RoutingGluedEnd(begin, 5);
    work.end = RoutingGluedEnd(end, 5);
    work.begin.point = SideExitPoint(work.begin.frame, beginRule, 0);
    work.end.point = SideExitPoint(work.end.frame, endRule, 0);
    KVObstacleQuery query;
    query.beginShape = &begin;
    query.endShape = &end;
    query.beginPoint = work.begin.point;
    query.endPoint = work.end.point;
    index.FillRouteWork(index.CollectObstacles(query), work);
    std::vector<int32_t> exclusions;
    EXPECT_EQ(ChooseGluedSide(work, true, beginRule, endRule, exclusions), c.beginSide);
    // In the case below, the blocker's obstacle box is -140..100 by 410..570 and holds the end's
    // top exit at (50, 560), while the right exit at (140, 650) is free. As above, the begin's
    // rule side is passed even where the begin has just moved to another.
    EXPECT_EQ(ChooseGluedSide(work, false, endRule, beginRule, exclusions), c.endSide);
    // The blocked cases also find another side, so no obstacle has to be given up.
    EXPECT_TRUE(exclusions.empty());
  }
}

}  // namespace

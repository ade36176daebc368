// The regions a long route is tried in: a diagonal band between the ends when the L-shaped bands
// along the ends' rows and columns are blocked, a route through the band that never turns back,
// and shapes outside every region tried that cannot change the route.
#include <gtest/gtest.h>

#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_line_search.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// Two glued shapes far apart on a diagonal, the begin glued on its right side and the end on its
// left, with a tall shape across the begin's rows and a wide one across its columns: both
// L-shaped tries are cut through.
struct BlockedLScene {
  static constexpr double kMargin = 20.0;
  RoutingTestShape begin{1, {0, 0, 100, 100}, kMargin};
  RoutingTestShape end{2, {1500, 1500, 1600, 1600}, kMargin};
  RoutingTestShape acrossRows{3, {600, -200, 700, 400}, kMargin};
  RoutingTestShape acrossColumns{4, {-200, 700, 400, 800}, kMargin};
  CKVRoutingIndex index;

  BlockedLScene() {
    for (RoutingTestShape* shape : {&begin, &end, &acrossRows, &acrossColumns}) index.Insert(*shape);
  }

  KVRouteOutcome Route(KVRouteWork& work, KVRouteDataVector& route) {
    work = KVRouteWork();
    work.margin = kMargin;
    work.wholeBoxObstacles = 0;
    work.begin = RoutingGluedEnd(begin, 3);
    work.end = RoutingGluedEnd(end, 1);
    KVObstacleQuery query;
    query.beginShape = &begin;
    query.endShape = &end;
    query.beginPoint = work.begin.point;
    query.endPoint = work.end.point;
    query.beginType = 3;
    query.endType = 1;
    index.FillRouteWork(index.CollectObstacles(query), work);
    return RouteConnector(work, true, route);
  }
};

bool RouteEntersBox(const std::vector<KV_DPOINT>& points, const KV_DRECT& box) {
  for (size_t i = 1; i < points.size(); ++i) {
    const KV_DPOINT& a = points[i - 1];
    const KV_DPOINT& b = points[i];
    bool enters = a.x == b.x ? box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom &&
                                   box.top < std::max(a.y, b.y)
                             : box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right &&
                                   box.left < std::max(a.x, b.x);
    if (enters) return true;
  }
  return false;
}

TEST(RouteRegions, BlockedLsGiveABandRouteThatNeverTurnsBack) {
  BlockedLScene scene;
  KVRouteWork work;
  KVRouteDataVector route;
  ASSERT_EQ(scene.Route(work, route), KVRouteOutcome::kRouted);
  EXPECT_FALSE(work.region.empty()) << "the route was found in a part of its corridor";
  std::vector<KV_DPOINT> points = RoutePoints(route);
  ASSERT_GE(points.size(), 3u);
  // Stored end first: from the begin (100, 50) to the end (1500, 1550) every step goes right or down.
  for (size_t i = points.size() - 1; i > 0; --i) {
    EXPECT_LE(points[i].x, points[i - 1].x) << "segment " << i;
    EXPECT_LE(points[i].y, points[i - 1].y) << "segment " << i;
  }
  for (RoutingTestShape* shape : {&scene.acrossRows, &scene.acrossColumns}) {
    EXPECT_FALSE(RouteEntersBox(points, shape->GetObstacleBounds()));
  }
}

TEST(RouteRegions, AShapeOutsideEveryRegionTriedChangesNothing) {
  BlockedLScene scene;
  KVRouteWork work;
  KVRouteDataVector first;
  ASSERT_EQ(scene.Route(work, first), KVRouteOutcome::kRouted);
  ASSERT_FALSE(work.region.empty());
  const KV_DRECT corridor = work.routeBox;
  // In the corridor's top right corner, away from the diagonal, from both ends' bands and from the
  // box round the ends that the second look at the route reads.
  for (const KV_DRECT& box : {KV_DRECT{1300, -150, 1340, -110}, KV_DRECT{1330, -140, 1380, -100}}) {
    SCOPED_TRACE(box.left);
    RoutingTestShape stray(5, box, BlockedLScene::kMargin);
    const KV_DRECT obstacle = stray.GetObstacleBounds();
    ASSERT_TRUE(corridor.Meets(obstacle));
    for (const KV_DRECT& part : work.region) ASSERT_FALSE(part.Meets(obstacle));
    scene.index.Insert(stray);
    KVRouteWork again;
    KVRouteDataVector route;
    ASSERT_EQ(scene.Route(again, route), KVRouteOutcome::kRouted);
    EXPECT_EQ(RoutePoints(route).size(), RoutePoints(first).size());
    for (size_t i = 0; i < std::min(route.size(), first.size()); ++i) {
      EXPECT_EQ(route[i].point.x, first[i].point.x);
      EXPECT_EQ(route[i].point.y, first[i].point.y);
    }
    scene.index.Remove(stray);
  }
}

TEST(RouteRegions, AQuickTryGivesUpPastItsRuns) {
  // Two free ends whose simple grid connects them in three runs.
  for (const auto& [maxRuns, found] : std::vector<std::pair<int32_t, bool>>{{0, true}, {2, false}, {3, true}, {4, true}}) {
    SCOPED_TRACE(maxRuns);
    KVRouteWork work;
    work.begin = RoutingFreeEnd({0, 0});
    work.end = RoutingFreeEnd({1000, 100});
    BuildSimpleGrid(work);
    work.maxRuns = maxRuns;
    EXPECT_EQ(FindRoute(work), found);
    if (found) EXPECT_EQ(work.found.runs, 3);
  }
}

}  // namespace

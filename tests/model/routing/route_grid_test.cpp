/*
 * Fills a KVRouteWork by hand, has one step lay its candidate lines and looks for exact segments
 * in work.grid. Obstacles, the route box and, where the step uses them, the two ends go in before
 * the call. Where a second call must be judged on its own, the grid is emptied first so that
 * earlier lines do not count. The last test runs the whole router and looks at the obstacle list
 * instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/routing/route_grid.h"
#include "tests/model/routing/routing_fixture.h"

namespace {

KVRouteObstacle GridObstacle(int32_t id, const KV_DRECT& box) { return {box, box, id, false, false}; }

// Coordinates are compared exactly, which works because the expected values are whole numbers.
// Pass the smaller x and y first, as MakeRouteSegment stores them; a reversed line would not be
// found.
bool GridHasLine(const KVRouteWork& work, uint8_t kind, double x1, double y1, double x2, double y2) {
  return std::any_of(work.grid.begin(), work.grid.end(), [&](const KVRouteSegment& s) {
    return s.kind == kind && s.x1 == x1 && s.y1 == y1 && s.x2 == x2 && s.y2 == y2;
  });
}

size_t GridCount(const KVRouteWork& work, uint8_t kind) {
  return static_cast<size_t>(std::count_if(work.grid.begin(), work.grid.end(),
                                           [&](const KVRouteSegment& s) { return s.kind == kind; }));
}

TEST(RouteGrid, LinesAreStoredNormalised) {
  KVRouteSegment vertical = MakeRouteSegment({5, 90}, {5, 10}, kLineMid);
  EXPECT_EQ(vertical.vertical, 1);
  EXPECT_EQ(vertical.y1, 10);
  KVRouteSegment horizontal = MakeRouteSegment({90, 3}, {10, 3}, kLineMid);
  EXPECT_EQ(horizontal.vertical, 0);
  EXPECT_EQ(horizontal.x1, 10);
  // The x values tell the lines apart: exit 0, edge 1 and exit 2 sort to 1, 0, 2, since edge lines
  // go before exit lines.
  std::vector<KVRouteSegment> grid{MakeRouteSegment({0, 0}, {0, 1}, kLineExit),
                                   MakeRouteSegment({1, 0}, {1, 1}, kLineEdge),
                                   MakeRouteSegment({2, 0}, {2, 1}, kLineExit)};
  SortGridByKind(grid);
  EXPECT_EQ(grid[0].kind, kLineEdge);
  EXPECT_EQ(grid[1].x1, 0) << "lines of one kind keep their order";
}

TEST(RouteGrid, AnEdgeLineWhoseMiddleLiesInAnotherObstacleIsLeftOut) {
  KVRouteWork work;
  work.routeBox = {-100, -100, 300, 300};
  // The first box's top edge has its middle at (50, 0), inside the second box, which spans x 40 to
  // 150 and y -20 to 30.
  work.obstacles = {GridObstacle(1, {0, 0, 100, 100}), GridObstacle(2, {40, -20, 150, 30})};
  AddObstacleEdgeLines(work);
  EXPECT_FALSE(std::any_of(work.grid.begin(), work.grid.end(),
                           [](const KVRouteSegment& s) { return !s.vertical && s.y1 == 0; }));
  // The bottom edge of the first obstacle stays, cut by nothing.
  EXPECT_TRUE(GridHasLine(work, kLineEdge, -100, 100, 300, 100));
  // The second obstacle's top edge runs from the route box left to its right.
  EXPECT_TRUE(GridHasLine(work, kLineEdge, -100, -20, 300, -20));
}

TEST(RouteGrid, NeighboursSideBySideGetAMidlineCutAboveAndBelow) {
  KVRouteWork work;
  work.routeBox = {0, -300, 300, 400};
  // The gap from x 100 to 200 gives x = 150. The third box ends at y -200 and the fourth starts at
  // 300, both lying across x 150, so the line stops there and not at the route box's -300 and 400.
  work.obstacles = {GridObstacle(1, {0, 0, 100, 100}), GridObstacle(2, {200, 0, 300, 100}),
                    GridObstacle(3, {50, -300, 250, -200}), GridObstacle(4, {50, 300, 250, 400})};
  AddObstacleMidLines(work);
  EXPECT_TRUE(GridHasLine(work, kLineMid, 150, -200, 150, 300));
}

TEST(RouteGrid, AnExitOnTheRouteBoxEdgeTakesTheWholeEdge) {
  RoutingTestShape shape(1, {0, 0, 100, 100});
  KVRouteWork work;
  work.begin = RoutingGluedEnd(shape, 3);
  work.end = RoutingFreeEnd({100, 300});
  work.obstacles = {GridObstacle(1, shape.Box())};
  work.routeBox = {0, 0, 100, 300};
  AddBeginExitLines(work);
  EXPECT_TRUE(GridHasLine(work, kLineExit, 100, 0, 100, 300));
}

TEST(RouteGrid, ExitDirectionsFollowTheShapesRotation) {
  RoutingTestShape shape(1, {0, 0, 100, 60});
  KVRouteEnd end = RoutingGluedEnd(shape, 2);
  // The other end lies to the lower right, yet glue type 2 still leaves upwards, through the
  // shape's top.
  EXPECT_EQ(ChooseExitDirection(end, {500, 500}, 40), kRouteUp);
  // A quarter turn: the frame's x axis points down the page, so its top side faces right.
  end.frame.origin = {200, 0};
  // Up in the frame is minus axisY, here (1, 0), which is right in the world.
  end.frame.axisX = {0, 1};
  end.frame.axisY = {-1, 0};
  EXPECT_EQ(ChooseExitDirection(end, {500, 500}, 40), kRouteRight);
  EXPECT_EQ(WorldDirectionOfSide(end.frame, 2), kRouteRight);
  // Automatic with static glue: straight towards the other end.
  KVRouteEnd automatic = RoutingGluedEnd(shape, 5);
  automatic.point = {50, 60};
  EXPECT_EQ(ChooseExitDirection(automatic, {40, 400}, 40), kRouteDown);
  // Any other type: the edge the point lies on.
  KVRouteEnd other = RoutingGluedEnd(shape, 0);
  other.point = {0, 30};
  EXPECT_EQ(ChooseExitDirection(other, {900, 30}, 40), kRouteLeft);
}

// Fans at negative coordinates: the nearest face is found from the true extreme.
TEST(RouteGrid, TrunkLineLiesMidwayToTheNearestFanTarget) {
  RoutingTestShape source(1, {-100, -100, -50, -50});
  RoutingTestShape near(2, {-400, -120, -300, -80});
  RoutingTestShape far(3, {-450, -40, -350, 0});
  KVRouteWork work;
  work.begin = RoutingGluedEnd(source, 1);
  work.end = RoutingGluedEnd(near, 3);
  // The source's left face is at x -100, the fan's right faces at -300 and -350. The nearer one
  // gives (-100 - 300) / 2 = -200; a maximum started at 0 would miss both.
  work.obstacles = {GridObstacle(2, near.Box()), GridObstacle(1, source.Box()), GridObstacle(3, far.Box())};
  work.routeBox = {-450, -120, -50, 0};
  work.fanCount = 2;
  work.fanMembers = {{near.GetRoutingFrame(), near.Box()}, {far.GetRoutingFrame(), far.Box()}};
  AddTrunkLine(work);
  EXPECT_TRUE(GridHasLine(work, kLineTrunk, -200, -120, -200, 0));

  work.grid.clear();
  work.fanCount = 1;
  AddTrunkLine(work);
  EXPECT_EQ(GridCount(work, kLineTrunk), 0u) << "a connector alone on its shape has no trunk";

  work.fanCount = 2;
  work.fanMembers = {{far.GetRoutingFrame(), far.Box(), false}};
  AddTrunkLine(work);
  EXPECT_EQ(GridCount(work, kLineTrunk), 0u) << "targets the index does not hold give no trunk";
}

TEST(RouteGrid, GluedShapesGetAMidlineAcrossTheirGap) {
  RoutingTestShape left(1, {0, 0, 100, 100});
  RoutingTestShape right(2, {300, 50, 400, 150});
  KVRouteWork work;
  work.begin = RoutingGluedEnd(left, 3);
  work.end = RoutingGluedEnd(right, 1);
  // The gap runs from x 100 to 300, so the line stands at 200 and spans the route box from y 0 to
  // 150.
  work.obstacles = {GridObstacle(2, right.Box()), GridObstacle(1, left.Box())};
  work.routeBox = {0, 0, 400, 150};
  AddGluedShapesMidLines(work);
  EXPECT_TRUE(GridHasLine(work, kLineMid, 200, 0, 200, 150));

  // A third obstacle on the reference point drops the line.
  work.grid.clear();
  work.obstacles.push_back(GridObstacle(3, {150, 50, 250, 110}));
  AddGluedShapesMidLines(work);
  EXPECT_EQ(GridCount(work, kLineMid), 0u);
}

TEST(RouteGrid, OversizedObstacleRangesAreCutToTheBound) {
  KVRouteWork work;
  work.routeBox = {0, 0, 100000, 100};
  // Fifty obstacles more than the bound are added, and the router drops the excess from
  // work.obstacles itself. Both ends, at y 80, lie below the boxes, which end at y 50.
  for (int32_t i = 0; i < static_cast<int32_t>(kMaxGridObstacles) + 50; ++i) {
    work.obstacles.push_back(GridObstacle(i + 1, {i * 100.0, 0, i * 100.0 + 50, 50}));
  }
  work.begin = RoutingFreeEnd({0, 80});
  work.end = RoutingFreeEnd({99000, 80});
  RouteAroundObstacles(work);
  EXPECT_EQ(work.obstacles.size(), kMaxGridObstacles);
}

}  // namespace

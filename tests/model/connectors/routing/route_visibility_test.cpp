// The second look at a found route: the cheapest route by length and bends among the obstacles
// replaces a dearer one, keeps out of every box, leaves and reaches the shapes the way they are
// glued, and leaves the route alone where an end's way out is blocked or nothing is cheaper.
#include <gtest/gtest.h>

#include "model/connectors/routing/route_straighten.h"
#include "model/connectors/routing/route_visibility_search.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

struct VisibilityCase {
  const char* name;
  std::vector<KV_DRECT> between;       // shapes between the two glued ones
  std::vector<KV_DPOINT> found;        // the route the corridor tries left, end point first
  bool replaced;
  double length;                       // of the new route, when replaced
  size_t bends;
};

constexpr double kVisibilityTestMargin = 10.0;
constexpr double kVisibilityTestPenalty = 40.0;

bool VisibilityTestEnters(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  if (a.x == b.x) {
    return box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom && box.top < std::max(a.y, b.y);
  }
  return box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right && box.left < std::max(a.x, b.x);
}

TEST(RouteVisibility, ReplacesDearerRoutesOnlyByClearCheaperOnes) {
  // Begin glued to the right side of a box at the left, end to the left side of one at the right.
  const std::vector<KV_DPOINT> roundBelow{{400, 50}, {390, 50}, {390, 200}, {110, 200}, {110, 50}, {100, 50}};
  const std::vector<KV_DPOINT> straight{{400, 50}, {100, 50}};
  const std::vector<KV_DPOINT> overTheMiddle{{400, 50}, {390, 50}, {390, -10}, {110, -10}, {110, 50}, {100, 50}};
  // Specks spread over the region: none blocks a line, so the graph's lines all cross one another,
  // more vertices than a search may hold.
  std::vector<KV_DRECT> specks;
  for (int i = 0; i < 400; ++i) {
    const double x = 120 + (i * 37 % 400) * 0.6;
    const double y = 110 + (i * 53 % 400) * 0.4;
    specks.push_back({x, y, x + 0.2, y + 0.2});
  }
  const VisibilityCase cases[] = {
      {"a detour where the way is clear", {}, roundBelow, true, 300, 0},
      {"a detour round a shape in the way", {{200, 0, 300, 100}}, roundBelow, true, 420, 4},
      {"the cheapest route already", {{200, 0, 300, 100}}, overTheMiddle, false, 0, 0},
      {"a straight route", {}, straight, false, 0, 0},
      {"a way out blocked by a shape in the margin", {{105, 40, 108, 60}}, roundBelow, false, 0, 0},
      {"a graph too large to search", specks, roundBelow, false, 0, 0},
  };
  for (const VisibilityCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoutingTestShape beginShape(1, {0, 0, 100, 100}, kVisibilityTestMargin);
    RoutingTestShape endShape(2, {400, 0, 500, 100}, kVisibilityTestMargin);
    std::vector<RoutingTestShape> others;
    for (size_t i = 0; i < c.between.size(); ++i) {
      others.emplace_back(static_cast<int32_t>(3 + i), c.between[i], c.between[i].right - c.between[i].left < 10 ? 0.0 : kVisibilityTestMargin);
    }
    KVRouteWork work;
    work.margin = kVisibilityTestMargin;
    work.begin = RoutingGluedEnd(beginShape, 3);
    work.end = RoutingGluedEnd(endShape, 1);
    std::vector<KV_DRECT> boxes;
    for (const RoutingTestShape* shape : {&endShape, &beginShape}) {
      work.allObstacles.push_back({shape->GetObstacleBounds(), shape->GetWorldBounds(), shape->GetRoutingId()});
    }
    for (const RoutingTestShape& shape : others) {
      work.allObstacles.push_back({shape.GetObstacleBounds(), shape.GetWorldBounds(), shape.GetRoutingId()});
      boxes.push_back(shape.GetObstacleBounds());
    }
    work.routeBox = {-10, -10, 510, 110};
    work.found.points = c.found;
    const KV_DRECT collected{-1000, -1000, 1500, 1000};
    const bool replaced = ImproveByVisibility(work, collected, kVisibilityTestPenalty);
    ASSERT_EQ(replaced, c.replaced);
    // The route now depends on the region searched, beyond the corridor.
    EXPECT_FALSE(work.region.empty());
    EXPECT_LE(work.routeBox.left, -10);
    if (!replaced) {
      EXPECT_EQ(work.found.points.size(), c.found.size());
      continue;
    }
    const std::vector<KV_DPOINT>& route = work.found.points;
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(route.front().x, work.end.point.x);
    EXPECT_EQ(route.front().y, work.end.point.y);
    EXPECT_EQ(route.back().x, work.begin.point.x);
    EXPECT_EQ(route.back().y, work.begin.point.y);
    // Leaves the begin to the right and reaches the end from the left.
    EXPECT_EQ(route[route.size() - 2].y, work.begin.point.y);
    EXPECT_GT(route[route.size() - 2].x, work.begin.point.x);
    EXPECT_EQ(route[1].y, work.end.point.y);
    EXPECT_LT(route[1].x, work.end.point.x);
    EXPECT_DOUBLE_EQ(RouteLength(route), c.length);
    EXPECT_EQ(RouteBendCount(route), c.bends);
    for (size_t i = 1; i < route.size(); ++i) {
      ASSERT_TRUE(route[i - 1].x == route[i].x || route[i - 1].y == route[i].y) << "segment " << i;
      for (const KV_DRECT& box : boxes) EXPECT_FALSE(VisibilityTestEnters(route[i - 1], route[i], box)) << "segment " << i;
    }
  }
}

}  // namespace

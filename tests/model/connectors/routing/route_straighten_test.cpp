// Straightening found routes: U-turns pulled in up to the obstacle they go round, stretches
// replaced by clear straight runs, Ls and Zs that are shorter or bend less, the ends left as they
// leave their shapes; and corridor routes on seeded random pages that stay clear of every box.
#include <gtest/gtest.h>

#include <random>

#include "model/connectors/routing/route_straighten.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// One scene with the route before and after. When firstShapeBox is not -1 it is the index in boxes
// of the margin-grown box of the shape the route starts from, and firstShape is that shape without
// its margin.
struct StraightenCase {
  const char* name;
  std::vector<KV_DPOINT> route;
  std::vector<KV_DRECT> boxes;
  std::vector<KV_DPOINT> expected;
  int32_t firstShapeBox = -1;
  KV_DRECT firstShape;
};

// Exact and in order, so the same route stored the other way round does not count as equal.
bool SameRoutePoints(const std::vector<KV_DPOINT>& a, const std::vector<KV_DPOINT>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

// Builds the text for failure messages. gtest evaluates a streamed message when its check fails,
// so passing checks do not pay for it.
std::string DescribeRoute(const std::vector<KV_DPOINT>& points) {
  std::string text;
  for (const KV_DPOINT& p : points) text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return text;
}

// The comparisons are strict, so a run along an edge does not enter: y = 300 against a box with
// its top at 300 is outside. A segment that is not vertical is taken as horizontal at a.y, so
// callers must pass orthogonal ones.
bool StraightenSegmentEnters(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  if (a.x == b.x) {
    return box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom && box.top < std::max(a.y, b.y);
  }
  return box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right && box.left < std::max(a.x, b.x);
}

TEST(RouteStraightening, StretchesGiveWayToClearerShorterOrLessBentOnes) {
  // In the third case the run at y = 200 comes down to 300, the top of the box, and the length
  // falls from 1500 to 1300. In the fifth the run at x = 200 stops at 140, the right edge of the
  // grown box. In the last the direct run at y = 50 would cross the box from x = 250, so nothing
  // changes.
  const std::vector<StraightenCase> cases = {
      {"a staircase in free space becomes one bend of the same length",
       {{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}, {300, 200}, {300, 300}},
       {},
       {{0, 0}, {300, 0}, {300, 300}},
       -1,
       {}},
      {"a detour round nothing goes straight",
       {{0, 500}, {200, 500}, {200, 200}, {700, 200}, {700, 500}, {1000, 500}},
       {},
       {{0, 500}, {1000, 500}},
       -1,
       {}},
      {"a U-turn round a box is pulled in to the box's edge and no further",
       {{0, 500}, {300, 500}, {300, 200}, {600, 200}, {600, 500}, {900, 500}},
       {{350, 300, 550, 600}},
       {{0, 500}, {300, 500}, {300, 300}, {600, 300}, {600, 500}, {900, 500}},
       -1,
       {}},
      {"a U-turn already on the box's edge stays",
       {{0, 500}, {200, 500}, {200, 300}, {800, 300}, {800, 500}, {1000, 500}},
       {{200, 300, 800, 600}},
       {{0, 500}, {200, 500}, {200, 300}, {800, 300}, {800, 500}, {1000, 500}},
       -1,
       {}},
      {"a U-turn at the first shape stops at its margin, and nothing heads back into the shape",
       {{100, 50}, {200, 50}, {200, 300}, {0, 300}, {0, 500}},
       {{-40, -40, 140, 140}},
       {{100, 50}, {140, 50}, {140, 300}, {0, 300}, {0, 500}},
       0,
       {0, 0, 100, 100}},
      {"the first segment may cross its own shape's margin, not another box",
       {{100, 50}, {200, 50}, {200, 300}, {400, 300}, {400, 500}},
       {{-40, -40, 140, 140}},
       {{100, 50}, {400, 50}, {400, 500}},
       0,
       {0, 0, 100, 100}},
      {"a box across the shorter way keeps the route",
       {{100, 50}, {200, 50}, {200, 300}, {400, 300}, {400, 500}},
       {{-40, -40, 140, 140}, {250, 0, 450, 100}},
       {{100, 50}, {200, 50}, {200, 300}, {400, 300}, {400, 500}},
       0,
       {0, 0, 100, 100}},
  };
  for (const StraightenCase& c : cases) {
    SCOPED_TRACE(c.name);
    KVStraightenScene scene;
    // Wide enough to hold every case, so the boxes alone limit the changes.
    scene.region = {-500, -500, 1500, 1500};
    scene.boxes = c.boxes;
    scene.firstShapeBox = c.firstShapeBox;
    scene.firstShape = c.firstShape;
    // Works on a copy, as StraightenRoute edits in place and the checks below need the old length
    // and bends.
    std::vector<KV_DPOINT> points = c.route;
    StraightenRoute(scene, points);
    EXPECT_TRUE(SameRoutePoints(points, c.expected)) << DescribeRoute(points);
    // A change may not trade length for bends or the reverse. The staircase keeps its length of
    // 600 while its bends go from 5 to 1.
    EXPECT_LE(RouteLength(points), RouteLength(c.route));
    EXPECT_LE(RouteBendCount(points), RouteBendCount(c.route));
  }
}

TEST(RouteStraightening, KeepsInsideItsRegion) {
  // The straight way would leave the region the route may use.
  KVStraightenScene scene;
  // Holds the whole detour and the straight line at y = 500, so the route is straightened.
  scene.region = {0, 150, 1000, 600};
  std::vector<KV_DPOINT> points = {{0, 500}, {200, 500}, {200, 200}, {700, 200}, {700, 500}, {1000, 500}};
  std::vector<KV_DPOINT> expected = {{0, 500}, {1000, 500}};
  StraightenRoute(scene, points);
  EXPECT_TRUE(SameRoutePoints(points, expected)) << DescribeRoute(points);
  // The left edge at 210 cuts off the start at x = 0 and the run at x = 200.
  scene.region = {210, 0, 1000, 600};
  points = {{0, 500}, {200, 500}, {200, 200}, {700, 200}, {700, 500}, {1000, 500}};
  const std::vector<KV_DPOINT> before = points;
  StraightenRoute(scene, points);
  EXPECT_TRUE(SameRoutePoints(points, before)) << "a region the route already leaves allows no change";
}

TEST(RouteStraightening, NonOrthogonalRoutesAreLeftAlone) {
  KVStraightenScene scene;
  scene.region = {-100, -100, 1000, 1000};
  // Both points lie inside the region, so it is the slant alone that rules out a change.
  std::vector<KV_DPOINT> diagonal = {{0, 0}, {500, 400}};
  const std::vector<KV_DPOINT> before = diagonal;
  StraightenRoute(scene, diagonal);
  EXPECT_TRUE(SameRoutePoints(diagonal, before));
}

// Pages of margin-grown shapes routed through corridors (the grid laid around the ends first):
// every route joins its glued points, stays orthogonal, enters no shape and no other shape's
// margin, and leaves and reaches its shapes through the sides it is glued to.
TEST(RouteStraightening, CorridorRoutesOnRandomPagesStayClear) {
  std::mt19937 rng(20261219);
  const double margin = 20.0;
  for (int page = 0; page < 30; ++page) {
    SCOPED_TRACE(page);
    // The shapes sit behind pointers, so they keep their address while the vector grows after they
    // were put in the index. Declared before the index, they also outlive it.
    std::vector<std::unique_ptr<RoutingTestShape>> shapes;
    CKVRoutingIndex index;
    // The cap on tries ends the loop even when a crowded page has no room for 40 shapes.
    for (int tries = 0; tries < 400 && shapes.size() < 40; ++tries) {
      double x = static_cast<double>(rng() % 2000);
      double y = static_cast<double>(rng() % 2000);
      KV_DRECT box{x, y, x + 30 + static_cast<double>(rng() % 120), y + 30 + static_cast<double>(rng() % 90)};
      // Asks for a gap of more than 60 on at least one axis. With a right edge at 100 the next box
      // starts beyond 160; both grown by 20 they still leave more than 20 between 120 and the
      // other's edge for a route to pass.
      bool apart = std::all_of(shapes.begin(), shapes.end(), [&](const auto& s) {
        const KV_DRECT& o = s->Box();
        return o.right + 3 * margin < box.left || box.right + 3 * margin < o.left || o.bottom + 3 * margin < box.top ||
               box.bottom + 3 * margin < o.top;
      });
      if (!apart) continue;
      shapes.push_back(std::make_unique<RoutingTestShape>(static_cast<int32_t>(shapes.size()) + 1, box, margin));
      index.Insert(*shapes.back());
    }
    ASSERT_GE(shapes.size(), 10u);
    for (int c = 0; c < 10; ++c) {
      size_t b = rng() % shapes.size();
      size_t e = rng() % shapes.size();
      if (b == e) continue;
      int32_t beginType = 1 + static_cast<int32_t>(rng() % 4);
      int32_t endType = 1 + static_cast<int32_t>(rng() % 4);
      KVRouteWork work;
      work.margin = margin;
      work.wholeBoxObstacles = 0;
      work.begin = RoutingGluedEnd(*shapes[b], beginType);
      work.end = RoutingGluedEnd(*shapes[e], endType);
      KVObstacleQuery query;
      query.beginShape = shapes[b].get();
      query.endShape = shapes[e].get();
      // Reads the glued points back from the work, so both ends have to be set before the query is
      // filled.
      query.beginPoint = work.begin.point;
      query.endPoint = work.end.point;
      query.beginType = beginType;
      query.endType = endType;
      // The obstacles have to be in the work before RouteConnector runs, since it is given no
      // index of its own.
      index.FillRouteWork(index.CollectObstacles(query), work);
      KVRouteDataVector route;
      // A plain route is drawn even where a shape is in the way, so being clear of boxes is asked
      // of found routes only.
      if (RouteConnector(work, true, route) != KVRouteOutcome::kRouted) continue;
      std::vector<KV_DPOINT> points = RoutePoints(route);
      ASSERT_GE(points.size(), 2u);
      // The records run from the end to the begin, so the front is the end's glued point.
      EXPECT_TRUE(SameRoutePoints({points.front(), points.back()}, {work.end.point, work.begin.point}));
      for (size_t i = 1; i < points.size(); ++i) {
        const KV_DPOINT& p = points[i - 1];
        const KV_DPOINT& q = points[i];
        // Has to stop the test before the box check, which takes any segment that is not vertical
        // as horizontal.
        ASSERT_TRUE(p.x == q.x || p.y == q.y) << "segment " << i;
        for (size_t s = 0; s < shapes.size(); ++s) {
          const bool glued = s == b || s == e;
          // The route must cross the margins of its own two shapes to reach the glued points, so
          // those are tested by their bare boxes and the others by their grown bounds. A glued
          // point on the edge does not count as entering, but a route through the shape would.
          const KV_DRECT box = glued ? shapes[s]->Box() : shapes[s]->GetObstacleBounds();
          EXPECT_FALSE(StraightenSegmentEnters(p, q, box)) << "segment " << i << " of " << DescribeRoute(points);
        }
      }
    }
  }
}

}  // namespace

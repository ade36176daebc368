/*
 * Runs the route search on small hand-made grids, through the router, and on random grids against
 * a slow reference. BuildRouteNodes turns ends and grid crossings into nodes, with the begin at
 * index 0 and the end at index 1; SearchRoute then settles them in waves, and BuildRouteRecords
 * writes the route, end first. FindRoute searches the same grid line by line, leaves its answer in
 * work.found and has to agree with the waves down to ties. Routes are ranked by fewest runs, then
 * greatest weight, then smallest cost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "model/connectors/routing/connector_router.h"
#include "model/connectors/routing/route_grid.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_search.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

// Fills in the ends and the grid and leaves the rest at its defaults, so the search sees these
// lines in this order. The order matters: where lines overlap, the first one that holds a run
// gives its kind.
KVRouteWork SearchWork(const KV_DPOINT& begin, const KV_DPOINT& end,
                       std::initializer_list<KVRouteSegment> grid) {
  KVRouteWork work;
  work.begin.point = begin;
  work.end.point = end;
  work.grid = grid;
  return work;
}

// Callers pass the two points in either order, as with (100, 80) to (100, 0). ReferenceSearch
// reads x1 and y1 as the lower ends, so it counts on MakeRouteSegment to sort them.
KVRouteSegment SearchLine(double x1, double y1, double x2, double y2, uint8_t kind) {
  return MakeRouteSegment({x1, y1}, {x2, y2}, kind);
}

void ExpectPath(const KVRouteDataVector& route, std::initializer_list<KV_DPOINT> points) {
  ASSERT_EQ(route.size(), points.size());
  size_t i = 0;
  for (const KV_DPOINT& p : points) {
    EXPECT_DOUBLE_EQ(route[i].point.x, p.x) << "record " << i;
    EXPECT_DOUBLE_EQ(route[i].point.y, p.y) << "record " << i;
    ++i;
  }
}

// Compares exactly, without the small tolerance of ExpectPath, because both routes take their
// coordinates from the same grid lines.
void ExpectSamePoints(const KVRouteDataVector& got, const KVRouteDataVector& want, int scene) {
  ASSERT_EQ(got.size(), want.size()) << "scene " << scene;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].point.x, want[i].point.x) << "scene " << scene << " record " << i;
    EXPECT_EQ(got[i].point.y, want[i].point.y) << "scene " << scene << " record " << i;
  }
}

// The order is fixed: the search needs the nodes, and the records follow what the search settled.
// A route comes back even when connected is false. The node check is an EXPECT because gtest's
// ASSERT cannot be used in a function that returns a value.
KVRouteDataVector SearchAndBuild(KVRouteWork& work, bool& connected) {
  EXPECT_TRUE(BuildRouteNodes(work));
  connected = SearchRoute(work);
  KVRouteDataVector route;
  BuildRouteRecords(work, route);
  return route;
}

TEST(RouteSearch, EndsOnOneLineTakeOneRun) {
  KVRouteWork work = SearchWork({0, 0}, {100, 0}, {SearchLine(-10, 0, 200, 0, kLineExit)});
  bool connected = false;
  KVRouteDataVector route = SearchAndBuild(work, connected);
  EXPECT_TRUE(connected);
  // The level of a node is the number of runs it takes to reach it, so a route has one vertex more
  // than the level of the end node.
  EXPECT_EQ(work.nodes[1].level, 1);
  ExpectPath(route, {{100, 0}, {0, 0}});
}

TEST(RouteSearch, ThreeRunsGiveFourVertices) {
  KVRouteWork work = SearchWork({0, 0}, {100, 80},
                                {SearchLine(0, 0, 0, 100, kLineExit), SearchLine(-5, 40, 120, 40, kLineMid),
                                 SearchLine(100, 80, 100, 0, kLineExit)});
  bool connected = false;
  KVRouteDataVector route = SearchAndBuild(work, connected);
  EXPECT_EQ(work.nodes[1].level, 3);
  ExpectPath(route, {{100, 80}, {100, 40}, {0, 40}, {0, 0}});
  // Record 1 is (100, 40), reached from (100, 80) by a vertical run; record 2 is (0, 40), reached
  // by the horizontal one.
  EXPECT_EQ(route[1].flags & kRouteDirectionBits, kRouteVertical);
  EXPECT_EQ(route[2].flags & kRouteDirectionBits, kRouteHorizontal);
}

TEST(RouteSearch, HeavierLinesWinOverShorterOnesWithTheSameRuns) {
  // Two-run routes from (0,0) to (100,100): along an exit line and a midline (6 + 2), or along
  // two edge lines (1 + 1) that are shorter because they run inside.
  KVRouteWork work = SearchWork({0, 0}, {100, 100},
                                {SearchLine(0, 0, 0, 100, kLineExit), SearchLine(0, 100, 100, 100, kLineMid),
                                 SearchLine(0, 0, 100, 0, kLineEdge), SearchLine(100, 0, 100, 100, kLineEdge)});
  bool connected = false;
  KVRouteDataVector route = SearchAndBuild(work, connected);
  ExpectPath(route, {{100, 100}, {0, 100}, {0, 0}});
  // Weights add up over the runs and the larger sum wins when the runs are equal in number: 6 + 2
  // = 8 beats 1 + 1 = 2.
  EXPECT_EQ(work.nodes[1].weight, 8);

  // Equal weights: the shorter route by truncated lengths.
  KVRouteWork equal = SearchWork({0, 0}, {100, 100},
                                 {SearchLine(0, 0, 0, 100, kLineMid), SearchLine(0, 100, 100, 100, kLineMid),
                                  SearchLine(0, 0, 100, 0, kLineMid), SearchLine(100, 0, 100, 100, kLineMid),
                                  SearchLine(0, 0, 0, 300, kLineMid), SearchLine(0, 300, 100, 300, kLineMid),
                                  SearchLine(100, 100, 100, 300, kLineMid)});
  route = SearchAndBuild(equal, connected);
  // Both two-run ways cost 100 + 100 = 200. The way round by y = 300 would cost 300 + 100 + 200 =
  // 600 and needs a third run, so it is out before cost is compared.
  EXPECT_EQ(equal.nodes[1].cost, 200);
  EXPECT_EQ(route.size(), 3u);
}

TEST(RouteSearch, UnconnectedEndsLinkStraightAndTheRouterFallsBackToThePlainRoute) {
  KVRouteWork work = SearchWork({0, 0}, {100, 50},
                                {SearchLine(0, -10, 0, 10, kLineExit), SearchLine(90, 50, 200, 50, kLineExit)});
  // Starts as true, so the false checked below has to come from the search.
  bool connected = true;
  KVRouteDataVector route = SearchAndBuild(work, connected);
  EXPECT_FALSE(connected);
  // The failed search still links the end to the begin as if by one run. Level 1 is therefore no
  // proof of a connection; a caller has to look at the returned bool.
  EXPECT_EQ(work.nodes[1].level, 1);
  EXPECT_EQ(work.nodes[1].predecessor, work.nodes[0].id);
  ExpectPath(route, {{100, 50}, {0, 0}});

  // Through the router a wall between two glued shapes ends with an orthogonal plain route
  // instead of the diagonal.
  RoutingTestShape beginShape(1, {0, 0, 10, 10});
  RoutingTestShape endShape(2, {100, 20, 110, 30});
  KVRouteWork routed;
  // Type 3 glues to the right side and type 1 to the left, which gives the points (10, 5) and
  // (100, 25) that the last four checks read back.
  routed.begin = RoutingGluedEnd(beginShape, 3);
  routed.end = RoutingGluedEnd(endShape, 1);
  routed.obstacles.push_back({endShape.Box(), endShape.Box(), 2, false, false});
  routed.obstacles.push_back({beginShape.Box(), beginShape.Box(), 1, false, false});
  routed.obstacles.push_back({{50, -1000, 60, 1000}, {50, -1000, 60, 1000}, 3, false, false});
  // The wall spans y from -1000 to 1000 while this box covers -5 to 35, so no way round the wall
  // lies inside the box.
  routed.routeBox = {0, -5, 110, 35};
  KVRouteDataVector result;
  EXPECT_EQ(RouteConnector(routed, true, result), KVRouteOutcome::kPlain);
  ASSERT_GE(result.size(), 2u);
  // Checks each segment for being orthogonal and leaves the number of bends open.
  for (size_t i = 1; i < result.size(); ++i) {
    const KV_DPOINT& a = result[i - 1].point;
    const KV_DPOINT& b = result[i].point;
    EXPECT_TRUE(a.x == b.x || a.y == b.y);
  }
  EXPECT_DOUBLE_EQ(result.front().point.x, 100);
  EXPECT_DOUBLE_EQ(result.front().point.y, 25);
  EXPECT_DOUBLE_EQ(result.back().point.x, 10);
  EXPECT_DOUBLE_EQ(result.back().point.y, 5);
}

TEST(RouteSearch, NonFiniteCoordinatesGetThePlainRoute) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  KVRouteWork work;
  // NaN compares false with every number, so lines and nodes could not be ordered by it. The
  // router has to answer with the plain route instead of a search.
  work.begin = RoutingFreeEnd({nan, 0});
  work.end = RoutingFreeEnd({100, 50});
  KVRouteDataVector route;
  EXPECT_EQ(RouteConnector(work, true, route), KVRouteOutcome::kPlain);

  // A damaged obstacle is left out; the route goes on around the sound ones.
  RoutingTestShape beginShape(1, {0, 0, 10, 10});
  RoutingTestShape endShape(2, {100, 0, 110, 10});
  KVRouteWork glued;
  glued.begin = RoutingGluedEnd(beginShape, 3);
  glued.end = RoutingGluedEnd(endShape, 1);
  glued.obstacles.push_back({endShape.Box(), endShape.Box(), 2, false, false});
  glued.obstacles.push_back({beginShape.Box(), beginShape.Box(), 1, false, false});
  // One bad rectangle is enough to leave the obstacle out. The second rectangle is finite and lies
  // across y = 5, the line between the two glued points, yet the result below is the straight run
  // of two records.
  glued.obstacles.push_back({{50, nan, inf, 60}, {50, 0, 60, 60}, 3, false, false});
  glued.routeBox = {0, 0, 110, 10};
  EXPECT_EQ(RouteConnector(glued, true, route), KVRouteOutcome::kRouted);
  EXPECT_EQ(route.size(), 2u);
}

TEST(RouteSearch, RepeatedCrossingsUseUpTheirIds) {
  // Two vertical lines on one x cross one horizontal line at the same point: one node, two ids.
  KVRouteWork work = SearchWork({0, 0}, {50, 50},
                                {SearchLine(10, 0, 10, 100, kLineEdge), SearchLine(10, 0, 10, 60, kLineMid),
                                 SearchLine(0, 20, 100, 20, kLineEdge)});
  ASSERT_TRUE(BuildRouteNodes(work));
  ASSERT_EQ(work.nodes.size(), 3u);
  EXPECT_EQ(work.nodes[2].id, 2);
  // The begin, the end and the crossing at (10, 20) take ids 0 to 2. The second vertical line
  // meets the same point and uses up id 3 without adding a node. Ids can so run ahead of positions
  // in work.nodes, and a predecessor, which is an id, must not be used as an index.
  EXPECT_EQ(work.nodeCounter, 4);
}

TEST(SimpleRouter, FreeEndsTakeThreeRunsAcrossTheLongerDistance) {
  // The middle run spans the longer distance and lies halfway along the shorter one. In the first
  // case x differs by 1000 and y by 100, so it runs at y = (0 + 100) / 2 = 50; in the last it runs
  // at y = (-40 - 10) / 2 = -25. Ends that share an x get a single run.
  struct SimpleCase {
    KV_DPOINT begin, end;
    std::initializer_list<KV_DPOINT> route;  // end first
  } cases[] = {
      {{0, 0}, {1000, 100}, {{1000, 100}, {1000, 50}, {0, 50}, {0, 0}}},
      {{0, 0}, {100, 1000}, {{100, 1000}, {50, 1000}, {50, 0}, {0, 0}}},
      {{0, 0}, {0, 300}, {{0, 300}, {0, 0}}},
      {{-200, -40}, {-900, -10}, {{-900, -10}, {-900, -25}, {-200, -25}, {-200, -40}}},
  };
  for (const SimpleCase& c : cases) {
    KVRouteWork work;
    work.begin = RoutingFreeEnd(c.begin);
    work.end = RoutingFreeEnd(c.end);
    KVRouteDataVector route;
    EXPECT_EQ(RouteConnector(work, false, route), KVRouteOutcome::kRouted);
    ExpectPath(route, c.route);
  }
}

TEST(SimpleRouter, UserPlacedSegmentsKeepTheirMarkOnTheSameLine) {
  KVRouteWork work;
  work.begin = RoutingFreeEnd({0, 0});
  work.end = RoutingFreeEnd({1000, 100});
  KVRouteDataVector route;
  RouteConnector(work, false, route);
  ASSERT_EQ(route.size(), 4u);
  route[2].flags |= kRouteUserPlaced;  // the middle run at y = 50
  // The new ends keep the halfway line in place, (120 - 20) / 2 = 50, so the new middle run falls
  // on the line of the marked one.
  work.end = RoutingFreeEnd({1000, 120});
  work.begin = RoutingFreeEnd({0, -20});
  // The old records go in through route and the new ones come out of it, so the marks have to be
  // read before the records are replaced.
  RouteConnector(work, false, route);
  ExpectPath(route, {{1000, 120}, {1000, 50}, {0, 50}, {0, -20}});
  EXPECT_TRUE(route[2].flags & kRouteUserPlaced);
  EXPECT_FALSE(route[1].flags & kRouteUserPlaced);
}


// The waves exactly as the rules state them: every node of the last wave against every node, in
// list order, each run's kind from the first line in grid order that holds both ends.
void ReferenceSearch(KVRouteWork& work) {
  std::vector<KVRouteNode>& nodes = work.nodes;
  // Gives the kind of the first grid line that holds both nodes, or -1 when no line does. Kinds
  // are unsigned, so -1 cannot be mistaken for one.
  auto firstKind = [&](const KVRouteNode& q, const KVRouteNode& p) {
    for (const KVRouteSegment& s : work.grid) {
      bool vertical = s.vertical != 0;
      // Nodes with the same x need a vertical line at that x, nodes with the same y a horizontal
      // one at that y. For (0, 0) and (0, 40) a vertical line at x = 0 from 0 to 100 passes, and
      // the range check below then finds 0 to 40 inside it.
      if (p.x == q.x ? !vertical || s.x1 != q.x : p.y != q.y || vertical || s.y1 != q.y) continue;
      double lo = vertical ? std::min(q.y, p.y) : std::min(q.x, p.x);
      double hi = vertical ? std::max(q.y, p.y) : std::max(q.x, p.x);
      if ((vertical ? s.y1 : s.x1) <= lo && hi <= (vertical ? s.y2 : s.x2)) return static_cast<int>(s.kind);
    }
    return -1;
  };
  // Wave a is settled and wave w is being filled. The loop ends because a pass either settles at
  // least one new node of a finite list or returns.
  for (int32_t a = 0;; ++a) {
    int32_t w = a + 1;
    bool anyNew = false;
    for (size_t qi = 0; qi < nodes.size(); ++qi) {
      if (nodes[qi].level != a) continue;
      const KVRouteNode q = nodes[qi];
      for (size_t pi = 0; pi < nodes.size(); ++pi) {
        KVRouteNode& p = nodes[pi];
        // A node from an earlier wave is final, since fewer runs beat any weight. One reached in
        // this same wave may still be improved.
        if (p.level != -1 && p.level != w) continue;
        // Once the end is reached, the rest of the wave can matter only by giving the end a better
        // predecessor.
        if (nodes[1].level != -1 && pi != 1) continue;
        if (p.x != q.x && p.y != q.y) continue;
        int kind = firstKind(q, p);
        if (kind < 0) continue;
        // Each run is truncated by itself, so two runs of 10.8 cost 20, not 21.
        double length = std::trunc(p.x == q.x ? std::fabs(q.y - p.y) : std::fabs(q.x - p.x));
        int32_t weight = q.weight + kind;
        double cost = q.cost + length;
        if (p.level == -1) {
          p.level = w;
          anyNew = true;
        } else if (weight < p.weight || (weight == p.weight && cost >= p.cost)) {
          // The new way loses when it is lighter, or equally heavy and no shorter. On a full tie
          // the node that comes first in the list stays the predecessor.
          continue;
        }
        p.weight = weight;
        p.cost = cost;
        p.predecessor = q.id;
      }
    }
    // Tested after the whole wave, so that every node of wave a has had its chance to improve the
    // end.
    if (nodes[1].level != -1) return;
    if (!anyNew) {
      // Links the ends in the same way as SearchRoute does for an unconnected grid, so those
      // scenes can be compared too.
      nodes[1].level = 1;
      nodes[1].predecessor = nodes[0].id;
      return;
    }
  }
}

// Random grids on whole and half positions (and some at other fractions), lines of a few kinds
// lying on one another: the search settles the end node as the plain waves do, ties included.
TEST(RouteSearch, MatchesThePlainWavesOnRandomGrids) {
  // A fixed seed with plain remainders gives the same scenes on every run.
  std::mt19937 rng(2026);
  auto coordinate = [&](bool oddFractions) {
    // Gives 0 to 20 in steps of a half. So few positions make lines share coordinates often, which
    // brings out repeated crossings and ties.
    double v = static_cast<double>(rng() % 41) / 2.0;
    return oddFractions && rng() % 4 == 0 ? v + 0.3 : v;
  };
  const uint8_t kinds[] = {kLineEdge, kLineMid, kLineExit};
  for (int scene = 0; scene < 400; ++scene) {
    bool oddFractions = scene % 3 == 0;
    KVRouteWork work;
    size_t lines = 4 + rng() % 24;
    for (size_t i = 0; i < lines; ++i) {
      double at = coordinate(oddFractions);
      double a = coordinate(oddFractions);
      double b = coordinate(oddFractions);
      // In even scenes the remainder by 1 is 0 and all lines are kLineEdge, so routes with equal
      // runs also tie on weight, and cost and list order decide. Odd scenes mix the three kinds.
      uint8_t kind = kinds[rng() % (scene % 2 == 0 ? 1 : 3)];
      work.grid.push_back(rng() % 2 == 0 ? SearchLine(at, a, at, b, kind) : SearchLine(a, at, b, at, kind));
    }
    // The ends are taken from the first and last line, so both lie on the grid, though the grid
    // need not connect them.
    const KVRouteSegment& first = work.grid[0];
    const KVRouteSegment& last = work.grid[lines - 1];
    work.begin.point = {first.x1, first.y1};
    work.end.point = {last.x2, last.y2};
    ASSERT_TRUE(BuildRouteNodes(work));
    // Copied after the nodes are built and before either search, so both start from the same node
    // list and ids.
    KVRouteWork reference = work;
    ReferenceSearch(reference);
    bool wavesConnected = SearchRoute(work);
    const KVRouteNode& got = work.nodes[1];
    const KVRouteNode& want = reference.nodes[1];
    EXPECT_EQ(got.level, want.level) << "scene " << scene;
    EXPECT_EQ(got.weight, want.weight) << "scene " << scene;
    EXPECT_EQ(got.cost, want.cost) << "scene " << scene;
    // Equal predecessors show that ties were broken the same way, which equal totals alone would
    // not.
    EXPECT_EQ(got.predecessor, want.predecessor) << "scene " << scene;
    KVRouteDataVector gotRoute, wantRoute;
    BuildRouteRecords(work, gotRoute);
    BuildRouteRecords(reference, wantRoute);
    ExpectSamePoints(gotRoute, wantRoute, scene);
    // The search per line finds the same route, ties included.
    KVRouteWork byLines = work;
    // Drops the settled nodes, so the search per line cannot lean on what the waves found.
    byLines.nodes.clear();
    bool connected = FindRoute(byLines);
    EXPECT_EQ(connected, wavesConnected) << "scene " << scene;
    if (connected) {
      EXPECT_EQ(byLines.found.runs, want.level) << "scene " << scene;
      EXPECT_EQ(byLines.found.weight, want.weight) << "scene " << scene;
      EXPECT_EQ(byLines.found.cost, want.cost) << "scene " << scene;
    }
    // Compared for unconnected scenes as well: the points of a failed FindRoute have to give the
    // same straight link.
    KVRouteDataVector lineRoute;
    BuildRouteRecords(byLines.found.points, lineRoute);
    ExpectSamePoints(lineRoute, wantRoute, scene);
  }
}

// Scenes of up to 40 obstacles, some overlapping, glued ends at random sides, with and without a
// routing margin: the search per line and the node-by-node waves find the same route through the
// router's own grid.
TEST(RouteSearch, SearchPerLineFindsTheWavesRouteInRandomScenes) {
  std::mt19937 rng(1722);
  // Scenes without a connection are skipped, so the check on this count at the end keeps the test
  // from passing with little compared.
  int compared = 0;
  auto unit = [&](int range) { return static_cast<double>(rng() % static_cast<unsigned>(range)); };
  for (int scene = 0; scene < 60; ++scene) {
    std::vector<std::unique_ptr<RoutingTestShape>> shapes;
    // Gives 2 to 40 shapes; the first two are the ones the route is glued to.
    size_t count = 2 + rng() % 39;
    double margin = scene % 3 == 0 ? 0.0 : 10.0;
    for (size_t i = 0; i < count; ++i) {
      double x = unit(1500) + (scene % 2 == 0 ? 0.5 * unit(2) : 0.0);
      double y = unit(1000);
      shapes.push_back(std::make_unique<RoutingTestShape>(static_cast<int32_t>(i + 1),
                                                          KV_DRECT{x, y, x + 20 + unit(100), y + 20 + unit(80)}, margin));
    }
    CKVRoutingIndex index;
    for (auto& shape : shapes) index.Insert(*shape);
    KVRouteWork work;
    KVRouteDataVector lineRoute;
    RouteBetweenShapes(index, *shapes[0], 1 + static_cast<int32_t>(rng() % 4), *shapes[1],
                       1 + static_cast<int32_t>(rng() % 4), work, lineRoute, margin);
    // The grid stays in the work: search it per line as the router did (the router then
    // straightens what it found) and once more node by node.
    if (!FindRoute(work)) continue;
    // Replaces the router's straightened route with the raw one, the only form the waves can be
    // compared with.
    BuildRouteRecords(work.found.points, lineRoute);
    // Node ids are handed out from this counter, so it goes back to 0 before the nodes are built
    // anew.
    work.nodeCounter = 0;
    ASSERT_TRUE(BuildRouteNodes(work));
    bool connected = SearchRoute(work);
    if (!connected) continue;
    ++compared;
    KVRouteDataVector nodeRoute;
    BuildRouteRecords(work, nodeRoute);
    ExpectSamePoints(lineRoute, nodeRoute, scene);
    ASSERT_TRUE(FindRoute(work));
    EXPECT_EQ(work.found.runs, work.nodes[1].level) << "scene " << scene;
    EXPECT_EQ(work.found.weight, work.nodes[1].weight) << "scene " << scene;
    EXPECT_EQ(work.found.cost, work.nodes[1].cost) << "scene " << scene;
  }
  EXPECT_GT(compared, 40);
}

}  // namespace

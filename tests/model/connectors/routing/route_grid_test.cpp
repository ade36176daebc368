#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "model/connectors/routing/route_grid.h"
#include "tests/model/connectors/routing/routing_fixture.h"

namespace {

KVRouteObstacle GridObstacle(int32_t id, const KV_DRECT& box) { return {box, box, id, false, false}; }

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
  EXPECT_EQ(ChooseExitDirection(end, {500, 500}, 40), kRouteUp);
  // A quarter turn: the frame's x axis points down the page, so its top side faces right.
  end.frame.origin = {200, 0};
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

// The weights the search adds up, for each routine's lines of a whole grid: a fan between two
// shapes side by side puts its trunk where the glued shapes' midline lies, and both lines stay,
// each with its own weight.
TEST(RouteGrid, EveryLineOfAFansGridCarriesItsRoutinesWeight) {
  RoutingTestShape left(1, {0, 0, 100, 100});
  RoutingTestShape right(2, {300, 0, 400, 100});
  RoutingTestShape further(3, {500, 0, 600, 100});
  KVRouteWork work;
  work.begin = RoutingGluedEnd(left, 3);
  work.end = RoutingGluedEnd(right, 1);
  work.obstacles = {GridObstacle(2, right.Box()), GridObstacle(1, left.Box()), GridObstacle(3, further.Box())};
  work.routeBox = {-100, -100, 700, 200};
  work.indexRecordCount = 3;
  work.fanCount = 2;
  work.fanMembers = {{right.GetRoutingFrame(), right.Box()}, {further.GetRoutingFrame(), further.Box()}};
  RouteAroundObstacles(work);
  const struct {
    const char* line;
    uint8_t kind;
    KV_DRECT at;  // x1, y1, x2, y2
  } expected[] = {
      {"edge along the left shape's top", 1, {-100, 0, 700, 0}},
      {"glued shapes' midline", 2, {200, -100, 200, 200}},
      {"trunk before the nearest target", 3, {200, -100, 200, 200}},
      {"exit lines, cut at the shape facing each end", 6, {100, 50, 300, 50}},
  };
  for (const auto& line : expected) {
    EXPECT_TRUE(GridHasLine(work, line.kind, line.at.left, line.at.top, line.at.right, line.at.bottom)) << line.line;
  }
  for (const KVRouteSegment& s : work.grid) {
    EXPECT_TRUE(s.kind == 1 || s.kind == 2 || s.kind == 3 || s.kind == 6) << int(s.kind);
  }
  EXPECT_EQ(GridCount(work, 3), 1u);
  EXPECT_EQ(GridCount(work, 6), 2u);
}

// Edge lines and midlines as the rules state them, every line against every obstacle: the grid
// laid from the obstacles' bands must be this one, line for line.
struct ReferenceSpan {
  bool vertical;
  double at, lo, hi;
};

bool ReferenceSpans(const ReferenceSpan& s, const KV_DRECT& b) {
  return s.vertical ? b.left - 1e-8 <= s.at && s.at <= b.right + 1e-8 : b.top - 1e-8 <= s.at && s.at <= b.bottom + 1e-8;
}

bool ReferenceInside(const KV_DPOINT& p, const KV_DRECT& b) {
  return b.left - 1e-8 <= p.x && p.x <= b.right + 1e-8 && b.top - 1e-8 <= p.y && p.y <= b.bottom + 1e-8;
}

void ReferenceCut(ReferenceSpan& s, double anchor, const KV_DRECT& b) {
  if (!ReferenceSpans(s, b)) return;
  double lo = s.vertical ? b.top : b.left;
  double hi = s.vertical ? b.bottom : b.right;
  if (hi < anchor - 1e-8) s.lo = std::max(s.lo, hi);
  if (lo > anchor + 1e-8) s.hi = std::min(s.hi, lo);
}

void ReferenceAppend(std::vector<KVRouteSegment>& grid, const ReferenceSpan& s, uint8_t kind) {
  grid.push_back(s.vertical ? MakeRouteSegment({s.at, s.lo}, {s.at, s.hi}, kind)
                            : MakeRouteSegment({s.lo, s.at}, {s.hi, s.at}, kind));
}

std::vector<KVRouteSegment> ReferenceEdgeAndMidLines(const KVRouteWork& work) {
  std::vector<KVRouteSegment> grid;
  const KV_DRECT& rb = work.routeBox;
  const auto& obstacles = work.obstacles;
  for (size_t i = 0; i < obstacles.size(); ++i) {
    // A region's walls lay no lines of their own.
    if (obstacles[i].excluded || obstacles[i].id == kBandWallId) continue;
    const KV_DRECT& b = obstacles[i].box;
    double mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
    std::pair<ReferenceSpan, KV_DPOINT> lines[4] = {{{false, b.top, rb.left, rb.right}, {mx, b.top}},
                                                    {{false, b.bottom, rb.left, rb.right}, {mx, b.bottom}},
                                                    {{true, b.left, rb.top, rb.bottom}, {b.left, my}},
                                                    {{true, b.right, rb.top, rb.bottom}, {b.right, my}}};
    for (auto& [span, anchor] : lines) {
      bool dropped = false;
      for (size_t j = 0; j < obstacles.size(); ++j) {
        const KV_DRECT& o = obstacles[j].box;
        if (j == i || obstacles[j].excluded) continue;
        if (ReferenceInside(anchor, o)) {
          dropped = dropped || !work.IsGluedShape(obstacles[j]);
          continue;
        }
        bool along = span.vertical ? span.at == o.left || span.at == o.right : span.at == o.top || span.at == o.bottom;
        // A wall cuts a line along its edge too: behind it lie obstacles the try left out.
        if (!along || IsRegionWall(obstacles[j].id)) ReferenceCut(span, span.vertical ? anchor.y : anchor.x, o);
      }
      if (!dropped) ReferenceAppend(grid, span, kLineEdge);
    }
  }
  for (size_t i = 0; i < obstacles.size(); ++i) {
    if (obstacles[i].id == kBandWallId) continue;
    const KV_DRECT& p = obstacles[i].box;
    double gaps[4] = {INFINITY, INFINITY, INFINITY, INFINITY};
    double at[4] = {0, 0, 0, 0};
    for (size_t j = 0; j < obstacles.size(); ++j) {
      const KV_DRECT& q = obstacles[j].box;
      if (j == i || obstacles[j].id == kBandWallId) continue;
      double g[4] = {q.left - p.right, p.left - q.right, p.top - q.bottom, q.top - p.bottom};
      double m[4] = {(p.right + q.left) / 2, (q.right + p.left) / 2, (q.bottom + p.top) / 2, (p.bottom + q.top) / 2};
      for (int k = 0; k < 4; ++k) {
        if (g[k] > 0 && g[k] < gaps[k]) {
          gaps[k] = g[k];
          at[k] = m[k];
        }
      }
    }
    for (int k = 0; k < 4; ++k) {
      if (gaps[k] == INFINITY) continue;
      bool vertical = k < 2;
      ReferenceSpan span{vertical, at[k], vertical ? rb.top : rb.left, vertical ? rb.bottom : rb.right};
      KV_DPOINT reference = vertical ? KV_DPOINT{at[k], (rb.top + rb.bottom) / 2} : KV_DPOINT{(rb.left + rb.right) / 2, at[k]};
      bool dropped = false;
      for (const KVRouteObstacle& o : obstacles) {
        if (o.excluded) continue;
        if (ReferenceInside(reference, o.box)) {
          dropped = true;
          break;
        }
        ReferenceCut(span, vertical ? reference.y : reference.x, o.box);
      }
      if (!dropped) ReferenceAppend(grid, span, kLineMid);
    }
  }
  return grid;
}

// A horizontal and a vertical line through each point, cut by every obstacle, dropped where the
// point lies in one.
void ReferenceLinesThrough(const KVRouteWork& work, const std::vector<KV_DPOINT>& points,
                           std::vector<KVRouteSegment>& grid) {
  const KV_DRECT& rb = work.routeBox;
  for (const KV_DPOINT& p : points) {
    for (bool vertical : {true, false}) {
      ReferenceSpan span{vertical, vertical ? p.x : p.y, vertical ? rb.top : rb.left, vertical ? rb.bottom : rb.right};
      bool dropped = false;
      for (const KVRouteObstacle& o : work.obstacles) {
        if (o.excluded) continue;
        if (ReferenceInside(p, o.box)) {
          dropped = true;
          break;
        }
        ReferenceCut(span, vertical ? p.y : p.x, o.box);
      }
      if (!dropped) ReferenceAppend(grid, span, kLineEdge);
    }
  }
}

TEST(RouteGrid, EdgeAndMidLinesMatchEveryLineCutByEveryObstacle) {
  std::mt19937 rng(31);
  for (int scene = 0; scene < 300; ++scene) {
    KVRouteWork work;
    work.routeBox = {-100, -100, 2200, 1700};
    work.begin.hasShape = work.end.hasShape = true;
    work.begin.shapeId = 1;
    work.end.shapeId = 2;
    int count = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < count; ++i) {
      // Every fifth scene on a coarse lattice, so edges meet and lines run along them.
      bool lattice = scene % 5 == 0;
      double x = lattice ? (rng() % 20) * 50.0 : static_cast<double>(rng() % 4000) / 2.0;
      double y = lattice ? (rng() % 20) * 50.0 : static_cast<double>(rng() % 1500);
      double w = lattice ? 50.0 * (1 + rng() % 3) : 10.0 + rng() % 200;
      double h = lattice ? 50.0 : 10.0 + rng() % 150;
      KVRouteObstacle obstacle = GridObstacle(i + 1, {x, y, x + w, y + h});
      obstacle.excluded = rng() % 7 == 0;
      work.obstacles.push_back(obstacle);
    }
    // Every third scene walled off as a band try is: slabs side by side across the box, each
    // split into stretches of every height, many against few obstacles, so that a line meets the
    // walls of its own stretch of the axis and none of the others. On the lattice the walls meet
    // one another and the obstacles' edges, and lines run along them; some reach into the next
    // stretch, and some are the walls of an L try, which lay edge lines of their own.
    if (scene % 3 == 1) {
      const bool lattice = scene % 5 == 0 || scene % 5 == 3;
      auto step = [&](double most) {
        return lattice ? 50.0 * (1 + rng() % static_cast<unsigned>(most / 50)) : 1.0 + static_cast<double>(rng() % static_cast<unsigned>(most));
      };
      const int32_t wallId = scene % 4 == 3 ? kRegionWallId : kBandWallId;
      double left = -100;
      while (left < 2200) {
        double right = std::min(2200.0, left + 20.0 + step(300));
        double top = -100;
        while (top < 1700) {
          double bottom = std::min(1700.0, top + step(900));
          const double reach = rng() % 6 == 0 ? step(200) : 0.0;
          if (rng() % 2 == 0) work.obstacles.push_back(GridObstacle(wallId, {left, top, right, bottom + reach}));
          top = bottom + (lattice ? 50.0 * (rng() % 3) : static_cast<double>(rng() % 200));
        }
        left = right;
      }
    }
    // Now and then a glued shape shares the walls' id: the walls then let lines through as the
    // shape does.
    if (scene % 11 == 4) work.begin.shapeId = scene % 3 == 1 ? kBandWallId : kRegionWallId;
    std::vector<KV_DPOINT> through;
    for (int k = 0; k < 6; ++k) {
      through.push_back(scene % 5 == 0 ? KV_DPOINT{(rng() % 40) * 50.0, (rng() % 30) * 50.0}
                                       : KV_DPOINT{static_cast<double>(rng() % 2200), static_cast<double>(rng() % 1700)});
    }
    std::vector<KVRouteSegment> want = ReferenceEdgeAndMidLines(work);
    ReferenceLinesThrough(work, through, want);
    AddObstacleEdgeLines(work);
    AddObstacleMidLines(work);
    AddLinesThrough(work, through);
    ASSERT_EQ(work.grid.size(), want.size()) << "scene " << scene;
    for (size_t i = 0; i < want.size(); ++i) {
      const KVRouteSegment& a = work.grid[i];
      const KVRouteSegment& b = want[i];
      EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.kind == b.kind)
          << "scene " << scene << " line " << i;
    }
  }
}

// The whole grid lays the bands of obstacles once for all its lines: it must give the lines each
// routine gives on its own, also when the glued shapes' midlines narrow their boxes on the way.
TEST(RouteGrid, TheWholeGridIsTheLinesOfEachRoutineInTurn) {
  const struct {
    const char* scene;
    KV_DRECT beginBox;
    KV_DRECT endBox;
    int32_t beginType;
    int32_t endType;
    double margin;
  } scenes[] = {
      {"glued shapes apart", {0, 0, 100, 100}, {400, 200, 500, 300}, 3, 1, 40},
      {"obstacle boxes meeting: narrowed to the shapes", {0, 0, 100, 100}, {150, 20, 250, 120}, 3, 1, 40},
      {"meeting, both automatic: kept", {0, 0, 100, 100}, {150, 20, 250, 120}, kRouteConnectAutomatic, kRouteConnectAutomatic, 40},
      // Obstacle boxes inside the shapes: the shapes' boxes taken instead reach lines the
      // obstacle boxes did not.
      {"obstacle boxes within the shapes, meeting", {0, 0, 100, 100}, {90, 20, 190, 120}, 3, 1, -5},
  };
  for (const auto& scene : scenes) {
    RoutingTestShape begin(1, scene.beginBox, scene.margin);
    RoutingTestShape end(2, scene.endBox, scene.margin);
    KVRouteWork work;
    work.begin = RoutingGluedEnd(begin, scene.beginType);
    work.end = RoutingGluedEnd(end, scene.endType);
    work.obstacles = {{end.GetObstacleBounds(), end.Box(), 2, false, false},
                      {begin.GetObstacleBounds(), begin.Box(), 1, false, false},
                      GridObstacle(3, {60, 170, 140, 230}), GridObstacle(4, {300, -60, 360, 60}),
                      GridObstacle(kBandWallId, {-200, -200, 600, -120}), GridObstacle(kBandWallId, {-200, 380, 600, 460})};
    work.routeBox = {-200, -200, 600, 460};
    const std::vector<KV_DPOINT> through{{200, 150}, {120, 70}, {330, 0}, {50, 2}};
    KVRouteWork byRoutine = work;
    byRoutine.grid.clear();
    AddObstacleEdgeLines(byRoutine);
    AddGluedShapesMidLines(byRoutine);
    AddObstacleMidLines(byRoutine);
    AddTrunkLine(byRoutine);
    AddUserRunLines(byRoutine);
    AddBeginExitLines(byRoutine);
    AddEndExitLines(byRoutine);
    AddLinesThrough(byRoutine, through);
    RouteAroundObstacles(work, 0, 0, &through);
    ASSERT_EQ(work.grid.size(), byRoutine.grid.size()) << scene.scene;
    for (size_t i = 0; i < work.grid.size(); ++i) {
      const KVRouteSegment& a = work.grid[i];
      const KVRouteSegment& b = byRoutine.grid[i];
      EXPECT_TRUE(a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.kind == b.kind)
          << scene.scene << ", line " << i;
    }
  }
}

}  // namespace

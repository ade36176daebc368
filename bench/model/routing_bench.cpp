// Router figures: a page of shapes on a jittered grid (100, 1,000 or 5,000 of them) with
// connectors glued between random pairs, in the router's default configuration, each end at a
// fixed side or to the whole shape (the side chosen as the editor chooses it). Routing every
// connector (with the routes that cross a shape, the crossings between connectors, the length
// against the Manhattan bound and what the second look at routes took), one
// corner-to-corner route whose route box takes in every shape, and moving one shape then
// re-routing only the connectors whose ends or route area it touches.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "model/connectors/routing/connector_router.h"
#include "model/connectors/routing/route_line_search.h"
#include "model/connectors/routing/route_search.h"
#include "model/connectors/routing/route_work.h"
#include "model/connectors/routing/routing_index.h"
#include "model/connectors/routing/side_choice.h"
#include "model/placed/whole_shape_side.h"

namespace {

class BenchShape : public KVRoutingObject {
 public:
  BenchShape(int32_t id, const KV_DRECT& box) : m_id(id), m_box(box) {}
  virtual ~BenchShape() = default;
  int32_t GetRoutingId() const override { return m_id; }
  bool IsRoutingConnector() const override { return false; }
  bool IsRoutingGroup() const override { return false; }
  void GetRoutingChildren(std::vector<KVRoutingObject*>&) const override {}
  const void* GetRoutingParent() const override { return nullptr; }
  int32_t GetRoutingLayer() const override { return 0; }
  KV_DRECT GetObstacleBounds() const override {
    return {m_box.left - 40, m_box.top - 40, m_box.right + 40, m_box.bottom + 40};
  }
  KV_DRECT GetWorldBounds() const override { return m_box; }
  KVShapeFrame GetRoutingFrame() const override { return KVShapeFrame::FromBox(m_box); }
  void MoveBy(double dx, double dy) {
    m_box = {m_box.left + dx, m_box.top + dy, m_box.right + dx, m_box.bottom + dy};
  }

 private:
  int32_t m_id;
  KV_DRECT m_box;
};

struct BenchConnector {
  int32_t begin = 0;
  int32_t end = 0;
  int32_t beginType = 3;
  int32_t endType = 1;
  // Glued to the whole shapes: the sides (0 bottom, 1 top, 2 left, 3 right) last chosen, and the
  // drawables the choice left out of the route because no side got past them.
  bool wholeShape = false;
  int32_t beginSide = 0;
  int32_t endSide = 0;
  std::vector<int32_t> exclusions;
  KVRouteDataVector route;
  // The area the route could use (the last corridor) and the route box it was cut from.
  KV_DRECT routeBox;
  KV_DRECT wholeBox;
  // The parts of routeBox the tries took in (none: all of it).
  std::vector<KV_DRECT> region;
};

// Jittered grid: shapes 120 x 80 in cells of 300 x 250, connectors between random pairs. Random:
// shapes of random sizes at random places (same density, at least 100 apart, so two margins fit
// between any two), connectors between shapes at least half the page apart.
enum class BenchScene { kGrid, kRandom };

struct BenchPage {
  // With `wholeShape` the same pages and pairs, every end glued to its whole shape.
  BenchPage(int shapeCount, int connectorCount, BenchScene scene = BenchScene::kGrid, bool wholeShape = false) {
    if (scene == BenchScene::kRandom) {
      BuildRandom(shapeCount, connectorCount);
    } else {
      BuildGrid(shapeCount, connectorCount);
    }
    if (!wholeShape) return;
    sharingBegin.resize(shapes.size());
    for (size_t c = 0; c < connectors.size(); ++c) {
      connectors[c].wholeShape = true;
      sharingBegin[static_cast<size_t>(connectors[c].begin)].push_back(c);
    }
  }

  void BuildGrid(int shapeCount, int connectorCount) {
    std::mt19937 rng(42);
    int columns = static_cast<int>(std::ceil(std::sqrt(shapeCount)));
    for (int i = 0; i < shapeCount; ++i) {
      double x = (i % columns) * 300.0 + static_cast<double>(rng() % 60);
      double y = (i / columns) * 250.0 + static_cast<double>(rng() % 60);
      shapes.push_back(std::make_unique<BenchShape>(i + 1, KV_DRECT{x, y, x + 120, y + 80}));
      index.Insert(*shapes.back());
    }
    for (int c = 0; c < connectorCount; ++c) {
      BenchConnector connector;
      connector.begin = static_cast<int32_t>(rng() % static_cast<unsigned>(shapeCount));
      do {
        connector.end = static_cast<int32_t>(rng() % static_cast<unsigned>(shapeCount));
      } while (connector.end == connector.begin);
      connector.beginType = 1 + static_cast<int32_t>(rng() % 4);
      connector.endType = 1 + static_cast<int32_t>(rng() % 4);
      connectors.push_back(std::move(connector));
    }
  }

  void BuildRandom(int shapeCount, int connectorCount) {
    std::mt19937 rng(7);
    const double side = std::sqrt(static_cast<double>(shapeCount) * 300.0 * 250.0);
    const double cell = 400.0;  // a bucket of the placement check, larger than any shape and gap
    const auto cells = static_cast<int>(std::ceil(side / cell)) + 1;
    std::vector<std::vector<int32_t>> buckets(static_cast<size_t>(cells * cells));
    auto uniform = [&rng](double lo, double hi) {
      return lo + (hi - lo) * static_cast<double>(rng()) / static_cast<double>(std::mt19937::max());
    };
    for (int tries = 0; static_cast<int>(shapes.size()) < shapeCount && tries < shapeCount * 200; ++tries) {
      double w = uniform(40, 240);
      double h = uniform(30, 160);
      double x = uniform(0, side - w);
      double y = uniform(0, side - h);
      KV_DRECT grown{x - 100, y - 100, x + w + 100, y + h + 100};
      bool free = true;
      int cx = static_cast<int>(x / cell);
      int cy = static_cast<int>(y / cell);
      for (int by = std::max(0, cy - 1); free && by <= std::min(cells - 1, cy + 1); ++by) {
        for (int bx = std::max(0, cx - 1); free && bx <= std::min(cells - 1, cx + 1); ++bx) {
          for (int32_t other : buckets[static_cast<size_t>(by * cells + bx)]) {
            const KV_DRECT box = shapes[static_cast<size_t>(other)]->GetWorldBounds();
            if (box.left < grown.right && grown.left < box.right && box.top < grown.bottom && grown.top < box.bottom) {
              free = false;
              break;
            }
          }
        }
      }
      if (!free) continue;
      buckets[static_cast<size_t>(cy * cells + cx)].push_back(static_cast<int32_t>(shapes.size()));
      shapes.push_back(std::make_unique<BenchShape>(static_cast<int32_t>(shapes.size()) + 1, KV_DRECT{x, y, x + w, y + h}));
      index.Insert(*shapes.back());
    }
    const auto count = static_cast<unsigned>(shapes.size());
    auto centre = [this](int32_t i) {
      const KV_DRECT b = shapes[static_cast<size_t>(i)]->GetWorldBounds();
      return KV_DPOINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    };
    for (int c = 0; c < connectorCount; ++c) {
      BenchConnector connector;
      connector.begin = static_cast<int32_t>(rng() % count);
      for (int tries = 0; tries < 100; ++tries) {
        connector.end = static_cast<int32_t>(rng() % count);
        const KV_DPOINT a = centre(connector.begin);
        const KV_DPOINT b = centre(connector.end);
        if (std::fabs(a.x - b.x) + std::fabs(a.y - b.y) >= side / 2) break;
      }
      if (connector.end == connector.begin) connector.end = static_cast<int32_t>((connector.begin + 1) % count);
      connector.beginType = 1 + static_cast<int32_t>(rng() % 4);
      connector.endType = 1 + static_cast<int32_t>(rng() % 4);
      connectors.push_back(std::move(connector));
    }
  }

  KVRouteEnd End(int32_t shape, int32_t type) const {
    const BenchShape& s = *shapes[static_cast<size_t>(shape)];
    KVRouteEnd end;
    end.glued = end.hasShape = true;
    end.shapeId = s.GetRoutingId();
    end.frame = s.GetRoutingFrame();
    end.worldBox = s.GetWorldBounds();
    end.obstacleBox = s.GetObstacleBounds();
    end.connectType = type;
    end.point = end.frame.LocalToWorld(end.frame.SideMidpoint(type));
    return end;
  }

  // An end glued to the whole shape, at the midpoint of the side (0 bottom .. 3 right) chosen.
  KVRouteEnd WholeShapeEnd(int32_t shape, int32_t side) const {
    KVRouteEnd end = End(shape, kRouteConnectAutomatic);
    end.dynamicGlue = true;
    end.point = SideExitPoint(end.frame, side, 0.0);
    return end;
  }

  // The connector's ends as the router gets them.
  KVRouteEnd BeginEnd(const BenchConnector& c) const {
    return c.wholeShape ? WholeShapeEnd(c.begin, c.beginSide) : End(c.begin, c.beginType);
  }
  KVRouteEnd EndEnd(const BenchConnector& c) const {
    return c.wholeShape ? WholeShapeEnd(c.end, c.endSide) : End(c.end, c.endType);
  }

  // The ends as the floor reads them: a whole-shape end at its chosen side counts as glued there.
  static int32_t SideConnectType(int32_t side) {
    constexpr int32_t kTypes[] = {4, 2, 1, 3};
    return kTypes[side & 3];
  }
  KVRouteEnd FloorBegin(const BenchConnector& c) const {
    return End(c.begin, c.wholeShape ? SideConnectType(c.beginSide) : c.beginType);
  }
  KVRouteEnd FloorEnd(const BenchConnector& c) const {
    return End(c.end, c.wholeShape ? SideConnectType(c.endSide) : c.endType);
  }

  KVObstacleQuery Query(const BenchConnector& connector, const KVRouteEnd& begin, const KVRouteEnd& end) {
    KVObstacleQuery query;
    query.beginShape = shapes[static_cast<size_t>(connector.begin)].get();
    query.endShape = shapes[static_cast<size_t>(connector.end)].get();
    query.beginPoint = begin.point;
    query.endPoint = end.point;
    query.beginType = begin.connectType;
    query.endType = end.connectType;
    if (!connector.exclusions.empty()) query.exclusions = &connector.exclusions;
    return query;
  }

  // The connectors leaving the connector's begin shape, as the editor hands them to the router
  // (their end shapes lie behind the trunk line); none on the fixed-side pages.
  void FillFan(const BenchConnector& connector) {
    work.fanCount = 1;
    work.fanMembers.clear();
    if (!connector.wholeShape) return;
    const std::vector<size_t>& fan = sharingBegin[static_cast<size_t>(connector.begin)];
    work.fanCount = static_cast<int32_t>(fan.size());
    for (size_t c : fan) {
      const BenchShape& end = *shapes[static_cast<size_t>(connectors[c].end)];
      work.fanMembers.push_back({end.GetRoutingFrame(), end.GetWorldBounds(), true});
    }
  }

  // The sides of a whole-shape connector, chosen as the editor chooses them: the glue index's
  // rule from the placement of the shapes, then each end kept there unless the way out of that
  // side is blocked among the obstacles collected for the ends at those sides (collected only
  // when a look at the records cannot tell that both ways out are free).
  void ChooseSides(BenchConnector& connector) {
    KVGlueSidePair pair;
    const BenchShape& begin = *shapes[static_cast<size_t>(connector.begin)];
    const BenchShape& end = *shapes[static_cast<size_t>(connector.end)];
    pair.begin = {begin.GetRoutingFrame(), begin.GetObstacleBounds()};
    pair.end = {end.GetRoutingFrame(), end.GetObstacleBounds()};
    const std::vector<size_t>& fan = sharingBegin[static_cast<size_t>(connector.begin)];
    pair.sharingCount = fan.size();
    for (size_t c : fan) pair.sharedBeginEnds.push_back(shapes[static_cast<size_t>(connectors[c].end)]->GetRoutingFrame());
    const int32_t beginQuery = WholeShapeGlueSide(pair, true);
    const int32_t endQuery = WholeShapeGlueSide(pair, false);
    connector.exclusions.clear();
    work.begin = WholeShapeEnd(connector.begin, beginQuery);
    work.end = WholeShapeEnd(connector.end, endQuery);
    const KVObstacleQuery query = Query(connector, work.begin, work.end);
    if (KeepsGluedSideUncollected(index, query, work, true, beginQuery) &&
        KeepsGluedSideUncollected(index, query, work, false, endQuery)) {
      connector.beginSide = beginQuery;
      connector.endSide = endQuery;
      return;
    }
    index.FillRouteWork(index.CollectObstacles(query), work);
    FillFan(connector);
    std::vector<int32_t> added;
    connector.beginSide = ChooseGluedSide(work, true, beginQuery, endQuery, added);
    connector.endSide = ChooseGluedSide(work, false, endQuery, beginQuery, added);
    connector.exclusions = std::move(added);
    sidesMoved += static_cast<size_t>(connector.beginSide != beginQuery) + static_cast<size_t>(connector.endSide != endQuery);
  }

  // Whether the shape is the end shape of one of the connectors leaving the connector's begin
  // shape: the trunk line lies before the nearest of them.
  bool FanEndMoved(const BenchConnector& connector, int32_t shape) const {
    if (!connector.wholeShape) return false;
    const std::vector<size_t>& fan = sharingBegin[static_cast<size_t>(connector.begin)];
    return fan.size() > 1 &&
           std::any_of(fan.begin(), fan.end(), [&](size_t c) { return connectors[c].end == shape; });
  }

  // The route box a collection for the connector gives now.
  KV_DRECT CollectedBox(const BenchConnector& connector) {
    index.CollectObstacles(Query(connector, BeginEnd(connector), EndEnd(connector)));
    return index.RouteBox();
  }

  size_t Route(BenchConnector& connector) {
    work.begin = BeginEnd(connector);
    work.end = EndEnd(connector);
    index.FillRouteWork(index.CollectObstacles(Query(connector, work.begin, work.end)), work);
    FillFan(connector);
    connector.wholeBox = work.routeBox;
    size_t obstacles = work.obstacles.size();
    RouteConnector(work, true, connector.route);
    connector.routeBox = work.routeBox;
    connector.region = work.region;
    gridsLaid += static_cast<size_t>(work.gridsLaid);
    gridLines += work.grid.size();
    regionObstacles += work.obstacles.size();
    return obstacles;
  }

  std::vector<std::unique_ptr<BenchShape>> shapes;
  std::vector<BenchConnector> connectors;
  // For each shape, the connectors whose begins are glued to it (whole-shape pages only).
  std::vector<std::vector<size_t>> sharingBegin;
  size_t sidesMoved = 0;  // ends a blocked way out moved off the glue index's side
  CKVRoutingIndex index;
  KVRouteWork work;  // one per page, reused by every route
  size_t gridsLaid = 0;
  size_t gridLines = 0;  // of the last grid laid for each route
  size_t regionObstacles = 0;  // meeting the region the route was found in
};

bool BenchSegmentEnters(const KV_DPOINT& a, const KV_DPOINT& b, const KV_DRECT& box) {
  if (a.x == b.x) {
    return box.left < a.x && a.x < box.right && std::min(a.y, b.y) < box.bottom && box.top < std::max(a.y, b.y);
  }
  if (a.y == b.y) {
    return box.top < a.y && a.y < box.bottom && std::min(a.x, b.x) < box.right && box.left < std::max(a.x, b.x);
  }
  return true;  // a diagonal stand-in route counts as crossing
}

// The way an end glued to a side facing away from the other end must go besides the Manhattan
// distance: out through the margin and back, and round its own obstacle box as far as the other
// end does not lie that way. No route, however many bends, is shorter than the distance plus this
// at both ends. The page's shapes are upright, so a side's number gives its direction.
double EndDetourFloor(const KVRouteEnd& self, const KV_DPOINT& other) {
  const KV_DRECT& box = self.obstacleBox;
  const KV_DPOINT& p = self.point;
  if (box.left < other.x && other.x < box.right && box.top < other.y && other.y < box.bottom) return 0.0;
  const bool horizontal = self.connectType == 1 || self.connectType == 3;
  const double sign = self.connectType == 1 || self.connectType == 2 ? -1.0 : 1.0;
  const double ahead = sign * (horizontal ? other.x - p.x : other.y - p.y);
  const double out = horizontal ? (sign < 0 ? p.x - box.left : box.right - p.x) : (sign < 0 ? p.y - box.top : box.bottom - p.y);
  if (ahead >= out) return 0.0;
  const double toLow = horizontal ? p.y - box.top : p.x - box.left;
  const double toHigh = horizontal ? box.bottom - p.y : box.right - p.x;
  const double across = horizontal ? other.y - p.y : other.x - p.x;
  return 2 * (out - std::max(0.0, ahead)) + std::min(2 * std::max(0.0, toLow - std::max(0.0, -across)),
                                                     2 * std::max(0.0, toHigh - std::max(0.0, across)));
}

// Crossings between different connectors' routes: pairs of a horizontal and a vertical segment
// that cross at a point inside both. Segments go into square cells of the page; a pair counts in
// the cell holding its crossing point, so it counts once.
size_t CountConnectorCrossings(const BenchPage& page) {
  struct BenchRun {
    double at, lo, hi;
    size_t connector;
  };
  constexpr double kCell = 500.0;
  std::vector<BenchRun> horizontals;
  std::vector<BenchRun> verticals;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  for (size_t c = 0; c < page.connectors.size(); ++c) {
    const KVRouteDataVector& route = page.connectors[c].route;
    for (size_t i = 1; i < route.size(); ++i) {
      const KV_DPOINT& a = route[i - 1].point;
      const KV_DPOINT& b = route[i].point;
      if (a.y == b.y && a.x != b.x) horizontals.push_back({a.y, std::min(a.x, b.x), std::max(a.x, b.x), c});
      if (a.x == b.x && a.y != b.y) verticals.push_back({a.x, std::min(a.y, b.y), std::max(a.y, b.y), c});
      for (const KV_DPOINT& p : {a, b}) {
        minX = any ? std::min(minX, p.x) : p.x;
        maxX = any ? std::max(maxX, p.x) : p.x;
        minY = any ? std::min(minY, p.y) : p.y;
        maxY = any ? std::max(maxY, p.y) : p.y;
        any = true;
      }
    }
  }
  if (!any) return 0;
  const auto columns = static_cast<size_t>((maxX - minX) / kCell) + 1;
  const auto rows = static_cast<size_t>((maxY - minY) / kCell) + 1;
  auto cellOf = [&](double v, double lo) { return static_cast<size_t>((v - lo) / kCell); };
  std::vector<std::vector<size_t>> cellRuns(columns * rows);
  for (size_t h = 0; h < horizontals.size(); ++h) {
    const BenchRun& run = horizontals[h];
    const size_t row = cellOf(run.at, minY);
    for (size_t col = cellOf(run.lo, minX); col <= cellOf(run.hi, minX); ++col) cellRuns[row * columns + col].push_back(h);
  }
  size_t crossings = 0;
  for (const BenchRun& v : verticals) {
    const size_t col = cellOf(v.at, minX);
    for (size_t row = cellOf(v.lo, minY); row <= cellOf(v.hi, minY); ++row) {
      for (size_t h : cellRuns[row * columns + col]) {
        const BenchRun& run = horizontals[h];
        if (run.connector == v.connector || cellOf(run.at, minY) != row) continue;
        if (run.lo < v.at && v.at < run.hi && v.lo < run.at && run.at < v.hi) ++crossings;
      }
    }
  }
  return crossings;
}

// Routes entering the interior of any shape on the page, their bends, and the total route length
// against the sum of the Manhattan distances between the glued points, and against that sum with
// the detours of ends glued to sides facing away (what no router can take out).
void MeasureRoutes(const BenchPage& page, benchmark::State& state) {
  size_t crossing = 0;
  size_t bends = 0;
  double length = 0.0;
  double manhattan = 0.0;
  double floor = 0.0;
  for (const BenchConnector& connector : page.connectors) {
    const KVRouteEnd begin = page.FloorBegin(connector);
    const KVRouteEnd end = page.FloorEnd(connector);
    floor += std::fabs(begin.point.x - end.point.x) + std::fabs(begin.point.y - end.point.y) +
             EndDetourFloor(begin, end.point) + EndDetourFloor(end, begin.point);
    const KVRouteDataVector& route = connector.route;
    bool crosses = false;
    if (route.size() > 2) bends += route.size() - 2;
    for (size_t i = 1; i < route.size(); ++i) {
      const KV_DPOINT& a = route[i - 1].point;
      const KV_DPOINT& b = route[i].point;
      length += std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
      const KV_DRECT seg{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
      for (const auto& shape : page.shapes) {
        const KV_DRECT box = shape->GetWorldBounds();
        if (box.left > seg.right || seg.left > box.right || box.top > seg.bottom || seg.top > box.bottom) continue;
        crosses = crosses || BenchSegmentEnters(a, b, box);
      }
    }
    if (crosses) ++crossing;
    if (!route.empty()) {
      manhattan += std::fabs(route.front().point.x - route.back().point.x) +
                   std::fabs(route.front().point.y - route.back().point.y);
    }
  }
  state.counters["crossing routes"] = static_cast<double>(crossing);
  state.counters["connector crossings"] = static_cast<double>(CountConnectorCrossings(page));
  state.counters["bends"] = static_cast<double>(bends);
  state.counters["length over Manhattan %"] = manhattan > 0 ? (length / manhattan - 1.0) * 100.0 : 0.0;
  state.counters["length over floor %"] = floor > 0 ? (length / floor - 1.0) * 100.0 : 0.0;
  state.counters["floor over Manhattan %"] = manhattan > 0 ? (floor / manhattan - 1.0) * 100.0 : 0.0;
}

bool BenchBoxesMeet(const KV_DRECT& a, const KV_DRECT& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Second argument: 0 the jittered grid, 1 the random scene, each glued at fixed sides; 2 and 3
// the same pages and pairs glued to the whole shapes.
BenchScene SceneOf(const benchmark::State& state) {
  return state.range(1) % 2 != 0 ? BenchScene::kRandom : BenchScene::kGrid;
}
bool WholeShapeOf(const benchmark::State& state) { return state.range(1) >= 2; }

// Routing a whole-shape connector takes its side choice first, as in the editor.
size_t ChooseSidesAndRoute(BenchPage& page, BenchConnector& connector) {
  if (connector.wholeShape) page.ChooseSides(connector);
  return page.Route(connector);
}

void BM_RouteAllConnectors(benchmark::State& state) {
  int shapes = static_cast<int>(state.range(0));
  BenchPage page(shapes, shapes / 2, SceneOf(state), WholeShapeOf(state));
  size_t obstacles = 0;
  for (auto _ : state) {
    obstacles = 0;
    page.gridsLaid = 0;
    page.gridLines = 0;
    page.regionObstacles = 0;
    page.sidesMoved = 0;
    page.work.visibility.expanded = 0;
    page.work.visibility.gridNodes = 0;
    page.work.visibility.tooLarge = 0;
    page.work.visibility.replaced = 0;
    for (BenchConnector& connector : page.connectors) obstacles += ChooseSidesAndRoute(page, connector);
  }
  if (WholeShapeOf(state)) state.counters["ends off the index's side"] = static_cast<double>(page.sidesMoved);
  auto routes = static_cast<double>(page.connectors.size());
  state.counters["connectors"] = routes;
  state.counters["shapes"] = static_cast<double>(page.shapes.size());
  state.counters["obstacles/route"] = static_cast<double>(obstacles) / routes;
  state.counters["grids/route"] = static_cast<double>(page.gridsLaid) / routes;
  state.counters["lines/route"] = static_cast<double>(page.gridLines) / routes;
  state.counters["region obstacles/route"] = static_cast<double>(page.regionObstacles) / routes;
  state.counters["second look states/route"] = static_cast<double>(page.work.visibility.expanded) / routes;
  state.counters["second look nodes/route"] = static_cast<double>(page.work.visibility.gridNodes) / routes;
  state.counters["second look too large"] = static_cast<double>(page.work.visibility.tooLarge);
  state.counters["second look replaced"] = static_cast<double>(page.work.visibility.replaced);
  MeasureRoutes(page, state);
  state.SetComplexityN(shapes);
}
BENCHMARK(BM_RouteAllConnectors)->ArgsProduct({{100, 1000, 5000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

// One connector from the first shape to the last: the route box spans the page.
void BM_RouteAcrossThePage(benchmark::State& state) {
  int shapes = static_cast<int>(state.range(0));
  BenchPage page(shapes, 0);
  BenchConnector connector;
  connector.begin = 0;
  connector.end = shapes - 1;
  connector.beginType = 4;
  connector.endType = 2;
  page.work.wholeBoxObstacles = static_cast<size_t>(shapes);
  size_t obstacles = 0;
  for (auto _ : state) obstacles = page.Route(connector);
  state.counters["obstacles"] = static_cast<double>(obstacles);
  state.counters["vertices"] = static_cast<double>(connector.route.size());
  state.counters["lines"] = static_cast<double>(page.work.grid.size());
  state.counters["runs"] = static_cast<double>(page.work.found.runs);
  BuildRouteNodes(page.work);
  state.counters["nodes"] = static_cast<double>(page.work.nodes.size());
}
BENCHMARK(BM_RouteAcrossThePage)->Arg(100)->Arg(196)->Arg(400)->Arg(1024)->Unit(benchmark::kMicrosecond);

// The search alone on the grid of the route across the page: per line (what the router runs), and
// node by node as the waves are stated (kept for reference), side by side on the same machine.
void BM_SearchAcrossThePage(benchmark::State& state) {
  int shapes = static_cast<int>(state.range(0));
  bool perLine = state.range(1) != 0;
  BenchPage page(shapes, 0);
  BenchConnector connector;
  connector.begin = 0;
  connector.end = shapes - 1;
  connector.beginType = 4;
  connector.endType = 2;
  page.work.wholeBoxObstacles = static_cast<size_t>(shapes);
  page.Route(connector);
  KVRouteWork& work = page.work;
  for (auto _ : state) {
    if (perLine) {
      benchmark::DoNotOptimize(FindRoute(work));
    } else {
      work.nodeCounter = 0;
      benchmark::DoNotOptimize(BuildRouteNodes(work) && SearchRoute(work));
    }
  }
  state.counters["lines"] = static_cast<double>(work.grid.size());
  state.counters["runs"] = static_cast<double>(work.found.runs);
  if (perLine) state.counters["valued"] = static_cast<double>(work.lineSearch.nodes.size());
}
BENCHMARK(BM_SearchAcrossThePage)->Args({100, 1})->Args({100, 0})->Args({196, 1})->Args({196, 0})
    ->Args({400, 1})->Args({1024, 1})
    ->Unit(benchmark::kMicrosecond);

// The route depends on the ends, on the obstacles meeting the area it could use (the parts of it
// its tries took in, where they left some out), and, where that
// area reaches an edge of the route box, on the obstacles collected into the route box: a move
// re-routes the connectors glued to the moved shape, those whose area the shape's obstacle box
// meets before or after, and, where the area reaches the route box's edge, those whose route box
// the move changes.
bool MeetsArea(const BenchConnector& connector, const KV_DRECT& box) {
  if (connector.region.empty()) return BenchBoxesMeet(connector.routeBox, box);
  return std::any_of(connector.region.begin(), connector.region.end(),
                     [&](const KV_DRECT& part) { return BenchBoxesMeet(part, box); });
}

// Whether the move of a shape from `before` to `after` can change the connector's route. Where the
// area reaches an edge of the route box, a move of a shape collected into it may change the route
// box: the collection runs again, and the route follows only when the route box differs (the
// collection is then the same, since it takes every drawable meeting its box).
bool MoveReaches(BenchPage& page, const BenchConnector& connector, const KV_DRECT& before, const KV_DRECT& after) {
  if (MeetsArea(connector, before) || MeetsArea(connector, after)) return true;
  const KV_DRECT& area = connector.routeBox;
  const KV_DRECT& whole = connector.wholeBox;
  bool atEdge = area.left <= whole.left || area.top <= whole.top || area.right >= whole.right ||
                area.bottom >= whole.bottom;
  if (!atEdge || !(BenchBoxesMeet(whole, before) || BenchBoxesMeet(whole, after))) return false;
  const KV_DRECT now = page.CollectedBox(connector);
  return now.left != whole.left || now.top != whole.top || now.right != whole.right || now.bottom != whole.bottom;
}

bool SameRoute(const KVRouteDataVector& a, const KVRouteDataVector& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].point.x != b[i].point.x || a[i].point.y != b[i].point.y) return false;
  }
  return true;
}

void BM_MoveOneShapeAndReroute(benchmark::State& state) {
  int shapes = static_cast<int>(state.range(0));
  BenchPage page(shapes, shapes / 2, SceneOf(state), WholeShapeOf(state));
  for (BenchConnector& connector : page.connectors) ChooseSidesAndRoute(page, connector);
  auto moved = static_cast<int32_t>(page.shapes.size() / 2);
  double step = 30;
  size_t rerouted = 0;
  for (auto _ : state) {
    BenchShape& shape = *page.shapes[static_cast<size_t>(moved)];
    KV_DRECT before = shape.GetObstacleBounds();
    shape.MoveBy(step, 0);
    step = -step;
    KV_DRECT after = shape.GetObstacleBounds();
    rerouted = 0;
    for (BenchConnector& connector : page.connectors) {
      // The ends of the connectors glued to the moved shape choose their sides again; the
      // others keep theirs (their end cells do not read the moved shape).
      bool glued = connector.begin == moved || connector.end == moved;
      if (glued) {
        ChooseSidesAndRoute(page, connector);
        ++rerouted;
      } else if (page.FanEndMoved(connector, moved) || MoveReaches(page, connector, before, after)) {
        page.Route(connector);
        ++rerouted;
      }
    }
  }
  // The routes kept must be those routing every connector again gives.
  size_t differing = 0;
  for (BenchConnector& connector : page.connectors) {
    KVRouteDataVector kept = connector.route;
    page.Route(connector);
    if (!SameRoute(kept, connector.route)) ++differing;
  }
  state.counters["connectors"] = static_cast<double>(page.connectors.size());
  state.counters["rerouted"] = static_cast<double>(rerouted);
  state.counters["differing from a full re-route"] = static_cast<double>(differing);
}
BENCHMARK(BM_MoveOneShapeAndReroute)->ArgsProduct({{100, 1000, 5000}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

}  // namespace

// The obstacle index a page keeps of its drawables for self-routing connectors, and the routes
// that come of it: connectors are never obstacles, a group enters with its members, and a shape
// on another layer than the connector is no obstacle.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/connectors/routing/routing_index.h"
#include "model/connectors/smart_connector.h"
#include "model/drawables/shapes/shape.h"

namespace {

class ObstacleIndexTest : public GlueFixture {
 protected:
  std::vector<int32_t> RecordIds() {
    std::vector<int32_t> ids;
    for (const CKVObstacleRecord& record : document.page->GetObstacleIndex().Records()) {
      ids.push_back(record.object->GetRoutingId());
    }
    return ids;
  }
  // Whether a segment of the path passes through the open interior of the box.
  static bool PathCrosses(const std::vector<KV_DPOINT>& path, const KV_DRECT& box) {
    for (size_t i = 1; i < path.size(); ++i) {
      const double left = std::min(path[i - 1].x, path[i].x), right = std::max(path[i - 1].x, path[i].x);
      const double top = std::min(path[i - 1].y, path[i].y), bottom = std::max(path[i - 1].y, path[i].y);
      if (left < box.right && right > box.left && top < box.bottom && bottom > box.top) return true;
    }
    return false;
  }
};

TEST_F(ObstacleIndexTest, MembersComeAndGoWithThePage) {
  Add(1, {100, 100}, 50, 50);
  AddConnector(2, {0, 0}, {100, 0});
  CreateSmartConnector(document.page, 3);
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1}));

  CKVGroup* group = AddGroup(10, {500, 500}, 300, 100, 0.0);
  for (int32_t id : {11, 12, 13}) Add(id, {50.0 * (id - 10), 50}, 20, 20, group);
  // The group was added empty: its record stands alone. Taken out and back, it brings its members.
  std::unique_ptr<CKVPaint> taken;
  document.page->RemovePaint(group, taken);
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1}));
  document.page->AppendPaint(std::move(taken));
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1, 11, 12, 13, 10}));
  document.page->RemovePaint(group, taken);
  EXPECT_EQ(RecordIds(), (std::vector<int32_t>{1}));
}

TEST_F(ObstacleIndexTest, AShapeOnAnotherLayerIsNoObstacle) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {700, 300}, 80, 80);
  CKVShape* wall = Add(3, {400, 300}, 60, 400);
  CKVSmartConnector* connector = nullptr;
  Act([&](CKVCommandHistory* h) {
    connector = CreateSmartConnectorBetween(document.page, 20, a, b);
    SetFlowAroundObjects(*connector, nullptr, true);
    connector->SetLayer(h, document.AddLayer(h));
  });
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_TRUE(PathCrosses(path, wall->GetWorldBounds())) << "the wall lies on the other layer";
}

}  // namespace

namespace {

TEST_F(ObstacleIndexTest, MovingAShapeReroutesOnlyTheRoutesItTouches) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {700, 300}, 80, 80);
  CKVShape* wall = Add(3, {400, 300}, 60, 400);
  CKVShape* c = Add(4, {100, 1500}, 80, 80);
  CKVShape* d = Add(5, {700, 1500}, 80, 80);
  CKVShape* far = Add(6, {2000, 2000}, 80, 80);
  CKVSmartConnector* around = nullptr;
  CKVSmartConnector* below = nullptr;
  Act([&](CKVCommandHistory*) {
    around = CreateSmartConnectorBetween(document.page, 20, a, b);
    below = CreateSmartConnectorBetween(document.page, 21, c, d);
    for (CKVSmartConnector* connector : {around, below}) SetFlowAroundObjects(*connector, nullptr, true);
  });
  ASSERT_TRUE(around->GetRouteState().routeComputed);
  ASSERT_TRUE(below->GetRouteState().routeComputed);
  const std::vector<int32_t>& ids = around->GetRouteState().obstacleIds;
  ASSERT_NE(std::find(ids.begin(), ids.end(), 3), ids.end()) << "the route went around the wall";

  struct Case {
    const char* name;
    CKVShape* moved;
    KV_DPOINT by;
    bool aroundRoutes;
    bool belowRoutes;
  };
  const Case cases[] = {
      {"a shape far from both routes", far, {100, 0}, false, false},
      {"the wall the first route went around", wall, {0, -50}, true, false},
      {"a shape moved across the second route", far, {-1600, -500}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (CKVSmartConnector* connector : {around, below}) connector->GetRouteState().routeComputed = true;
    Act([&](CKVCommandHistory* h) { k.moved->MoveBy(k.by, h); });
    EXPECT_EQ(!around->GetRouteState().routeComputed, k.aroundRoutes);
    EXPECT_EQ(!below->GetRouteState().routeComputed, k.belowRoutes);
  }
}

}  // namespace

namespace {

std::vector<KV_DPOINT> RoutePointsOf(const CKVSmartConnector& connector) {
  std::vector<KV_DPOINT> points;
  for (const KVRouteData& record : const_cast<CKVSmartConnector&>(connector).GetRouteState().route) {
    points.push_back(record.point);
  }
  return points;
}

uint64_t RoutesComputedOn(const std::vector<CKVSmartConnector*>& connectors) {
  uint64_t total = 0;
  for (CKVSmartConnector* connector : connectors) total += connector->GetRouteState().routesComputed;
  return total;
}

// Shapes on a jittered grid with connectors between random pairs: a repaint routes nothing, and
// after each random move the routes kept are those routing every connector again gives.
TEST_F(ObstacleIndexTest, OnlyChangedRoutesAreRoutedAgainAndTheyMatchAFullReroute) {
  std::mt19937 rng(3517);
  std::vector<CKVShape*> shapes;
  for (int32_t i = 0; i < 30; ++i) {
    KV_DPOINT pin{(i % 6) * 300.0 + static_cast<double>(rng() % 60), (i / 6) * 250.0 + static_cast<double>(rng() % 60)};
    shapes.push_back(Add(i + 1, pin, 100, 70));
  }
  std::vector<CKVSmartConnector*> connectors;
  Act([&](CKVCommandHistory*) {
    for (int32_t c = 0; c < 14; ++c) {
      size_t from = rng() % shapes.size();
      size_t to = (from + 1 + rng() % (shapes.size() - 1)) % shapes.size();
      CKVSmartConnector* connector = CreateSmartConnectorBetween(document.page, 100 + c, shapes[from], shapes[to]);
      SetFlowAroundObjects(*connector, nullptr, true);
      connectors.push_back(connector);
    }
  });
  // A repaint takes each path as drawing does.
  std::vector<KV_DPOINT> path;
  for (CKVSmartConnector* connector : connectors) connector->CollectRoutePath(path);
  const uint64_t afterFirstPaint = RoutesComputedOn(connectors);
  for (CKVSmartConnector* connector : connectors) connector->CollectRoutePath(path);
  EXPECT_EQ(RoutesComputedOn(connectors), afterFirstPaint) << "a repaint with nothing changed routes nothing";

  uint64_t rerouted = 0;
  for (int step = 0; step < 12; ++step) {
    SCOPED_TRACE(step);
    CKVShape* moved = shapes[rng() % shapes.size()];
    KV_DPOINT by{static_cast<double>(static_cast<int>(rng() % 161) - 80), static_cast<double>(static_cast<int>(rng() % 121) - 60)};
    const uint64_t before = RoutesComputedOn(connectors);
    Act([&](CKVCommandHistory* h) { moved->MoveBy(by, h); });
    for (CKVSmartConnector* connector : connectors) connector->CollectRoutePath(path);
    rerouted += RoutesComputedOn(connectors) - before;
    std::vector<std::vector<KV_DPOINT>> kept;
    for (CKVSmartConnector* connector : connectors) kept.push_back(RoutePointsOf(*connector));
    for (CKVSmartConnector* connector : connectors) {
      connector->GetRouteState().routeComputed = false;
      connector->BuildPath(path);
    }
    for (size_t c = 0; c < connectors.size(); ++c) {
      const std::vector<KV_DPOINT> full = RoutePointsOf(*connectors[c]);
      ASSERT_EQ(kept[c].size(), full.size()) << "connector " << c;
      for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_EQ(kept[c][i].x, full[i].x) << "connector " << c << " vertex " << i;
        EXPECT_EQ(kept[c][i].y, full[i].y) << "connector " << c << " vertex " << i;
      }
    }
  }
  EXPECT_LT(rerouted, 12u * connectors.size()) << "moves re-route only the connectors they reach";
}

}  // namespace

namespace {

// The page knows its self-routing connectors as they come, move in the drawing order and go: a
// moved wall still reaches a route whose connector was restacked or taken out and put back, and
// a connector that left is no longer looked at.
TEST_F(ObstacleIndexTest, AMovedShapeFindsTheRoutesThroughRestackingAndRemoval) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {700, 300}, 80, 80);
  CKVShape* wall = Add(3, {400, 300}, 60, 400);
  CKVSmartConnector* around = nullptr;
  CKVSmartConnector* leaving = nullptr;
  Act([&](CKVCommandHistory*) {
    around = CreateSmartConnectorBetween(document.page, 20, a, b);
    leaving = CreateSmartConnectorBetween(document.page, 21, a, b);
    for (CKVSmartConnector* connector : {around, leaving}) SetFlowAroundObjects(*connector, nullptr, true);
  });
  auto wallMoveReroutes = [&](CKVSmartConnector* connector) {
    std::vector<KV_DPOINT> path;
    connector->BuildPath(path);
    Act([&](CKVCommandHistory* h) { wall->MoveBy({0, 10}, h); });
    return !connector->GetRouteState().routeComputed;
  };
  EXPECT_TRUE(wallMoveReroutes(around));
  Act([&](CKVCommandHistory* h) { document.page->SendToBack(h, {around}); });
  EXPECT_TRUE(wallMoveReroutes(around)) << "after a restacking";
  std::unique_ptr<CKVPaint> taken;
  document.page->RemovePaint(around, taken);
  document.page->AppendPaint(std::move(taken));
  EXPECT_TRUE(wallMoveReroutes(around)) << "after being taken out and put back";
  document.page->RemovePaint(leaving, taken);
  taken.reset();
  EXPECT_TRUE(wallMoveReroutes(around)) << "once the other connector is gone";
  EXPECT_EQ(document.page->SmartConnectorMembers().size(), 1u);
}

}  // namespace

namespace {

// A page too full for one grid over every obstacle: a connector from the top left shape to the
// bottom right one routes in a corridor that reaches the route box's edges, so its route follows
// them. A shape moved inside the route box away from the parts of the corridor the route was tried
// in leaves the route box as it was and re-routes nothing; the bottom left shape moved outwards
// grows the route box and re-routes the connector. Either way the route kept is the one routing
// it again gives.
TEST_F(ObstacleIndexTest, AMoveThatKeepsTheRouteBoxReroutesNothingBeyondTheTriedParts) {
  std::vector<CKVShape*> shapes;
  for (int32_t row = 0; row < 9; ++row) {
    for (int32_t column = 0; column < 9; ++column) {
      shapes.push_back(Add(1 + row * 9 + column, {100.0 + 200 * column, 100.0 + 200 * row}, 40, 40));
    }
  }
  CKVSmartConnector* across = nullptr;
  Act([&](CKVCommandHistory*) {
    across = CreateSmartConnectorBetween(document.page, 200, shapes[0], shapes[80]);
    SetFlowAroundObjects(*across, nullptr, true);
  });
  ASSERT_TRUE(across->GetRouteState().routeComputed);
  const KVSmartRouteState& state = across->GetRouteState();
  ASSERT_FALSE(state.routeRegion.empty()) << "the route was tried in parts of its corridor";
  ASSERT_LE(state.routeArea.left, state.collectedBox.left) << "the corridor reaches the route box's edge";
  struct Case {
    const char* name;
    CKVShape* moved;
    KV_DPOINT by;
    bool routes;
  };
  const Case cases[] = {
      {"a shape near the bottom left, inside the page", shapes[7 * 9 + 1], {30, 0}, false},
      {"the bottom left shape moved outwards, still meeting the route box", shapes[8 * 9], {-60, 60}, true},
  };
  std::vector<KV_DPOINT> path;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    across->GetRouteState().routeComputed = true;
    Act([&](CKVCommandHistory* h) { k.moved->MoveBy(k.by, h); });
    EXPECT_EQ(!across->GetRouteState().routeComputed, k.routes);
    across->BuildPath(path);
    const std::vector<KV_DPOINT> kept = RoutePointsOf(*across);
    across->GetRouteState().routeComputed = false;
    across->BuildPath(path);
    const std::vector<KV_DPOINT> again = RoutePointsOf(*across);
    ASSERT_EQ(again.size(), kept.size());
    for (size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].x, kept[i].x);
      EXPECT_EQ(again[i].y, kept[i].y);
    }
  }
}

}  // namespace

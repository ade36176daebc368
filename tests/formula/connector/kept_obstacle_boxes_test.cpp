// A commit's routes read the obstacles' boxes once and keep them: after a shape is moved, resized,
// turned, follows its width by a formula, is put back by undo, or its group moves, the route made
// in the commit is the one a route made afresh gives, and it keeps out of the shape.
#include <algorithm>
#include <functional>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/connectors/smart_connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

std::vector<KV_DPOINT> KeptBoxRoutePoints(CKVSmartConnector& connector) {
  std::vector<KV_DPOINT> points;
  for (const KVRouteData& record : connector.GetRouteState().route) points.push_back(record.point);
  return points;
}

// Whether a leg of the world path passes through the open inside of the box.
bool KeptBoxPathCrosses(const std::vector<KV_DPOINT>& path, const KV_DRECT& box) {
  for (size_t i = 1; i < path.size(); ++i) {
    const double left = std::min(path[i - 1].x, path[i].x), right = std::max(path[i - 1].x, path[i].x);
    const double top = std::min(path[i - 1].y, path[i].y), bottom = std::max(path[i - 1].y, path[i].y);
    if (left < box.right && right > box.left && top < box.bottom && bottom > box.top) return true;
  }
  return false;
}

class KeptObstacleBoxesTest : public GlueFixture {
 public:
  // Two ends with a wall between, a far shape, and shapes about them so the boxes fill several
  // buckets; in `group` when given. The connector routes once.
  void Build(CKVMasterGroup* container) {
    a = Add(1, {100, 300}, 80, 80, container);
    b = Add(2, {900, 300}, 80, 80, container);
    wall = Add(3, {500, 300}, 60, 400, container);
    far = Add(4, {1500, 1500}, 120, 120, container);
    for (int32_t i = 0; i < 40; ++i) Add(10 + i, {2000.0 + (i % 8) * 150, 100.0 + (i / 8) * 150}, 60, 60, container);
    Act([&](CKVCommandHistory*) {
      connector = CreateSmartConnectorBetween(container, 90, a, b);
      SetFlowAroundObjects(*connector, nullptr, true);
    });
  }

  // The route the commit made, against one made afresh outside any commit. Whether the commit
  // routed the connector last is answered: a move that reaches the route after the connector was
  // told leaves it to be routed when next drawn.
  bool ExpectRouteAsMadeAfresh() {
    const bool routedInCommit = connector->GetRouteState().routeComputed;
    std::vector<KV_DPOINT> path;
    connector->BuildPath(path);
    const std::vector<KV_DPOINT> kept = KeptBoxRoutePoints(*connector);
    connector->GetRouteState().routeComputed = false;
    connector->BuildPath(path);
    const std::vector<KV_DPOINT> fresh = KeptBoxRoutePoints(*connector);
    EXPECT_EQ(kept.size(), fresh.size());
    if (kept.size() != fresh.size()) return routedInCommit;
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].x, fresh[i].x) << "vertex " << i;
      EXPECT_EQ(kept[i].y, fresh[i].y) << "vertex " << i;
    }
    std::vector<KV_DPOINT> world = kept;
    if (CKVPaintOwner* parent = connector->GetParentOwner()) {
      for (KV_DPOINT& p : world) parent->LocalToWorld(p);
    }
    for (CKVShape* shape : {wall, far}) {
      EXPECT_FALSE(KeptBoxPathCrosses(world, shape->GetWorldBounds())) << "through shape " << shape->GetId();
    }
    return routedInCommit;
  }

  CKVShape* a = nullptr;
  CKVShape* b = nullptr;
  CKVShape* wall = nullptr;
  CKVShape* far = nullptr;
  CKVSmartConnector* connector = nullptr;
};

struct KeptBoxCase {
  const char* what;
  std::function<void(KeptObstacleBoxesTest&)> prepare;
  // Run in one commit with a nudge of the begin shape, so the connector routes in it.
  std::function<void(KeptObstacleBoxesTest&, CKVCommandHistory*)> change;
  bool undo;
  // The nudge first: the connector's ends recalculate, and their side choice keeps the boxes,
  // before what the change queued.
  bool nudgeFirst;
};

// In this order: the wall stands in the way for the first.
const KeptBoxCase kKeptBoxCases[] = {
    {"the wall's pin following its width by a formula",
     [](KeptObstacleBoxesTest& t) {
       const std::u16string text = u"Width*3";
       ASSERT_TRUE(t.wall->SetFormula(nullptr, &t.wall->GetPinYCell(), kPropGPinY, &text, true));
     },
     [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.wall->ResizeWidth(h, 150); }, false, true},
    {"the wall moved out of the way", nullptr, [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.wall->MoveBy({0, 900}, h); }, false, false},
    {"a far shape moved into the way", nullptr, [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.far->MoveBy({-800, -1200}, h); }, false, false},
    {"the wall widened", nullptr, [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.wall->ResizeWidth(h, 300); }, false, false},
    {"the wall turned a quarter", nullptr, [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.wall->RotateAroundPin(h, kHalfPi); }, false, false},
    {"the wall's move undone", nullptr, [](KeptObstacleBoxesTest& t, CKVCommandHistory* h) { t.wall->MoveBy({0, 900}, h); }, true, false},
};

TEST_F(KeptObstacleBoxesTest, RoutesOnThePageFollowEveryChange) {
  Build(document.page);
  int routedInCommit = 0;
  for (const KeptBoxCase& c : kKeptBoxCases) {
    SCOPED_TRACE(c.what);
    if (c.prepare) c.prepare(*this);
    Act([&](CKVCommandHistory* h) {
      if (c.nudgeFirst) a->MoveBy({0, 5}, h);
      c.change(*this, h);
      if (!c.nudgeFirst) a->MoveBy({0, 5}, h);
    });
    routedInCommit += ExpectRouteAsMadeAfresh() ? 1 : 0;
    if (c.undo) {
      ASSERT_TRUE(document.Undo());
      Act([&](CKVCommandHistory* h) { a->MoveBy({0, -5}, h); });
      routedInCommit += ExpectRouteAsMadeAfresh() ? 1 : 0;
    }
  }
  EXPECT_GE(routedInCommit, 4) << "the commits routed through the kept boxes";
}

TEST_F(KeptObstacleBoxesTest, RoutesInAGroupFollowTheGroupsMoveAndTurn) {
  CKVGroup* group = AddGroup(100, {1000, 1000}, 2000, 2000, 0.0);
  Build(group);
  const std::function<void(CKVCommandHistory*)> changes[] = {
      [&](CKVCommandHistory* h) { group->MoveBy({300, -200}, h); },
      [&](CKVCommandHistory* h) { group->RotateAroundPin(h, kHalfPi); },
      [&](CKVCommandHistory* h) { wall->MoveBy({0, 700}, h); },
  };
  int routedInCommit = 0;
  for (const auto& change : changes) {
    Act([&](CKVCommandHistory* h) {
      change(h);
      a->MoveBy({0, 5}, h);
    });
    routedInCommit += ExpectRouteAsMadeAfresh() ? 1 : 0;
  }
  EXPECT_GT(routedInCommit, 0) << "a commit routed through the kept boxes";
}

}  // namespace

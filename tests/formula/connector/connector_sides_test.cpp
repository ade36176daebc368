// Where self-routing connectors glued to whole shapes leave them: around a shape standing before
// the side the glue would take, between shapes that crowd each other, and along the trunk line
// that connectors fanning out of one shape share.
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/glue_index.h"
#include "model/connectors/smart_connector.h"

namespace {

class ConnectorSidesTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    document.SetMinDistToShapes(20, false);
  }
  CKVSmartConnector* Connect(int32_t id, CKVPaint* from, CKVPaint* to) {
    CKVSmartConnector* connector = nullptr;
    Act([&](CKVCommandHistory*) {
      connector = CreateSmartConnectorBetween(document.page, id, from, to);
      SetFlowAroundObjects(*connector, nullptr, true);
    });
    return connector;
  }
  static std::vector<KV_DPOINT> PathOf(CKVSmartConnector& connector) {
    std::vector<KV_DPOINT> path;
    connector.BuildPath(path);
    return path;
  }
  static double Length(const std::vector<KV_DPOINT>& path) {
    double total = 0;
    for (size_t i = 1; i < path.size(); ++i) {
      total += std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y);
    }
    return total;
  }
};

// A post right before the side facing the other shape: the begin leaves by the top or the bottom
// instead of stepping out into the post and around it.
TEST_F(ConnectorSidesTest, AShapeBeforeTheFacingSideTurnsTheEndToAFreeSide) {
  CKVShape* from = Add(1, {100, 300}, 80, 80);
  CKVShape* to = Add(2, {700, 300}, 80, 80);
  Add(3, {175, 300}, 20, 200);
  CKVSmartConnector* connector = Connect(20, from, to);
  ASSERT_NE(connector, nullptr);
  const KV_DPOINT begin = connector->GetWorldBegin();
  EXPECT_NEAR(begin.x, 100, 1e-6) << "the begin sits on the top or bottom side";
  EXPECT_NEAR(std::abs(begin.y - 300), 40, 1e-6);
  EXPECT_POINT_NEAR(connector->GetWorldEnd(), Pt(660, 300));
  EXPECT_LT(Length(PathOf(*connector)), 600 + 2 * 180);
}

// Nothing before the facing side: the glue's side stays and the route is one straight run.
TEST_F(ConnectorSidesTest, AFreeFacingSideStays) {
  CKVShape* from = Add(1, {100, 300}, 80, 80);
  CKVShape* to = Add(2, {700, 300}, 80, 80);
  CKVSmartConnector* connector = Connect(20, from, to);
  EXPECT_POINT_NEAR(connector->GetWorldBegin(), Pt(140, 300));
  EXPECT_EQ(PathOf(*connector).size(), 2u);
}

// The two shapes' margins overlap: sides are tried even with nothing in the way, and a trial
// route counts only when it bends, so the connector no longer runs the short straight line
// through the shared margin but leaves both shapes where the shortest bending route does.
TEST_F(ConnectorSidesTest, CrowdedShapesTrySidesEvenWithAFreeExit) {
  CKVShape* from = Add(1, {100, 300}, 80, 80);
  CKVShape* to = Add(2, {200, 300}, 80, 140);
  CKVSmartConnector* connector = Connect(20, from, to);
  const std::vector<KV_DPOINT> path = PathOf(*connector);
  ASSERT_GE(path.size(), 3u);
  EXPECT_NEAR(path.back().x, 100, 1e-6) << "the begin leaves by the top or the bottom";
  EXPECT_NEAR(path.front().x, 200, 1e-6) << "so does the end";
  for (CKVShape* shape : {from, to}) {
    const KV_DRECT box = shape->GetWorldBounds();
    for (size_t i = 1; i < path.size(); ++i) {
      const KV_DPOINT mid{(path[i - 1].x + path[i].x) / 2, (path[i - 1].y + path[i].y) / 2};
      EXPECT_FALSE(mid.x > box.left && mid.x < box.right && mid.y > box.top && mid.y < box.bottom);
    }
  }
}

// Every side is walled in: no trial route has a value, so the glue's side stays and the post
// before it joins the connector's routing exclusions; the route runs through it.
TEST_F(ConnectorSidesTest, AWalledInShapeExcludesThePostBeforeItsSide) {
  CKVShape* from = Add(1, {100, 300}, 80, 80);
  CKVShape* to = Add(2, {700, 300}, 80, 80);
  Add(3, {165, 300}, 20, 200);
  Add(4, {40, 300}, 20, 200);
  Add(5, {100, 240}, 160, 20);
  Add(6, {100, 360}, 160, 20);
  CKVSmartConnector* connector = Connect(20, from, to);
  ASSERT_NE(connector, nullptr);
  EXPECT_POINT_NEAR(connector->GetWorldBegin(), Pt(140, 300));
  const CKVGlueEntry* entry = document.GetGlueIndex().FindEntry(20);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->routingExclusions, std::vector<int32_t>{3});
  EXPECT_EQ(PathOf(*connector).size(), 2u);
}

// Two connectors out of one shape to shapes at different distances share their first run up to
// the trunk line, midway to the nearer shape; the first connector follows when the second joins.
TEST_F(ConnectorSidesTest, ConnectorsFanningOutShareTheTrunkLine) {
  CKVShape* from = Add(1, {100, 300}, 80, 80);
  CKVShape* near = Add(2, {500, 100}, 80, 80);
  CKVShape* far = Add(3, {900, 500}, 80, 80);
  CKVSmartConnector* first = Connect(20, from, far);
  ASSERT_NE(first, nullptr);
  const std::vector<KV_DPOINT> alone = PathOf(*first);
  CKVSmartConnector* second = Connect(21, from, near);
  ASSERT_NE(second, nullptr);
  auto expectTrunkAt = [&](double x) {
    for (CKVSmartConnector* connector : {first, second}) {
      SCOPED_TRACE(connector->GetId());
      const std::vector<KV_DPOINT> path = PathOf(*connector);
      ASSERT_GE(path.size(), 3u);
      EXPECT_POINT_NEAR(path.back(), Pt(140, 300));
      EXPECT_POINT_NEAR(path[path.size() - 2], Pt(x, 300));
    }
  };
  expectTrunkAt(300);
  ASSERT_NE(alone.size(), 0u);
  EXPECT_NE(alone[alone.size() - 2].x, 300) << "alone, the connector turns elsewhere";

  // The nearer shape moves away, far from the first connector's route: the trunk line moves too.
  Act([&](CKVCommandHistory* h) { near->MoveBy({200, 0}, h); });
  expectTrunkAt(400);

  // The second connector goes: the first routes as it did alone.
  ASSERT_TRUE(document.RemovePaint(*second, *document.page, true));
  const std::vector<KV_DPOINT> after = PathOf(*first);
  ASSERT_EQ(after.size(), alone.size());
  for (size_t i = 0; i < after.size(); ++i) EXPECT_POINT_NEAR(after[i], alone[i]);
}

}  // namespace

// The small queries a connector answers: its drawable class, whether an end follows dynamic glue,
// the route's vertices and handle points, snapping onto the drawn path and whether the two ends
// leave their shapes facing each other.
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/connectors/routing/connector_router.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"

namespace {

class ConnectorQueriesTest : public GlueFixture {
 protected:
  // A connector holding the route end (0, 0) - (0, 100) - (200, 100) begin, not re-routed.
  CKVSmartConnector* HandShaped() {
    CKVSmartConnector* connector = CreateSmartConnector(document.page, 30);
    connector->InitEndPoints(200, 100, 0, 0);
    KVSmartRouteState& state = connector->GetRouteState();
    state.flags &= ~kSmartRouteFollowsRouter;
    state.route.clear();
    for (const KV_DPOINT& p : {KV_DPOINT{0, 0}, KV_DPOINT{0, 100}, KV_DPOINT{200, 100}}) {
      AppendRoutePoint(state.route, p);
    }
    connector->UpdateLocalFrame();
    return connector;
  }
};

TEST_F(ConnectorQueriesTest, DrawableClassAndStaticEnds) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {500, 300}, 80, 80);
  CKVConnector* straight = AddConnector(10, {0, 0}, {50, 50});
  CKVSmartConnector* glued = nullptr;
  CKVSmartConnector* halfGlued = nullptr;
  Act([&](CKVCommandHistory*) {
    glued = CreateSmartConnectorBetween(document.page, 20, a, b);
    halfGlued = CreateSmartConnectorBetween(document.page, 21, a, nullptr);
  });
  CKVSmartConnector* free = CreateSmartConnector(document.page, 22);
  free->InitEndPoints(0, 0, 10, 10);
  struct DrawableQueryCase {
    CKVPlaceObject* object;
    int32_t drawableClass;
    bool staticBegin;
    bool staticEnd;
  };
  const DrawableQueryCase cases[] = {
      {a, kDrawablePaint, true, true},
      {straight, kDrawableConnector, true, true},
      {glued, kDrawableSmartConnector, false, false},
      {halfGlued, kDrawableSmartConnector, false, true},
      {free, kDrawableSmartConnector, true, true},
  };
  for (const DrawableQueryCase& c : cases) {
    SCOPED_TRACE(c.object->GetId());
    EXPECT_EQ(GetDrawableClass(*c.object), c.drawableClass);
    EXPECT_EQ(HasStaticBegin(*c.object), c.staticBegin);
    EXPECT_EQ(HasStaticEnd(*c.object), c.staticEnd);
  }
}

TEST_F(ConnectorQueriesTest, RouteVerticesAndHandlePoints) {
  CKVSmartConnector* connector = HandShaped();
  EXPECT_POINT_NEAR(GetRoutePoint(*connector, 1), Pt(0, 100));
  EXPECT_POINT_NEAR(GetRoutePoint(*connector, 3), Pt(0, 0));
  EXPECT_TRUE(IsVerticalRun(*connector, 1));
  EXPECT_FALSE(IsVerticalRun(*connector, 2));
  EXPECT_FALSE(IsVerticalRun(*connector, -1));
  struct RouteHandleCase {
    uint32_t kind;
    int32_t index;
    KV_DPOINT point;
  };
  const RouteHandleCase cases[] = {
      {kHandleCorner, 1, {0, 100}},
      {kHandleCorner | kHandleFirstCorner, 1, {0, 100}},
      {kHandleVerticalMiddle, 0, {0, 50}},
      {kHandleHorizontalMiddle, 1, {100, 100}},
      {kHandleHorizontalMiddle, 2, {0, 0}},  // no segment after the last vertex
      {kHandleCorner, 7, {0, 0}},
  };
  for (const RouteHandleCase& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_POINT_NEAR(GetRouteHandlePoint(*connector, {static_cast<int32_t>(c.kind), c.index}), c.point);
  }
}

TEST_F(ConnectorQueriesTest, SnapToPathTakesTheNearestSegmentPoint) {
  CKVSmartConnector* connector = HandShaped();
  struct SnapPathCase {
    KV_DPOINT point;
    bool inside;
    KV_DPOINT snapped;
  };
  const SnapPathCase cases[] = {
      {{6, 40}, true, {0, 40}},        // beside the vertical run
      {{120, 92}, true, {120, 100}},   // beside the horizontal run
      {{3, 96}, true, {0, 96}},        // near the corner: the nearer run wins
      {{4, 96}, true, {0, 96}},        // as near to both: the first run wins
      {{-8, -8}, true, {0, 0}},        // past the end, clamped to it
      {{100, 40}, true, {-1, -1}},     // inside the frame but near no segment: left alone
      {{400, 400}, false, {-1, -1}},   // outside the frame
  };
  for (const SnapPathCase& c : cases) {
    SCOPED_TRACE(c.point.x);
    KV_DPOINT out{-1, -1};
    EXPECT_EQ(SnapToPath(*connector, c.point, 10, 10, out), c.inside);
    EXPECT_POINT_NEAR(out, c.snapped);
  }
}

TEST_F(ConnectorQueriesTest, ExitDirectionsOppositeWhenTheEndsFaceEachOther) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {500, 300}, 80, 80);
  CKVShape* c = Add(3, {100, 600}, 80, 80);
  CKVSmartConnector* facing = nullptr;
  CKVSmartConnector* bending = nullptr;
  Act([&](CKVCommandHistory*) {
    facing = CreateSmartConnectorBetween(document.page, 20, a, b);
    bending = CreateSmartConnector(document.page, 21);
    bending->WriteGlueFormulas({100, 260}, {0, 0}, {kGlueWholeShape, kConnectTop, c});
  });
  EXPECT_TRUE(ExitDirectionsOpposite(*facing));
  EXPECT_FALSE(ExitDirectionsOpposite(*bending));
}

}  // namespace

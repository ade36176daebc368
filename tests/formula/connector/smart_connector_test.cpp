// Self-routing connectors: set-up, options with undo, when the route is recomputed, routes found
// through the router on small scenes, and the route's centre, bounds and path.
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/connectors/smart_connector.h"

namespace {

// A route or path here runs backwards: its first point is the connector's end, its last the
// beginning. The helpers judge a path by its form, which leaves the exact place of the router's
// bends open.
class SmartConnectorTest : public GlueFixture {
 protected:
  // Each point gets empty crossing and jump lists and no flags; tests that need more set it on the
  // entries afterwards.
  static KVRouteDataVector RouteOf(std::initializer_list<KV_DPOINT> points) {
    KVRouteDataVector route;
    for (const KV_DPOINT& p : points) route.push_back(KVRouteData{{}, {}, p, 0});
    return route;
  }
  // A step fails only when x and y both change by more than 1e-6, so repeated points pass, and so
  // does a path of no or one point. An empty result therefore needs its own size check.
  static bool Orthogonal(const std::vector<KV_DPOINT>& path) {
    for (size_t i = 1; i < path.size(); ++i) {
      if (std::abs(path[i].x - path[i - 1].x) > 1e-6 && std::abs(path[i].y - path[i - 1].y) > 1e-6) return false;
    }
    return true;
  }
  // Whether a segment passes through the open interior of the box.
  static bool Crosses(const std::vector<KV_DPOINT>& path, const KV_DRECT& box) {
    // Each segment is compared by its bounding box, which is exact for horizontal and vertical
    // segments but can report a slanted one that only passes a corner. The strict comparisons let
    // a segment run along an edge: at y 100 on a box with top 100, bottom > box.top is false.
    for (size_t i = 1; i < path.size(); ++i) {
      const double left = std::min(path[i - 1].x, path[i].x), right = std::max(path[i - 1].x, path[i].x);
      const double top = std::min(path[i - 1].y, path[i].y), bottom = std::max(path[i - 1].y, path[i].y);
      if (left < box.right && right > box.left && top < box.bottom && bottom > box.top) return true;
    }
    return false;
  }
};

TEST_F(SmartConnectorTest, InitializeFramesTheEndsAndRoutesOnFirstUse) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  ASSERT_NE(connector, nullptr);
  EXPECT_EQ(TextOf(*connector, connector->GetWidthCell()), u"_ABS(EndX-BeginX)");
  EXPECT_EQ(TextOf(*connector, connector->GetHeightCell()), u"_ABS(EndY-BeginY)");
  EXPECT_EQ(TextOf(*connector, connector->GetPinXCell()), u"(BeginX+EndX)*0.5");
  EXPECT_FALSE(connector->GetLocPinXCell().HasFormula());
  EXPECT_TRUE(connector->IsOneDimensional());
  const KVSmartRouteState& state = connector->GetRouteState();
  EXPECT_NE(state.flags & kSmartRouteFollowsRouter, 0u);
  EXPECT_FALSE(state.routeComputed);
  EXPECT_EQ(state.storedBeginSide, 5);
  EXPECT_EQ(state.storedEndSide, 5);
  EXPECT_EQ(state.options & kSmartFlowAround, document.GetFlowAroundObjects() ? kSmartFlowAround : 0);
}

TEST_F(SmartConnectorTest, OptionChangesUndo) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  KVSmartRouteState& state = connector->GetRouteState();
  // Flow-around may already be on from the document, and setting it again would record no step to
  // undo.
  state.options = 0;
  Act([&](CKVCommandHistory* h) { SetFlowAroundObjects(*connector, h, true); });
  EXPECT_EQ(state.options, kSmartFlowAround);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(state.options, 0);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(state.options, kSmartFlowAround);

  // Setting the value it already has records nothing: the undo goes back past it.
  Act([&](CKVCommandHistory* h) { SetAutoRoutingDisabled(*connector, h, true); });
  Act([&](CKVCommandHistory* h) { SetAutoRoutingDisabled(*connector, h, true); });
  EXPECT_EQ(state.options, kSmartFlowAround | kSmartAutoRoutingDisabled);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(state.options, kSmartFlowAround);
}

TEST_F(SmartConnectorTest, CentreAndBoundsOfTheRoute) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  connector->InitEndPoints(0, 0, 100, 100);
  KVSmartRouteState& state = connector->GetRouteState();
  state.route = RouteOf({{100, 100}, {100, 50}, {-40, 50}, {-40, 0}, {0, 0}});
  // With five points the centre is the third one, (-40, 50). It is found by count, not by length:
  // halfway along the 280 units of this route would be (10, 50).
  EXPECT_POINT_NEAR(GetRouteCenterPoint(*connector), Pt(-40, 50));
  state.route.pop_back();
  // With four points it is the middle between the second and third: x is (100 - 40) / 2 = 30.
  EXPECT_POINT_NEAR(GetRouteCenterPoint(*connector), Pt(30, 50));
  const KV_DRECT ends = GetEndPointBounds(*connector);
  EXPECT_EQ(ends.left, 0);
  EXPECT_EQ(ends.bottom, 100);
  EXPECT_EQ(GetRouteBounds(*connector).left, -40);
  state.route.clear();
  EXPECT_POINT_NEAR(GetRouteCenterPoint(*connector), connector->GetWorldPin());
}

TEST_F(SmartConnectorTest, BuildPathPutsJumpOutlinesBeforeTheirVertex) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  KVSmartRouteState& state = connector->GetRouteState();
  // Left set, this flag would have BuildPath ask the router, and the route written here by hand
  // would not be the one drawn.
  state.flags &= ~kSmartRouteFollowsRouter;
  state.route = RouteOf({{0, 0}, {0, 100}, {200, 100}});
  state.route[2].flags |= kRouteHasJumps;
  // Jumps are kept on the vertex where their segment ends, here the one from (0, 100) to (200,
  // 100), in the order in which the path meets them.
  state.route[2].jumps.push_back({{50, 100}, 10, {{45, 100}, {50, 95}, {55, 100}}});
  state.route[2].jumps.push_back({{150, 100}, 10, {{145, 100}, {155, 100}}});
  // The leftover point shows that BuildPath replaces the contents of the vector: the expected path
  // has 3 vertices and 3 + 2 outline points, and no (9, 9).
  std::vector<KV_DPOINT> path{{9, 9}};
  connector->BuildPath(path);
  const std::vector<KV_DPOINT> expected{{0, 0}, {0, 100}, {45, 100}, {50, 95}, {55, 100},
                                        {145, 100}, {155, 100}, {200, 100}};
  ASSERT_EQ(path.size(), expected.size());
  for (size_t i = 0; i < path.size(); ++i) EXPECT_POINT_NEAR(path[i], expected[i]);
}

TEST_F(SmartConnectorTest, TheRouterLeadsAroundAnObstacleAndFollowsAMove) {
  CKVShape* a = Add(1, {100, 300}, 80, 80);
  CKVShape* b = Add(2, {700, 300}, 80, 80);
  // The wall covers x 370 to 430 and y 100 to 500, so the straight line at y 300 between the two
  // shapes would run through it.
  CKVShape* wall = Add(3, {400, 300}, 60, 400);
  CKVSmartConnector* connector = nullptr;
  Act([&](CKVCommandHistory*) {
    connector = CreateSmartConnectorBetween(document.page, 20, a, b);
    SetFlowAroundObjects(*connector, nullptr, true);
  });
  ASSERT_NE(connector, nullptr);
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_TRUE(Orthogonal(path));
  EXPECT_POINT_NEAR(path.front(), connector->GetWorldEnd());
  EXPECT_POINT_NEAR(path.back(), connector->GetWorldBegin());
  EXPECT_FALSE(Crosses(path, wall->GetWorldBounds()));

  // Moving a glued shape marks the route and the next path follows the shape.
  connector->GetRouteState().flags &= ~kSmartRouteFollowsRouter;
  Act([&](CKVCommandHistory* h) { b->MoveBy({0, 300}, h); });
  EXPECT_NE(connector->GetRouteState().flags & kSmartRouteFollowsRouter, 0u);
  connector->BuildPath(path);
  EXPECT_TRUE(Orthogonal(path));
  EXPECT_POINT_NEAR(path.front(), connector->GetWorldEnd());
  EXPECT_POINT_NEAR(path.back(), connector->GetWorldBegin());
  EXPECT_FALSE(Crosses(path, wall->GetWorldBounds()));
}

// A connector drawn as the tools and scripts draw one, between the outer two of three boxes in a
// row: it leads round the middle box, also once a glued box has moved so that its ends no longer
// face each other. Opened and new drawings alike start new connectors so.
TEST_F(SmartConnectorTest, ADrawnConnectorLeadsAroundTheShapesInItsWay) {
  EXPECT_TRUE(CKVDocument().GetFlowAroundObjects());
  CKVShape* left = document.page->DrawRect({100, 400}, {300, 560});
  CKVShape* middle = document.page->DrawRect({500, 400}, {700, 560});
  CKVShape* right = document.page->DrawRect({900, 400}, {1100, 560});
  ASSERT_TRUE(left != nullptr && middle != nullptr && right != nullptr);
  CKVSmartConnector* connector = nullptr;
  Act([&](CKVCommandHistory*) {
    // Both points are the centres of the outer boxes, so the direct line at y 480 runs through the
    // middle box, which covers y 400 to 560.
    CKVPaint* drawn = document.page->DrawSmartConnector({200, 480}, {1000, 480});
    connector = drawn != nullptr ? drawn->AsSmartConnector() : nullptr;
  });
  ASSERT_NE(connector, nullptr);
  EXPECT_NE(connector->GetRouteState().options & kSmartFlowAround, 0);
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_TRUE(Orthogonal(path));
  EXPECT_FALSE(Crosses(path, middle->GetWorldBounds())) << "straight through the middle box";

  // The right box now has its centre at y 780. A simple route with its bend halfway, at x 600,
  // would go down through the middle box, which covers x 500 to 700.
  Act([&](CKVCommandHistory* h) { right->MoveBy({0, 300}, h); });
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 2u);
  EXPECT_POINT_NEAR(path.front(), connector->GetWorldEnd());
  EXPECT_FALSE(Crosses(path, middle->GetWorldBounds())) << "a bend through the middle box";
}

TEST_F(SmartConnectorTest, EveryPathAsksTheRouterAgain) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  connector->InitEndPoints(0, 0, 1000, 100);
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_FALSE(path.empty());
  EXPECT_POINT_NEAR(path.front(), Pt(1000, 100));
  // The flag stays false even after a path was built, so the next call cannot take the stored
  // route as still good.
  EXPECT_FALSE(connector->GetRouteState().routeComputed);
  // An end moved where no change is noted: the second path still starts at the end's new place.
  connector->GetEndPoints()->endX.SetDouble(600);
  connector->BuildPath(path);
  ASSERT_FALSE(path.empty());
  EXPECT_POINT_NEAR(path.front(), Pt(600, 100));
  EXPECT_FALSE(connector->GetRouteState().routeComputed);
}

TEST_F(SmartConnectorTest, WithoutAutoRoutingThePlainRouteJoinsTheEnds) {
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  connector->InitEndPoints(0, 0, 300, 200);
  SetAutoRoutingDisabled(*connector, nullptr, true);
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 2u);
  // The ends differ in both x and y, so a single straight line fails this check and the plain
  // route must have a bend.
  EXPECT_TRUE(Orthogonal(path));
  EXPECT_POINT_NEAR(path.front(), Pt(300, 200));
  EXPECT_POINT_NEAR(path.back(), Pt(0, 0));
}

TEST_F(SmartConnectorTest, ADrawnConnectorSpansTheBoxOfItsEnds) {
  CKVShape* shape = Add(7, {0, 0}, 40, 40);
  CKVSmartConnector* connector = CreateSmartConnector(document.page, 20);
  const double pinX = connector->GetPinXCell().GetDouble();
  // The width becomes |40 - 100| = 60 and the height |130 - 50| = 80. The slope between the ends
  // is carried by the box, so the angle stays 0.
  connector->WriteGlueFormulas({100, 50}, {40, 130}, {kGlueWholeShape, kConnectAutomatic, shape});
  EXPECT_DOUBLE_EQ(connector->GetWidthCell().GetDouble(), 60.0);
  EXPECT_DOUBLE_EQ(connector->GetHeightCell().GetDouble(), 80.0);
  EXPECT_DOUBLE_EQ(connector->GetAngleCell().GetDouble(), 0.0);
  EXPECT_DOUBLE_EQ(connector->GetPinXCell().GetDouble(), pinX);
  EXPECT_EQ(connector->GetGlueInfo()->connectTypeBegin.GetByte(), kConnectAutomatic);
  EXPECT_EQ(TextOf(*connector, connector->GetGlueInfo()->connectObjBegin), u"7;ShapeID7.EventMove");
}

TEST_F(SmartConnectorTest, ACopiedRouteHasNoCrossingsOrJumps) {
  CKVSmartConnector* source = CreateSmartConnector(document.page, 20);
  CKVSmartConnector* copy = CreateSmartConnector(document.page, 21);
  KVSmartRouteState& state = source->GetRouteState();
  state.route = RouteOf({{0, 0}, {0, 100}, {200, 100}});
  state.route[1].flags = kRouteUserPlaced | kRouteVertical;
  state.route[2].flags = kRouteHasJumps | kRouteHorizontal;
  state.route[2].crossings.push_back({{50, 100}, 30});
  state.route[2].jumps.push_back({{50, 100}, 10, {{45, 100}, {55, 100}}});
  copy->CopyRouteFrom(*source);
  const KVRouteDataVector& route = copy->GetRouteState().route;
  ASSERT_EQ(route.size(), 3u);
  EXPECT_POINT_NEAR(route[2].point, Pt(200, 100));
  EXPECT_EQ(route[1].flags, kRouteUserPlaced | kRouteVertical);
  // The jump flag must go together with the jump list, while the flags for a user-placed point and
  // for direction are kept.
  EXPECT_EQ(route[2].flags, kRouteHorizontal);
  EXPECT_TRUE(route[2].crossings.empty());
  EXPECT_TRUE(route[2].jumps.empty());
}

}  // namespace

namespace {

// An end glued to a connection point on a shape's right edge leaves through that edge, even with
// the other end lying to the left of the shape.
TEST_F(SmartConnectorTest, AnEndOnAConnectionPointLeavesByItsEdge) {
  CKVShape* shape = Add(12, {200, 200}, 100, 60);
  ASSERT_EQ(shape->AddConnectionPoint(nullptr, {250, 200}, -1), 0);
  CKVSmartConnector* connector = nullptr;
  Act([&](CKVCommandHistory*) {
    connector = CreateSmartConnector(document.page, 20);
    SetFlowAroundObjects(*connector, nullptr, true);
    // The shape covers x 150 to 250, so the begin at x 250 sits on its right edge while the other
    // end, at x 0, lies beyond its left one. Leaving straight towards that end would lead through
    // the shape.
    connector->WriteGlueFormulas({250, 200}, {0, 260}, {kGlueConnectionPoint, 0, shape});
  });
  ASSERT_NE(connector, nullptr);
  std::vector<KV_DPOINT> path;
  connector->BuildPath(path);
  ASSERT_GE(path.size(), 3u);
  EXPECT_POINT_NEAR(path.back(), Pt(250, 200));
  // The path runs from end to begin, so the last point but one is the first one reached after
  // leaving the glued begin.
  const KV_DPOINT& first = path[path.size() - 2];
  EXPECT_NEAR(first.y, 200, 1e-6);
  EXPECT_GT(first.x, 250) << "the route leaves to the right of the shape";
}

}  // namespace

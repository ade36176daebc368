// Shaping a self-routing connector's route by hand: segment and corner drags with their undo and
// redo, the clean-up when a drag ends, the route ends adjusted by the view, and moving the whole
// connector with and without "Flow Around Objects".
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/document/document.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"

namespace {

// Drags parts of hand-set routes and compares the resulting vertices, flags and undo states.
// Routed() puts a connector on the page with a fixed route, and DragRoute() runs BeginDrag, the
// Drag steps and EndDrag inside one Act, so a single Undo reverts the whole gesture. Routes are
// stored from the connector's end point to its begin point, which is why the first vertex is
// compared with EndOf and the last with BeginOf. BeginDrag may insert vertices and rewrite the
// selection, so the same selection object has to be passed on to Drag.
class RouteDragTest : public GlueFixture {
 protected:
  CKVSmartConnector* Routed(int32_t id, std::initializer_list<KV_DPOINT> points) {
    CKVSmartConnector* connector = CreateSmartConnector(document.page, id);
    // The list runs from end to begin, so its first point is the connector's end. It must not be
    // empty, because both outer points are dereferenced.
    const KV_DPOINT end = *points.begin();
    const KV_DPOINT begin = *(points.end() - 1);
    connector->WriteGlueFormulas(begin, end, KVGlueTarget{});
    KVSmartRouteState& state = connector->GetRouteState();
    // Clearing the options also clears kSmartFlowAround; a test that wants it has to set it after
    // calling Routed().
    state.options = 0;
    // The new ends are recalculated once; the route is set by hand after that.
    Act([](CKVCommandHistory*) {});
    state.route.clear();
    for (const KV_DPOINT& p : points) state.route.push_back(KVRouteData{{}, {}, p, 0});
    // Directions are derived from neighbouring points, so this has to wait until every record is
    // in place.
    SetDirectionsFromSegments(state.route);
    // Marks the hand-set route as current; left false, the next path request would route again and
    // replace it.
    state.routeComputed = true;
    state.flags &= ~kSmartRouteFollowsRouter;
    return connector;
  }
  static std::vector<KV_DPOINT> Points(CKVSmartConnector& connector) {
    std::vector<KV_DPOINT> points;
    for (const KVRouteData& record : connector.GetRouteState().route) points.push_back(record.point);
    return points;
  }
  static void ExpectPoints(CKVSmartConnector& connector, const std::vector<KV_DPOINT>& expected) {
    const std::vector<KV_DPOINT> actual = Points(connector);
    // The size check must stop this helper before the loop indexes expected. It returns from the
    // helper only, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_POINT_NEAR(actual[i], expected[i]);
    }
  }
  // One user action: begin, the steps, end.
  void DragRoute(CKVSmartConnector& connector, int32_t mode, std::vector<KVPlaceHandleHit> selection,
                 std::initializer_list<KV_DPOINT> steps) {
    Act([&](CKVCommandHistory* history) {
      ASSERT_EQ(connector.BeginDrag(history, mode, selection), 1);
      // For a segment drag each step is a shift from the previous position, so two steps of {-100,
      // 0} move the segment by 200.
      for (const KV_DPOINT& step : steps) connector.Drag(selection, step);
      ASSERT_EQ(connector.EndDrag(history), 1);
    });
  }
};

// The starting route of the segment drag tests, and what Undo must bring back. Segment i runs from
// record i to record i + 1.
const std::vector<KV_DPOINT> kSixRecords = {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}, {400, 400}};

TEST_F(RouteDragTest, SegmentDragMovesSidewaysOnlyAndUndoes) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}, {400, 400}});
  DragRoute(*c, CKVSmartConnector::kDragRouteSegments, {{static_cast<int32_t>(kHandleVerticalMiddle), 2}},
            {{30, 10}});
  // Segment 2 is vertical, so only the x part of the step counts: 200 + 30 = 230, and the 10 in y
  // is dropped. Records 1 and 4 stay, and the horizontal segments next to it stretch or shrink.
  ExpectPoints(*c, {{0, 0}, {0, 100}, {230, 100}, {230, 300}, {400, 300}, {400, 400}});
  const KVSmartRouteState& state = c->GetRouteState();
  EXPECT_EQ(state.flags & kSmartRouteFollowsRouter, 0u) << "the route stays as the user left it";
  // The mark sits on the record that ends the dragged segment: segment 2 ends at record 3.
  EXPECT_NE(state.route[3].flags & kRouteUserPlaced, 0u);
  EXPECT_EQ(c->GetDragMode(), -1);

  ASSERT_TRUE(document.Undo());
  ExpectPoints(*c, kSixRecords);
  EXPECT_EQ(state.route[3].flags & kRouteUserPlaced, 0u);
  ASSERT_TRUE(document.Redo());
  ExpectPoints(*c, {{0, 0}, {0, 100}, {230, 100}, {230, 300}, {400, 300}, {400, 400}});
  EXPECT_NE(state.route[3].flags & kRouteUserPlaced, 0u);
}

TEST_F(RouteDragTest, FirstCornerDragOpensJogsAndKeepsTheEnd) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}});
  // Declared outside the action and not const, because BeginDrag changes both the index and the
  // kind of the handle.
  std::vector<KVPlaceHandleHit> selection{{static_cast<int32_t>(kHandleCorner | kHandleFirstCorner), 1}};
  Act([&](CKVCommandHistory* history) {
    ASSERT_EQ(c->BeginDrag(history, CKVSmartConnector::kDragRouteCorner, selection), 1);
    // Two coincident vertices in the first segment; the handle still names the corner.
    ExpectPoints(*c, {{0, 0}, {0, 50}, {0, 50}, {0, 100}, {200, 100}, {200, 300}, {400, 300}});
    // The two vertices inserted at (0, 50), halfway along the first segment, push the corner from
    // index 1 to 3.
    EXPECT_EQ(selection[0].index, 3);
    EXPECT_EQ(selection[0].kind, static_cast<int32_t>(kHandleCorner));
    // A corner drag takes a position, not a shift: the corner at (0, 100) lands on (60, 80).
    c->Drag(selection, {60, 80});
    EXPECT_EQ(c->EndDrag(history), 1);
  });
  // The neighbours follow on one axis each to keep the segments axis-parallel: the second (0, 50)
  // takes x 60, and (200, 100) takes y 80. The first (0, 50) stays, so the end point does not
  // move.
  ExpectPoints(*c, {{0, 0}, {0, 50}, {60, 50}, {60, 80}, {200, 80}, {200, 300}, {400, 300}});
  ASSERT_TRUE(document.Undo());
  // Undo also removes the two inserted vertices, giving back five records.
  ExpectPoints(*c, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}});
}

TEST_F(RouteDragTest, CornerJogsByPlaceInTheRoute) {
  struct Case {
    const char* name;
    std::vector<KV_DPOINT> route;
    KVPlaceHandleHit handle;
    std::vector<KV_DPOINT> opened;
    int32_t index;
  };
  const int32_t first = static_cast<int32_t>(kHandleCorner | kHandleFirstCorner);
  const int32_t last = static_cast<int32_t>(kHandleCorner | kHandleLastCorner);
  // A jog is a pair of equal vertices at the middle of a segment. In the first case the corner (0,
  // 100) has segments with middles (0, 50) and (100, 100), so both pairs go in, and the pair
  // before the corner moves it from index 1 to 3. In the last-corner cases it moves from 2 to 4 in
  // the same way.
  const Case cases[] = {
      {"first corner of three records: a jog on each side",
       {{0, 0}, {0, 100}, {200, 100}}, {first, 1},
       {{0, 0}, {0, 50}, {0, 50}, {0, 100}, {100, 100}, {100, 100}, {200, 100}}, 3},
      {"last corner: a jog on each side",
       {{0, 0}, {0, 100}, {200, 100}, {200, 300}}, {last, 2},
       {{0, 0}, {0, 100}, {100, 100}, {100, 100}, {200, 100}, {200, 200}, {200, 200}, {200, 300}}, 4},
      {"a plain corner next to the begin counts as the last",
       {{0, 0}, {0, 100}, {200, 100}, {200, 300}}, {static_cast<int32_t>(kHandleCorner), 2},
       {{0, 0}, {0, 100}, {100, 100}, {100, 100}, {200, 100}, {200, 200}, {200, 200}, {200, 300}}, 4},
      {"an inner corner needs no jog",
       {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}}, {static_cast<int32_t>(kHandleCorner), 2},
       {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}}, 2},
  };
  int32_t id = 20;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CKVSmartConnector* c = CreateSmartConnector(document.page, ++id);
    KVSmartRouteState& state = c->GetRouteState();
    for (const KV_DPOINT& p : k.route) state.route.push_back(KVRouteData{{}, {}, p, 0});
    SetDirectionsFromSegments(state.route);
    std::vector<KVPlaceHandleHit> selection{k.handle};
    // The null history means that nothing is recorded; the opened jogs are looked at before any
    // Drag moves them.
    ASSERT_EQ(c->BeginDrag(nullptr, CKVSmartConnector::kDragRouteCorner, selection), 1);
    ExpectPoints(*c, k.opened);
    EXPECT_EQ(selection[0].index, k.index);
    // The route still alternates, so the dragged corner's two segments stay axis-parallel.
    for (size_t i = 2; i < state.route.size(); ++i) {
      // Record 0 ends no segment, so the comparison starts with records 1 and 2. The zero-length
      // segment inside a jog needs a direction too, and its two equal points cannot supply it.
      EXPECT_NE(state.route[i].flags & kRouteDirectionBits, state.route[i - 1].flags & kRouteDirectionBits) << i;
    }
    c->EndDrag(nullptr);
  }
}

TEST_F(RouteDragTest, ReleaseRemovesCoincidentVerticesAndUndoRestoresThem) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}, {400, 400}});
  // Segment 2 dragged back onto x = 0 makes records 1 and 2 coincide.
  DragRoute(*c, CKVSmartConnector::kDragRouteSegments, {{static_cast<int32_t>(kHandleVerticalMiddle), 2}},
            {{-100, 0}, {-100, 0}});
  // The segment goes from x 200 to 0, giving (0, 100) and (0, 300). Records 1 and 2 now coincide
  // at (0, 100) and both go, since (0, 0) to (0, 300) is one straight line: six records become
  // four.
  ExpectPoints(*c, {{0, 0}, {0, 300}, {400, 300}, {400, 400}});
  ASSERT_TRUE(document.Undo());
  ExpectPoints(*c, kSixRecords);
  ASSERT_TRUE(document.Redo());
  ExpectPoints(*c, {{0, 0}, {0, 300}, {400, 300}, {400, 400}});
}

TEST_F(RouteDragTest, AdjustedRouteEndMarksTheMovedSegment) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}});
  // The last corner moved off its lines: the segment from it towards the end point moves.
  Act([&](CKVCommandHistory* history) {
    // Only y takes effect: the corner goes from (200, 100) to (200, 150) and record 1 follows to
    // (0, 150). Its x stays 200, on the vertical line to the fixed last point.
    EXPECT_TRUE(MoveRouteVertex(*c, {150, 150}, {static_cast<int32_t>(kHandleCorner | kHandleLastCorner), 2},
                                true, history));
  });
  ExpectPoints(*c, {{0, 0}, {0, 150}, {200, 150}, {200, 300}});
  const KVRouteDataVector& route = c->GetRouteState().route;
  EXPECT_NE(route[2].flags & kRouteUserPlaced, 0u) << "the record that ends the moved segment";
  EXPECT_EQ(route[1].flags & kRouteUserPlaced, 0u);
  ASSERT_TRUE(document.Undo());
  ExpectPoints(*c, {{0, 0}, {0, 100}, {200, 100}, {200, 300}});
}

TEST_F(RouteDragTest, MovingTheConnectorKeepsOrReroutesTheRoute) {
  for (bool flowAround : {false, true}) {
    SCOPED_TRACE(flowAround ? "flow around" : "fixed route");
    CKVSmartConnector* c = Routed(flowAround ? 21 : 20, {{0, 0}, {0, 100}, {200, 100}});
    // Has to come after Routed(), which resets the options.
    if (flowAround) c->GetRouteState().options |= kSmartFlowAround;
    Act([&](CKVCommandHistory* history) {
      ASSERT_EQ(c->BeginDrag(history, 0, nullptr, nullptr), 1);
      c->Drag({10, 20}, nullptr, 0.0, nullptr);
      c->EndDrag(nullptr, nullptr);
    });
    // The begin is the last route point: (200, 100) shifted by (10, 20).
    EXPECT_POINT_NEAR(BeginOf(*c), Pt(210, 120));
    EXPECT_POINT_NEAR(EndOf(*c), Pt(10, 20));
    if (flowAround) {
      // Re-routed through the router between the moved ends.
      const KVRouteDataVector& route = c->GetRouteState().route;
      // Only the outer points are checked here, as the vertices between them are the router's
      // choice.
      ASSERT_GE(route.size(), 2u);
      EXPECT_POINT_NEAR(route.front().point, Pt(10, 20));
      EXPECT_POINT_NEAR(route.back().point, Pt(210, 120));
    } else {
      // Without the option every record shifts by (10, 20), and the route keeps its shape.
      ExpectPoints(*c, {{10, 20}, {10, 120}, {210, 120}});
      EXPECT_EQ(c->GetRouteState().flags & kSmartRouteFollowsRouter, 0u);
    }
  }
}

TEST_F(RouteDragTest, ProvisionallyGluedEndDoesNotFollowTheDrag) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}});
  // Set by hand to stand for a begin held by provisional glue. MoveBeginBy must then leave it at
  // (200, 100), while the end, without such a flag, moves to (50, 50).
  c->GetRouteState().flags |= kSmartBeginDragGlued;
  Act([&](CKVCommandHistory*) {
    c->MoveBeginBy({50, 50});
    c->MoveEndBy({50, 50});
  });
  EXPECT_POINT_NEAR(BeginOf(*c), Pt(200, 100));
  EXPECT_POINT_NEAR(EndOf(*c), Pt(50, 50));
}

TEST_F(RouteDragTest, TheFrameSpansTheRoute) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {100, 0}, {100, 100}, {200, 100}, {200, 200}});
  // With both patterns 0 and no jumps drawn, the frame comes from the route's vertices alone and
  // can be compared exactly.
  c->GetLinePart().SetPattern(0);
  c->GetShadowPart().SetPattern(0);
  document.SetLineJumpOrient(0, false);
  // A segment dragged out beyond the ends' box: the frame follows it.
  DragRoute(*c, CKVSmartConnector::kDragRouteSegments, {{static_cast<int32_t>(kHandleVerticalMiddle), 1}},
            {{-180, 0}});
  KV_DPOINT topLeft, bottomRight;
  c->GetWorldBoundsCorners(topLeft, bottomRight);
  // Segment 1 moves from x 100 to 100 - 180 = -80, left of both ends.
  EXPECT_NEAR(topLeft.x, -80, 1e-6);
  EXPECT_NEAR(bottomRight.x, 200, 1e-6);
  EXPECT_NEAR(bottomRight.y, 200, 1e-6);
  // Where jumps are drawn, every vertex is taken in with the jump size around it.
  document.SetLineJumpOrient(2, false);
  document.SetLineJumpSize(20, false);
  // The jump settings belong to the document, so the frame is recalculated after both are set and
  // before the corners are read.
  c->UpdateLocalFrame();
  c->GetWorldBoundsCorners(topLeft, bottomRight);
  // The jump size of 20 is added on each side: -80 - 20 = -100, 0 - 20 = -20 and 200 + 20 = 220.
  EXPECT_NEAR(topLeft.x, -100, 1e-6);
  EXPECT_NEAR(topLeft.y, -20, 1e-6);
  EXPECT_NEAR(bottomRight.y, 220, 1e-6);
}

}  // namespace

// Which handle of a connector lies under the pointer for each tool, how the handles are drawn,
// and what a point or an area hits: the direct connector's line and the self-routing
// connector's route, its segment middles and corners.
#include <algorithm>
#include <utility>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/connectors/connector.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/tool.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/end_points.h"
#include "model/base/geometry/quad.h"
#include "model/base/model_context.h"
#include "model/cells/property_ids.h"
#include "model/connectors/routing/route_editing.h"
#include "model/connectors/smart_connector.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Records each glyph as the (column, row) it is copied from: the row names the kind, the column
// the state.
struct ConnectorGlyphPort : RecordingPort {
  void BitBltFrom(int, int, int, int, CKVMetaDC*, int sourceX, int sourceY, DWORD rop) override {
    // Blits made with kRopSrcAnd are left out, so a glyph copied as a mask pass plus an image pass
    // is recorded once. The vector keeps drawing order, and the tests compare it whole.
    if (rop != kRopSrcAnd) glyphs.push_back({sourceX, sourceY});
  }
  std::vector<std::pair<int, int>> glyphs;
};

class ConnectorHandlesTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    tool.SetGlyphPort(&sheet);
  }
  // A self-routing connector whose route stays as given (end point first).
  CKVSmartConnector* Routed(int32_t id, std::initializer_list<KV_DPOINT> points) {
    CKVSmartConnector* connector = CreateSmartConnector(document.page, id);
    // The list runs from end to begin, as the route does, so its first point is the end and its
    // last the begin. It must hold at least one point, because both are dereferenced unchecked.
    const KV_DPOINT end = *points.begin();
    const KV_DPOINT begin = *(points.end() - 1);
    connector->WriteGlueFormulas(begin, end, KVGlueTarget{});
    KVSmartRouteState& state = connector->GetRouteState();
    // The route is replaced after the ends are written, so anything that call left in it is
    // dropped. The directions are derived from neighbouring points and therefore wait until all
    // records are in.
    state.route.clear();
    for (const KV_DPOINT& p : points) state.route.push_back(KVRouteData{{}, {}, p, 0});
    SetDirectionsFromSegments(state.route);
    // Marking the route as computed and clearing the router flag go together: they make the
    // connector keep these points instead of routing itself anew.
    state.routeComputed = true;
    state.flags &= ~kSmartRouteFollowsRouter;
    return connector;
  }
  static bool HandleIs(const KVPlaceHandleHit& a, const KVPlaceHandleHit& b) {
    return a.kind == b.kind && a.index == b.index;
  }
  static KVPlaceHandleHit Find(CKVPlaceObject& object, KV_DPOINT point, int32_t toolId) {
    // A miss is reported as {0, 0}. The start value {-1, -1} matches no expected entry, so a
    // handle returned without the hit being filled in fails the test too. The {5, 5} is the reach
    // to each side of the handle point.
    KVPlaceHandleHit hit{-1, -1};
    if (object.TrackHandle({5, 5}, point, toolId, hit) == nullptr) return {0, 0};
    return hit;
  }
  ConnectorGlyphPort port;
  RecordingPort sheet;
  // Declared after both ports because it is given their addresses: members are destroyed in
  // reverse order, so the tool goes before the ports.
  CKVTool tool{254.0, 254.0, &port};
};


TEST_F(ConnectorHandlesTest, DirectConnectorHandlesByTool) {
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  struct Case {
    const char* name;
    KV_DPOINT point;
    int32_t tool;
    KVPlaceHandleHit expected;  // {0, 0}: nothing
  };
  // Kind 2 is the begin and 4 the end; under tool 1 both become kind 256 and the index tells them
  // apart. The reach of 5 has a rounding allowance between 1e-8 and 2e-8, which the two near-miss
  // points enclose.
  const Case cases[] = {
      {"begin", {0, 0}, 0, {2, 0}},
      {"end", {100, 0}, 18, {4, 1}},
      {"1e-8 outside the box still hits", {5 + 1e-8, 0}, 0, {2, 0}},
      {"2e-8 outside misses", {-5 - 2e-8, 0}, 0, {0, 0}},
      {"the middle is no handle", {50, 0}, 0, {0, 0}},
      {"rotate tool, begin", {0, 0}, 1, {256, 0}},
      {"rotate tool, end", {100, 0}, 1, {256, 1}},
      {"text tool", {0, 0}, 2, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(HandleIs(Find(*line, c.point, c.tool), c.expected));
  }
  line->GetLockCell(kPropLockBegin)->SetBool(true);
  EXPECT_TRUE(HandleIs(Find(*line, {0, 0}, 0), {0, 0}));
  // The table found {256, 1} at this same point with this same tool, so the miss comes from the
  // cells changed since then.
  Protect(*line, line->GetEndPoints()->endX, u"100");
  EXPECT_TRUE(HandleIs(Find(*line, {100, 0}, 1), {0, 0})) << "a protected end cell stops rotation";
}

TEST_F(ConnectorHandlesTest, DirectConnectorGlyphStates) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  line->GlueBegin(target, {kGlueSide, kConnectTop, target}, true);
  line->GetLockCell(kPropLockEnd)->SetBool(true);
  line->DrawHandles(tool, 0, 0, {{2, 0}});
  // The selected begin shows the selection over its glue (5), the locked end its lock (6).
  const std::vector<std::pair<int, int>> expected = {{55, 11}, {11, 88}};
  // Sheet positions are multiples of 11: {55, 11} is column 5, row 1, and {11, 88} is column 1,
  // row 8. Comparing whole vectors also fixes the order, begin before end, and rules out further
  // glyphs.
  EXPECT_EQ(port.glyphs, expected);
}

TEST_F(ConnectorHandlesTest, DirectConnectorHitsNearItsLine) {
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  EXPECT_EQ(line->HitTest(KV_DQUAD::FromRect(40, -5, 60, 5)), line);
  // This area starts 5 units below the line at y = 0 and misses, so an area gets no such slack,
  // unlike a point tested against a handle.
  EXPECT_EQ(line->HitTest(KV_DQUAD::FromRect(40, 5, 60, 15)), nullptr);
  EXPECT_EQ(line->IntersectsSegment({50, -10}, {50, 10}), line);
  // The infinite line through the ends would be crossed at x = 150, but the connector stops at x =
  // 100.
  EXPECT_EQ(line->IntersectsSegment({150, -10}, {150, 10}), nullptr);
}

TEST_F(ConnectorHandlesTest, RouteHandlesByTool) {
  // Six records from the end point: segments 0 to 4, the inner ones 1 to 3 have handles.
  CKVSmartConnector* c =
      Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}, {400, 400}});
  struct Case {
    const char* name;
    KV_DPOINT point;
    int32_t tool;
    KVPlaceHandleHit expected;
  };
  // Segment i joins records i and i + 1, so segment 1 runs from (0, 100) to (200, 100) and its
  // middle is (100, 100). A corner's index is its record's: (200, 300) is record 3. The first and
  // last corners, records 1 and 4 of 0 to 5, carry an extra flag in their kind.
  const Case cases[] = {
      {"horizontal segment 1", {100, 100}, 0, {static_cast<int32_t>(kHandleHorizontalMiddle), 1}},
      {"vertical segment 2", {200, 200}, 0, {static_cast<int32_t>(kHandleVerticalMiddle), 2}},
      {"the first segment has none", {0, 50}, 0, {0, 0}},
      {"end point", {0, 0}, 12, {4, 1}},
      {"begin point", {400, 400}, 12, {2, 0}},
      {"first corner", {0, 100}, 12, {static_cast<int32_t>(kHandleCorner | kHandleFirstCorner), 1}},
      {"inner corner", {200, 300}, 18, {static_cast<int32_t>(kHandleCorner), 3}},
      {"last corner", {400, 300}, 12, {static_cast<int32_t>(kHandleCorner | kHandleLastCorner), 4}},
      {"corners only for the connector tools", {200, 300}, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(HandleIs(Find(*c, k.point, k.tool), k.expected));
  }
  // The vertex lock takes away segment middles as well as corners.
  c->GetLockCell(kPropLockVertex)->SetBool(true);
  EXPECT_TRUE(HandleIs(Find(*c, {100, 100}, 12), {0, 0}));
  EXPECT_TRUE(HandleIs(Find(*c, {200, 300}, 12), {0, 0}));
  EXPECT_TRUE(HandleIs(Find(*c, {0, 0}, 12), {4, 1})) << "the ends stay";
}

TEST_F(ConnectorHandlesTest, ClosedPlainZOffersNoHandles) {
  // The two inner records coincide, so the middle segment has zero length and both corners fall on
  // (50, 50).
  CKVSmartConnector* c = Routed(20, {{100, 50}, {50, 50}, {50, 50}, {0, 0}});
  c->GetRouteState().options |= kSmartAutoRoutingDisabled;
  EXPECT_TRUE(HandleIs(Find(*c, {50, 50}, 0), {0, 0}));
  // (0, 0) is the connector's begin, so in this state even an end gives no handle.
  EXPECT_TRUE(HandleIs(Find(*c, {0, 0}, 0), {0, 0})) << "nothing at all is hit";
}

TEST_F(ConnectorHandlesTest, RouteGlyphsUnderLockVertex) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}});
  c->DrawHandles(tool, 12, 0, {{static_cast<int32_t>(kHandleCorner), 2}});
  // Corners 1 and 2 (the second selected), the begin and end points, the middle of segment 1.
  const std::vector<std::pair<int, int>> plain = {{0, 33}, {55, 33}, {0, 11}, {0, 22}, {0, 99}};
  EXPECT_EQ(port.glyphs, plain);
  // The port accumulates across draws, so the first result has to go before the second is
  // compared.
  port.glyphs.clear();
  c->GetLockCell(kPropLockVertex)->SetBool(true);
  c->DrawHandles(tool, 12, 0, {});
  // Both corners and the segment middle turn into the lock glyph {11, 88}, while begin and end
  // keep theirs. All five are still drawn, although a locked corner or middle can no longer be
  // picked up.
  const std::vector<std::pair<int, int>> locked = {{11, 88}, {11, 88}, {0, 11}, {0, 22}, {11, 88}};
  EXPECT_EQ(port.glyphs, locked);
}

TEST_F(ConnectorHandlesTest, RouteHitTests) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}});
  struct Case {
    const char* name;
    KV_DPOINT point;
    bool hit;
  };
  // The first two points lie 3 and 4 units off their segments. The third is inside the box 0..200
  // by 0..100 but 50 units from the nearer segment, so the box alone must not count as a hit.
  const Case cases[] = {
      {"on the vertical segment", {3, 50}, true},
      {"on the horizontal segment", {100, 104}, true},
      {"inside the corner's box but off both segments", {100, 50}, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(c->HitTestRect(tool, k.point) != nullptr, k.hit);
  }
  EXPECT_EQ(c->HitTest(KV_DQUAD::FromRect(90, 90, 110, 110)), c);
  EXPECT_EQ(c->HitTest(KV_DQUAD::FromRect(90, 10, 110, 30)), nullptr);
  EXPECT_EQ(c->IntersectsSegment({100, 0}, {100, 200}), c);
  EXPECT_EQ(c->IntersectsSegment({100, 0}, {100, 50}), nullptr);

  // Two records: near the line through the ends (within 25), inside their box.
  CKVSmartConnector* diagonal = Routed(21, {{1000, 0}, {1100, 100}});
  // Distance to the line y = x - 1000 is |60 - 40| / √2, about 14, which is under 25. For (1090,
  // 10) it is 80 / √2, about 57.
  EXPECT_NE(diagonal->HitTestRect(tool, {1060, 40}), nullptr);
  EXPECT_EQ(diagonal->HitTestRect(tool, {1090, 10}), nullptr);
  // This point lies exactly on the extended line, so it is the box 1000..1100 by 0..100 that
  // excludes it.
  EXPECT_EQ(diagonal->HitTestRect(tool, {1150, 150}), nullptr) << "beyond the ends' box";
}

TEST_F(ConnectorHandlesTest, RouteDragFeedbackRedrawsTheDraggedSegments) {
  CKVSmartConnector* c = Routed(20, {{0, 0}, {0, 100}, {200, 100}, {200, 300}, {400, 300}});
  std::vector<KVPlaceHandleHit> selection{{static_cast<int32_t>(kHandleHorizontalMiddle), 1}};
  ASSERT_EQ(c->BeginDrag(nullptr, CKVSmartConnector::kDragRouteSegments, selection), 1);
  // The dragged segment 1 and its two neighbours, each a move and a line, with the view's pen;
  // drawn whole, each is stroked with the connector's own pen first.
  struct Case {
    bool whole;
    size_t calls;
  };
  // The setting lives in the shared model context, not in the fixture, so its value is kept here
  // and put back after the loop.
  const bool keptWhole = ModelContext().useWysiwyg;
  for (const Case& k : {Case{false, 6}, Case{true, 12}}) {
    SCOPED_TRACE(k.whole);
    ModelContext().useWysiwyg = k.whole;
    port.calls.clear();
    c->DrawDragFeedback(port, tool, 0);
    // Three segments of two calls give 6, and the extra pass with the connector's own pen makes
    // 12. This must be an ASSERT, since the lines below index into the calls.
    ASSERT_EQ(port.calls.size(), k.calls);
    // Index where the view pen's pass starts: 0 normally, 6 when drawn whole. That pass opens at
    // (0, 0), the start of segment 0, and closes at (200, 300), the end of segment 2; segment 3 is
    // not redrawn.
    const size_t plain = k.calls - 6;
    EXPECT_EQ(port.calls[plain], "M " + RecordingPort::Pt(tool.ModelToDevicePoint({0, 0}, true)));
    EXPECT_EQ(port.calls[plain + 5], "L " + RecordingPort::Pt(tool.ModelToDevicePoint({200, 300}, true)));
  }
  ModelContext().useWysiwyg = keptWhole;
  c->EndDrag(nullptr);
}

}  // namespace

// The connection-point tool (13) and the text tool (3) offer a connector's own connection points
// while the document shows them; the self-routing connector offers them to tool 13 only.
TEST_F(ConnectorHandlesTest, ConnectionPointToolsFindTheConnectorsOwnPoints) {
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  CKVSmartConnector* routed = Routed(21, {{100, 200}, {0, 200}});
  line->AddConnectionPoint(nullptr, {50, 0}, 0);
  routed->AddConnectionPoint(nullptr, {50, 200}, 0);
  struct Case {
    const char* name;
    CKVPlaceObject* object;
    KV_DPOINT point;
    int32_t tool;
    bool shown;
    KVPlaceHandleHit expected;  // {0, 0}: nothing
  };
  const Case cases[] = {
      {"hidden points", line, {50, 0}, 13, false, {0, 0}},
      {"tool 13", line, {50, 0}, 13, true, {16, 0}},
      {"text tool", line, {50, 0}, 3, true, {16, 0}},
      {"away from the point", line, {70, 0}, 13, true, {0, 0}},
      {"routed, tool 13", routed, {50, 200}, 13, true, {16, 0}},
      {"routed, hidden", routed, {50, 200}, 13, false, {0, 0}},
      {"routed, text tool", routed, {50, 200}, 3, true, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case, so no case depends on the flags left by the one before.
    document.SetDisplayFlags(c.shown ? CKVDocument::kDisplayConnectionPoints : 0);
    EXPECT_TRUE(HandleIs(Find(*c.object, c.point, c.tool), c.expected));
  }
}

// The frame takes in a square around each end that carries a head, at every size code; the area
// to repaint adds 2 device pixels around it (38 for a self-routing connector, for its jumps),
// half a handle when selected.
TEST_F(ConnectorHandlesTest, FrameHoldsTheLineEndsAndTheRepaintAreaGrowsByTool) {
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  line->UpdateLocalFrame();
  // Frame without any head, the baseline for the checks on the right side below.
  const KV_DRECT plain = line->GetLocalFrame();
  EXPECT_LE(plain.left, -2.0);
  EXPECT_GE(plain.right, 100.0);
  for (int32_t size : {0, 2, 4}) {
    SCOPED_TRACE(size);
    line->SetLineBegin(nullptr, 4);
    line->SetLineEndsSize(nullptr, size);
    line->UpdateLocalFrame();
    const CKVArrow::ScaledBounds head = LineEndHead(4, nullptr)->GetScaledBounds(size);
    // The larger side of the scaled head is the reach in every direction from the end, so the
    // square around it has sides of 2 * w.
    const double w = std::max(head.right - head.left, head.bottom - head.top);
    const KV_DRECT frame = line->GetLocalFrame();
    // The frame is in local coordinates, so the begin has to be converted before the two are
    // compared.
    const KV_DPOINT b = line->ParentToLocalPoint({0, 0});
    EXPECT_LE(frame.left, b.x - w);
    EXPECT_LE(frame.top, b.y - w);
    EXPECT_GE(frame.bottom, b.y + w);
    EXPECT_EQ(frame.right, plain.right) << "the end carries no head";
  }
  // A head set inside a user action reaches the frame when the action closes.
  line->SetLineBegin(nullptr, 0);
  line->UpdateLocalFrame();
  // No UpdateLocalFrame call follows here, unlike after the changes made with a null history
  // above; closing the action has to refresh the frame.
  Act([&](CKVCommandHistory* history) { line->SetLineEnd(history, 4); });
  EXPECT_GT(line->GetLocalFrame().right, plain.right + 1.0);

  struct RepaintCase {
    const char* name;
    CKVConnector* object;
    bool selected;
    double pixels;
  };
  CKVSmartConnector* routed = Routed(21, {{100, 200}, {0, 200}});
  // Half of an 11-pixel handle is 5.5. When selected it replaces the other margin rather than
  // adding to it, so a selected self-routing connector grows by less than an unselected one.
  const RepaintCase cases[] = {
      {"direct", line, false, 2.0},
      {"direct, selected", line, true, 5.5},
      {"self-routing", routed, false, 38.0},
      {"self-routing, selected", routed, true, 5.5},
  };
  for (const RepaintCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tool per case starts with no recorded areas, so the last quad belongs to this case's
    // call.
    CKVTool view{254.0, 254.0, &port};
    c.object->UpdateLocalFrame();
    c.object->InvalidateBounds(view, 0, c.selected);
    ASSERT_FALSE(view.m_current.Quads().empty());
    KV_DRECT dirty;
    view.m_current.Quads().back().GetBounds(dirty, true);
    const KV_DRECT frame = c.object->GetLocalFrame();
    KV_DQUAD world;
    c.object->RectToWorldQuad(frame, world);
    KV_DRECT frameWorld;
    world.GetBounds(frameWorld, true);
    // The margin is given in device pixels while both rectangles are in model units, so it is
    // converted with the same view that recorded the area.
    const KV_DPOINT grow = view.DeviceToModelSize({c.pixels, c.pixels});
    EXPECT_NEAR(dirty.left, frameWorld.left - grow.x, 1e-9);
    EXPECT_NEAR(dirty.right, frameWorld.right + grow.x, 1e-9);
    EXPECT_NEAR(dirty.top, frameWorld.top - grow.y, 1e-9);
    EXPECT_NEAR(dirty.bottom, frameWorld.bottom + grow.y, 1e-9);
  }
}

// Drawing self-routing connectors that cross: the crossing found by the jump pass, each jump
// shape in the drawn route, the gap pieces with their line ends, and where the shadow goes.
#include <cmath>
#include <string>
#include <vector>

#include "../glue/glue_fixture.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/connectors/routing/line_jumps.h"
#include "model/connectors/smart_connector.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Records each polyline with its line-end codes and the colour of the pen drawing it.
class PolylinePort : public RecordingPort {
 public:
  // One drawn polyline in device units. The codes first and last belong to its first and last
  // point, whichever end of the connector that is.
  struct Line {
    std::vector<POINT> points;
    int first = 0;
    int last = 0;
    uint32_t color = 0;
  };
  void PolylineWithEnds(KV_DPOINT* points, int count, int beginEnd, int endEnd, int, double) override {
    // The pen is read at the moment of the call, so lines and shadows can be told apart by colour
    // later. Without a pen the colour is recorded as 0.
    Line line{{}, beginEnd, endEnd, GetPen() != nullptr ? GetPen()->GetRGB(nullptr) : 0u};
    // Rounded to whole device units, so that the points can be compared as text with those
    // Device() converts.
    for (int i = 0; i < count; ++i) line.points.push_back({RoundToDevice(points[i].x), RoundToDevice(points[i].y)});
    lines.push_back(line);
  }
  std::vector<Line> lines;
};

// Builds crossing connectors at a scene offset. m_sceneX and m_idBase are shared by Routed(), Id()
// and Device(), so NextScene() has to come before the connectors and expected points of a new
// scene.
class SmartConnectorDrawTest : public GlueFixture {
 protected:
  // A connector whose route stays as given (records from the end point to the begin point).
  // Each case of a table draws its scene apart from the earlier ones, with ids of its own.
  void NextScene() {
    // Scenes are at most 300 wide, so a step of 1000 keeps the connectors of earlier scenes, which
    // stay on the page, from crossing the new ones.
    m_sceneX += 1000.0;
    // Ids within a scene differ by less than 10, so no two scenes share one: id 31 becomes 41,
    // then 51.
    m_idBase += 10;
  }
  int32_t Id(int32_t id) const { return m_idBase + id; }
  // The connector's end cells are not written here; the route alone supplies the geometry. An
  // empty list is allowed and leaves an empty route.
  CKVSmartConnector* Routed(int32_t id, std::initializer_list<KV_DPOINT> points) {
    CKVSmartConnector* connector = CreateSmartConnector(document.page, Id(id));
    KVSmartRouteState& state = connector->GetRouteState();
    state.route.clear();
    for (const KV_DPOINT& p : points) state.route.push_back(KVRouteData{{}, {}, {p.x + m_sceneX, p.y}, 0});
    SetDirectionsFromSegments(state.route);
    // Together with the cleared flag below, this makes the jump pass and Draw use the given
    // vertices and not a newly routed path.
    state.routeComputed = true;
    state.flags &= ~kSmartRouteFollowsRouter;
    connector->GetLinePart().SetPattern(1);
    connector->GetLinePart().SetColorRGB(0x0000FF);
    // Shadow and line ends start switched off, so a polyline, colour or end code seen in a test
    // comes from what that test sets.
    connector->GetShadowPart().SetPattern(0);
    connector->SetLineEnd(nullptr, 0);
    connector->SetLineBegin(nullptr, 0);
    return connector;
  }
  // These are settings of the whole document, and ComputeLineJumps builds the jumps with them, so
  // they have to be set first.
  void Jumps(int32_t orientation, int32_t type, double size) {
    document.SetLineJumpOrient(orientation, false);
    document.SetLineJumpType(type, false);
    document.SetLineJumpSize(size, false);
  }
  std::vector<POINT> Device(const std::vector<KV_DPOINT>& model, KV_DPOINT shift = {0, 0}) const {
    std::vector<POINT> out;
    for (const KV_DPOINT& p : model) {
      // Adds the same scene offset as Routed(), so tests can write expected points in scene
      // coordinates.
      POINT d = tool.ModelToDevicePoint({p.x + m_sceneX, p.y}, true);
      out.push_back({d.x + static_cast<int>(shift.x), d.y + static_cast<int>(shift.y)});
    }
    return out;
  }
  static std::string Text(const std::vector<POINT>& points) {
    std::string text;
    for (const POINT& p : points) text += RecordingPort::Pt(p) + " ";
    return text;
  }
  CKVTool tool;
  double m_sceneX = 0.0;
  int32_t m_idBase = 0;
};

TEST_F(SmartConnectorDrawTest, CrossingHangsOnTheSegmentTheOrientationNames) {
  struct Case {
    const char* name;
    int32_t orientation;
    double horizontalStart;
    size_t verticalCrossings;
    size_t horizontalCrossings;
  };
  // With b starting at 0, the crossing at x 100 is well clear of the segment's ends. Starting at
  // 90 leaves only 10 before it, less than the jump size of 20, so no crossing is kept; starting
  // at 100 puts it on the end itself. The orientation alone decides which connector carries the
  // crossing: 2 the horizontal one, 1 the vertical one, 0 neither.
  const Case cases[] = {
      {"horizontal jumps", 2, 0.0, 0, 1},
      {"too near the horizontal end", 2, 90.0, 0, 0},
      {"vertical jumps", 1, 0.0, 1, 0},
      {"no jumps", 0, 0.0, 0, 0},
      {"crossing at the segment end", 2, 100.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextScene();
    Jumps(c.orientation, kJumpTwoSides, 20.0);
    CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
    CKVSmartConnector* b = Routed(31, {{c.horizontalStart, 100}, {300, 100}});
    // The pass runs for a alone, yet it also has to write crossings into b's route.
    ComputeLineJumps(*a);
    // A route of two records has one segment, and its crossings hang on the record that ends it,
    // record 1.
    const KVRouteData& onA = a->GetRouteState().route[1];
    const KVRouteData& onB = b->GetRouteState().route[1];
    ASSERT_EQ(onA.crossings.size(), c.verticalCrossings);
    ASSERT_EQ(onB.crossings.size(), c.horizontalCrossings);
    if (c.horizontalCrossings == 1) {
      EXPECT_EQ(onB.crossings[0].point.x, 100.0 + m_sceneX);
      EXPECT_EQ(onB.crossings[0].point.y, 100.0);
      // The id stored is that of the other connector, the one being jumped over; ClearLineJumps
      // relies on finding it elsewhere.
      EXPECT_EQ(onB.crossings[0].crossingId, Id(30));
      EXPECT_TRUE(HasJumps(*b));
    }
    if (c.verticalCrossings == 1) { EXPECT_EQ(onA.crossings[0].crossingId, Id(31)); }
  }
}

TEST_F(SmartConnectorDrawTest, EachJumpShapeIsDrawnInTheRoute) {
  // 1.732 is the tangent of 60 degrees, so the slanted sides of a jump 20 high cover 11.55 each:
  // the top runs from about x 91.55 to 108.45.
  const double slope = 20 / 1.7320508075;
  std::vector<KV_DPOINT> arc;
  for (int i = 0; i <= 10; ++i) {
    // Eleven points from 180 to 360 degrees in steps of 18. They start at (80, 100), pass (100,
    // 80) and finish at (120, 100), bulging towards smaller y.
    const double a = 3.1415926535 + i * 3.1415926535 * 0.1;
    arc.push_back({100 + 20 * std::cos(a), 100 + 20 * std::sin(a)});
  }
  struct Case {
    int32_t type;
    std::vector<KV_DPOINT> jump;
  };
  // The crossing is at (100, 100) and the size is 20, so every shape leaves the line at x 80,
  // returns at x 120 and rises to y 80.
  const Case cases[] = {
      {kJumpSquare, {{80, 100}, {80, 80}, {120, 80}, {120, 100}}},
      {kJumpArc, arc},
      {kJumpTwoSides, {{80, 100}, {100, 80}, {120, 100}}},
      {kJumpThreeSides, {{80, 100}, {80 + slope, 80}, {120 - slope, 80}, {120, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    NextScene();
    Jumps(2, c.type, 20.0);
    CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
    CKVSmartConnector* b = Routed(31, {{0, 100}, {300, 100}});
    // The route starts at the connector's end point, so the LineEnd code 4 is expected on the
    // first drawn point and the LineBegin code 5 on the last.
    b->SetLineEnd(nullptr, 4);
    b->SetLineBegin(nullptr, 5);
    ComputeLineJumps(*a);
    PolylinePort port;
    ASSERT_TRUE(b->Draw(port, tool, 1));
    std::vector<KV_DPOINT> expected{{0, 100}};
    expected.insert(expected.end(), c.jump.begin(), c.jump.end());
    expected.push_back({300, 100});
    // These shapes are joined into the route, which stays one polyline; only a gap splits it.
    ASSERT_EQ(port.lines.size(), 1u);
    EXPECT_EQ(Text(port.lines[0].points), Text(Device(expected)));
    EXPECT_EQ(port.lines[0].first, 4);
    EXPECT_EQ(port.lines[0].last, 5);
    EXPECT_EQ(port.lines[0].color, 0x0000FFu);
  }
}

TEST_F(SmartConnectorDrawTest, VerticalJumpBumpsTowardsSmallerX) {
  Jumps(1, kJumpSquare, 20.0);
  CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
  // The pointer is not needed, but the connector must be on the page for a to have something to
  // cross.
  Routed(31, {{0, 100}, {300, 100}});
  ComputeLineJumps(*a);
  PolylinePort port;
  ASSERT_TRUE(a->Draw(port, tool, 1));
  ASSERT_EQ(port.lines.size(), 1u);
  // The route runs down x 100 and the crossing is at y 100, so the square leaves at y 80, goes out
  // to x 80 and comes back at y 120.
  EXPECT_EQ(Text(port.lines[0].points),
            Text(Device({{100, 0}, {100, 80}, {80, 80}, {80, 120}, {100, 120}, {100, 200}})));
}

TEST_F(SmartConnectorDrawTest, GapSplitsTheRouteWithLineEndsOnTheOuterPieces) {
  Jumps(2, kJumpGap, 20.0);
  CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
  CKVSmartConnector* b = Routed(31, {{0, 100}, {300, 100}});
  b->SetLineEnd(nullptr, 4);
  b->SetLineBegin(nullptr, 5);
  ComputeLineJumps(*a);
  PolylinePort port;
  ASSERT_TRUE(b->Draw(port, tool, 1));
  // The gap takes 20 on each side of x 100, leaving 0 to 80 and 120 to 300. The two cut ends carry
  // code 0, so no line end is drawn at the gap.
  ASSERT_EQ(port.lines.size(), 2u);
  EXPECT_EQ(Text(port.lines[0].points), Text(Device({{0, 100}, {80, 100}})));
  EXPECT_EQ(port.lines[0].first, 4);
  EXPECT_EQ(port.lines[0].last, 0);
  EXPECT_EQ(Text(port.lines[1].points), Text(Device({{120, 100}, {300, 100}})));
  EXPECT_EQ(port.lines[1].first, 0);
  EXPECT_EQ(port.lines[1].last, 5);
  // The connector without jumps is one polyline carrying both ends.
  PolylinePort plain;
  ASSERT_TRUE(a->Draw(plain, tool, 1));
  ASSERT_EQ(plain.lines.size(), 1u);
}

TEST_F(SmartConnectorDrawTest, ShadowGoesUnderTheLineAndOverTheGaps) {
  for (int32_t type : {kJumpTwoSides, kJumpGap}) {
    SCOPED_TRACE(type);
    NextScene();
    Jumps(2, type, 20.0);
    CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
    CKVSmartConnector* b = Routed(31, {{0, 100}, {300, 100}});
    // Halves are used on purpose in the offset, so that the cut to whole device units further down
    // makes a difference.
    document.SetShadowOffset(8.5, -4.5, false);
    b->GetShadowPart().SetPattern(1);
    b->GetShadowPart().SetFillColorRGB(0x808080);
    ComputeLineJumps(*a);
    PolylinePort port;
    ASSERT_TRUE(b->Draw(port, tool, 1));
    const size_t pieces = type == kJumpGap ? 2 : 1;
    // Each piece is drawn twice, as line and as shadow: four polylines with a gap, two without.
    ASSERT_EQ(port.lines.size(), 2 * pieces);
    // With a gap both line pieces come first, at 0 and 1, and the shadows follow from 2. Without
    // one the shadow is at 0 and the line at 1.
    const size_t shadowAt = type == kJumpGap ? pieces : 0;
    const size_t lineAt = type == kJumpGap ? 0 : pieces;
    EXPECT_EQ(port.lines[shadowAt].color, 0x808080u);
    EXPECT_EQ(port.lines[lineAt].color, 0x0000FFu);
    // The shadow is the line moved by the document's offset, whole device units.
    KV_DPOINT offset = document.GetShadowOffset();
    // Scales the offset in place to device units; the casts below then drop the fraction towards
    // zero.
    tool.FixedScaleX(offset.x);
    tool.FixedScaleY(offset.y);
    const POINT& line = port.lines[lineAt].points[0];
    const POINT& shadow = port.lines[shadowAt].points[0];
    EXPECT_EQ(shadow.x - line.x, static_cast<int>(offset.x));
    EXPECT_EQ(shadow.y - line.y, static_cast<int>(offset.y));
  }
}

TEST_F(SmartConnectorDrawTest, ClearingAConnectorsJumpsRemovesTheCrossingsItCausedElsewhere) {
  Jumps(2, kJumpTwoSides, 20.0);
  CKVSmartConnector* a = Routed(30, {{100, 0}, {100, 200}});
  CKVSmartConnector* c = Routed(32, {{200, 0}, {200, 200}});
  CKVSmartConnector* b = Routed(31, {{0, 100}, {300, 100}});
  ComputeLineJumps(*a);
  ComputeLineJumps(*c);
  // This reference is held across both clearing calls. It stays valid because they change the
  // record's crossings and jumps, not the route vector that holds the record.
  KVRouteData& onB = b->GetRouteState().route[1];
  ASSERT_EQ(onB.crossings.size(), 2u);
  ASSERT_EQ(onB.jumps.size(), 2u);

  // Clearing a must remove its crossing at x 100 from b and leave the one c caused at x 200, with
  // its jump still matching it.
  ClearLineJumps(*a);
  ASSERT_EQ(onB.crossings.size(), 1u);
  EXPECT_EQ(onB.crossings[0].crossingId, Id(32));
  ASSERT_EQ(onB.jumps.size(), 1u);
  // A two-sided jump has three outline points, so the remaining jump is complete.
  EXPECT_EQ(onB.jumps[0].outline.size(), 3u);
  EXPECT_EQ(onB.jumps[0].point.x, 200.0 + m_sceneX);

  ClearLineJumps(*c);
  EXPECT_TRUE(onB.crossings.empty());
  EXPECT_TRUE(onB.jumps.empty());
  EXPECT_FALSE(HasJumps(*b));
}

// Deleting a connector, recorded for undo or not, takes its crossings and jumps off the
// connectors it crossed.
TEST_F(SmartConnectorDrawTest, DeletingAConnectorRemovesTheCrossingsItCaused) {
  for (bool recorded : {true, false}) {
    SCOPED_TRACE(recorded);
    Jumps(2, kJumpTwoSides, 20.0);
    // Both rounds use the same coordinates, and the first round's b stays on the page; own ids
    // keep the rounds apart. The new b is crossed by the new a only, because the old a is gone.
    CKVSmartConnector* a = Routed(recorded ? 40 : 50, {{100, 0}, {100, 200}});
    CKVSmartConnector* b = Routed(recorded ? 41 : 51, {{0, 100}, {300, 100}});
    ComputeLineJumps(*a);
    KVRouteData& onB = b->GetRouteState().route[1];
    ASSERT_EQ(onB.crossings.size(), 1u);
    // From here on only b is read, as a has left the page.
    ASSERT_TRUE(document.RemovePaint(*a, *document.page, recorded));
    EXPECT_TRUE(onB.crossings.empty());
    EXPECT_TRUE(onB.jumps.empty());
    EXPECT_FALSE(HasJumps(*b));
  }
}

TEST_F(SmartConnectorDrawTest, EmptyRouteDrawsNothing) {
  CKVSmartConnector* connector = Routed(30, {});
  PolylinePort port;
  // With no vertices Draw reports false and must not send even an empty polyline to the port.
  EXPECT_FALSE(connector->Draw(port, tool, 1));
  EXPECT_TRUE(port.lines.empty());
}

TEST_F(SmartConnectorDrawTest, DirectConnectorDrawsFromItsBeginWithTheShadowOver) {
  CKVConnector* line = AddConnector(40, {10, 20}, {110, 20});
  line->GetLinePart().SetPattern(1);
  line->GetLinePart().SetColorRGB(0x0000FF);
  line->SetLineBegin(nullptr, 3);
  line->SetLineEnd(nullptr, 5);
  document.SetShadowOffset(8.5, -4.5, false);
  line->GetShadowPart().SetPattern(1);
  line->GetShadowPart().SetFillColorRGB(0x808080);
  PolylinePort port;
  ASSERT_TRUE(line->Draw(port, tool, 1));
  // One polyline for the line and one for its shadow.
  ASSERT_EQ(port.lines.size(), 2u);
  const PolylinePort::Line& drawn = port.lines[0];
  EXPECT_EQ(drawn.color, 0x0000FFu);
  // A direct connector is drawn from begin to end, so LineBegin is on the first point, the reverse
  // of a routed connector.
  EXPECT_EQ(drawn.first, 3) << "LineBegin at the first point, the begin";
  EXPECT_EQ(drawn.last, 5);
  EXPECT_EQ(RecordingPort::Pt(drawn.points[0]), RecordingPort::Pt(tool.ModelToDevicePoint({10, 20}, true)));
  EXPECT_EQ(port.lines[1].color, 0x808080u) << "the shadow comes after the line";
}

}  // namespace

// Snapping: grid crossings beat single grid lines and guides, guides and their crossings catch
// the point within the sensitivity, the page's edge replaces the grid position next to it; in
// the view a rectangle drawn near guides gets its corners on them.
#include <QTest>

#include "tests/view/support/view_fixture.h"
#include "view/tools/rules/snap_rules.h"

namespace {

// Tests snapping on two levels. The rule tests fill a KVSnapSettings by hand and call
// SnapModelPoint, which moves the point in place and returns the kind of hit, with no view
// involved. The view tests prepare a page, send mouse events to an open view, and read the result
// from the object's cells or from the view's current point. Tests that aim at guides or objects
// switch the grid off first, so that it cannot catch the pointer instead. The snap options belong
// to the document, so a table that changes them per case has to put them back.
struct SnapRuleCase {
  const char* what;
  uint32_t options;
  std::vector<double> horizontalGuides;
  std::vector<double> verticalGuides;
  KV_DPOINT point;
  KV_DPOINT expected;
  int32_t kind;
};

// The grid step is 100 and the tolerance 10. At (108, 301) the line y 300 is only 1 away, yet the
// point goes to the crossing (100, 300), because a crossing in reach beats a line. At x 2148 the
// nearest grid line is 2100, out of reach, but the page's edge at 2150 is 2 away and takes its
// place. With only kSnapOn set, a point lying exactly on two guides still reports nothing.
TEST(ViewSnapRules, ThePointGoesToTheBestCandidateWithinTheSensitivity) {
  const uint32_t grid = kSnapToGrid;
  const uint32_t guides = kSnapToGuides;
  const SnapRuleCase cases[] = {
      {"near a grid crossing", grid, {}, {}, {95, 205}, {100, 200}, kSnapPointKind},
      {"near a vertical grid line only", grid, {}, {}, {97, 150}, {100, 150}, kSnapLine},
      {"near a horizontal grid line only", grid, {}, {}, {150, 396}, {150, 400}, kSnapLine},
      {"far from the grid", grid, {}, {}, {50, 50}, {50, 50}, kSnapNothing},
      {"a crossing wins over a nearer line", grid, {}, {}, {108, 301}, {100, 300}, kSnapPointKind},
      {"below zero", grid, {}, {}, {-95, -205}, {-100, -200}, kSnapPointKind},
      {"the page's edge inside the next cell", grid, {}, {}, {2148, 198}, {2150, 200}, kSnapPointKind},
      {"a horizontal guide", guides, {555}, {}, {40, 550}, {40, 555}, kSnapLine},
      {"a vertical guide", guides, {}, {333}, {338, 40}, {333, 40}, kSnapLine},
      {"a crossing of guides", guides, {555}, {333}, {330, 560}, {333, 555}, kSnapPointKind},
      {"a guide crossing a grid line", grid | guides, {250}, {}, {103, 247}, {100, 250}, kSnapPointKind},
      {"a grid crossing beats a guide line", grid | guides, {197}, {}, {98, 199}, {100, 200}, kSnapPointKind},
      {"grid and guides off", kSnapOn, {555}, {333}, {333, 555}, {333, 555}, kSnapNothing},
  };
  for (const SnapRuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVSnapSettings settings;
    settings.options = c.options;
    settings.tolX = settings.tolY = 10.0;
    settings.stepX = settings.stepY = 100.0;
    settings.pageWidth = 2150.0;
    settings.pageHeight = 2790.0;
    settings.horizontalGuides = c.horizontalGuides;
    settings.verticalGuides = c.verticalGuides;
    // SnapModelPoint writes the snapped position into its argument, so it works on a copy of the
    // row's point.
    KV_DPOINT point = c.point;
    EXPECT_EQ(SnapModelPoint(settings, point), c.kind);
    EXPECT_DOUBLE_EQ(point.x, c.expected.x);
    EXPECT_DOUBLE_EQ(point.y, c.expected.y);
  }
}

TEST(ViewSnapRules, PointsThatAreNoNumbersStayAsTheyAre) {
  KVSnapSettings settings;
  settings.options = kSnapToGrid;
  settings.tolX = settings.tolY = 10.0;
  settings.stepX = settings.stepY = 100.0;
  // Only x is not a number. The y of 5 lies within 10 of the grid line at 0 and would snap by
  // itself, so its staying at 5 shows that one bad coordinate stops the snap for both.
  KV_DPOINT point{std::nan(""), 5.0};
  EXPECT_EQ(SnapModelPoint(settings, point), kSnapNothing);
  EXPECT_DOUBLE_EQ(point.y, 5.0);
}

class ViewSnapTest : public ViewTest {};

TEST_F(ViewSnapTest, ARectangleDrawnNearGuidesGetsItsCornersOnThem) {
  // Guides only: the grid stays out.
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  m_document.BeginUserAction(true);
  // An angle of 0 makes a horizontal guide that uses only the y given; kUprightGuideAngle makes an
  // upright one that uses only x. The four guides cross at the corners of a rectangle from (400,
  // 500) to (1000, 900).
  m_page->DrawGuide(0, 500, 0);      // horizontal at y 500
  m_page->DrawGuide(0, 900, 0);      // horizontal at y 900
  m_page->DrawGuide(400, 0, kUprightGuideAngle);  // upright at x 400
  m_page->DrawGuide(1000, 0, kUprightGuideAngle);  // upright at x 1000
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  view.SetTool(kToolRectangle);
  // Within five pixels (about 13 model units) of the crossings.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({404, 505}));
  QTest::mouseMove(&view, At({700, 700}));
  QTest::mouseMove(&view, At({995, 896}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({995, 896}));
  CKVPaint* drawn = view.GetSelectedObject(0);
  ASSERT_NE(drawn, nullptr);
  // Exact equality works because both corners come from the guides and not from pixels: 1000 - 400
  // = 600 wide, 900 - 500 = 400 high, with the pin in the middle at (700, 700).
  EXPECT_DOUBLE_EQ(drawn->GetWidthCell().GetDouble(), 600.0);
  EXPECT_DOUBLE_EQ(drawn->GetHeightCell().GetDouble(), 400.0);
  EXPECT_DOUBLE_EQ(drawn->GetPinXCell().GetDouble(), 700.0);
  EXPECT_DOUBLE_EQ(drawn->GetPinYCell().GetDouble(), 700.0);
}

// The grid stays on here, since the test needs something that could catch the point. Raw and
// snapped positions must be equal although the pointer is about 3 units from the crossing (400,
// 500).
TEST_F(ViewSnapTest, TheZoomBoxNeverSnaps) {
  CKalvenView& view = OpenView();
  view.SetTool(kToolZoomBox);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({200, 200}));
  // Next to a grid crossing, which any other drag would snap to.
  const QPoint at = At({403, 503});
  QTest::mouseMove(&view, at);
  ASSERT_EQ(view.GetTrackingMode(), kTrackZoomBox);
  EXPECT_EQ(view.GetCurrentPoint().snapped.x, view.GetCurrentPoint().raw.x);
  EXPECT_EQ(view.GetCurrentPoint().snapped.y, view.GetCurrentPoint().raw.y);
  // The button was not released, so the gesture is ended here and the view is not left tracking.
  view.CancelTracking();
}

}  // namespace

namespace {

// One row of the move table. The pointer grabs the box at its pin, so the last path point is also
// where the pin would land without snapping.
struct MoveSnapCase {
  const char* what;
  std::vector<double> horizontalGuides;
  std::vector<double> verticalGuides;
  Qt::KeyboardModifiers modifiers;
  std::vector<KV_DPOINT> path;  // from a press on the box at (600, 550)
  KV_DPOINT pin;                // where the box's pin ends up; it starts at (600, 550)
};

// The box is 400 by 300, so its corners lie 200 and 150 from the pin. In the first case the pin at
// (797, 853) puts a corner at (997, 1003); the crossing (1000, 1000) pulls it by (3, -3), which
// gives (800, 850). In the third case the centre lies right on the crossing (1302, 1252), but the
// corner at (1102, 1102) is within reach of (1094, 1094) and wins, so the pin moves by -8 on both
// axes to (1294, 1244).
TEST_F(ViewSnapTest, AMovedBoxSnapsByItsCornersThenItsMiddlesAndShiftKeepsOneAxis) {
  const MoveSnapCase cases[] = {
      {"a corner reaches a guide crossing", {1000}, {1000}, Qt::NoModifier,
       {{700, 700}, {797, 853}}, {800, 850}},
      {"the centre reaches a guide crossing that no corner is near", {1250}, {1300}, Qt::NoModifier,
       {{900, 900}, {1297, 1253}}, {1300, 1250}},
      {"a corner on a crossing wins over the centre on a nearer crossing", {1094, 1252}, {1094, 1302}, Qt::NoModifier,
       {{900, 900}, {1302, 1252}}, {1294, 1244}},
      {"Shift: mostly across, then mostly down, the box comes back to its column", {}, {}, Qt::ShiftModifier,
       {{800, 570}, {620, 850}}, {600, 850}},
  };
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  for (const MoveSnapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the previous case's view before the page is filled again; a new one is opened once the
    // box and guides are in place.
    m_view.reset();
    CKVShape* box = AddBox({400, 400, 800, 700});
    m_document.BeginUserAction(true);
    std::vector<CKVGuide*> guides;
    for (double y : c.horizontalGuides) guides.push_back(m_page->DrawGuide(0, y, 0));
    for (double x : c.verticalGuides) guides.push_back(m_page->DrawGuide(x, 0, kUprightGuideAngle));
    m_document.EndUserAction(false);
    CKalvenView& view = OpenView();
    QTest::mousePress(&view, Qt::LeftButton, c.modifiers, At({600, 550}));
    for (KV_DPOINT p : c.path) QTest::mouseMove(&view, At(p));
    QTest::mouseRelease(&view, Qt::LeftButton, c.modifiers, At(c.path.back()));
    // The model width of one device pixel, which is the most that rounding the pointer to a pixel
    // can shift an unsnapped position.
    const double pixel = view.DeviceToModel({1, 0}).x - view.DeviceToModel({0, 0}).x;
    if (c.modifiers == Qt::NoModifier) {
      EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), c.pin.x);
      EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), c.pin.y);
    } else {
      // Unsnapped: within a pixel of the pointer's way.
      EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), c.pin.x);
      EXPECT_NEAR(box->GetPinYCell().GetDouble(), c.pin.y, pixel);
    }
    // The next case starts from an empty page.
    m_document.BeginUserAction(true);
    // A leftover box or guide would offer the next case extra snap targets or lie under its press
    // point, so both are removed. The pointers must not be used after this.
    m_document.RemovePaint(*box, *m_page, false);
    m_document.EndUserAction(false);
    for (CKVGuide* guide : guides) m_page->RemoveServObjById(guide->GetId());
  }
}

}  // namespace

namespace {

// Snapping to a guide in a move does more than place the box: it writes a formula into the pin's y
// cell that names the guide by its id. Undo must therefore bring back the old formula text as well
// as the old value.
TEST_F(ViewSnapTest, ABoxMovedOntoAGuideGluesToItAndUndoTakesTheGlueBack) {
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  CKVShape* box = AddBox({400, 400, 800, 700});
  m_document.BeginUserAction(true);
  CKVGuide* guide = m_page->DrawGuide(0, 1000, 0);
  m_document.EndUserAction(false);
  CKalvenView& view = OpenView();
  const std::u16string before = box->GetPinYCell().GetFormulaText();
  // The top edge comes within a few units of the guide.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  QTest::mouseMove(&view, At({600, 850}));
  QTest::mouseMove(&view, At({600, 1147}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({600, 1147}));
  // The formula is UTF-16 and is narrowed character by character for the search, which suffices
  // for the plain ASCII text looked for. Only the function name and the guide's id are compared,
  // so the remaining arguments are free to change.
  const std::u16string glued = box->GetPinYCell().GetFormulaText();
  const std::string expected = "GLUETOSERVICE(" + std::to_string(guide->GetId()) + ";";
  EXPECT_NE(std::string(glued.begin(), glued.end()).find(expected), std::string::npos)
      << std::string(glued.begin(), glued.end());
  // The box is 300 high. With the pointer at y 1147 its top edge is at 997, 3 short of the guide;
  // moved to 1000, the pin is 150 lower at 1150.
  EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), 1150.0) << "the top edge lies on the guide";
  ASSERT_TRUE(m_document.Undo());
  EXPECT_EQ(box->GetPinYCell().GetFormulaText(), before);
  EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), 550.0);
}

}  // namespace

namespace {

// Object points count even with the options at 0, since the caller has already chosen them. They
// rank as points: from (99, 155) the object point (97, 150) is more than 5 away and the grid line
// x 100 only 1, yet the object point wins. Against a grid crossing the distance decides: from
// (101, 201) the crossing is about 1.4 away and the object point (108, 208) about 9.9.
TEST(ViewSnapRules, ObjectPointsArePointsThatBeatLinesButNotNearerPoints) {
  struct ObjectPointCase {
    const char* what;
    uint32_t options;
    std::vector<KV_DPOINT> objectPoints;
    KV_DPOINT point;
    KV_DPOINT expected;
    int32_t kind;
  };
  const ObjectPointCase cases[] = {
      {"an object point alone", 0, {{512, 733}}, {505, 730}, {512, 733}, kSnapPointKind},
      {"out of reach", 0, {{512, 733}}, {530, 730}, {530, 730}, kSnapNothing},
      {"beats a nearer grid line", kSnapToGrid, {{97, 150}}, {99, 155}, {97, 150}, kSnapPointKind},
      {"the nearest of several", 0, {{510, 730}, {503, 731}, {500, 740}}, {505, 730}, {503, 731}, kSnapPointKind},
      {"a nearer grid crossing wins", kSnapToGrid, {{108, 208}}, {101, 201}, {100, 200}, kSnapPointKind},
  };
  for (const ObjectPointCase& c : cases) {
    SCOPED_TRACE(c.what);
    KVSnapSettings settings;
    settings.options = c.options;
    settings.tolX = settings.tolY = 10.0;
    settings.stepX = settings.stepY = 100.0;
    settings.pageWidth = 2150.0;
    settings.pageHeight = 2790.0;
    settings.objectPoints = c.objectPoints;
    KV_DPOINT point = c.point;
    EXPECT_EQ(SnapModelPoint(settings, point), c.kind);
    EXPECT_DOUBLE_EQ(point.x, c.expected.x);
    EXPECT_DOUBLE_EQ(point.y, c.expected.y);
  }
}

// With handle snapping a moved box lands with a corner on the other box's corner; a line drawn
// with the line tool ends on a connection point; selected objects and objects on hidden layers
// are never snapped to.
TEST_F(ViewSnapTest, MovedAndDrawnObjectsSnapToOtherObjectsPoints) {
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  m_document.SetOptionFlag(kSnapToHandles, true, false);
  CKVShape* target = AddBox({1000, 1000, 1300, 1200});
  CKVShape* box = AddBox({400, 400, 800, 700});
  CKalvenView& view = OpenView();
  // The box's bottom-right corner (800, 700) comes within a few units of the target's top-left.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  QTest::mouseMove(&view, At({700, 700}));
  // The pin at (797, 853) puts the bottom-right corner at (997, 1003); the target's corner at
  // (1000, 1000) pulls it by (3, -3), so the pin ends at (800, 850).
  QTest::mouseMove(&view, At({797, 853}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({797, 853}));
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 800.0);
  EXPECT_DOUBLE_EQ(box->GetPinYCell().GetDouble(), 850.0);

  // The target selected as well: the move no longer snaps to it.
  ASSERT_TRUE(m_document.Undo());
  view.ClearSelection();
  view.Select(target);
  view.Select(box);
  const double targetX = target->GetPinXCell().GetDouble();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  QTest::mouseMove(&view, At({700, 700}));
  QTest::mouseMove(&view, At({797, 853}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({797, 853}));
  // Both objects travel together, so the target's own shift tells how far the pointer took them.
  // The box must have moved by exactly that much and must miss 800, the place where the snap put
  // it before.
  const double movedBy = target->GetPinXCell().GetDouble() - targetX;
  EXPECT_DOUBLE_EQ(box->GetPinXCell().GetDouble(), 600.0 + movedBy) << "both moved by the pointer";
  EXPECT_NE(box->GetPinXCell().GetDouble(), 800.0);
  ASSERT_TRUE(m_document.Undo());
  view.ClearSelection();
}

struct LineEndSnapCase {
  const char* what;
  uint32_t extraOptions;  // besides the default snap options, grid off
  KV_DPOINT target;       // where the line's end must land
  KV_DPOINT aim;          // where the pointer lets go, a few units off
  bool alongKept;         // an outline point: x stays the pointer's
};

// Each case adds one snap option, draws a line from empty page to a spot a few units beside the
// target, and compares the line's end with it. The outline fixes only one coordinate: releasing at
// (1100, 1004) brings y to the top edge at 1000, while x stays where the pointer was.
TEST_F(ViewSnapTest, ALineDrawnNearAnObjectsPointEndsOnIt) {
  m_document.SetOptionFlag(kSnapToGrid, false, false);
  CKVShape* box = AddBox({1000, 1000, 1300, 1200});
  m_document.BeginUserAction(true);
  box->AddConnectionPoint(nullptr, {1150, 1100}, -1);
  m_document.EndUserAction(false);
  KV_DPOINT connection{0, 0};
  // The target is read back from the box, so the first case compares with the place where the box
  // itself reports the point.
  ASSERT_TRUE(box->GetConnectionPointWorld(0, connection));
  const LineEndSnapCase cases[] = {
      {"a connection point", 0, connection, {connection.x - 4, connection.y + 3}, false},
      {"a vertex", kSnapToVertices, {1300, 1200}, {1297, 1204}, false},
      {"the outline", kSnapToGeometry, {1100, 1000}, {1100, 1004}, true},
      {"the frame's middle", kSnapToHandles, {1150, 1100}, {1153, 1096}, false},
  };
  CKalvenView& view = OpenView();
  const uint32_t defaults = static_cast<uint32_t>(m_document.GetOptionFlags());
  for (const LineEndSnapCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A case without an extra option passes 0 and false here, so it runs on the default options
    // alone.
    m_document.SetOptionFlag(static_cast<int32_t>(c.extraOptions), c.extraOptions != 0, false);
    view.ClearSelection();
    view.SetTool(kToolLine);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({300, 300}));
    QTest::mouseMove(&view, At({800, 800}));
    QTest::mouseMove(&view, At(c.aim));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At(c.aim));
    CKVPaint* line = view.GetSelectedObject(0);
    ASSERT_NE(line, nullptr);
    // Makes sure that the selected object is the newly drawn line and not the box the pointer was
    // released on.
    ASSERT_NE(line, box);
    const QPoint aim = At(c.aim);
    // The pointer reaches the view as a whole pixel, so the x to expect on the outline is that of
    // the pixel converted back to model units, not the aim itself.
    const double x = c.alongKept ? view.DeviceToModel({aim.x(), aim.y()}).x : c.target.x;
    EXPECT_NEAR(line->GetWorldEnd().x, x, 1e-6);
    EXPECT_NEAR(line->GetWorldEnd().y, c.target.y, 1e-6);
    // Removes the line, which would otherwise offer its own points to the next case.
    ASSERT_TRUE(m_document.Undo());
    if (c.extraOptions != 0) m_document.SetOptionFlag(static_cast<int32_t>(c.extraOptions), false, false);
    // The options must match those from before the loop, or a flag left on would let a later case
    // snap for the wrong reason.
    EXPECT_EQ(static_cast<uint32_t>(m_document.GetOptionFlags()), defaults & ~kSnapToGrid);
  }
}

}  // namespace

// Gestures with the mouse: each drag changes the objects' cells, is exactly one undo step, and
// Esc during a drag keeps what the steps did while one Undo still gives back the document from
// before the gesture; the zoom box, the scroll hand and the wheel act on the view only.
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <ostream>
#include <string>

#include "model/cells/objects/commands/command_history.h"
#include "tests/view/support/view_fixture.h"

namespace {

// The cells a gesture may change, of one object.
struct GestureCells {
  double pinX, pinY, width, height, angle;
  KV_DPOINT begin;
  KV_DPOINT end;
  // The doubles are compared exactly, with no tolerance: an Undo must bring back the very values
  // from before, and a click must not move a cell by even a rounding error.
  bool operator==(const GestureCells& o) const {
    return pinX == o.pinX && pinY == o.pinY && width == o.width && height == o.height &&
           angle == o.angle && begin.x == o.begin.x && begin.y == o.begin.y && end.x == o.end.x &&
           end.y == o.end.y;
  }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GestureCells. Without it a failed comparison would print the struct as raw bytes.
void PrintTo(const GestureCells& c, std::ostream* out) {
  *out << "pin (" << c.pinX << ", " << c.pinY << ") size " << c.width << " x " << c.height
       << " angle " << c.angle << " ends (" << c.begin.x << ", " << c.begin.y << ") (" << c.end.x
       << ", " << c.end.y << ")";
}

// The braces fill GestureCells by position, so the order here must follow the order of its fields.
// The values are copied out, so a snapshot taken before a drag stays as it was while the object
// changes.
GestureCells GestureCellsOf(CKVPlaceObject& object) {
  return {object.GetPinXCell().GetDouble(), object.GetPinYCell().GetDouble(),
          object.GetWidthCell().GetDouble(), object.GetHeightCell().GetDouble(),
          object.GetAngleCell().GetDouble(), object.GetWorldBegin(), object.GetWorldEnd()};
}

class ViewTrackingTest : public ViewTest {
 protected:
  // Making the shapes may itself leave steps in the history, so the tests read the history
  // position just before a gesture and compare with that instead of counting from zero.
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    m_document.BeginUserAction(true);
    m_line = m_page->DrawConnector({1200, 1000}, {1600, 1000});
    m_document.EndUserAction(false);
  }

  // A drag with the left button through the model points, each move one mouse event.
  void Drag(const std::vector<KV_DPOINT>& points, bool escapeBeforeRelease = false) {
    // The path must not be empty: its first point is the press, the points after it are moves, and
    // the release comes at the last point again. A path of one point is a press and a release
    // without a move.
    QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, At(points.front()));
    for (size_t i = 1; i < points.size(); ++i) QTest::mouseMove(m_view.get(), At(points[i]));
    if (escapeBeforeRelease) {
      EXPECT_TRUE(m_view->IsTracking());
      QTest::keyClick(m_view.get(), Qt::Key_Escape);
      // The cancel, not the release, closes the gesture's action.
      EXPECT_FALSE(m_view->IsTracking());
      EXPECT_FALSE(m_document.GetHistory().IsRecording());
    }
    // After Esc this release arrives with no gesture running. It must not record anything more,
    // which the caller sees because the history may have grown by one step only.
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, At(points.back()));
  }

  CKVShape* m_box = nullptr;
  CKVPaint* m_line = nullptr;
};

struct GestureCase {
  const char* what;
  int32_t tool;
  // The handle drags need a selected object, while the move by the body starts on an unselected
  // one.
  bool selectFirst;
  // Used as the index into the objects array of the test, so the two must keep the same order.
  int object;  // 0 the box, 1 the connector
  std::vector<KV_DPOINT> path;
  // What must have changed after the gesture.
  bool (*changed)(const GestureCells& before, const GestureCells& after);
};

// Runs every gesture twice, first released normally and then cancelled with Esc before the
// release. Both rounds expect the same changed cells and the same single step, because Esc ends
// the drag without taking back what it did.
TEST_F(ViewTrackingTest, EachGestureChangesTheCellsAsOneUndoStepAndEscKeepsItUndoable) {
  const GestureCase cases[] = {
      {"move a box by its body", kToolSelect, false, 0, {{600, 550}, {650, 580}, {700, 650}},
       [](const GestureCells& b, const GestureCells& a) {
         // The path runs from (600, 550) to (700, 650), so the pin must move by 100 both ways. The
         // margin of 3 allows for mouse positions being whole pixels.
         return std::fabs(a.pinX - b.pinX - 100) < 3 && std::fabs(a.pinY - b.pinY - 100) < 3;
       }},
      // A corner keeps the proportions unless Shift is held.
      {"resize a box by its bottom-right handle", kToolSelect, true, 0, {{800, 700}, {850, 720}, {900, 800}},
       [](const GestureCells& b, const GestureCells& a) {
         // The box is 400 by 300 and the pointer goes 100 further both ways, which 4:3 cannot
         // follow exactly. Width 500 with height 375 passes, and so does width 533 with height
         // 400; 500 by 400 fails, as its ratio is 1.25 and not 1.333.
         return a.width > b.width + 90 && std::fabs(a.width / a.height - b.width / b.height) < 0.01;
       }},
      {"resize a box by its right side", kToolSelect, true, 0, {{800, 550}, {850, 600}, {900, 650}},
       [](const GestureCells& b, const GestureCells& a) {
         // The pointer also goes 100 down, from 550 to 650, but a side handle must ignore that:
         // the height has to stay exactly equal.
         return std::fabs(a.width - b.width - 100) < 3 && a.height == b.height;
       }},
      {"turn a box by a corner", kToolRotate, true, 0, {{400, 400}, {500, 300}, {600, 250}},
       [](const GestureCells& b, const GestureCells& a) { return std::fabs(a.angle - b.angle) > 0.1; }},
      {"drag a connector's end", kToolSelect, true, 1, {{1600, 1000}, {1650, 1100}, {1700, 1200}},
       [](const GestureCells& b, const GestureCells& a) {
         // The dragged end goes from (1600, 1000) to (1700, 1200), so it moves by 100 and 200
         // while the other end keeps its x exactly.
         return std::fabs(a.end.x - b.end.x - 100) < 3 && std::fabs(a.end.y - b.end.y - 200) < 3 &&
                a.begin.x == b.begin.x;
       }},
  };
  CKalvenView& view = OpenView();
  CKVPlaceObject* objects[] = {m_box, m_line};
  for (bool escape : {false, true}) {
    for (const GestureCase& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (escape ? " (Esc before the release)" : ""));
      CKVPlaceObject& object = *objects[c.object];
      // Drops the selection of the case before, whose handles could otherwise catch the press.
      view.ClearSelection();
      if (c.selectFirst) view.Select(&object);
      view.SetTool(c.tool);
      const GestureCells before = GestureCellsOf(object);
      const int32_t steps = m_document.GetHistory().GetPosition();
      Drag(c.path, escape);
      const GestureCells after = GestureCellsOf(object);
      EXPECT_TRUE(c.changed(before, after))
          << testing::PrintToString(before) << " -> " << testing::PrintToString(after);
      EXPECT_FALSE(view.IsTracking());
      EXPECT_EQ(view.GetTrackingMode(), kTrackNone);
      EXPECT_FALSE(m_document.GetHistory().IsRecording()) << "the gesture's action is closed";
      EXPECT_EQ(m_document.GetHistory().GetPosition(), steps + 1) << "one undo step";
      // The cases share the two objects and their paths are fixed points, so each must start from
      // the original shapes. If Undo fails, the test stops here, since the presses that follow
      // would miss their handles.
      ASSERT_TRUE(m_document.Undo());
      EXPECT_EQ(GestureCellsOf(object), before);
      view.SetTool(kToolSelect);
    }
  }
}

TEST_F(ViewTrackingTest, AClickWithinThreePixelsIsNoDrag) {
  CKalvenView& view = OpenView();
  view.Select(m_box);
  const GestureCells before = GestureCellsOf(*m_box);
  const int32_t steps = m_document.GetHistory().GetPosition();
  const QPoint press = At({600, 550});
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
  // The release is 2 pixels off in both directions, with no move event between. That must count as
  // a click: the cells and the history stay as they were and the box stays selected.
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, press + QPoint(2, 2));
  EXPECT_EQ(GestureCellsOf(*m_box), before);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps) << "an action without changes records nothing";
  EXPECT_EQ(view.GetSelectedObject(0), m_box);
}

TEST_F(ViewTrackingTest, TheZoomBoxZoomsToTheDraggedRectangleAndAClickStepsIn) {
  CKalvenView& view = OpenView();
  view.SetTool(kToolZoomBox);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  EXPECT_DOUBLE_EQ(view.GetZoom(), 1.25);
  // The click has changed the zoom, so it is put back to 1.0 for the drag to start from a known
  // scale.
  view.ZoomTo(1.0);
  // A rectangle half the window's width: the zoom doubles, its centre comes to the window's.
  const QPoint from(200, 150);
  const QPoint to(600, 450);
  // Taken after the zoom is reset and before the drag: this is the model point in the middle of
  // the rectangle, which here is also the middle of the 800 x 600 window. The rectangle is 400 by
  // 300, so both directions give the same factor, 800 / 400 = 600 / 300 = 2.
  const KV_DPOINT centre = view.DeviceToModel({400, 300});
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&view, to);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_NEAR(view.GetZoom(), 2.0, 1e-9);
  const POINT now = view.ModelToDevice(centre);
  // The origin and the converted point are whole pixels, hence the margin of 2.
  EXPECT_NEAR(now.x, 400, 2);
  EXPECT_NEAR(now.y, 300, 2);
}

TEST_F(ViewTrackingTest, TheScrollHandPansByThePointerMovement) {
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.SetTool(kToolScrollHand);
  const int32_t x = view.GetTool().GetDeviceOriginX();
  const int32_t y = view.GetTool().GetDeviceOriginY();
  const int32_t steps = m_document.GetHistory().GetPosition();
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
  QTest::mouseMove(&view, QPoint(350, 260));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(350, 260));
  // The origin moves with the pointer and by the same pixels, whatever the zoom: 350 - 400 = -50
  // and 260 - 300 = -40.
  EXPECT_EQ(view.GetTool().GetDeviceOriginX(), x - 50);
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), y - 40);
  EXPECT_EQ(m_document.GetHistory().GetPosition(), steps) << "panning changes no document";
}

// Space makes any tool's drag a pan: the tool in use neither draws nor selects with it, and
// after the release the tool works as before.
TEST_F(ViewTrackingTest, SpacePansWhateverToolIsCurrent) {
  const int32_t tools[] = {kToolRectangle, kToolLine, kToolArc, kToolSmartConnector, kToolZoomBox, kToolSelect};
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  const size_t members = m_page->Children().size();
  for (int32_t tool : tools) {
    SCOPED_TRACE(tool);
    view.SetTool(tool);
    // Starts with nothing selected, so that a count of 0 after the drag shows that the tool
    // selected nothing.
    view.ClearSelection();
    // Each tool begins from the same place; otherwise the pans of the tools before it would add
    // up.
    view.CenterOnPoint({800, 700});
    const int32_t x = view.GetTool().GetDeviceOriginX();
    const int32_t y = view.GetTool().GetDeviceOriginY();
    const int32_t steps = m_document.GetHistory().GetPosition();
    view.SetSpaceKeyDown(true);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mouseMove(&view, QPoint(330, 320));
    QTest::mouseMove(&view, QPoint(360, 340));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(360, 340));
    view.SetSpaceKeyDown(false);
    // The two moves are 30 and 60 pixels from the press and must give 60 in all. A pan that added
    // the whole distance at each move would end at 90.
    EXPECT_EQ(view.GetTool().GetDeviceOriginX(), x + 60);
    EXPECT_EQ(view.GetTool().GetDeviceOriginY(), y + 40);
    // The zoom box is among the tools, and this same drag would change the zoom if it still
    // reached that tool.
    EXPECT_DOUBLE_EQ(view.GetZoom(), 2.0);
    EXPECT_EQ(m_page->Children().size(), members) << "nothing is drawn";
    EXPECT_EQ(view.GetSelectionCount(), 0);
    EXPECT_EQ(m_document.GetHistory().GetPosition(), steps);
    EXPECT_EQ(view.GetTrackingMode(), kTrackNone);
  }
  // Without Space the frame tool draws again.
  view.SetTool(kToolRectangle);
  view.CenterOnPoint({1800, 300});
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({1750, 250}));
  QTest::mouseMove(&view, At({1850, 350}));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({1850, 350}));
  EXPECT_EQ(m_page->Children().size(), members + 1);
}

struct WheelCase {
  const char* what;
  int delta;
  Qt::KeyboardModifiers modifiers;
  // The value 1.0 also tells the test to check the scroll shifts; with another zoom they are not
  // looked at.
  double zoom;       // expected afterwards
  int originShiftY;  // in line steps (30 pixels in an 800 x 600 window)
  int originShiftX;
};

TEST_F(ViewTrackingTest, TheWheelScrollsByLinesAndZoomsWithCtrl) {
  // Qt counts 120 for one notch. Zooming adds 0.25 a notch, so 240 gives 1.0 + 2 x 0.25 = 1.5;
  // multiplying by 1.25 twice would give 1.5625 and fail.
  const WheelCase cases[] = {
      {"one notch away scrolls up a line", 120, Qt::NoModifier, 1.0, 1, 0},
      {"one notch back scrolls down a line, as far as one notch away scrolls up", -120, Qt::NoModifier, 1.0, -1, 0},
      {"Shift scrolls sideways", 120, Qt::ShiftModifier, 1.0, 0, 1},
      {"Ctrl zooms in a step a notch", 240, Qt::ControlModifier, 1.5, 0, 0},
      {"Ctrl zooms out", -120, Qt::ControlModifier, 0.75, 0, 0},
  };
  CKalvenView& view = OpenView();
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ZoomTo(1.0);
    // Read after the zoom is reset, because changing the zoom can move the origin too.
    const int32_t x = view.GetTool().GetDeviceOriginX();
    const int32_t y = view.GetTool().GetDeviceOriginY();
    const QPoint at(400, 300);
    // The turn is given as vertical in every case, so the sideways scroll with Shift has to come
    // from the modifier alone.
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, c.delta), Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_DOUBLE_EQ(view.GetZoom(), c.zoom);
    if (c.zoom == 1.0) {
      EXPECT_EQ(view.GetTool().GetDeviceOriginY() - y, c.originShiftY * view.GetLineSteps().y);
      EXPECT_EQ(view.GetTool().GetDeviceOriginX() - x, c.originShiftX * view.GetLineSteps().x);
    }
  }
}

TEST_F(ViewTrackingTest, ADragNearTheEdgeScrollsUntilThePointerComesBack) {
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.Select(m_box);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({600, 550}));
  const int32_t y = view.GetTool().GetDeviceOriginY();
  // The window is 600 pixels high, so 596 is 4 pixels from its bottom. No further mouse event
  // follows; the scrolling must go on from the timer, which runs while qWaitFor handles events.
  QTest::mouseMove(&view, QPoint(400, 596));  // within 10 pixels of the bottom edge
  EXPECT_TRUE(QTest::qWaitFor([&] { return view.GetTool().GetDeviceOriginY() < y - view.GetLineSteps().y; },
                              5000));
  QTest::mouseMove(&view, QPoint(400, 300));
  // Read after the move back inside, so scrolling done before it does not count. The wait below
  // succeeds by running out, and a passing test therefore spends the full 400 ms there.
  const int32_t stopped = view.GetTool().GetDeviceOriginY();
  // Two ticks of the 150 ms autoscroll timer would pass in this time.
  EXPECT_FALSE(QTest::qWaitFor([&] { return view.GetTool().GetDeviceOriginY() != stopped; }, 400))
      << "back inside: the scrolling stops";
  // Ends the drag, so that no gesture is still open when the fixture is taken down.
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
}

}  // namespace

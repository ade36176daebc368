// The middle button's auto-scroll: the marker where the button went down, the dead zone and the
// speed of the scroll, the pointer for each direction, the view scrolling towards the pointer,
// and every way the mode ends.
#include <QCursor>
#include <QPointer>
#include <QTest>

#include "tests/view/support/view_fixture.h"
#include "view/interaction/auto_scroll_window.h"

namespace {

// Lets the event loop run until the condition holds; false when it never does within the time.
template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs = 3000) {
  // Checks about every 10 ms while qWait runs the event loop, which lets timers and deferred
  // deletions happen. The time is the sum of the waits asked for, not a measured one, so a slow
  // condition or event handler makes the real wait longer.
  for (int waited = 0; waited < timeoutMs; waited += 10) {
    if (condition()) return true;
    QTest::qWait(10);
  }
  // One more check, because the last wait may have been the one that made the condition true.
  return condition();
}

TEST(WheelScrollRulesTest, TheStepAndThePointerFollowTheDistance) {
  struct StepCase {
    const char* what;
    QPoint distance;
    bool verticalBlocked;
    bool horizontalBlocked;
    QPoint step;
    int32_t cursor;
  };
  // The steps equal an eighth of the distance, truncated towards zero on each axis: 40 gives 5,
  // -23 gives -2, 9 gives 1 and 7 gives 0. A blocked axis gives 0 however far the pointer is, so
  // {40, 24} with the horizontal blocked steps {0, 3}.
  const StepCase cases[] = {
      {"inside the dead zone", {4, -4}, false, false, {0, 0}, kCursorWheelStillBoth},
      {"past it but short of a step", {7, 7}, false, false, {0, 0}, kCursorWheelStillBoth},
      {"40 to the right", {40, 0}, false, false, {5, 0}, kCursorWheelRight},
      {"40 to the left", {-40, 2}, false, false, {-5, 0}, kCursorWheelLeft},
      {"up, truncated towards zero", {0, -23}, false, false, {0, -2}, kCursorWheelUp},
      {"down", {1, 16}, false, false, {0, 2}, kCursorWheelDown},
      {"up and left", {-9, -9}, false, false, {-1, -1}, kCursorWheelUpLeft},
      {"down and left", {-9, 9}, false, false, {-1, 1}, kCursorWheelDownLeft},
      {"down and right", {9, 9}, false, false, {1, 1}, kCursorWheelDownRight},
      {"up and right", {9, -9}, false, false, {1, -1}, kCursorWheelUpRight},
      {"only vertical: sideways is ignored", {40, 0}, false, true, {0, 0}, kCursorWheelStillVertical},
      {"only vertical: down", {40, 24}, false, true, {0, 3}, kCursorWheelDown},
      {"only horizontal: up is ignored", {0, -40}, true, false, {0, 0}, kCursorWheelStillHorizontal},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint step = WheelScrollStep(c.distance, c.verticalBlocked, c.horizontalBlocked);
    EXPECT_EQ(step, c.step);
    // The pointer is chosen from the step, not the distance, so {7, 7} still shows the resting
    // pointer. With a zero step the blocked flags decide which resting pointer it is.
    EXPECT_EQ(WheelScrollCursor(step, c.verticalBlocked, c.horizontalBlocked), c.cursor);
  }
}

class ViewWheelScrollTest : public ViewTest {
 protected:
  // A view scrolled to the middle of the page, so that it can scroll every way.
  CKalvenView& OpenCentredView() {
    CKalvenView& view = OpenView();
    view.CenterOnPoint({1080, 1400});
    return view;
  }
  // The origin moves against the scroll: scrolling to the right or down makes it smaller. It reads
  // the fixture's view, so a view must be open first.
  POINT Origin() { return {m_view->GetTool().GetDeviceOriginX(), m_view->GetTool().GetDeviceOriginY()}; }
};

TEST_F(ViewWheelScrollTest, TheMarkerOnlyShowsTheDirectionsAllowed) {
  // Where starts is false no marker exists, and the loop goes on before it looks at picture.
  struct PictureCase {
    bool vertical;
    bool horizontal;
    bool starts;
    CWheelWnd::Picture picture;
  };
  const PictureCase cases[] = {
      {true, true, true, CWheelWnd::Picture::kAllDirections},
      {true, false, true, CWheelWnd::Picture::kVerticalOnly},
      {false, true, true, CWheelWnd::Picture::kHorizontalOnly},
      {false, false, false, CWheelWnd::Picture::kAllDirections},
  };
  CKalvenView& view = OpenCentredView();
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertical << c.horizontal);
    EXPECT_EQ(StartWheelScroll(view, nullptr, {300, 300}, c.vertical, c.horizontal), c.starts);
    CWheelWnd* marker = CWheelWnd::OfView(view);
    ASSERT_EQ(marker != nullptr, c.starts);
    if (marker == nullptr) continue;
    EXPECT_EQ(marker->GetPicture(), c.picture);
    // QPointer turns null when the marker is destroyed. Waiting for that keeps the next case from
    // finding this marker through OfView.
    QPointer<CWheelWnd> gone(marker);
    marker->close();
    ASSERT_TRUE(WaitUntil([&] { return gone.isNull(); }));
  }
}

TEST_F(ViewWheelScrollTest, AMiddlePressScrollsTowardsThePointerUntilAClick) {
  CKalvenView& view = OpenCentredView();
  const QPoint pressed(400, 300);
  QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, pressed);
  QPointer<CWheelWnd> marker = CWheelWnd::OfView(view);
  ASSERT_FALSE(marker.isNull()) << "the middle button opens the marker";
  EXPECT_TRUE(marker->isVisible());
  EXPECT_TRUE(marker->IsRunning());
  const QPoint reference = marker->GetReferencePoint();
  // The reference point is the marker's top-left corner in view coordinates: a press at (400, 300)
  // gives (385, 285), and the 30 by 30 marker is then centred on the press.
  EXPECT_EQ(reference, pressed - QPoint(15, 15));
  EXPECT_EQ(marker->geometry(), QRect(view.mapToGlobal(reference), QSize(30, 30)))
      << "centred on the press";

  struct MoveCase {
    const char* what;
    QPoint offset;  // from the reference point
    // The expected change of the device origin, opposite in sign to the scroll step.
    POINT originStep;
    int32_t cursor;
  };
  // An offset of {-24, -16} is a step of {-3, -2}, so the origin moves by {3, 2}.
  const MoveCase moves[] = {
      {"within the dead zone", {3, -2}, {0, 0}, kCursorWheelStillBoth},
      {"40 to the right", {40, 0}, {-5, 0}, kCursorWheelRight},
      {"up and left", {-24, -16}, {3, 2}, kCursorWheelUpLeft},
  };
  for (const MoveCase& c : moves) {
    SCOPED_TRACE(c.what);
    QTest::mouseMove(&view, reference + c.offset);
    // Read after the mouse move and right before the step. No events run between the two readings,
    // so the marker's own timer cannot add a second step to the difference.
    const POINT before = Origin();
    marker->Step();
    const POINT after = Origin();
    EXPECT_EQ(after.x - before.x, c.originStep.x);
    EXPECT_EQ(after.y - before.y, c.originStep.y);
    EXPECT_EQ(marker->GetCursorId(), c.cursor);
  }

  // Its own timer keeps it going.
  QTest::mouseMove(&view, reference + QPoint(0, 40));
  const POINT before = Origin();
  // At a distance of 40 each step moves the origin by 5, so passing 10 takes at least three steps
  // and a single one is not enough.
  EXPECT_TRUE(WaitUntil([&] { return Origin().y < before.y - 10; }));
  EXPECT_EQ(Origin().x, before.x);

  // Clicks away from the reference point, where the view would still be scrolling if the mode went
  // on.
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, reference + QPoint(0, 40));
  ASSERT_TRUE(WaitUntil([&] { return marker.isNull(); }));
  // Taken only once the marker is gone; the wait that follows gives a leftover timer the chance to
  // show itself as a changed origin.
  const POINT ended = Origin();
  QTest::qWait(50);
  EXPECT_EQ(Origin().y, ended.y) << "the scrolling stops with the mode";
  EXPECT_TRUE(view.GetSelectionList().empty()) << "the click only ended the mode";
}

TEST_F(ViewWheelScrollTest, EveryClickReleaseOrKeyEndsTheModeAndThePointerComesBack) {
  struct EndCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table can capture nothing and get the view
    // and position as arguments.
    void (*end)(QWidget& view, QPoint at);
  };
  const EndCase cases[] = {
      {"middle release", [](QWidget& view, QPoint at) { QTest::mouseRelease(&view, Qt::MiddleButton, Qt::NoModifier, at); }},
      {"left press", [](QWidget& view, QPoint at) { QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, at); }},
      {"right press", [](QWidget& view, QPoint at) { QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, at); }},
      {"a key", [](QWidget& view, QPoint) { QTest::keyClick(&view, Qt::Key_A); }},
  };
  CKalvenView& view = OpenCentredView();
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QPoint pressed(300, 200);
    QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, pressed);
    QPointer<CWheelWnd> marker = CWheelWnd::OfView(view);
    ASSERT_FALSE(marker.isNull());
    // Starting the mode moves the pointer to the reference point: a press at (300, 200) puts it at
    // (285, 185). The check after the ending expects it back at the press.
    EXPECT_EQ(QCursor::pos(), view.mapToGlobal(pressed - QPoint(15, 15)));
    // Ends the mode at the reference point, where the distance is zero, so the pointer's return is
    // not mixed up with a scroll.
    c.end(view, marker->GetReferencePoint());
    ASSERT_TRUE(WaitUntil([&] { return marker.isNull(); }));
    EXPECT_EQ(QCursor::pos(), view.mapToGlobal(pressed)) << "back where the button went down";
    // Leave no button held for the next case.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      QTest::mouseRelease(&view, button, Qt::NoModifier, pressed);
    }
  }
}

TEST_F(ViewWheelScrollTest, AMiddlePressWithAKeyHeldOpensNoMarker) {
  CKalvenView& view = OpenCentredView();
  for (Qt::KeyboardModifier key : {Qt::ControlModifier, Qt::ShiftModifier}) {
    SCOPED_TRACE(key);
    QTest::mousePress(&view, Qt::MiddleButton, key, {300, 300});
    EXPECT_EQ(CWheelWnd::OfView(view), nullptr);
    // Released with the same modifier, so the second key starts with the middle button up.
    QTest::mouseRelease(&view, Qt::MiddleButton, key, {300, 300});
  }
}

}  // namespace

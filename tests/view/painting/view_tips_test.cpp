// The tip over the drawing follows the pointer: an object's description (the outermost group's
// for a member of an unselected group) while shape tips are on; over nothing no tip shows. The
// view's tip window shows it once the pointer rests, and goes as the pointer leaves the object
// or the view, or presses.
#include <QEvent>
#include <QTest>

#include "model/base/preferences.h"
#include "model/document/containers/containers.h"
#include "tests/view/support/view_fixture.h"

namespace {

// Fires the tip's beat when the test says so.
class SteppedTipClock : public KVTipClock {
 public:
  // Keeps the callback instead of starting a real timer, so no test depends on elapsed time. The
  // interval is recorded for the test to compare with kTipWaitMilliseconds.
  void Start(int milliseconds, std::function<void()> tick) override {
    interval = milliseconds;
    m_tick = std::move(tick);
    running = true;
  }
  // Only lowers the flag. The callback stays stored, so the check in Beat is what keeps a stopped
  // clock from firing.
  void Stop() override { running = false; }
  void Beat() {
    if (running) m_tick();
  }
  int interval = 0;
  bool running = false;

 private:
  std::function<void()> m_tick;
};

struct TipCase {
  const char* what;
  KV_DPOINT point;
  bool boxSelected;
  bool shapeTips;
  bool controlTips;
  std::u16string tip;
};

class ViewTipsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
    m_box->SetDescription(nullptr, u"Pumpe P1");
    CKVShape* left = AddBox({1200, 400, 1400, 600});
    CKVShape* right = AddBox({1600, 400, 1800, 600});
    left->SetDescription(nullptr, u"Glied");
    m_document.BeginUserAction(true);
    std::vector<CKVPaint*> members{left, right};
    // The left member keeps its own text, "Glied", while the group gets "Gruppe" further down. The
    // two must differ, or the group case could not tell whose description was shown.
    CKVGroup* group = m_document.GroupPaints(CKVGroup::CreateGroupAround(m_page, members), members, *m_page, -1,
                                             false, true);
    m_document.EndUserAction(false);
    ASSERT_NE(group, nullptr);
    group->UpdateLocalFrame();
    group->SetDescription(nullptr, u"Gruppe");
  }
  CKVShape* m_box = nullptr;
};

TEST_F(ViewTipsTest, TheTipNamesWhatLiesUnderThePointer) {
  // The point {1300, 500} lies inside the left member, which spans 1200 to 1400 by 400 to 600, so
  // "Gruppe" there shows the group's text winning over "Glied".
  const TipCase cases[] = {
      {"an unselected box", {500, 450}, false, true, true, u"Pumpe P1"},
      {"shape tips off", {500, 450}, false, false, true, u""},
      {"a member of an unselected group", {1300, 500}, false, true, true, u"Gruppe"},
      {"a selected box", {500, 450}, true, true, true, u"Pumpe P1"},
      {"a selected box with control tips off", {500, 450}, true, true, false, u"Pumpe P1"},
      {"empty page", {1000, 1000}, false, true, true, u""},
  };
  CKalvenView& view = OpenView();
  CKVPreferences preferences;
  view.SetPreferences(&preferences);
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.what);
    preferences.m_shapeTips = c.shapeTips ? 1 : 0;
    preferences.m_controlTips = c.controlTips ? 1 : 0;
    view.ClearSelection();
    if (c.boxSelected) view.Select(m_box);
    // Comes from 20 units to the right, still inside the same box, because neighbouring cases
    // share a point: the last move then changes the position in each case.
    QTest::mouseMove(&view, At({c.point.x + 20, c.point.y}));
    QTest::mouseMove(&view, At(c.point));
    EXPECT_EQ(view.GetTipText(), c.tip);
  }
  // The preferences are a local of this test while the view belongs to the fixture, so the view
  // must let go of them before they are destroyed.
  view.SetPreferences(nullptr);
}

TEST_F(ViewTipsTest, TheTipWindowShowsOnceThePointerRestsAndGoesWithIt) {
  struct EndCase {
    const char* what;
    std::function<void(CKalvenView&)> end;
  } cases[] = {
      {"moving to an empty spot", [&](CKalvenView& view) { QTest::mouseMove(&view, At({1000, 1000})); }},
      {"a press", [&](CKalvenView& view) {
         QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({500, 450}));
         // Pairs the press, so that no button is still held when the next case moves the pointer.
         QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({500, 450}));
       }},
      {"the pointer leaving the view", [](CKalvenView& view) {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(&view, &leave);
       }},
  };
  CKalvenView& view = OpenView();
  CBaloonTipWnd& tip = view.GetTipWindow();
  EXPECT_EQ(tip.GetOwner(), &view);
  auto owned = std::make_unique<SteppedTipClock>();
  // The tip window takes ownership on the next line; this reference stays usable only while the
  // window keeps that clock.
  SteppedTipClock& clock = *owned;
  tip.SetClock(std::move(owned));
  QPoint pointer;
  tip.SetPointerSource([&] { return pointer; });
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelection();
    // Starts each case over empty page, so that the move onto the box begins a new wait.
    QTest::mouseMove(&view, At({1000, 1000}));
    const QPoint over = At({500, 450});
    QTest::mouseMove(&view, over);
    // Must be set before the beat, and in screen coordinates, since the tip's position is checked
    // against it.
    pointer = view.mapToGlobal(over);
    EXPECT_FALSE(tip.isVisible()) << "not before the wait";
    EXPECT_EQ(clock.interval, kTipWaitMilliseconds);
    clock.Beat();
    // Stops here if no tip came up, as the checks after the ending would then pass without proving
    // anything.
    ASSERT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetText(), u"Pumpe P1");
    EXPECT_EQ(tip.pos(), pointer + QPoint(kTipOffset, kTipOffset));
    c.end(view);
    EXPECT_FALSE(tip.isVisible());
    // A clock still running could bring the tip back on a later beat.
    EXPECT_FALSE(clock.running);
    EXPECT_EQ(view.GetTipText(), u"");
  }
}

}  // namespace

// A drag held at the window's edge scrolls the window a line per timer step, and the dragged box
// follows the scroll so it stays under the pointer; the preference turns it off, and a pointer
// back inside the rim stops it before the first step.
#include <QTest>

#include "model/base/preferences.h"
#include "tests/view/support/view_fixture.h"

namespace {

struct AutoScrollCase {
  const char* what;
  bool preferenceOn;
  bool backInside;  // the pointer returns inside the rim before the timer fires
  bool scrolls;
};

class ViewAutoScrollTest : public ViewTest {};

TEST_F(ViewAutoScrollTest, ADragAtTheEdgeScrollsAndTheDraggedBoxFollows) {
  const AutoScrollCase cases[] = {
      {"held at the bottom edge", true, false, true},
      {"preference off", false, false, false},
      {"back inside at once", true, true, false},
  };
  CKVShape* box = AddBox({400, 400, 800, 700});
  for (const AutoScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVPreferences preferences;
    preferences.m_autoScroll = c.preferenceOn ? 1 : 0;
    CKalvenView& view = OpenView();
    view.SetPreferences(&preferences);
    view.CenterOnPoint({600, 550});
    const QPoint press = At({600, 550});
    const int32_t originBefore = view.GetTool().GetDeviceOriginY();
    const double pinAtPress = box->GetPinYCell().GetDouble();
    QTest::mousePress(m_view.get(), Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(m_view.get(), QPoint(press.x(), press.y() + 20));
    const QPoint edge(press.x(), m_view->height() - 2);
    QTest::mouseMove(m_view.get(), edge);
    const double pinAtEdge = box->GetPinYCell().GetDouble();
    if (c.backInside) QTest::mouseMove(m_view.get(), QPoint(press.x(), m_view->height() / 2));
    const double pinBeforeWait = box->GetPinYCell().GetDouble();
    QTest::qWait(600);
    const int32_t scrolled = view.GetTool().GetDeviceOriginY() - originBefore;
    const double pinAfterWait = box->GetPinYCell().GetDouble();
    const QPoint release = c.backInside ? QPoint(press.x(), m_view->height() / 2) : edge;
    QTest::mouseRelease(m_view.get(), Qt::LeftButton, Qt::NoModifier, release);
    ASSERT_NE(pinAtEdge, pinAtPress);
    if (c.scrolls) {
      EXPECT_NE(scrolled, 0);
      // The box went on the way the pointer took it, beyond where the pointer left it.
      EXPECT_EQ(pinAfterWait - pinBeforeWait > 0.0, pinAtEdge - pinAtPress > 0.0);
      EXPECT_NE(pinAfterWait, pinBeforeWait);
    } else {
      EXPECT_EQ(scrolled, 0);
      EXPECT_EQ(pinAfterWait, pinBeforeWait);
    }
    // A drag that moved the box was one step, and one let go where it began left none: the box
    // stands where it stood for the next case.
    const bool moved = box->GetPinYCell().GetDouble() != pinAtPress;
    EXPECT_EQ(moved, !c.backInside);
    EXPECT_EQ(view.OnEditUndo(), moved);
    EXPECT_EQ(box->GetPinYCell().GetDouble(), pinAtPress);
    view.SetPreferences(nullptr);
  }
}

}  // namespace

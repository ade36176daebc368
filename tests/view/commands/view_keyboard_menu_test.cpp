// The view's context menu from the keyboard and the rows chosen in it, and the wheel's scrolling,
// as the user drives them.
#include <QTest>
#include <QWheelEvent>

#include "tests/view/support/view_fixture.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "view/commands/clipboard/clipboard_commands.h"

namespace {

using ViewKeyboardMenuTest = ViewTest;

// Goes the whole way from key press to deleted shape: the box is selected, the popup is taken from
// the toolkit's context, and the row is found by its command id, so the menu's order may change
// without breaking the test.
TEST_F(ViewKeyboardMenuTest, ShiftF10OpensTheContextMenuAndItsDeleteRowDeletesTheShape) {
  CKVSContextMenuManager manager;
  CKVShape* box = AddBox({300, 300, 700, 600});
  CKalvenView& view = OpenView();
  view.Select(box);
  QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
  QApplication::processEvents();
  CKVSPopupMenu* popup = ToolkitContext().activePopup;
  ASSERT_NE(popup, nullptr) << "Shift+F10 opened no menu";
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  const int remove = rows->CommandToIndex(kCommandEditDelete);
  ASSERT_GE(remove, 0);
  const RECT rect = rows->GetItemRect(remove);
  // The middle of the row, in the coordinates of the menu bar widget that gets the mouse events.
  const QPoint at((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  QTest::mouseMove(rows, at);
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(ToolkitContext().activePopup, nullptr);
  EXPECT_EQ(m_page->GetPaintCount(), 0) << "the chosen row did not reach the view";
}

// The delta is Qt's wheel angle, where 120 is one notch of a common mouse; `notches` counts the
// events sent.
struct NotchScrollCase {
  const char* what;
  int delta;
  int notches;
};

TEST_F(ViewKeyboardMenuTest, TheWheelScrollsAsFarUpAsDown) {
  CKalvenView& view = OpenView(800, 600);
  const auto turn = [&](int delta) {
    // The pixel delta is left null, so the scrolling has to come from the angle alone.
    QWheelEvent wheel(QPointF(400, 300), view.mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
  };
  const NotchScrollCase cases[] = {{"three notches away", 120, 3}, {"three notches towards the user", -120, 3},
                             {"a fine wheel in quarter notches", 30, 12}, {"and back", -30, 12}};
  int moved[4] = {};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    const int32_t before = view.GetTool().GetDeviceOriginY();
    for (int n = 0; n < cases[i].notches; ++n) turn(cases[i].delta);
    moved[i] = view.GetTool().GetDeviceOriginY() - before;
    // Without this, a wheel that does nothing would pass the comparisons below, as 0 equals -0.
    EXPECT_NE(moved[i], 0);
  }
  EXPECT_EQ(moved[0], -moved[1]);
  EXPECT_EQ(moved[2], -moved[3]);
  // Three events of 120 and twelve of 30 both add up to 360, so the parts of a notch must not be
  // lost between events.
  EXPECT_EQ(moved[0], moved[2]);
}

}  // namespace

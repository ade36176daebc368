// The menu bar's system-menu button of a maximised document window: its icon, its rows and the
// double click that closes the window.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QTest>

#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/bars/system_menu_button.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

class SystemMenuButtonTest : public ToolkitTest {
 protected:
  // Restore must stay first and Close last, because the two states are set through front() and
  // back(). The separator counts as an item, so Close has index 2.
  static CKVSMenu SystemMenu(bool closeDisabled) {
    CKVSMenu menu;
    menu.AppendItem(0xF120, u"&Restore");
    menu.AppendSeparator();
    menu.AppendItem(kScClose, u"&Close\tCtrl+F4");
    menu.items.back().disabled = closeDisabled;
    menu.items.front().checked = true;
    return menu;
  }
  static QIcon RedIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
  }
};

TEST_F(SystemMenuButtonTest, IconFallsBackTo16WhenTheSmallCaptionIsLower) {
  struct IconSizeCase {
    int smallIcon;
    int smallCaption;
    SIZE expected;
  };
  // In the second case an icon of 20 does not fit a caption of 14, and the result is 16, not 14;
  // with a caption of 24 the 20 is kept.
  const IconSizeCase cases[] = {{16, 18, {16, 16}}, {20, 14, {16, 16}}, {20, 24, {20, 20}}};
  for (const IconSizeCase& c : cases) {
    EXPECT_EQ(SystemMenuIconSize(c.smallIcon, c.smallCaption), c.expected) << c.smallIcon << " " << c.smallCaption;
  }
}

TEST_F(SystemMenuButtonTest, RowsCarryTheMenuStatesAndTheIconIsDrawnCentred) {
  const CKVSMenu menu = SystemMenu(true);
  CKVSToolbarSystemMenuButton button(&menu, RedIcon());
  ASSERT_EQ(button.m_subItems.size(), 3u);
  EXPECT_NE(button.m_subItems[0]->m_style & kTbbsChecked, 0u);
  EXPECT_NE(button.m_subItems[2]->m_style & kTbbsDisabled, 0u);

  // The port records the drawing calls, so the test can examine the icon's box without any pixels.
  BarRecordingPort port;
  const RECT rect{4, 2, 30, 24};
  button.Draw(port, rect, nullptr, true, false, false, true, true);
  ASSERT_EQ(port.images.size(), 1u);
  const RECT box = port.images[0].box;
  EXPECT_EQ(box.left, rect.left);
  // Centred means vertically only, as the left edges coincide. The rectangle is 22 high, so an
  // icon 16 high would lie from 5 to 21 with 3 free above and below.
  EXPECT_EQ(box.top - rect.top, rect.bottom - box.bottom);

  CKVSToolbarSystemMenuButton empty(&menu, QIcon());
  BarRecordingPort emptyPort;
  empty.Draw(emptyPort, rect, nullptr, true, false, false, true, true);
  EXPECT_TRUE(emptyPort.images.empty());
  // Without an icon the button draws nothing at all, not even a background.
  EXPECT_TRUE(emptyPort.calls.empty());
}

TEST_F(SystemMenuButtonTest, DoubleClickClosesTheActiveWindowUnlessItsCloseItemIsDisabled) {
  for (const bool closeDisabled : {true, false}) {
    SCOPED_TRACE(closeDisabled ? "close disabled" : "close enabled");
    CKVSMDIFrameWnd frame;
    frame.resize(600, 400);
    frame.show();
    // A QPointer turns null when its object is deleted, which is how the test sees that the window
    // was closed.
    QPointer<CKVSMDIChildWnd> child = frame.AddChild(new QWidget, "Drawing");
    frame.Client()->setActiveSubWindow(child);
    auto* bar = new CKVSToolBar(&frame);
    bar->CreateEx(kCbrsAlignTop);
    const CKVSMenu menu = SystemMenu(closeDisabled);
    CKVSToolbarSystemMenuButton button(&menu, RedIcon());
    // Customising, a double click never closes anything.
    CKVSToolBar::EnableCustomizeMode(true);
    button.OnDblClick(bar);
    // Customise mode is static and thus shared by all bars. It is switched off before the
    // assertion, which would leave the test on failure and keep the mode on for others.
    CKVSToolBar::EnableCustomizeMode(false);
    ASSERT_FALSE(child.isNull());
    button.OnDblClick(bar);
    if (closeDisabled) {
      EXPECT_FALSE(child.isNull());
    } else {
      // Deletion may wait for the event loop, so the pointer is given time to turn null.
      EXPECT_TRUE(QTest::qWaitFor([&] { return child.isNull(); }, 2000));
    }
  }
}

}  // namespace

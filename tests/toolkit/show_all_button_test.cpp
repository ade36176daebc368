// The show-all row of a personalised pop-up menu.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "toolkit/buttons/show_all_button.h"
#include "toolkit/command_window.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kShowAllNew = 0x8100;
constexpr uint32_t kShowAllRare = 0x8101;
constexpr uint32_t kShowAllExit = 0x8102;

// A small frame with one File menu, whose pop-up is the subject of the tests. It answers for the
// commands itself, so no row is disabled for want of a handler.
class ShowAllTestFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  ShowAllTestFrame() {
    resize(400, 300);
    CKVSMenu& file = menu.AppendSubMenu(u"&File");
    file.AppendItem(kShowAllNew, u"&New");
    file.AppendItem(kShowAllRare, u"&Rarely used");
    file.AppendItem(kShowAllExit, u"E&xit");
    menuBar = new CKVSMenuBar(this);
    manager = new CKVSFrameBarManager(this);
    manager->AttachMenuBar(menuBar, &menu);
    // Nothing else lays the bar out: its height comes from the calculated size, its width is the
    // frame's 400. PlaceButtons follows because the tests click where GetItemRect says the File
    // button is.
    const SIZE size = menuBar->CalcFixedLayout(true, true);
    menuBar->setGeometry(0, 0, 400, size.cy);
    menuBar->PlaceButtons();
  }
  bool OnCommand(uint32_t, uint32_t) override { return true; }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    ui.Enable(true);
    return true;
  }
  bool event(QEvent* event) override {
    // Command events are tried first and end here once delivered; everything else takes the normal
    // widget path.
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  CKVSMenu menu;
  CKVSMenuBar* menuBar;          // owned through the QObject tree
  CKVSFrameBarManager* manager;  // owned through the QObject tree
};

class ShowAllButtonTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ToolkitContext().bars.recentlyUsedMenus = true;
    // Rare is left out of the basic commands and has no recorded use, so it is the row that a
    // personalised menu hides.
    ToolkitContext().bars.basicCommands = {kShowAllNew, kShowAllExit};
    m_frame = std::make_unique<ShowAllTestFrame>();
    m_frame->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // The frame and its bars go while the toolkit is still set up.
    m_frame.reset();
    ToolkitTest::TearDown();
  }
  // Opens File; the rows of its pop-up.
  CKVSPopupMenuBar* OpenFile() {
    const RECT file = m_frame->menuBar->GetItemRect(0);
    QTest::mouseClick(m_frame->menuBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((file.left + file.right) / 2, (file.top + file.bottom) / 2));
    QApplication::processEvents();
    // The pop-up is found through the shared context; null means that the click opened none, so
    // callers must check the result.
    CKVSPopupMenu* popup = ToolkitContext().activePopup;
    return popup != nullptr ? popup->GetMenuBar() : nullptr;
  }
  static QPoint RowCentre(CKVSPopupMenuBar* rows, int index) {
    const RECT r = rows->GetItemRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  static bool HasRare(CKVSPopupMenuBar* rows) { return rows->CommandToIndex(kShowAllRare) >= 0; }
  std::unique_ptr<ShowAllTestFrame> m_frame;
};

TEST_F(ShowAllButtonTest, AClickOnTheShowAllRowRevealsTheHiddenRows) {
  CKVSPopupMenuBar* rows = OpenFile();
  ASSERT_NE(rows, nullptr);
  EXPECT_FALSE(HasRare(rows));
  // The show-all row comes after all command rows, so the last index finds it.
  const int last = rows->GetCount() - 1;
  ASSERT_NE(dynamic_cast<CKVSShowAllButton*>(rows->GetButton(last)), nullptr);
  // The height is the row's own: it stays 15 although the default size passed in is 20 high.
  EXPECT_EQ(rows->GetButton(last)->CalcSize(ToolkitMeasurePort(), {80, 20}, true).cy, 15);

  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier, RowCentre(rows, last));
  // The hidden rows need not appear within the click itself, so the test waits for them. The same
  // row bar is looked at before and after: it is refilled while its pop-up stays open.
  ASSERT_TRUE(QTest::qWaitFor([&] { return HasRare(rows); }, 2000));
  EXPECT_NE(ToolkitContext().activePopup, nullptr);
  for (int i = 0; i < rows->GetCount(); ++i) {
    EXPECT_EQ(dynamic_cast<CKVSShowAllButton*>(rows->GetButton(i)), nullptr);
  }
}

TEST_F(ShowAllButtonTest, RestingOnTheRowExpandsOnlyWhenTheOptionIsOn) {
  struct ShowAllDelayCase {
    bool afterDelay;
    bool expands;
  };
  for (const ShowAllDelayCase& c : {ShowAllDelayCase{false, false}, ShowAllDelayCase{true, true}}) {
    SCOPED_TRACE(c.afterDelay);
    ToolkitContext().bars.showAllMenusAfterDelay = c.afterDelay;
    CKVSPopupMenuBar* rows = OpenFile();
    ASSERT_NE(rows, nullptr);
    const int last = rows->GetCount() - 1;
    auto* showAll = dynamic_cast<CKVSShowAllButton*>(rows->GetButton(last));
    ASSERT_NE(showAll, nullptr);
    QTest::mouseMove(rows, RowCentre(rows, last));
    EXPECT_TRUE(showAll->OnClick(rows, true));
    // With the option off the row takes the call but starts no waiting, so nothing will expand the
    // menu later.
    EXPECT_EQ(showAll->IsWaiting(), c.afterDelay);
    if (c.expands) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return HasRare(rows); }, 3000));
    } else {
      QApplication::processEvents();
      EXPECT_FALSE(HasRare(rows));
    }
    ToolkitContext().activePopup->CloseChain();
    // The next pass finds its pop-up through activePopup, so the old one must be gone before File
    // is clicked again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ToolkitContext().activePopup == nullptr; }, 2000));
    // This flag is shared and outlives the pop-up; it is cleared so that the next menu starts with
    // its rare rows hidden.
    ToolkitContext().menusExpanded = false;
  }
}

}  // namespace

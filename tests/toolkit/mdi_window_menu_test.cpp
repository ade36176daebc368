// The document windows inside the multiple-document frame as the Window menu handles them: a
// window that opened maximised comes back at a usable size, cascade and the two tiles arrange the
// windows, and the Window menu lists the open windows, numbered, the active one checked.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/frames/mdi_window_commands.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

class MdiWindowMenuTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ToolkitContext().bars.menuAnimation = kMenuAnimationNone;
    m_frame = std::make_unique<CKVSMDIFrameWnd>();
    m_frame->resize(900, 700);
    m_frame->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    if (CKVSPopupMenu* open = ToolkitContext().activePopup) open->CloseChain();
    QApplication::processEvents();
    m_frame.reset();
    QApplication::processEvents();
    ToolkitTest::TearDown();
  }
  // Windows opened maximised, as the program opens drawings; the last one is active.
  std::vector<CKVSMDIChildWnd*> OpenMaximised(const std::vector<const char*>& titles) {
    std::vector<CKVSMDIChildWnd*> windows;
    for (const char* title : titles) {
      CKVSMDIChildWnd* child = m_frame->AddChild(new QWidget, QString::fromLatin1(title));
      child->showMaximized();
      m_frame->Client()->setActiveSubWindow(child);
      windows.push_back(child);
    }
    QApplication::processEvents();
    return windows;
  }
  QRect ClientRect() const { return m_frame->Client()->viewport()->rect(); }

  std::unique_ptr<CKVSMDIFrameWnd> m_frame;
};

// Restored by its button, a window that was only ever maximised takes most of the client, and so
// does the other window that was maximised before it.
TEST_F(MdiWindowMenuTest, WindowsOpenedMaximisedRestoreToAUsableSize) {
  const std::vector<CKVSMDIChildWnd*> windows = OpenMaximised({"plan.kvd", "rack.kvd"});
  ASSERT_TRUE(windows[1]->isMaximized());
  ASSERT_TRUE(m_frame->OnCommand(0xF120, 0));  // the restore button's command
  QApplication::processEvents();
  const QRect client = ClientRect();
  for (CKVSMDIChildWnd* window : windows) {
    SCOPED_TRACE(window->windowTitle().toStdString());
    EXPECT_FALSE(window->isMaximized());
    EXPECT_GE(window->width(), client.width() / 2);
    EXPECT_GE(window->height(), client.height() / 2);
    EXPECT_TRUE(client.contains(window->geometry()));
  }
  // Each one lower and further right than the window opened before it.
  EXPECT_GT(windows[1]->geometry().topLeft().x(), windows[0]->geometry().topLeft().x());
  EXPECT_GT(windows[1]->geometry().topLeft().y(), windows[0]->geometry().topLeft().y());
}

// The maximised window goes (its drawing closed, or a window made for a file that did not open):
// the window that comes to the front is maximised too, not back at its own overlapping place.
TEST_F(MdiWindowMenuTest, TheWindowInFrontAfterAMaximisedOneGoesIsMaximised) {
  for (const bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "deleted");
    const std::vector<CKVSMDIChildWnd*> windows = OpenMaximised({"plan.kvd", "rack.kvd", "wan.kvd"});
    if (closed) {
      windows[2]->close();
    } else {
      windows[2]->deleteLater();
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QMdiSubWindow* front = m_frame->Client()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->isMaximized());
    // Restored by the user, the windows stay restored when the next one goes.
    ASSERT_TRUE(m_frame->OnCommand(0xF120, 0));
    QApplication::processEvents();
    front->close();
    QApplication::processEvents();
    QMdiSubWindow* last = m_frame->Client()->activeSubWindow();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->isMaximized());
    last->close();
    QApplication::processEvents();
  }
}

// A window that goes hands the front to the one the user had before it (the drawing an object
// table was opened from), not to the window opened first.
TEST_F(MdiWindowMenuTest, TheWindowInFrontAfterOneGoesIsTheOneActiveBeforeIt) {
  const std::vector<CKVSMDIChildWnd*> windows = OpenMaximised({"plan.kvd", "rack.kvd", "wan.kvd"});
  m_frame->Client()->setActiveSubWindow(windows[1]);
  QApplication::processEvents();
  CKVSMDIChildWnd* table = m_frame->AddChild(new QWidget, QStringLiteral("rack.kvd table"));
  table->showMaximized();
  m_frame->Client()->setActiveSubWindow(table);
  QApplication::processEvents();
  table->close();
  QApplication::processEvents();
  EXPECT_EQ(m_frame->Client()->activeSubWindow(), windows[1]);
  windows[1]->close();
  QApplication::processEvents();
  EXPECT_EQ(m_frame->Client()->activeSubWindow(), windows[2]);
}

// Each arrangement, from two windows maximised and one minimised: the minimised one stays so, the
// others share the client as the command says, the active one staying active.
TEST_F(MdiWindowMenuTest, CascadeAndTilesArrangeTheWindowsThatAreNotMinimised) {
  enum class Layout { kCascade, kAboveEachOther, kSideBySide };
  struct ArrangeCase {
    const char* name;
    uint32_t command;
    Layout layout;
  };
  const ArrangeCase cases[] = {{"cascade", kCommandWindowCascade, Layout::kCascade},
                               {"tile horizontally", kCommandWindowTileHorizontally, Layout::kAboveEachOther},
                               {"tile vertically", kCommandWindowTileVertically, Layout::kSideBySide}};
  for (const ArrangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (QMdiSubWindow* window : m_frame->Client()->subWindowList()) delete window;
    CKVSMDIChildWnd* minimised = m_frame->AddChild(new QWidget, QStringLiteral("a"));
    minimised->showMinimized();
    std::vector<CKVSMDIChildWnd*> windows = OpenMaximised({"b", "c"});
    windows.insert(windows.begin(), minimised);
    m_frame->Client()->setActiveSubWindow(windows[1]);
    QApplication::processEvents();
    ASSERT_TRUE(m_frame->OnCommand(c.command, 0));
    QApplication::processEvents();
    EXPECT_TRUE(windows[0]->isMinimized());
    const QRect client = ClientRect();
    const QRect first = windows[1]->geometry();
    const QRect second = windows[2]->geometry();
    for (const QRect& rect : {first, second}) {
      EXPECT_TRUE(client.contains(rect)) << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    }
    EXPECT_FALSE(windows[1]->isMaximized());
    EXPECT_FALSE(windows[2]->isMaximized());
    switch (c.layout) {
      case Layout::kCascade:
        EXPECT_EQ(first.size(), second.size());
        EXPECT_GT(second.top(), first.top());
        EXPECT_GT(second.left(), first.left());
        break;
      case Layout::kAboveEachOther:
        EXPECT_EQ(first.width(), client.width());
        EXPECT_EQ(second.width(), client.width());
        EXPECT_EQ(first.height() + second.height(), client.height());
        EXPECT_EQ(second.top(), first.bottom() + 1);
        break;
      case Layout::kSideBySide:
        EXPECT_EQ(first.height(), client.height());
        EXPECT_EQ(second.height(), client.height());
        EXPECT_EQ(first.width() + second.width(), client.width());
        EXPECT_EQ(second.left(), first.right() + 1);
        break;
    }
    EXPECT_EQ(m_frame->ActiveChild(), windows[1]);
  }
}

TEST(MdiTileRectangles, MoreThanThreeWindowsMakeAGridThatCoversTheArea) {
  struct TileCase {
    int count;
    bool sideBySide;
    std::vector<QRect> expected;
  };
  const QRect area(0, 0, 600, 400);
  const TileCase cases[] = {
      {1, false, {QRect(0, 0, 600, 400)}},
      {3, true, {QRect(0, 0, 200, 400), QRect(200, 0, 200, 400), QRect(400, 0, 200, 400)}},
      {4, false, {QRect(0, 0, 300, 200), QRect(300, 0, 300, 200), QRect(0, 200, 300, 200), QRect(300, 200, 300, 200)}},
      // Five side by side: three columns, the last holding one window.
      {5, true,
       {QRect(0, 0, 200, 200), QRect(0, 200, 200, 200), QRect(200, 0, 200, 200), QRect(200, 200, 200, 200),
        QRect(400, 0, 200, 400)}},
  };
  for (const TileCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.sideBySide ? " side by side" : " above each other"));
    EXPECT_EQ(TileRectangles(area, c.count, c.sideBySide), c.expected);
  }
}

// The Window menu ends with the open windows after a separator, in the order they were opened;
// the active one is checked, and choosing a row activates its window (a minimised one restored).
TEST_F(MdiWindowMenuTest, TheWindowMenuListsTheOpenWindowsAndActivatesTheChosenOne) {
  CKVSMDIChildWnd* minimised = m_frame->AddChild(new QWidget, QStringLiteral("plan - Page1"));
  minimised->showMinimized();
  std::vector<CKVSMDIChildWnd*> windows = OpenMaximised({"R&D - Page1", "rack - Page1"});
  windows.insert(windows.begin(), minimised);
  m_frame->Client()->setActiveSubWindow(windows[1]);
  QApplication::processEvents();
  ASSERT_TRUE(windows[0]->isMinimized());
  CKVSMenu menu;
  menu.AppendItem(kCommandWindowCascade, u"&Cascade");
  menu.AppendItem(kCommandWindowTileHorizontally, u"Tile &Horizontally");
  auto* popup = new CKVSPopupMenu();
  ASSERT_TRUE(popup->Create(m_frame.get(), 40, 40, menu.Clone(), false, false));
  CKVSPopupMenuBar& bar = *popup->GetMenuBar();
  std::vector<std::u16string> rows;
  for (int i = 0; i < bar.GetCount(); ++i) rows.push_back(bar.GetButton(i)->IsSeparator() ? u"-" : bar.GetButton(i)->m_text);
  EXPECT_EQ(rows, (std::vector<std::u16string>{u"&Cascade", u"Tile &Horizontally", u"-", u"&1 plan - Page1",
                                               u"&2 R&&D - Page1", u"&3 rack - Page1"}));
  bar.OnUpdateCmdUI(m_frame.get(), true);
  for (int row = 3; row < 6; ++row) {
    const bool checked = (bar.GetButton(row)->m_style & kTbbsChecked) != 0;
    EXPECT_EQ(checked, row == 4) << row;
    EXPECT_EQ(bar.GetButton(row)->m_style & kTbbsDisabled, 0u) << row;
  }
  const uint32_t firstRow = bar.GetItemID(3);
  popup->CloseChain();
  QApplication::processEvents();

  ASSERT_TRUE(m_frame->OnCommand(firstRow, 0));
  QApplication::processEvents();
  EXPECT_EQ(m_frame->ActiveChild(), windows[0]);
  EXPECT_FALSE(windows[0]->isMinimized());
  // A number beyond the open windows does nothing.
  EXPECT_FALSE(m_frame->OnCommand(kFirstWindowListCommand + 5, 0));
}

}  // namespace

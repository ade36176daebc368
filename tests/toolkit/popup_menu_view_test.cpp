// What a user sees of pop-up menus beyond their rows: a menu taller than the screen scrolls, the
// recent files stand in their placeholder row, the shadow darkens the window under it, the
// opening animation grows the menu, and a maximised document window's buttons act on it.
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "toolkit/bars/system_menu_button.h"
#include "toolkit/buttons/window_buttons_button.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

class FixedRecentFiles : public CKVSRecentFileSource {
 public:
  std::vector<std::u16string> RecentFileDisplayNames() const override { return names; }
  std::vector<std::u16string> names;
};

class PopupViewTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    ToolkitContext().bars.menuAnimation = kMenuAnimationNone;
    m_frame = std::make_unique<QWidget>();
    m_frame->setStyleSheet(QStringLiteral("background: white"));
    m_frame->setGeometry(20, 20, 600, 500);
    m_frame->show();
  }
  void TearDown() override {
    if (CKVSPopupMenu* open = ToolkitContext().activePopup) open->CloseChain();
    QApplication::processEvents();
    m_frame.reset();
    ToolkitTest::TearDown();
  }
  CKVSPopupMenu* Open(const CKVSMenu& menu, QPoint at) {
    auto* popup = new CKVSPopupMenu();
    if (!popup->Create(m_frame.get(), at.x(), at.y(), menu.Clone(), false, false)) return nullptr;
    return popup;
  }
  std::unique_ptr<QWidget> m_frame;
};

std::vector<std::u16string> RowTexts(const CKVSPopupMenuBar& bar) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < bar.GetCount(); ++i) {
    texts.push_back(bar.GetButton(i)->IsSeparator() ? u"-" : bar.GetButton(i)->m_text);
  }
  return texts;
}

bool RowInView(CKVSPopupMenu& popup, int index) {
  const RECT row = popup.GetMenuBar()->GetButton(index)->m_rect;
  return row.top >= 0 && row.bottom <= popup.BarArea().height();
}

TEST_F(PopupViewTest, AMenuTallerThanTheWorkAreaScrollsWithTheKeysAndTheScrollButtons) {
  CKVSMenu menu;
  for (uint32_t i = 0; i < 80; ++i) menu.AppendItem(0x8000 + i, u"Row " + std::u16string(1, u'A' + i % 26));
  CKVSPopupMenu* popup = Open(menu, {30, 40});
  ASSERT_NE(popup, nullptr);
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(popup->IsScrolling());
  EXPECT_LE(popup->geometry().bottom(), work.bottom() + 1);
  EXPECT_TRUE(popup->ScrollUpRect().isNull());
  EXPECT_FALSE(popup->ScrollDownRect().isNull());
  EXPECT_FALSE(RowInView(*popup, 79));

  popup->OnKeyDown(Qt::Key_End);
  EXPECT_TRUE(RowInView(*popup, 79));
  EXPECT_FALSE(RowInView(*popup, 0));
  EXPECT_FALSE(popup->ScrollUpRect().isNull());
  popup->OnKeyDown(Qt::Key_Home);
  EXPECT_TRUE(RowInView(*popup, 0));

  // Resting on the down button scrolls row by row.
  QTest::mouseMove(popup, popup->ScrollDownRect().center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return popup->GetMenuBar()->m_firstVisibleRow >= 2; }, 3000));
  QTest::mouseMove(popup, QPoint(popup->width() / 2, popup->height() / 2));
}

TEST_F(PopupViewTest, AShortMenuDoesNotScroll) {
  CKVSMenu menu;
  menu.AppendItem(0x8000, u"&Only");
  CKVSPopupMenu* popup = Open(menu, {30, 40});
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsScrolling());
  EXPECT_TRUE(popup->ScrollDownRect().isNull());
}

TEST_F(PopupViewTest, RecentFilesTakeThePlaceOfTheirPlaceholderRow) {
  struct RecentFilesCase {
    const char* name;
    const char16_t* rowText;  // the first recent file's row as the menu names it
    std::vector<std::u16string> files;
    std::vector<std::u16string> rows;
    std::vector<uint32_t> commands;
  };
  const RecentFilesCase cases[] = {
      {"two files, a free slot between",
       u"Recent File",
       {u"plan.kvd", u"", u"net\\rack.kvd"},
       {u"&Open", u"-", u"&1 plan.kvd", u"&2 net\\rack.kvd", u"-", u"E&xit"},
       {0xE110, 0xE112}},
      {"no files", u"Recent File", {}, {u"&Open", u"-", u"E&xit"}, {}},
      // A row named by its menu stands for the list as well, and stays while the list is empty.
      {"a named row, one file", u"Open Recent", {u"plan.kvd"}, {u"&Open", u"-", u"&1 plan.kvd", u"-", u"E&xit"}, {0xE110}},
      {"a named row, no files", u"Open Recent", {}, {u"&Open", u"-", u"Open Recent", u"-", u"E&xit"}, {0xE110}},
  };
  for (const RecentFilesCase& c : cases) {
    SCOPED_TRACE(c.name);
    FixedRecentFiles recent;
    recent.names = c.files;
    ToolkitContext().recentFiles = &recent;
    CKVSMenu menu;
    menu.AppendItem(0xE101, u"&Open");
    menu.AppendSeparator();
    menu.AppendItem(kFirstRecentFileCommand, c.rowText);
    menu.AppendSeparator();
    menu.AppendItem(0xE141, u"E&xit");
    CKVSPopupMenu* popup = Open(menu, {30, 40});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(RowTexts(*popup->GetMenuBar()), c.rows);
    for (size_t i = 0; i < c.commands.size(); ++i) {
      EXPECT_EQ(popup->GetMenuBar()->GetButton(2 + static_cast<int>(i))->m_commandId, c.commands[i]);
    }
    popup->CloseMenu(false);
    QApplication::processEvents();
    ToolkitContext().recentFiles = nullptr;
  }
}

TEST_F(PopupViewTest, TheShadowDarkensTheWindowBesideTheMenuOnlyInsideTheApplicationWindow) {
  ToolkitContext().bars.menuShadows = true;
  CKVSMenu menu;
  menu.AppendItem(0x8000, u"&Copy");
  menu.AppendItem(0x8001, u"&Paste");
  CKVSPopupMenu* inside = Open(menu, m_frame->mapToGlobal(QPoint(100, 100)));
  ASSERT_NE(inside, nullptr);
  ASSERT_EQ(inside->ShadowDepth(), kMenuShadowDepth);
  const QImage shown = inside->grab().toImage();
  const int menuRight = inside->width() - kMenuShadowDepth;
  const int middle = (inside->height() - kMenuShadowDepth) / 2;
  // Half the white at the menu's edge, lighter further out.
  const QRgb edge = shown.pixel(menuRight, middle);
  const QRgb outer = shown.pixel(menuRight + kMenuShadowDepth - 1, middle);
  EXPECT_NEAR(qRed(edge), 127, 3);
  EXPECT_GT(qRed(outer), qRed(edge));
  EXPECT_LT(qRed(outer), 255);
  inside->CloseMenu(false);
  QApplication::processEvents();

  CKVSPopupMenu* across = Open(menu, m_frame->mapToGlobal(QPoint(m_frame->width() - 20, 100)));
  ASSERT_NE(across, nullptr);
  EXPECT_EQ(across->ShadowDepth(), 0);
}

TEST_F(PopupViewTest, TheOpeningAnimationGrowsTheMenuUntilItShowsWhole) {
  struct AnimationCase {
    int animation;
    bool growsWidth;
    bool growsHeight;
  };
  const AnimationCase cases[] = {{kMenuAnimationUnfold, true, true},
                                 {kMenuAnimationSlide, false, true},
                                 {kMenuAnimationFade, false, false}};
  CKVSMenu menu;
  for (uint32_t i = 0; i < 12; ++i) menu.AppendItem(0x8000 + i, u"A rather long row text");
  for (const AnimationCase& c : cases) {
    SCOPED_TRACE(c.animation);
    ToolkitContext().bars.menuAnimation = c.animation;
    CKVSPopupMenu* popup = Open(menu, m_frame->mapToGlobal(QPoint(50, 50)));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->IsAnimationDone());
    EXPECT_FALSE(popup->GetMenuBar()->isVisible());
    EXPECT_EQ(popup->AnimatedSize().width() < popup->width(), c.growsWidth);
    EXPECT_EQ(popup->AnimatedSize().height() < popup->height(), c.growsHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->IsAnimationDone(); }, 5000));
    EXPECT_EQ(popup->AnimatedSize(), popup->size());
    EXPECT_TRUE(popup->GetMenuBar()->isVisible());
    popup->CloseMenu(false);
    QApplication::processEvents();
  }
}

TEST_F(PopupViewTest, APaletteScreenGetsNeitherFadeNorShadow) {
  ToolkitGlobalData().colorDepth = 8;
  ToolkitContext().bars.menuShadows = true;
  ToolkitContext().bars.menuAnimation = kMenuAnimationFade;
  CKVSMenu menu;
  menu.AppendItem(0x8000, u"&Copy");
  CKVSPopupMenu* popup = Open(menu, m_frame->mapToGlobal(QPoint(100, 100)));
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsAnimationDone());
  EXPECT_EQ(popup->ShadowDepth(), 0);
  // For the rest of the run, not only this menu.
  EXPECT_EQ(ToolkitContext().bars.menuAnimation, kMenuAnimationNone);
}

TEST_F(PopupViewTest, MenusThatDoNotFitMoveToTheSideWithRoom) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  CKVSMenu menu;
  CKVSMenu& more = menu.AppendSubMenu(u"&More");
  more.AppendItem(0x8100, u"A sub-menu row");
  menu.AppendItem(0x8000, u"A row of the menu");
  // Near the right edge of the work area: the sub-menu opens to the left of its menu.
  CKVSPopupMenu* popup = Open(menu, {work.right() - 200, work.top() + 40});
  ASSERT_NE(popup, nullptr);
  auto* entry = popup->GetMenuBar()->GetButton(0)->AsMenuButton();
  ASSERT_TRUE(entry->OpenPopupMenu(popup->GetMenuBar()));
  CKVSPopupMenu* sub = entry->GetPopup();
  ASSERT_NE(sub, nullptr);
  ASSERT_GT(popup->geometry().right() + sub->width(), work.right());
  // Its shadow may fall on the menu it came from; the menu itself ends where that one begins.
  EXPECT_EQ(sub->x() + sub->width() - sub->ShadowDepth(), popup->x());
  // Closing the menu takes the open sub-menu with it.
  QPointer<CKVSPopupMenu> subMenu(sub);
  popup->CloseMenu(false);
  EXPECT_TRUE(QTest::qWaitFor([&] { return subMenu == nullptr; }, 2000));

  // Near the bottom: the menu moves up by its own height.
  CKVSPopupMenu* low = Open(menu, {work.left() + 40, work.bottom() - 10});
  ASSERT_NE(low, nullptr);
  EXPECT_LE(low->geometry().bottom(), work.bottom());
  EXPECT_FALSE(low->IsScrolling());
}

TEST_F(PopupViewTest, ADropDownWithRoomNeitherBelowNorAboveTakesTheLargerSideAndScrolls) {
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  CKVSMenu menu;
  CKVSMenu& tall = menu.AppendSubMenu(u"&Tall");
  for (uint32_t i = 0; i < 90; ++i) tall.AppendItem(0x8000 + i, u"Row");
  struct DropDownSideCase {
    const char* name;
    int barTop;  // from the work area's top
    bool above;
  };
  const DropDownSideCase cases[] = {{"more room above", work.height() * 2 / 3, true},
                                    {"more room below", work.height() / 3, false}};
  for (const DropDownSideCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget window;
    window.setGeometry(work.left(), work.top() + c.barTop, 400, 60);
    CKVSMenuBar bar(&window);
    bar.CreateFromMenu(&menu, true);
    bar.setGeometry(0, 0, 400, 24);
    bar.PlaceButtons();
    window.show();
    auto* button = bar.GetButton(0)->AsMenuButton();
    ASSERT_TRUE(button->OpenPopupMenu(&bar));
    CKVSPopupMenu* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsScrolling());
    const int buttonTop = bar.mapToGlobal(QPoint(0, button->m_rect.top)).y();
    if (c.above) {
      EXPECT_EQ(popup->y(), work.top());
      EXPECT_LE(popup->y() + popup->height() - popup->ShadowDepth(), buttonTop);
    } else {
      EXPECT_GE(popup->y(), buttonTop);
      EXPECT_LE(popup->geometry().bottom(), work.bottom());
    }
    EXPECT_EQ(popup->ScrollDownRect().height(), 13);
    button->ClosePopup();
    QApplication::processEvents();
  }
}

TEST_F(PopupViewTest, DraggingTheTearOffStripMakesTheMenuAFloatingToolBar) {
  CKVSMenu menu;
  CKVSMenu& shapes = menu.AppendSubMenu(u"&Shape");
  shapes.AppendItem(0x8200, u"&Group\tCtrl+G");
  shapes.AppendSeparator();
  shapes.AppendItem(0xE110, u"Recent File");
  shapes.AppendItem(0x8201, u"&Ungroup");
  CKVSMDIFrameWnd frame;
  frame.resize(600, 400);
  frame.LoadFrame(128, &menu);
  frame.show();
  CKVSMenuBar& bar = *frame.MenuBar();
  auto* entry = bar.GetButton(0)->AsMenuButton();
  ASSERT_NE(entry, nullptr);
  entry->m_tearOffBarId = 0xEA00;
  ASSERT_TRUE(entry->OpenPopupMenu(&bar));
  CKVSPopupMenu* popup = entry->GetPopup();
  ASSERT_NE(popup, nullptr);
  const QRect strip = popup->TearOffRect();
  ASSERT_FALSE(strip.isNull());
  QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, strip.center());
  QTest::mouseMove(popup, strip.center() + QPoint(0, 60));
  QPointer<CKVSPopupMenu> gone(popup);
  EXPECT_TRUE(QTest::qWaitFor([&] { return gone == nullptr; }, 2000));
  ASSERT_EQ(frame.BarManager().TearOffBarCount(), 1);
  CKVSToolBar* torn = frame.BarManager().GetTearOffBar(0);
  EXPECT_EQ(torn->GetBarId(), 0xEA00u);
  EXPECT_EQ(torn->windowTitle(), QStringLiteral("Shape"));
  // The recent-file row has no place on a tool bar; the shortcut text is left behind.
  std::vector<std::u16string> captions;
  for (int i = 0; i < torn->GetCount(); ++i) captions.push_back(torn->GetButton(i)->IsSeparator() ? u"-" : torn->GetButton(i)->m_text);
  EXPECT_EQ(captions, (std::vector<std::u16string>{u"&Group", u"-", u"&Ungroup"}));
  EXPECT_TRUE(torn->IsFloating());
}

class WindowButtonsTest : public ToolkitTest {};

TEST_F(WindowButtonsTest, TheMaximisedWindowsButtonsOnTheMenuBarActOnIt) {
  struct WindowButtonCase {
    uint32_t command;
    const char* expected;
  };
  const WindowButtonCase cases[] = {
      {kScRestore, "normal"}, {kScMinimize, "minimised"}, {kScClose, "closed"}};
  CKVSMenu menu;
  menu.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
  for (const WindowButtonCase& c : cases) {
    SCOPED_TRACE(c.expected);
    CKVSMDIFrameWnd frame;
    frame.resize(700, 500);
    frame.LoadFrame(128, &menu);
    frame.show();
    QPointer<CKVSMDIChildWnd> child = frame.AddChild(new QWidget, "Drawing");
    child->showMaximized();
    CKVSMenuBar& bar = *frame.MenuBar();
    ASSERT_EQ(bar.MdiChild(), child.data());
    ASSERT_NE(dynamic_cast<CKVSToolbarSystemMenuButton*>(bar.GetButton(0)), nullptr);
    ASSERT_EQ(bar.CaptionButtonCount(), 3);
    int index = -1;
    for (int i = 0; i < bar.GetCount(); ++i) {
      if (bar.GetButton(i)->m_commandId == c.command) index = i;
    }
    ASSERT_GE(index, 0);
    const RECT r = bar.GetItemRect(index);
    // The close button ends the bar at its right edge.
    if (c.command == kScClose) { EXPECT_EQ(r.right, bar.ClientRect().right); }
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    if (c.command == kScClose) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return child == nullptr; }, 2000));
    } else if (c.command == kScMinimize) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return child->isMinimized(); }, 2000));
    } else {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !child->isMaximized(); }, 2000));
    }
    // Once the window is no longer maximised its buttons leave the bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.CaptionButtonCount() == 0; }, 2000));
    EXPECT_EQ(bar.GetCount(), 1);
  }
}

TEST_F(WindowButtonsTest, AMaximisedWindowDestroyedAtOnceTakesItsButtonsAlong) {
  // As a document window made for a file that then fails to open is deleted: not closed first.
  CKVSMenu menu;
  menu.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
  CKVSMDIFrameWnd frame;
  frame.resize(700, 500);
  frame.LoadFrame(128, &menu);
  frame.show();
  QPointer<CKVSMDIChildWnd> other = frame.AddChild(new QWidget, "Other");
  QPointer<CKVSMDIChildWnd> child = frame.AddChild(new QWidget, "Drawing");
  child->showMaximized();
  CKVSMenuBar& bar = *frame.MenuBar();
  ASSERT_EQ(bar.MdiChild(), child.data());
  ASSERT_EQ(bar.CaptionButtonCount(), 3);
  delete child.data();
  // What is left on the bar belongs to the window still there, if to any.
  EXPECT_TRUE(bar.MdiChild() == nullptr || bar.MdiChild() == other.data());
  if (bar.CaptionButtonCount() > 0) { EXPECT_EQ(bar.MdiChild(), other.data()); }
  QTest::qWait(20);
  EXPECT_TRUE(bar.MdiChild() == nullptr || bar.MdiChild() == other.data());
}

TEST_F(WindowButtonsTest, AWindowWhoseCloseItemIsGrayedGetsAnInactiveCloseButton) {
  CKVSMenu menu;
  menu.AppendSubMenu(u"&File").AppendItem(0xE100, u"&New");
  CKVSMDIFrameWnd frame;
  frame.resize(700, 500);
  frame.LoadFrame(128, &menu);
  frame.show();
  QPointer<CKVSMDIChildWnd> child = frame.AddChild(new QWidget, "Drawing");
  for (CKVSMenuItem& item : child->SystemMenu()->items) {
    if (item.id == kScClose) item.disabled = true;
  }
  child->showMaximized();
  CKVSMenuBar& bar = *frame.MenuBar();
  CKVSToolbarButton* close = bar.GetButton(bar.GetCount() - 1);
  ASSERT_EQ(close->m_commandId, kScClose);
  EXPECT_NE(close->m_style & kTbbsDisabled, 0u);
  const RECT r = close->m_rect;
  QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  QTest::qWait(50);
  EXPECT_NE(child, nullptr);

  // Drawn inactive: the grey close glyph; pressed: sunken and moved by one pixel.
  BarRecordingPort port;
  close->Draw(port, {0, 0, 18, 16}, nullptr, true, false, false, true, true);
  EXPECT_TRUE(port.Has("Fill " + BarRecordingPort::Hex(ToolkitGlobalData().buttonFace) + " 0,0,18,16"));
}

}  // namespace

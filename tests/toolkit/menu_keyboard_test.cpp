// The menu bar driven from the keyboard as a user would: Alt+letter, arrows, Enter and Escape.
#include <functional>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include "toolkit/command_window.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kNew = 0xE100;
constexpr uint32_t kOpen = 0xE101;
constexpr uint32_t kExit = 0xE141;
constexpr uint32_t kUndo = 0xE12B;
constexpr uint32_t kCopy = 0xE122;

// A main window with a menu bar: it records the commands posted to it.
class MenuTestFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  MenuTestFrame() {
    CKVSMenu& file = menu.AppendSubMenu(u"&File");
    file.AppendItem(kNew, u"&New");
    file.AppendItem(kOpen, u"&Open...");
    file.AppendSeparator();
    file.AppendItem(kExit, u"E&xit");
    CKVSMenu& edit = menu.AppendSubMenu(u"&Edit");
    edit.AppendItem(kUndo, u"&Undo");
    edit.AppendItem(kCopy, u"&Copy");
    resize(400, 300);
    menuBar = new CKVSMenuBar(this);
    manager = new CKVSFrameBarManager(this);
    manager->AttachMenuBar(menuBar, &menu);
    const SIZE size = menuBar->CalcFixedLayout(true, true);
    menuBar->setGeometry(0, 0, 400, size.cy);
    menuBar->PlaceButtons();
  }
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    focusAtCommand = QApplication::focusWidget();
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    ui.Enable(true);
    return true;
  }
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  CKVSPopupMenu* ActivePopup() const { return ToolkitContext().activePopup; }

  CKVSMenu menu;
  CKVSMenuBar* menuBar;           // owned through the QObject tree
  CKVSFrameBarManager* manager;   // owned through the QObject tree
  std::vector<uint32_t> commands;
  QPointer<QWidget> focusAtCommand;  // where the keys were as the last command ran
};

class MenuKeyboardTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_frame = std::make_unique<MenuTestFrame>();
    m_frame->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    m_frame.reset();
    ToolkitTest::TearDown();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(m_frame.get(), key, modifiers);
    QApplication::processEvents();
  }
  std::unique_ptr<MenuTestFrame> m_frame;
};

TEST_F(MenuKeyboardTest, AltLetterArrowsAndEnterPostTheCommand) {
  Key(Qt::Key_F, Qt::AltModifier);
  CKVSPopupMenu* popup = m_frame->ActivePopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetMenuBar()->GetCount(), 4);
  EXPECT_EQ(popup->GetMenuBar()->m_hotIndex, 0);
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);  // over the separator: to Exit
  Key(Qt::Key_Up);
  EXPECT_EQ(popup->GetMenuBar()->GetHotButton()->m_commandId, kOpen);
  Key(Qt::Key_Return);
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kOpen});
  EXPECT_EQ(m_frame->ActivePopup(), nullptr);
}

TEST_F(MenuKeyboardTest, EscapeClosesTheMenuWithoutACommand) {
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  Key(Qt::Key_Escape);
  EXPECT_EQ(m_frame->ActivePopup(), nullptr);
  EXPECT_EQ(m_frame->menuBar->GetDroppedDownMenu(nullptr), nullptr);
  EXPECT_TRUE(m_frame->commands.empty());
}

TEST_F(MenuKeyboardTest, RightMovesToTheNextMenuAndMnemonicsRunRows) {
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Right);
  CKVSPopupMenu* popup = m_frame->ActivePopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetMenuBar()->GetButton(0)->m_commandId, kUndo);
  Key(Qt::Key_C);
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kCopy});
  // Left from the first menu wraps to the last.
  Key(Qt::Key_F, Qt::AltModifier);
  Key(Qt::Key_Left);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  EXPECT_EQ(m_frame->ActivePopup()->GetMenuBar()->GetButton(0)->m_commandId, kUndo);
  Key(Qt::Key_Escape);
}

TEST_F(MenuKeyboardTest, AltAloneEntersMenuModeForArrowsAndEnter) {
  Key(Qt::Key_Alt);
  ASSERT_TRUE(m_frame->menuBar->IsInMenuMode());
  EXPECT_EQ(m_frame->menuBar->m_hotIndex, 0);
  Key(Qt::Key_Right);
  EXPECT_EQ(m_frame->menuBar->m_hotIndex, 1);
  Key(Qt::Key_Return);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  Key(Qt::Key_Return);
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kUndo});
}

TEST_F(MenuKeyboardTest, MouseOpensTheMenuAndAClickOnARowPostsItsCommand) {
  CKVSMenuBar* bar = m_frame->menuBar;
  const RECT edit = bar->GetItemRect(1);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    QPoint((edit.left + edit.right) / 2, (edit.top + edit.bottom) / 2));
  QApplication::processEvents();
  CKVSPopupMenu* popup = m_frame->ActivePopup();
  ASSERT_NE(popup, nullptr);
  CKVSPopupMenuBar* rows = popup->GetMenuBar();
  const RECT copy = rows->GetItemRect(1);
  QTest::mouseClick(rows, Qt::LeftButton, Qt::NoModifier,
                    QPoint((copy.left + copy.right) / 2, (copy.top + copy.bottom) / 2));
  QApplication::processEvents();
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kCopy});
  EXPECT_EQ(m_frame->ActivePopup(), nullptr);
}

// A window with a focused line edit whose File menu is opened with the mouse.
class MenuMouseFocusTest : public MenuKeyboardTest {
 protected:
  void SetUp() override {
    MenuKeyboardTest::SetUp();
    m_edit = new QLineEdit(m_frame.get());
    m_edit->setGeometry(10, 100, 200, 24);
    m_other = new QLineEdit(m_frame.get());
    m_other->setGeometry(10, 150, 200, 24);
    m_edit->show();
    m_other->show();
    m_frame->activateWindow();
    m_edit->setFocus();
    QApplication::processEvents();
  }
  static void ClickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  QPoint TitleCentre(int index) const {
    const RECT r = m_frame->menuBar->GetItemRect(index);
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  void OpenFileWithTheMouse() {
    ASSERT_TRUE(m_edit->hasFocus());
    ClickAt(m_frame->menuBar, TitleCentre(0));
    // The off-screen platform activates every window it shows; a desktop leaves the frame active
    // under its menu, which never takes the activation.
    m_frame->activateWindow();
    QApplication::processEvents();
    ASSERT_NE(m_frame->ActivePopup(), nullptr);
    ASSERT_TRUE(m_frame->menuBar->hasFocus());
  }
  void OpenFileFromTheKeysAndEscape() {
    Key(Qt::Key_F, Qt::AltModifier);
    ASSERT_NE(m_frame->ActivePopup(), nullptr);
    m_frame->activateWindow();
    QApplication::processEvents();
    Key(Qt::Key_Escape);
    ASSERT_EQ(m_frame->ActivePopup(), nullptr);
  }
  QLineEdit* m_edit = nullptr;   // owned by the frame
  QLineEdit* m_other = nullptr;  // owned by the frame
};

TEST_F(MenuMouseFocusTest, ClosingWithoutACommandGivesTheKeysBack) {
  CKVSMenuBar* bar = m_frame->menuBar;
  struct MenuFocusCloser {
    const char* name;
    std::function<void()> close;
    bool keysToTheOtherEdit;
  };
  const int barEnd = bar->GetItemRect(1).right;
  const std::vector<MenuFocusCloser> closers = {
      {"Escape", [] { QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape); }, false},
      {"its title again", [&] { ClickAt(bar, TitleCentre(0)); }, false},
      {"the bar past its titles", [&] { ClickAt(bar, QPoint(barEnd + 40, TitleCentre(0).y())); }, false},
      {"a click on the frame", [&] { ClickAt(m_frame.get(), QPoint(350, 250)); }, false},
      // A click on a window that takes the keys leaves them there.
      {"a click on another edit", [&] { ClickAt(m_other, QPoint(5, 5)); }, true},
  };
  for (const MenuFocusCloser& closer : closers) {
    SCOPED_TRACE(closer.name);
    m_edit->clear();
    m_other->clear();
    m_edit->setFocus();
    QApplication::processEvents();
    OpenFileWithTheMouse();
    ASSERT_FALSE(HasFatalFailure());
    closer.close();
    QApplication::processEvents();
    EXPECT_EQ(m_frame->ActivePopup(), nullptr);
    QLineEdit* expected = closer.keysToTheOtherEdit ? m_other : m_edit;
    EXPECT_TRUE(expected->hasFocus());
    QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("ab"));
    EXPECT_EQ(expected->text(), QStringLiteral("ab"));
    EXPECT_TRUE(m_frame->commands.empty());
  }
}

// A command runs with the keys where they are today, on the bar: commands that follow the focus
// must not find another window there. Nothing is given back later either.
TEST_F(MenuMouseFocusTest, ACommandChosenFromTheMenuRunsWhereItRanBefore) {
  CKVSMenuBar* bar = m_frame->menuBar;
  OpenFileWithTheMouse();
  ASSERT_FALSE(HasFatalFailure());
  CKVSPopupMenuBar* rows = m_frame->ActivePopup()->GetMenuBar();
  const RECT open = rows->GetItemRect(1);
  ClickAt(rows, QPoint((open.left + open.right) / 2, (open.top + open.bottom) / 2));
  EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kOpen});
  EXPECT_EQ(m_frame->focusAtCommand, bar);
  EXPECT_TRUE(bar->hasFocus());
  // The same chosen from the keys once the menu is open.
  m_edit->setFocus();
  OpenFileWithTheMouse();
  ASSERT_FALSE(HasFatalFailure());
  Key(Qt::Key_Down);
  Key(Qt::Key_Return);
  EXPECT_EQ(m_frame->commands, (std::vector<uint32_t>{kOpen, kNew}));
  EXPECT_EQ(m_frame->focusAtCommand, bar);
  // A menu then opened from the keys and left with Escape keeps the focus where it always has.
  OpenFileFromTheKeysAndEscape();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(bar->hasFocus());
}

// Opened from the keys, the menu gives the keys back as it always has.
TEST_F(MenuMouseFocusTest, AMenuOpenedFromTheKeysIsLeftAsItWas) {
  OpenFileFromTheKeysAndEscape();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(m_edit->hasFocus());
}

// A window that went away while the menu was open is not given the focus.
TEST_F(MenuMouseFocusTest, TheFocusedWindowMayGoWhileTheMenuIsOpen) {
  OpenFileWithTheMouse();
  ASSERT_FALSE(HasFatalFailure());
  delete m_edit;
  m_edit = nullptr;
  Key(Qt::Key_Escape);
  EXPECT_EQ(m_frame->ActivePopup(), nullptr);
  EXPECT_TRUE(m_frame->menuBar->hasFocus());
}

TEST_F(MenuKeyboardTest, AClickOutsideTheMenuClosesIt) {
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  QTest::mouseClick(m_frame.get(), Qt::LeftButton, Qt::NoModifier, QPoint(350, 250));
  QApplication::processEvents();
  EXPECT_EQ(m_frame->ActivePopup(), nullptr);
  EXPECT_TRUE(m_frame->commands.empty());
}

TEST_F(MenuKeyboardTest, MenuRowsShowTheShortcutOfTheActiveTable) {
  CKVSKeyboardManager keyboard;
  keyboard.SetDefaultTable(0, {{kAccelVirtKey | kAccelControl, 0, 'O', kOpen}});
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  CKVSPopupMenuBar* bar = m_frame->ActivePopup()->GetMenuBar();
  bar->CalcSize(true);
  EXPECT_EQ(bar->GetButton(1)->m_text, u"&Open...\tCtrl+O");
  EXPECT_EQ(bar->GetButton(0)->m_text, u"&New");
  Key(Qt::Key_Escape);
}

TEST_F(MenuKeyboardTest, TheMenuShowDelayIsOurSettingAndBounded) {
  EXPECT_EQ(MenuShowDelay(), 500);
  ResetToolkitContext();
  CKVSRegistry registry(false);
  ASSERT_TRUE(registry.CreateKey(kMenuSettingsKey));
  ASSERT_TRUE(registry.WriteDword(u"MenuShowDelay", 10000));
  EXPECT_EQ(MenuShowDelay(), 5000);
  ASSERT_TRUE(registry.WriteDword(u"MenuShowDelay", 120));
  EXPECT_EQ(MenuShowDelay(), 5000);  // read once per run
  ResetToolkitContext();
  EXPECT_EQ(MenuShowDelay(), 120);
}

}  // namespace

namespace {

TEST_F(MenuKeyboardTest, EachMenuKeepsItsCustomisedButtonsAcrossASwitch) {
  CKVSMenuBar* bar = m_frame->menuBar;
  CKVSMenu drawingMenu;
  drawingMenu.AppendSubMenu(u"&File").AppendItem(kNew, u"&New");
  drawingMenu.AppendSubMenu(u"&Shape").AppendItem(0x8200, u"&Group");
  const CKVSMenu* frameMenu = bar->CurrentMenu();
  ASSERT_EQ(bar->GetCount(), 2);
  ASSERT_TRUE(bar->RemoveButton(1));  // the user takes Edit off the frame's menu

  bar->CreateFromMenu(&drawingMenu, false);
  ASSERT_EQ(bar->GetCount(), 2);
  EXPECT_EQ(bar->GetButton(1)->m_text, u"&Shape");
  bar->CreateFromMenu(frameMenu, false);
  ASSERT_EQ(bar->GetCount(), 1);
  EXPECT_EQ(bar->GetButton(0)->m_text, u"&File");
  // Its sub-menu came along with the copy.
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(m_frame->ActivePopup(), nullptr);
  EXPECT_EQ(m_frame->ActivePopup()->GetMenuBar()->GetCount(), 4);
  Key(Qt::Key_Escape);
  // Forced, the menu is built from the menu itself again.
  bar->CreateFromMenu(frameMenu, false, true);
  EXPECT_EQ(bar->GetCount(), 2);
}

}  // namespace

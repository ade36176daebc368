// Commands chosen in menus reach the frame as a user chooses them: rows of sub-menus by mouse and
// by keyboard, rows whose command nobody handles, and the bars' tips while a menu is open.
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "toolkit/bars/tool_bar.h"
#include "toolkit/command_window.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Drives a real frame window and its menu bar with synthetic Qt key and mouse events, then checks
// what comes out at the far end. A choice travels from the bar's title through one or more popups
// to the frame's OnCommand, which appends the id to a list the tests compare. The popup open at
// any moment is found through the shared ToolkitContext(), so the fixture closes it before the
// frame goes. The tests that choose rows do so twice on the same frame, so that state left by the
// first choice would show in the second.
constexpr uint32_t kSubNew = 0xE100;
constexpr uint32_t kSubPdf = 0x8301;
constexpr uint32_t kSubXml = 0x8302;
constexpr uint32_t kSubMail = 0x8303;
constexpr uint32_t kSubRotateRight = 0x8311;
constexpr uint32_t kSubFlip = 0x8312;
// A command the frame shows but does not handle: no update handler answers for it.
constexpr uint32_t kSubUnbuilt = 0x8320;

// A frame with File (New, Export > PDF/XML, Page Setup without a handler) and Shape (Rotate and
// Flip > Rotate Right/Flip); it records the commands that reach it and which tips were asked.
class SubMenuFrame : public QWidget, public CKVSCommandTarget, public CKVSFrameWnd {
 public:
  SubMenuFrame() {
    CKVSMenu& file = menu.AppendSubMenu(u"&File");
    file.AppendItem(kSubNew, u"&New");
    CKVSMenu& exportMenu = file.AppendSubMenu(u"&Export");
    exportMenu.AppendItem(kSubPdf, u"&PDF...");
    exportMenu.AppendItem(kSubXml, u"&XML...");
    file.AppendItem(kSubUnbuilt, u"Page Set&up...");
    file.AppendItem(kSubMail, u"Send via &E-mail");  // shares its letter with Export
    CKVSMenu& shape = menu.AppendSubMenu(u"&Shape");
    CKVSMenu& rotate = shape.AppendSubMenu(u"&Rotate and Flip");
    rotate.AppendItem(kSubRotateRight, u"Rotate &Right");
    rotate.AppendItem(kSubFlip, u"&Flip");
    resize(500, 300);
    menuBar = new CKVSMenuBar(this);
    manager = new CKVSFrameBarManager(this);
    manager->AttachMenuBar(menuBar, &menu);
    // Only the height comes from the computed layout; the width is the frame's own 500. The
    // buttons are placed once the bar has its geometry, and RowCentre later reads their rectangles
    // to aim the clicks.
    const SIZE size = menuBar->CalcFixedLayout(true, true);
    menuBar->setGeometry(0, 0, 500, size.cy);
    menuBar->PlaceButtons();
  }
  // Answers true for any id, kSubUnbuilt included, so a row without an update handler still leaves
  // its trace in the list.
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  bool OnUpdateCommand(CKVSCmdUI& ui) override {
    if (ui.GetID() == kSubUnbuilt) return false;
    ui.Enable(true);
    return true;
  }
  // Command events get the first look; whatever DeliverCommandEvent declines goes on to QWidget,
  // which still needs its show, paint and input events.
  bool event(QEvent* event) override {
    if (DeliverCommandEvent(*this, event)) return true;
    return QWidget::event(event);
  }
  std::u16string LoadCommandString(uint32_t id) override { return id == kSubNew ? u"New\nNew drawing" : u""; }

  CKVSMenu menu;
  CKVSMenuBar* menuBar;          // owned through the QObject tree
  CKVSFrameBarManager* manager;  // owned through the QObject tree
  std::vector<uint32_t> commands;
};

// The point is in the bar's own coordinates, as QTest expects for a widget. The division drops the
// half: left 10 and right 31 give x = 20.
QPoint RowCentre(const CKVSToolBar& bar, int index) {
  const RECT rect = bar.GetItemRect(index);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class MenuCommandsTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_frame = std::make_unique<SubMenuFrame>();
    m_frame->show();
    QApplication::processEvents();
  }
  // A failed ASSERT can leave a menu open, so the chain is closed and pending events run while the
  // frame still exists. The frame then goes before the base fixture tears down the toolkit.
  void TearDown() override {
    if (CKVSPopupMenu* open = ToolkitContext().activePopup) open->CloseChain();
    QApplication::processEvents();
    m_frame.reset();
    ToolkitTest::TearDown();
  }
  // Keys go to the frame even while a popup is open, so these tests also cover the routing from
  // frame to menu.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(m_frame.get(), key, modifiers);
    QApplication::processEvents();
  }
  void Click(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
  }
  CKVSPopupMenuBar* OpenRows() const {
    CKVSPopupMenu* popup = ToolkitContext().activePopup;
    return popup != nullptr ? popup->GetMenuBar() : nullptr;
  }
  // Opens the menu bar's drop-down by a click on its title.
  CKVSPopupMenuBar* ClickTitle(int index) {
    Click(m_frame->menuBar, RowCentre(*m_frame->menuBar, index));
    return OpenRows();
  }
  // Opens a sub-menu entry by a click and answers its rows.
  CKVSPopupMenuBar* ClickSubMenu(CKVSPopupMenuBar* rows, uint32_t) {
    // A sub-menu entry is looked up by kNoCommand. The lookup yields a single index and cannot
    // tell two such entries apart, so it suits rows with one sub-menu, as Shape has.
    const int index = rows->CommandToIndex(kNoCommand);
    Click(rows, RowCentre(*rows, index));
    CKVSToolbarMenuButton* entry = rows->GetButton(index)->AsMenuButton();
    // Null when the row is no menu button or its popup did not open, so the caller's ASSERT stops
    // the test before the rows are used.
    if (entry == nullptr || entry->GetPopup() == nullptr) return nullptr;
    return entry->GetPopup()->GetMenuBar();
  }
  std::unique_ptr<SubMenuFrame> m_frame;
};

struct SubMenuKeysCase {
  const char* what;
  std::vector<Qt::Key> keys;  // after Alt+the menu's letter
  Qt::Key menuLetter;
  uint32_t command;
};

TEST_F(MenuCommandsTest, SubMenuRowsChosenByKeyboardReachTheFrameEveryTime) {
  // E is shared in File, so the first E only highlights Export and Right opens it; a second E
  // moves on to Send via E-mail, and Return chooses that. By arrows, Down goes from New to Export,
  // Right opens it on PDF, and Down reaches XML. R is unique in Shape, so it opens the sub-menu at
  // once and the next R runs Rotate Right.
  const SubMenuKeysCase cases[] = {
      {"File > Export > PDF by mnemonics", {Qt::Key_E, Qt::Key_Right, Qt::Key_P}, Qt::Key_F, kSubPdf},
      {"a shared letter walks its rows", {Qt::Key_E, Qt::Key_E, Qt::Key_Return}, Qt::Key_F, kSubMail},
      {"File > Export > XML by arrows", {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, Qt::Key_F, kSubXml},
      {"Shape > Rotate and Flip > Rotate Right", {Qt::Key_R, Qt::Key_R}, Qt::Key_S, kSubRotateRight},
  };
  for (const SubMenuKeysCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int attempt = 0; attempt < 2; ++attempt) {
      m_frame->commands.clear();
      Key(c.menuLetter, Qt::AltModifier);
      ASSERT_NE(OpenRows(), nullptr);
      for (Qt::Key key : c.keys) Key(key);
      // Comparing with a one-element list also catches a command delivered twice.
      EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{c.command}) << "attempt " << attempt;
      EXPECT_EQ(ToolkitContext().activePopup, nullptr);
    }
  }
}

TEST_F(MenuCommandsTest, SubMenuRowsChosenByMouseReachTheFrameAndStayEnabled) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    m_frame->commands.clear();
    CKVSPopupMenuBar* shape = ClickTitle(1);
    ASSERT_NE(shape, nullptr);
    CKVSPopupMenuBar* rotate = ClickSubMenu(shape, kNoCommand);
    ASSERT_NE(rotate, nullptr);
    const int right = rotate->CommandToIndex(kSubRotateRight);
    ASSERT_GE(right, 0);
    // Checked before the click on both passes, so a row left disabled by the first choice fails
    // here.
    EXPECT_EQ(rotate->GetButton(right)->m_style & kTbbsDisabled, 0u);
    Click(rotate, RowCentre(*rotate, right));
    EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kSubRotateRight});
    EXPECT_EQ(ToolkitContext().activePopup, nullptr);
  }
}

TEST_F(MenuCommandsTest, ARowNobodyHandlesIsStillChosenAndClosesTheMenu) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    m_frame->commands.clear();
    CKVSPopupMenuBar* file = ClickTitle(0);
    ASSERT_NE(file, nullptr);
    const int row = file->CommandToIndex(kSubUnbuilt);
    ASSERT_GE(row, 0);
    Click(file, RowCentre(*file, row));
    // The frame answers for it (the application says it is not available); the menu is gone.
    EXPECT_EQ(m_frame->commands, std::vector<uint32_t>{kSubUnbuilt});
    EXPECT_EQ(ToolkitContext().activePopup, nullptr);
    // The choice outlives the closed menu in the context, and its text keeps the ampersand of the
    // mnemonic.
    EXPECT_EQ(ToolkitContext().chosenMenuCommand, kSubUnbuilt);
    EXPECT_EQ(ToolkitContext().chosenMenuText, u"Page Set&up...");
  }
}

TEST_F(MenuCommandsTest, BarsShowNoTipWhileAMenuIsOpen) {
  // Tips are switched on both in the context and in the bar's own style, so that the open menu is
  // what suppresses them below.
  ToolkitContext().bars.tooltips = true;
  auto* bar = new CKVSToolBar(m_frame.get());
  bar->CreateEx(kCbrsAlignTop | kCbrsTooltips, {1, 1, 1, 1}, 0xE800);
  const std::u16string text = u"New";
  std::unique_ptr<CKVSToolbarButton> button = std::make_unique<CKVSToolbarButton>(kSubNew, -1, &text, false, false);
  ASSERT_GE(bar->InsertButton(button, -1), 0);
  bar->setGeometry(0, 60, 200, 30);
  bar->AdjustLayout();
  bar->show();
  QApplication::processEvents();
  const QPoint at = RowCentre(*bar, 0);
  // Hides any earlier tip first, so the answer reflects this request alone. sendEvent is
  // synchronous, so the bar has already reacted when visibility is read.
  const auto askTip = [&] {
    QToolTip::showText(QPoint(), QString());  // an empty text hides the tip at once
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &help);
    return QToolTip::isVisible();
  };
  // Proves the bar can show a tip at all; otherwise the refusals below would pass for the wrong
  // reason. The tip stays up, so opening the menu must also take it away.
  EXPECT_TRUE(askTip());
  Key(Qt::Key_F, Qt::AltModifier);
  ASSERT_NE(OpenRows(), nullptr);
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_FALSE(askTip());
  Key(Qt::Key_Escape);
  EXPECT_TRUE(askTip());
  // The tip belongs to the whole application and would otherwise still be showing when the next
  // test starts.
  QToolTip::showText(QPoint(), QString());
}

}  // namespace

// The menu button: it drops its menu down where it says, keeps the command the user chose and
// tells the dialog of a choice only.
#include <memory>
#include <vector>

#include <QApplication>
#include <QTest>

#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"
#include "toolkit/controls/kvs_menu_button.h"
#include "toolkit/global_data.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

// Opens the menu of a real CKVSMenuButton by mouse and keyboard and checks where it appears, what
// the button remembers and what the dialog hears. The fixture gives the button a two-row menu;
// OpenByClick() returns the rows of the open popup and ClickRow() chooses one of them. Two kinds
// of id are in play: the dialog receives the button's own id, while the chosen row's command is
// read back from the button. A popup left open is closed before the dialog is destroyed.
constexpr uint32_t kArrangeId = 1310;
constexpr uint32_t kAlignLeftCommand = 40101;
constexpr uint32_t kAlignRightCommand = 40102;

class MenuButtonDialog : public QWidget, public CKVSCommandTarget {
 public:
  bool OnCommand(uint32_t id, uint32_t) override {
    commands.push_back(id);
    return true;
  }
  std::vector<uint32_t> commands;
};

class KVSMenuButtonTest : public ToolkitTest {
 public:
  void SetUp() override {
    ToolkitTest::SetUp();
    m_dialog = std::make_unique<MenuButtonDialog>();
    m_dialog->resize(300, 200);
    m_button = new CKVSMenuButton(m_dialog.get());
    m_button->setText(QStringLiteral("Arrange"));
    m_button->SetDlgCtrlID(kArrangeId);
    m_button->setGeometry(30, 40, 100, 24);
    auto menu = std::make_unique<CKVSMenu>();
    menu->AppendItem(kAlignLeftCommand, u"Align &Left");
    menu->AppendItem(kAlignRightCommand, u"Align &Right");
    m_button->SetMenu(std::move(menu));
    m_dialog->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave its popup open. Closing the chain and
    // processing the events comes first, while the button that opened it still exists.
    if (CKVSPopupMenu* open = ToolkitContext().activePopup) open->CloseChain();
    QApplication::processEvents();
    m_dialog.reset();
    ToolkitTest::TearDown();
  }
  // Returns null when the click opened no popup, which the test without a menu relies on. The
  // others must check the result before they use the rows.
  CKVSPopupMenuBar* OpenByClick() {
    QTest::mouseClick(m_button, Qt::LeftButton, {}, m_button->rect().center());
    QApplication::processEvents();
    CKVSPopupMenu* popup = m_button->OpenPopup();
    return popup != nullptr ? popup->GetMenuBar() : nullptr;
  }
  void ClickRow(CKVSPopupMenuBar* rows, uint32_t command) {
    // The command is turned into a row index and then into that row's box, so the click lands in
    // the middle of the row wherever the menu places it.
    const RECT box = rows->GetItemRect(rows->CommandToIndex(command));
    const QPoint at((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    QTest::mouseMove(rows, at);
    QTest::mouseClick(rows, Qt::LeftButton, {}, at);
    QApplication::processEvents();
  }

  std::unique_ptr<MenuButtonDialog> m_dialog;
  CKVSMenuButton* m_button = nullptr;  // owned by the dialog
};

TEST_F(KVSMenuButtonTest, TheChosenCommandIsKeptAndTheDialogHearsOfTheChoice) {
  // The second pass chooses the other row on the same button, so a remembered command that was not
  // replaced would show up.
  for (const uint32_t command : {kAlignRightCommand, kAlignLeftCommand}) {
    SCOPED_TRACE(command);
    m_dialog->commands.clear();
    CKVSPopupMenuBar* rows = OpenByClick();
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(m_button->IsOpen());
    EXPECT_TRUE(m_dialog->commands.empty());
    ClickRow(rows, command);
    EXPECT_EQ(m_button->GetLastChosenCommand(), command);
    // Exactly one notice is expected, and it carries the button's id, not the row's command.
    // Opening the menu has sent nothing by itself, as checked before the row is clicked.
    EXPECT_EQ(m_dialog->commands, std::vector<uint32_t>{kArrangeId});
    EXPECT_FALSE(m_button->IsOpen());
    EXPECT_EQ(ToolkitContext().activePopup, nullptr);
  }
}

TEST_F(KVSMenuButtonTest, AMenuDismissedWithoutAChoiceSendsNothing) {
  CKVSPopupMenuBar* rows = OpenByClick();
  ASSERT_NE(rows, nullptr);
  m_button->OpenPopup()->OnKeyDown(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(m_button->IsOpen());
  // Zero means that nothing has been chosen yet.
  EXPECT_EQ(m_button->GetLastChosenCommand(), 0u);
  EXPECT_TRUE(m_dialog->commands.empty());
  EXPECT_FALSE(m_button->IsPushed());
}

TEST_F(KVSMenuButtonTest, TheMenuOpensBelowOrToTheRightAndFromTheKeyboard) {
  struct Case {
    const char* what;
    bool openRight;
    Qt::Key key;  // Qt::Key_unknown: a click
    QPoint corner;
  };
  // The button is 100 x 24, so (0, 24) is its bottom-left corner and (100, 0) its top-right one.
  // The side follows openRight, not the key: the down arrow opens to the right when that is set.
  const Case cases[] = {
      {"a click, below", false, Qt::Key_unknown, QPoint(0, 24)},
      {"a click, to the right", true, Qt::Key_unknown, QPoint(100, 0)},
      {"space", false, Qt::Key_Space, QPoint(0, 24)},
      {"the down arrow", true, Qt::Key_Down, QPoint(100, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_button->SetOpenRight(c.openRight);
    if (c.key == Qt::Key_unknown) {
      OpenByClick();
    } else {
      m_button->setFocus();
      QTest::keyClick(m_button, c.key);
      QApplication::processEvents();
    }
    CKVSPopupMenu* popup = m_button->OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The popup keeps its position in screen coordinates, so the button's corner is mapped to them
    // before the comparison.
    const QPoint corner = m_button->mapToGlobal(c.corner);
    EXPECT_EQ(QPoint(popup->m_initialX, popup->m_initialY), corner);
    popup->CloseChain();
    QApplication::processEvents();
    EXPECT_FALSE(m_button->IsOpen());
  }
  // Other keys do not open it.
  QTest::keyClick(m_button, Qt::Key_A);
  // The button still has the focus from the last case and its popup is closed, so a popup here
  // could come only from this key.
  EXPECT_EQ(m_button->OpenPopup(), nullptr);
}

TEST_F(KVSMenuButtonTest, TheArrowShowsInItsStripAndGreysWhenDisabled) {
  m_button->SetOpenRight(false);
  const auto arrowFills = [&] {
    BarRecordingPort port;
    m_button->DrawItem(port, RECT{0, 0, 100, 24}, m_button->ItemState());
    // The arrow's blue, drawn only in the strip at the right end.
    std::vector<std::string> fills;
    for (const std::string& call : port.With("Fill 800000 ")) fills.push_back(call);
    return fills;
  };
  const std::vector<std::string> enabled = arrowFills();
  // Without this check the loop below would pass when no arrow was drawn at all.
  ASSERT_FALSE(enabled.empty());
  for (const std::string& fill : enabled) {
    // "Fill 800000 " is 12 characters long, so the number read here is the fill's left edge;
    // std::stoi stops at the comma.
    const int left = std::stoi(fill.substr(12));
    EXPECT_GE(left, 100 - 2 - kGlyphSize - 10) << fill;
  }
  m_button->setEnabled(false);
  EXPECT_TRUE(arrowFills().empty());
}

TEST_F(KVSMenuButtonTest, SizedToContentItLeavesRoomForTheArrow) {
  // A plain button with the same text serves as the measure, so the test holds whatever the text's
  // width: the menu button must be wider by exactly kGlyphSize, both in the size returned and in
  // the width it takes on.
  CKVSButton plain;
  plain.setText(m_button->text());
  EXPECT_EQ(m_button->SizeToContent(nullptr).cx, plain.SizeToContent(nullptr).cx + kGlyphSize);
  EXPECT_EQ(m_button->width(), plain.width() + kGlyphSize);
}

TEST_F(KVSMenuButtonTest, AButtonWithoutAMenuOpensNothing) {
  m_button->SetMenu(nullptr);
  EXPECT_EQ(OpenByClick(), nullptr);
  EXPECT_FALSE(m_button->IsOpen());
  // Without a menu the click does not fall back to a plain button's command; the dialog hears
  // nothing.
  EXPECT_TRUE(m_dialog->commands.empty());
}

}  // namespace

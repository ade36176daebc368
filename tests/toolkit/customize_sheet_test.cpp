// The customisation sheet as a user drives it: the command collection built from the menus, a
// command dragged from the Commands page onto a bar, the Toolbars page showing, hiding, making,
// renaming and deleting bars, the Options page, and what of it comes back after a restart.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/ui_host.h"
#include "toolkit/bars/button_drag.h"
#include "toolkit/bars/button_images.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/customize/commands_page.h"
#include "toolkit/customize/menu_page.h"
#include "toolkit/customize/options_page.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/customize/toolbars_page.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/modal_runner.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/workspace/workspace.h"
#include "toolkit_test_environment.h"

namespace {

constexpr uint32_t kStandardBarId = 0xE800;
constexpr uint32_t kSecondBarId = 0xE801;
constexpr int kFirstUserBar = 0xE828;
// The range includes both ends, so there is room for exactly two user bars, in slots 0 and 1.
constexpr int kLastUserBar = 0xE829;
constexpr uint32_t kSheetNew = 0x8100;
constexpr uint32_t kSheetOpen = 0x8101;
constexpr uint32_t kSheetCopy = 0x8200;
// The menu gives this command no text, so its name has to come from its command string.
constexpr uint32_t kSheetNoText = 0x8201;
// Neither the menu nor LoadCommandString gives this one a name, so the sheet must leave it out.
constexpr uint32_t kSheetNameless = 0x8202;
// Stands in the File menu like a command, but must not be offered as one.
constexpr uint32_t kSheetRecentFile = 0xE110;

// Counts beeps and answers every question with `answer`.
class SheetHost : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    // Kept so that a test can check that a question was asked and which bar it named.
    messages.push_back(text);
    return answer;
  }
  void Beep() override { ++beeps; }
  // Yes by default, so a deletion goes through unless a test sets another answer before the click.
  int answer = kvplatform::kAnswerYes;
  int beeps = 0;
  std::vector<std::u16string> messages;
};

// A main frame with two standard tool bars (the first loaded from a resource), room for two user
// bars and the command strings a real frame reads from its resources.
class SheetFrame : public CKVSMDIFrameWnd {
 public:
  // Runs again for each new frame, so after a restart `standard` and `second` point to newly built
  // bars and older copies of these pointers are dead.
  bool OnCreateBars() override {
    BarManager().SetUserBarRange(kFirstUserBar, kLastUserBar);
    standard = MakeBar(kStandardBarId, u"Standard", {kSheetNew, kSheetOpen});
    second = MakeBar(kSecondBarId, u"Edit", {kSheetCopy});
    return true;
  }
  // The part before the line break is the prompt the sheet shows as description, and the part
  // after it is the command's name. Other ids give an empty string, which stands for a command
  // without either.
  std::u16string LoadCommandString(uint32_t id) override {
    switch (id) {
      case kSheetNew: return u"Makes a new drawing\nNew";
      case kSheetNoText: return u"Pastes the clipboard\nPaste";
      default: return {};
    }
  }
  CKVSToolBar* MakeBar(uint32_t id, const std::u16string& name, const std::vector<uint32_t>& commands) {
    auto* bar = new CKVSToolBar(this);
    bar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, id);
    bar->setWindowTitle(QString::fromStdU16String(name));
    bar->SetOwner(this);
    // The bar's resource: one 16 x 15 image per command.
    QImage strip(16 * static_cast<int>(commands.size()), 15, QImage::Format_RGB32);
    strip.fill(Qt::darkCyan);
    // Registered under the bar's id before LoadToolBar asks for that same id.
    RegisterToolkitBitmap(id, strip);
    // The commands given here are the ones Reset brings back later, whatever the user has done to
    // the bar since.
    bar->LoadToolBar(id, commands, {16, 15});
    AddControlBar(bar, id);
    DockSite().DockControlBar(bar, kDockBarTop, 1, static_cast<int>(id - kStandardBarId));
    return bar;
  }
  void OnToolbarCustomize(bool on) override { customizeStates.push_back(on); }
  CKVSToolBar* standard = nullptr;
  CKVSToolBar* second = nullptr;
  std::vector<bool> customizeStates;  // as the sheet told the frame
};

// Holds one example of each kind of entry the command collection treats differently: key text
// after a tab, a mnemonic, a separator, a recent file, two empty texts and a command that stands
// in both menus.
CKVSMenu MakeFrameMenu() {
  CKVSMenu menu;
  // The reference points into `menu`. File is filled completely before Edit is appended, so it is
  // not used after its parent has grown.
  CKVSMenu& file = menu.AppendSubMenu(u"&File");
  file.AppendItem(kSheetNew, u"&New\tCtrl+N");
  file.AppendItem(kSheetOpen, u"&Open...");
  file.AppendSeparator();
  file.AppendItem(kSheetRecentFile, u"1 drawing.kvd");
  CKVSMenu& edit = menu.AppendSubMenu(u"&Edit");
  edit.AppendItem(kSheetCopy, u"&Copy");
  edit.AppendItem(kSheetNoText, u"");
  edit.AppendItem(kSheetNameless, u"");
  // The same command in a second menu.
  edit.AppendItem(kSheetNew, u"&New");
  return menu;
}

// A button without a command, such as a new menu dropped on the bar, appears as 0.
std::vector<uint32_t> BarButtonCommands(const CKVSToolBar& bar) {
  std::vector<uint32_t> ids;
  for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetButton(i)->m_commandId);
  return ids;
}

std::vector<std::u16string> ListRows(const QListWidget& list) {
  std::vector<std::u16string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdU16String());
  return rows;
}

QListWidgetItem* FindRow(const QListWidget& list, const QString& text) {
  // The whole text must match, so "New" does not find "New Menu". Without a match the result is
  // null, which callers check or rely on as proof that a row is gone.
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? nullptr : found.front();
}

class CustomizeSheetTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // Installed before the frame exists, so a question asked while the bars load would already get
    // the prepared answer.
    kvplatform::SetUiHost(&m_host);
    // The saved layout lies under the workspace's registry path, so the workspace has to be there
    // before the frame loads.
    m_workspace = std::make_unique<CKVSWorkspace>();
    m_menu = MakeFrameMenu();
    StartFrame();
  }
  void TearDown() override {
    // Things go in the reverse order of their use: the sheet works on the frame and the frame on
    // the workspace, so each is gone before what it needs.
    CloseSheet();
    // The runner set by DropOn holds a pointer to a bar of this frame, so it is removed before the
    // frame is.
    SetButtonDragRunner(nullptr);
    m_frame.reset();
    m_workspace.reset();
    kvplatform::SetUiHost(nullptr);
    ToolkitTest::TearDown();
  }
  void StartFrame() {
    m_frame = std::make_unique<SheetFrame>();
    m_frame->resize(800, 600);
    m_frame->LoadFrame(128, &m_menu);
    m_frame->show();
  }
  // The program ends (saving its layout) and starts again in a fresh process.
  void Restart() {
    CloseSheet();
    // A failed ASSERT leaves only this function; the calling test would go on with the old frame.
    ASSERT_TRUE(m_frame->SaveFrameState().Ok());
    // The old frame goes before the context it used is reset. Leaving this to the assignment in
    // StartFrame would build the new frame while the old one was still alive.
    m_frame.reset();
    ResetToolkitContext();
    StartFrame();
  }
  CKVSToolbarCustomize& OpenSheet() {
    // Nothing here deletes the sheet: closing it schedules its deletion, and m_sheet then becomes
    // null by itself.
    auto* sheet = new CKVSToolbarCustomize(m_frame.get(), true, kCustomizeAppOptions);
    sheet->EnableUserDefinedToolbars(true);
    EXPECT_TRUE(sheet->Create());
    m_sheet = sheet;
    return *sheet;
  }
  // Closing only schedules the deletion, and a plain processEvents call does not carry out such
  // deferred deletes, so they are sent explicitly. Calling this again, or with no sheet open, is
  // harmless because m_sheet is null by then.
  void CloseSheet() {
    if (m_sheet != nullptr) m_sheet->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The page shows and is laid out, so clicks land on its controls.
  void ShowPage(QWidget* page) {
    m_sheet->SetActivePage(m_sheet->Tabs()->indexOf(page));
    QApplication::sendPostedEvents();
    QApplication::processEvents();
  }
  // Stands in for the platform's drag loop: the drag drops onto the bar at the point.
  static void DropOn(CKVSToolBar* target, QPoint at) {
    // The target and the point are captured by value, since the runner is called later, from the
    // mouse move in DragCommand. It stays installed for later drags until it is replaced or
    // cleared.
    SetButtonDragRunner([=](QDrag& drag) {
      KVSButtonDragResult result;
      QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &enter);
      // A target that refuses the drag on entry gets no drop, and the result goes back untouched.
      if (!enter.isAccepted()) return result;
      QDropEvent drop(QPointF(at), Qt::MoveAction | Qt::CopyAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target, &drop);
      // The drag's source learns from this action that the target took the command.
      if (drop.isAccepted()) result.action = drop.dropAction();
      return result;
    });
  }
  // Picks a category and pulls the command's row out of the list, as a user does.
  void DragCommand(const QString& category, const QString& command) {
    CKVSCustomizePage& page = *m_sheet->CommandsPage();
    // The row rectangles used below are only right once the page is shown and laid out.
    ShowPage(&page);
    QListWidgetItem* categoryRow = FindRow(*page.Categories(), category);
    ASSERT_NE(categoryRow, nullptr);
    const QRect categoryRect = page.Categories()->visualItemRect(categoryRow);
    QTest::mouseClick(page.Categories()->viewport(), Qt::LeftButton, Qt::NoModifier, categoryRect.center());
    // Looked up after the category click, because that click fills the command list.
    QListWidgetItem* row = FindRow(*page.Commands(), command);
    ASSERT_NE(row, nullptr);
    page.Commands()->scrollToItem(row);
    const QPoint from = page.Commands()->visualItemRect(row).center();
    QWidget* viewport = page.Commands()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    // Thirty pixels is well beyond Qt's usual drag start distance of 10, so this single move
    // begins the drag, and the runner performs the whole drop before the call returns.
    QTest::mouseMove(viewport, from + QPoint(30, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from + QPoint(30, 0));
  }
  // The name dialog gets the name typed and OK clicked.
  void AnswerName(const QString& name) {
    // This only queues the answer. It runs when the page opens its next dialog, so AnswerName has
    // to be called before the click that opens it, and the name is captured by value to last until
    // then.
    m_runner.Queue([name](QDialog& dialog) {
      // The cast holds only when the next dialog to run is the name dialog, so answers must be
      // queued in the order the dialogs open.
      auto& named = static_cast<CKVSToolbarNameDlg&>(dialog);
      // Cleared first, so the result is exactly `name` whatever the dialog had put into the field.
      named.NameField()->clear();
      QTest::keyClicks(named.NameField(), name);
      QTest::mouseClick(named.OkButton(), Qt::LeftButton);
    });
  }

  SheetHost m_host;
  CKVSAnsweringModalRunner m_runner;
  // Declared after the runner it refers to. Members are destroyed in reverse order, so the scope
  // ends while the runner still exists.
  CKVSModalRunnerScope m_runnerScope{m_runner};
  std::unique_ptr<CKVSWorkspace> m_workspace;
  CKVSMenu m_menu;
  std::unique_ptr<SheetFrame> m_frame;
  // Does not own the sheet; it turns null when the sheet is deleted, which CloseSheet and the
  // closing test depend on.
  QPointer<CKVSToolbarCustomize> m_sheet;
};

TEST_F(CustomizeSheetTest, TheCollectionListsEachMenuCommandOncePerMenuWithItsCleanName) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  // The menus come first in menu-bar order, followed by the sheet's own "New Menu". "All Commands"
  // can be picked on the page but is not part of this order.
  EXPECT_EQ(sheet.CategoryOrder(), (std::vector<std::u16string>{u"File", u"Edit", u"New Menu"}));
  struct CategoryCase {
    const char16_t* category;
    std::vector<std::u16string> texts;
  };
  const CategoryCase cases[] = {
      // Key text and mnemonics go; recent files are never offered.
      {u"File", {u"New", u"Open..."}},
      // An empty text takes the name after the line break of the command's string; without one
      // the command is left out. A command standing in two menus is in each.
      {u"Edit", {u"Copy", u"Paste", u"New"}},
      // Once in "All Commands", which shows them in code-unit order.
      {u"All Commands", {u"Copy", u"New", u"New Menu", u"Open...", u"Paste"}},
  };
  ShowPage(sheet.CommandsPage());
  CKVSCustomizePage& page = *sheet.CommandsPage();
  for (const CategoryCase& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.category).toStdString());
    QListWidgetItem* row = FindRow(*page.Categories(), QString::fromStdU16String(c.category));
    ASSERT_NE(row, nullptr);
    page.Categories()->setCurrentItem(row);
    EXPECT_EQ(ListRows(*page.Commands()), c.texts);
  }
  ASSERT_NE(sheet.GetCommandName(kSheetNoText), nullptr);
  EXPECT_EQ(*sheet.GetCommandName(kSheetNoText), u"Paste");
  // A command without a name gives null and not an empty string.
  EXPECT_EQ(sheet.GetCommandName(kSheetNameless), nullptr);
}

TEST_F(CustomizeSheetTest, ACommandsDescriptionIsItsPromptAndANewMenuShowsItsOwnText) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  CKVSCustomizePage& page = *sheet.CommandsPage();
  ShowPage(&page);
  // The first case has a prompt in its command string, the second falls back on its own text and
  // the third has no command string. Coming last, the empty one also proves that the description
  // of the row before is wiped.
  const struct {
    const char* category;
    const char* command;
    const char* description;
  } cases[] = {{"File", "New", "Makes a new drawing"}, {"New Menu", "New Menu", "New Menu"}, {"File", "Open...", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    page.Categories()->setCurrentItem(FindRow(*page.Categories(), c.category));
    QListWidgetItem* row = FindRow(*page.Commands(), c.command);
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(page.Commands()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      page.Commands()->visualItemRect(row).center());
    EXPECT_EQ(page.Description()->text(), QString(c.description));
  }
}

TEST_F(CustomizeSheetTest, WhileTheSheetIsOpenOnlyTheBarsTakeInputAndClosingEndsIt) {
  QWidget* client = m_frame->DockSite().CentralWidget();
  ASSERT_NE(client, nullptr);
  OpenSheet();
  EXPECT_TRUE(ToolkitContext().bars.customizeMode);
  EXPECT_EQ(m_frame->customizeStates, std::vector<bool>{true});
  EXPECT_FALSE(client->isEnabled());
  EXPECT_TRUE(m_frame->standard->isEnabled());
  // A second sheet is refused while one is open.
  auto* second = new CKVSToolbarCustomize(m_frame.get(), true);
  EXPECT_FALSE(second->Create());
  // Create failed, so no closing will ever delete this sheet and the test has to do it.
  delete second;
  // Destroying the refused sheet must not end the mode that the first one started.
  EXPECT_TRUE(ToolkitContext().bars.customizeMode);
  QTest::mouseClick(m_sheet->CloseButton(), Qt::LeftButton);
  // Until the deferred delete is sent, the closed sheet still exists and m_sheet would not be
  // null.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(m_sheet, nullptr);
  EXPECT_EQ(CKVSToolbarCustomize::Current(), nullptr);
  EXPECT_FALSE(ToolkitContext().bars.customizeMode);
  EXPECT_EQ(m_frame->customizeStates, (std::vector<bool>{true, false}));
  EXPECT_TRUE(client->isEnabled());
}

TEST_F(CustomizeSheetTest, TheAppsOptionsHideHelpAndPutOptionsLastAfterTheMenuPage) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  std::vector<QString> tabs;
  for (int i = 0; i < sheet.PageCount(); ++i) tabs.push_back(sheet.Tabs()->tabText(i));
  EXPECT_EQ(tabs, (std::vector<QString>{"Commands", "Toolbars", "Menu", "Options"}));
  EXPECT_FALSE(sheet.HelpButton()->isVisible());
  EXPECT_EQ(sheet.CloseButton()->text(), "Close");
}

TEST_F(CustomizeSheetTest, ACommandDraggedOntoABarIsThereAfterARestart) {
  OpenSheet();
  CKVSToolBar* bar = m_frame->second;
  // The drop point lies 4 pixels right of the last button at half its height, so the command is
  // added at the end and not in front of Copy.
  const RECT last = bar->GetItemRect(bar->GetCount() - 1);
  DropOn(bar, QPoint(last.right + 4, (last.top + last.bottom) / 2));
  DragCommand("File", "Open...");
  EXPECT_EQ(BarButtonCommands(*bar), (std::vector<uint32_t>{kSheetCopy, kSheetOpen}));
  // OnCreateBars gives the new bar only Copy, so Open can come back only if the saved buttons
  // replace those built in code.
  Restart();
  EXPECT_EQ(BarButtonCommands(*m_frame->second), (std::vector<uint32_t>{kSheetCopy, kSheetOpen}));
  EXPECT_EQ(BarButtonCommands(*m_frame->standard), (std::vector<uint32_t>{kSheetNew, kSheetOpen}));
}

TEST_F(CustomizeSheetTest, ANewUserBarWithADraggedCommandComesBackWithItsNameAndADeletedOneDoesNot) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  CKVSToolbarsPage& page = *sheet.ToolbarsPage();
  ShowPage(&page);
  AnswerName("Mine");
  QTest::mouseClick(page.NewButton(), Qt::LeftButton);
  CKVSToolBar* mine = m_frame->BarManager().GetUserBar(0);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(page.SelectedBar(), mine);
  // A new bar is selected, checked and visible at once, without a further click.
  EXPECT_EQ(page.List()->currentItem()->checkState(), Qt::Checked);
  EXPECT_TRUE(mine->isVisibleTo(m_frame.get()));
  DropOn(mine, QPoint(4, 4));
  DragCommand("Edit", "Copy");
  EXPECT_EQ(BarButtonCommands(*mine), (std::vector<uint32_t>{kSheetCopy}));
  AnswerName("Scratch");
  QTest::mouseClick(page.NewButton(), Qt::LeftButton);
  ASSERT_NE(m_frame->BarManager().GetUserBar(1), nullptr);
  // Delete asks first, then the bar and its row go.
  QTest::mouseClick(page.DeleteButton(), Qt::LeftButton);
  EXPECT_EQ(m_frame->BarManager().GetUserBar(1), nullptr);
  EXPECT_EQ(FindRow(*page.List(), "Scratch"), nullptr);
  Restart();
  // The earlier pointer died with the old frame, so the bar is fetched again from the new one.
  mine = m_frame->BarManager().GetUserBar(0);
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->windowTitle(), "Mine");
  EXPECT_EQ(BarButtonCommands(*mine), (std::vector<uint32_t>{kSheetCopy}));
  EXPECT_EQ(m_frame->BarManager().GetUserBar(1), nullptr);
  EXPECT_TRUE(m_frame->LastLoadReport().Ok());
  // The restored bar must be known to the dock site under its id too, not just to the bar
  // manager's slot.
  EXPECT_EQ(m_frame->DockSite().ControlBarById(mine->GetBarId()), mine);
}

TEST_F(CustomizeSheetTest, ADamagedUserBarRecordIsLeftOutAndNamedOnce) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  ShowPage(sheet.ToolbarsPage());
  AnswerName("Mine");
  QTest::mouseClick(sheet.ToolbarsPage()->NewButton(), Qt::LeftButton);
  // The id names the bar's registry key, so it is read while the bar still exists.
  const uint32_t id = m_frame->BarManager().GetUserBar(0)->GetBarId();
  CloseSheet();
  ASSERT_TRUE(m_frame->SaveFrameState().Ok());
  // Spoil the stored buttons of the user's bar.
  CKVSRegistry registry(false);
  // The key ends in the id as decimal digits; 0xE828, for example, would read 59432. Digits are
  // plain ASCII, so each char widens directly to a UTF-16 unit.
  const std::string number = std::to_string(id);
  ASSERT_TRUE(registry.CreateKey(m_workspace->GetRegSectionPath() + u"KVSToolBar-" +
                                 std::u16string(number.begin(), number.end())));
  const uint8_t junk[] = {1, 2, 3};
  ASSERT_TRUE(registry.WriteBinary(u"Buttons", junk));
  // These are the steps of Restart without its save, because saving here would write good buttons
  // over the junk.
  m_frame.reset();
  ResetToolkitContext();
  StartFrame();
  EXPECT_EQ(m_frame->BarManager().GetUserBar(0), nullptr);
  const std::vector<std::u16string>& problems = m_frame->LastLoadReport().problems;
  // Counted by a piece of the text, so the check does not depend on other entries in the report.
  // Exactly one is expected, not one for each place that notices the damage.
  EXPECT_EQ(std::count_if(problems.begin(), problems.end(),
                          [](const std::u16string& p) { return p.find(u"user tool bar") != std::u16string::npos; }),
            1);
  // The next start has nothing to complain about.
  Restart();
  // Restart saves the frame without the lost bar first, so the load that follows must run without
  // a problem.
  EXPECT_TRUE(m_frame->LastLoadReport().Ok());
}

TEST_F(CustomizeSheetTest, TheToolbarsPageShowsAndHidesBarsButNeverTheMenuBar) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  CKVSToolbarsPage& page = *sheet.ToolbarsPage();
  ShowPage(&page);
  EXPECT_EQ(ListRows(*page.List()), (std::vector<std::u16string>{u"Edit", u"Menu Bar", u"Standard"}));
  QListWidgetItem* edit = FindRow(*page.List(), "Edit");
  edit->setCheckState(Qt::Unchecked);
  // Changing the check mark acts on the bar at once, with no button to confirm it.
  EXPECT_FALSE(m_frame->second->isVisibleTo(m_frame.get()));
  // Shown from elsewhere: the check follows.
  m_frame->DockSite().ShowControlBar(m_frame->second, true);
  EXPECT_EQ(edit->checkState(), Qt::Checked);
  // The menu bar's check box beeps and stays.
  const int menuRow = page.RowOf(m_frame->MenuBar());
  ASSERT_GE(menuRow, 0);
  QListWidgetItem* menu = page.List()->item(menuRow);
  const QRect rect = page.List()->visualItemRect(menu);
  // Eight pixels from the left edge of the row falls on the check box and not on the text.
  QTest::mouseClick(page.List()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.left() + 8, rect.center().y()));
  EXPECT_EQ(m_host.beeps, 1);
  EXPECT_EQ(menu->checkState(), Qt::Checked);
  // Setting the state from code must be undone as well, so the rule does not rest on catching the
  // mouse click alone.
  menu->setCheckState(Qt::Unchecked);
  EXPECT_EQ(menu->checkState(), Qt::Checked);
  EXPECT_TRUE(m_frame->MenuBar()->isVisibleTo(m_frame.get()));
  // Selected, it can be neither reset, renamed nor deleted.
  page.List()->setCurrentRow(menuRow);
  EXPECT_FALSE(page.RenameButton()->isEnabled());
  EXPECT_FALSE(page.DeleteButton()->isEnabled());
}

TEST_F(CustomizeSheetTest, ResetPutsTheResourcesButtonsBackOnlyWhenTheUserSaysYes) {
  CKVSToolBar* bar = m_frame->standard;
  CKVSToolbarCustomize& sheet = OpenSheet();
  CKVSToolbarsPage& page = *sheet.ToolbarsPage();
  ShowPage(&page);
  const struct {
    const char* name;
    int answer;
    std::vector<uint32_t> after;
  } cases[] = {{"no keeps the change", kvplatform::kAnswerNo, {kSheetNew}}, {"yes resets", kvplatform::kAnswerYes, {kSheetNew, kSheetOpen}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same changed bar, with only New on it. The temporary vector lives
    // until the end of the statement, long enough for the call to read its data.
    bar->SetButtons(std::vector<uint32_t>{kSheetNew}.data(), 1, false);
    page.List()->setCurrentItem(FindRow(*page.List(), "Standard"));
    ASSERT_TRUE(page.ResetButton()->isEnabled());
    m_host.answer = c.answer;
    // Emptied so that the count below covers just the question asked by this click.
    m_host.messages.clear();
    QTest::mouseClick(page.ResetButton(), Qt::LeftButton);
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_NE(m_host.messages[0].find(u"'Standard'"), std::u16string::npos);
    // After a no the bar still holds New alone; after a yes Open is back beside it.
    EXPECT_EQ(BarButtonCommands(*bar), c.after);
  }
}

TEST_F(CustomizeSheetTest, RenamingAUserBarMovesItsRowToItsSortedPlace) {
  CKVSToolbarCustomize& sheet = OpenSheet();
  CKVSToolbarsPage& page = *sheet.ToolbarsPage();
  ShowPage(&page);
  AnswerName("Zebra");
  QTest::mouseClick(page.NewButton(), Qt::LeftButton);
  // The new bar is already selected on the page, so it can be taken from there without knowing its
  // slot.
  CKVSToolBar* bar = page.SelectedBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(ListRows(*page.List()).back(), u"Zebra");
  AnswerName("Alpha");
  QTest::mouseClick(page.RenameButton(), Qt::LeftButton);
  EXPECT_EQ(bar->windowTitle(), "Alpha");
  EXPECT_EQ(ListRows(*page.List()).front(), u"Alpha");
  // The row moved from the end to the front, so the selection has to follow the bar and not the
  // row number.
  EXPECT_EQ(page.SelectedBar(), bar);
  // A name dialog left empty refuses OK.
  m_runner.Queue([](QDialog& dialog) {
    auto& named = static_cast<CKVSToolbarNameDlg&>(dialog);
    named.NameField()->clear();
    EXPECT_FALSE(named.OkButton()->isEnabled());
  });
  // Called directly to see its result. The queued answer never clicks OK, so the rename reports
  // false and the title stays.
  EXPECT_FALSE(page.OnRename());
  EXPECT_EQ(bar->windowTitle(), "Alpha");
}

TEST_F(CustomizeSheetTest, TheOptionsPageAppliesEachChoiceAtOnce) {
  // Uses are counted only outside customisation.
  ToolkitContext().commandUsage.CountUse(kSheetNew);
  CKVSToolbarCustomize& sheet = OpenSheet();
  // A check box takes clicks on its box and text, at its left.
  const auto click = [](QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2)); };
  CKVSOptionsPage& page = *sheet.OptionsPage();
  ShowPage(&page);
  // Without basic commands the personalised-menu group is not shown.
  EXPECT_FALSE(page.RecentlyUsedMenus()->isVisible());
  EXPECT_FALSE(page.PersonalizedTitle()->isVisible());
  EXPECT_TRUE(page.Look2000()->isVisible());
  // Screen tips off: the shortcut-keys choice is greyed but keeps its value.
  click(page.ScreenTips());
  EXPECT_FALSE(ToolkitContext().bars.tooltips);
  EXPECT_FALSE(page.ShortcutKeys()->isEnabled());
  EXPECT_TRUE(page.ShortcutKeys()->isChecked());
  // Large icons on and off again: the sizes are as before.
  const SIZE button = m_frame->standard->CurrentButtonSize();
  click(page.LargeIcons());
  // Measured on the bar itself, because the option has to reach bars that are already on screen.
  // Both sides are exactly doubled.
  EXPECT_EQ(m_frame->standard->CurrentButtonSize().cx, button.cx * 2);
  EXPECT_EQ(m_frame->standard->CurrentButtonSize().cy, button.cy * 2);
  click(page.LargeIcons());
  EXPECT_EQ(m_frame->standard->CurrentButtonSize().cx, button.cx);
  EXPECT_EQ(m_frame->standard->CurrentButtonSize().cy, button.cy);
  // The usage record is dropped only after a yes.
  m_host.answer = kvplatform::kAnswerNo;
  // Called directly to see that a no returns false; the count then still holds the single use made
  // at the start of the test.
  EXPECT_FALSE(page.OnResetUsageData());
  EXPECT_EQ(ToolkitContext().commandUsage.GetUseCount(kSheetNew), 1u);
  m_host.answer = kvplatform::kAnswerYes;
  // The yes goes through the real button, which also proves that it is connected to the handler.
  QTest::mouseClick(page.ResetUsageButton(), Qt::LeftButton);
  EXPECT_EQ(ToolkitContext().commandUsage.GetUseCount(kSheetNew), 0u);
}

TEST_F(CustomizeSheetTest, PagesFromOtherLibrariesJoinBeforeOptions) {
  // Set before the sheet is opened, because the sheet asks the factories for its pages while it is
  // being set up.
  SetStandardPageFactory(KVSStandardPage::kKeyboard, [](CKVSToolbarCustomize&) {
    auto* page = new CKVSCustomizeSheetPage;
    page->setWindowTitle("Keyboard");
    return page;
  });
  CKVSToolbarCustomize& sheet = OpenSheet();
  // The factory is shared by all sheets, so it is taken out as soon as this one is built;
  // otherwise later tests would find an extra tab. The page already made stays.
  SetStandardPageFactory(KVSStandardPage::kKeyboard, nullptr);
  std::vector<QString> tabs;
  for (int i = 0; i < sheet.PageCount(); ++i) tabs.push_back(sheet.Tabs()->tabText(i));
  EXPECT_EQ(tabs, (std::vector<QString>{"Commands", "Toolbars", "Keyboard", "Menu", "Options"}));
  // Index 2 is the place of the Keyboard page. The factory did not tell the page about its sheet,
  // so the sheet must have done so when it took the page in.
  EXPECT_EQ(static_cast<CKVSCustomizeSheetPage*>(sheet.Page(2))->Sheet(), &sheet);
}

}  // namespace

namespace {

TEST_F(CustomizeSheetTest, ANewMenuDraggedOntoABarIsAnEmptyMenuThatOpensAfterwards) {
  OpenSheet();
  CKVSToolBar* bar = m_frame->second;
  // A point near the left edge puts the menu in front of Copy, which is why it is looked up at
  // position 0.
  DropOn(bar, QPoint(2, 2));
  DragCommand("New Menu", "New Menu");
  ASSERT_EQ(bar->GetCount(), 2);
  CKVSToolbarButton* menu = bar->GetButton(0);
  ASSERT_NE(menu->AsMenuButton(), nullptr);
  EXPECT_EQ(menu->m_text, u"New Menu");
  // While the sheet is open, clicks on a bar serve customisation, so it is closed before the menu
  // is tried as a user would.
  CloseSheet();
  // The layout is brought up to date before the rectangle is read, so the click lands on the menu
  // button.
  bar->AdjustLayout();
  const RECT rect = bar->GetItemRect(0);
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
  QApplication::processEvents();
  // A menu that is down is cancelled before the buttons are compared, so it is not left open when
  // the frame goes.
  if (CKVSToolbarMenuButton* opened = bar->GetDroppedDownMenu(nullptr)) opened->OnCancelMode();
  // The menu button has no command and reads as 0. Opening and closing it must leave both buttons
  // in place.
  EXPECT_EQ(BarButtonCommands(*bar), (std::vector<uint32_t>{0, kSheetCopy}));
}

}  // namespace

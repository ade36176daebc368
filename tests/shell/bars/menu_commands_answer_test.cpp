// Every command the menus offer answers: it has a handler, or the program says it is not available
// yet, naming the row, in one box and in the log. Keys typed reach the command their menu names,
// and placeholder rows never show.
#include <fstream>
#include <set>
#include <sstream>

#include <QKeyEvent>

#include "shell/app_log.h"
#include "shell/frame/accelerator_keys.h"
#include "shell/frame/unbuilt_commands.h"
#include "shell/menus/custom_menu_rows.h"
#include "shell/menus/document_accelerators.h"
#include "shell/menus/document_menus.h"
#include "shell/menus/main_frame_menu.h"
#include "shell/script/custom_menu.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/bars/bar_drawing.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_button.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"

namespace {

// Stands in for a menu row when the frame is asked about a command, and keeps the last answer
// given to Enable(). It starts enabled, so a handler that never calls Enable() leaves the row
// counted as enabled.
class KVAnsweredUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = true;
};

// One command found in the menus. The label goes into the message the test expects; the path only
// tells a failing check which row it was.
struct KVMenuCommandRow {
  uint32_t id;
  std::u16string label;  // as the user reads it
  std::string path;
};

// Walks a menu depth first and adds its commands to rows in the order they appear. A row with a
// command of its own is taken and not entered; one without is entered if it is a menu button. Each
// level adds " > " and its label to the path, so an entry Open under a title File would be traced
// as " > File > Open".
void CollectRows(const CKVSToolbarButton& row, const std::string& path, std::vector<KVMenuCommandRow>& rows) {
  const std::u16string label = TextWithoutMnemonic(LabelPart(row.m_text));
  const std::string here = path + " > " + QString::fromStdU16String(label).toStdString();
  if (row.IsSeparator()) return;
  // The menu bar's titles carry no command (0), the entries of sub-menus the sub-menu mark.
  if (row.m_commandId != kNoCommand && row.m_commandId != 0) {
    rows.push_back({row.m_commandId, label, here});
    return;
  }
  if (const auto* menu = dynamic_cast<const CKVSToolbarMenuButton*>(&row)) {
    for (const auto& child : menu->m_subItems) CollectRows(*child, here, rows);
  }
}

// A file that cannot be opened gives an empty string, so a missing log shows up as a text not
// found and not as a crash.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class MenuCommandsAnswerTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Folder() is asked for after the base class has set up. The variable is in place before a
    // test calls Start(), so whatever the program keeps under XDG_STATE_HOME lands in the test's
    // folder.
    m_state.Set((Folder() / "state").string());
  }
  // Gives the texts in the order the boxes were asked, as UTF-8, which a failed comparison prints
  // readably. Comparing the whole list also catches a box too many.
  std::vector<std::string> AskedTexts() const {
    std::vector<std::string> texts;
    for (const KVMessageBoxRequest& request : boxes.asked) texts.push_back(QString::fromStdU16String(request.text).toStdString());
    return texts;
  }

 private:
  KVEnvironmentValue m_state{"XDG_STATE_HOME"};
};

TEST_F(MenuCommandsAnswerTest, EveryEnabledRowOfTheMenusHasAHandlerOrSaysItIsNotAvailable) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CMainFrame* frame = app->GetMainFrame();
  ASSERT_NE(frame->MenuBar(), nullptr);
  std::vector<KVMenuCommandRow> rows;
  for (int i = 0; i < frame->MenuBar()->GetCount(); ++i) CollectRows(*frame->MenuBar()->GetButton(i), "", rows);
  // Without a lower bound the loop below would pass on a menu bar that gave no rows at all.
  ASSERT_GT(rows.size(), 20u);
  int unbuilt = 0;
  for (const KVMenuCommandRow& row : rows) {
    SCOPED_TRACE(row.path);
    // Placeholders and the recent files are rows the menu fills in as it opens; the window
    // system's commands are not ours.
    if (row.id >= 0xF000 || (row.id >= 0xE110 && row.id <= 0xE11F) || row.label.rfind(u"<<", 0) == 0) continue;
    KVAnsweredUpdate ui(row.id);
    // The return value says whether somebody handles the command, not whether the row is enabled.
    // A handler that greys its row has still answered, so that row is not run.
    if (frame->OnUpdateCommand(ui)) continue;  // a handler answers for it
    ++unbuilt;
    // Cleared for each row, so that the comparison below sees only the box this command brought
    // up.
    boxes.asked.clear();
    EXPECT_TRUE(frame->OnCommand(row.id, 0));
    Drain();
    // The label already has its mnemonic mark removed, so the message has to name the row without
    // an ampersand.
    const std::string expected = "\"" + QString::fromStdU16String(row.label).toStdString() + "\" is not available yet.";
    EXPECT_EQ(AskedTexts(), std::vector<std::string>{expected});
    EXPECT_NE(ReadAll(CKVAppLog::DefaultPath()).find(expected), std::string::npos);
  }
  // Keeps the branch for commands without a handler from going untested. Once every command in the
  // menus has a handler, this line fails and has to go.
  EXPECT_GT(unbuilt, 0);
  ShutDown(app);
}

// The application's custom menu items are the frame's to answer: enabled as the item says, and
// chosen they run what the item names, with no "not available" box.
TEST_F(MenuCommandsAnswerTest, TheFrameAnswersAndRunsTheApplicationsCustomMenuItems) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  KVRecordingProgramStarter starter;
  // Set before any item is chosen, so the start is noted in starter.started and can be read back
  // below.
  kvplatform::SetProgramStarter(&starter);
  CKVMenuItem* viewer = app->GetCustomMenu()->AddItem(kMenuItemNormal);
  CKVMenuItem* greyed = app->GetCustomMenu()->AddItem(kMenuItemNormal);
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(greyed, nullptr);
  // Only a module is set and no procedure, which makes the item start a program and not call into
  // a library.
  viewer->SetCommandModule(u"/opt/viewer/bin/viewer");
  greyed->SetEnabled(false);
  CMainFrame* frame = app->GetMainFrame();
  KVAnsweredUpdate shown(static_cast<uint32_t>(viewer->GetCommandId()));
  EXPECT_TRUE(frame->OnUpdateCommand(shown));
  EXPECT_TRUE(shown.enabled);
  KVAnsweredUpdate off(static_cast<uint32_t>(greyed->GetCommandId()));
  // True although the item is disabled: the frame owns the command and reports the greyed state
  // through Enable().
  EXPECT_TRUE(frame->OnUpdateCommand(off));
  EXPECT_FALSE(off.enabled);
  boxes.asked.clear();
  EXPECT_TRUE(frame->OnCommand(static_cast<uint32_t>(viewer->GetCommandId()), 0));
  Drain();
  ASSERT_EQ(starter.started.size(), 1u);
  EXPECT_EQ(starter.started[0].program, "/opt/viewer/bin/viewer");
  EXPECT_TRUE(AskedTexts().empty());
  // The platform was given a pointer to a local object, so it has to be taken back before the test
  // returns.
  kvplatform::SetProgramStarter(nullptr);
  ShutDown(app);
}

TEST_F(MenuCommandsAnswerTest, OpenedMenusShowNoPlaceholderRow) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  CKVSMenuBar* bar = app->GetMainFrame()->MenuBar();
  ASSERT_NE(bar, nullptr);
  int opened = 0;
  for (int i = 0; i < bar->GetCount(); ++i) {
    // Titles without a mnemonic, and buttons that open no menu, cannot be reached with Alt and a
    // letter and are passed over.
    const char16_t letter = MnemonicOf(bar->GetButton(i)->m_text);
    if (bar->GetButton(i)->AsMenuButton() == nullptr || letter == 0) continue;
    // Qt's codes for the letter keys equal the upper-case characters, so a mnemonic f becomes F,
    // the value of Qt::Key_F.
    QTest::keyClick(app->GetMainFrame(), static_cast<Qt::Key>(QChar(letter).toUpper().unicode()), Qt::AltModifier);
    Drain();
    CKVSPopupMenu* popup = ToolkitContext().activePopup;
    ASSERT_NE(popup, nullptr) << i;
    ++opened;
    CKVSPopupMenuBar* rows = popup->GetMenuBar();
    for (int r = 0; r < rows->GetCount(); ++r) {
      const std::u16string text = rows->GetButton(r)->m_text;
      EXPECT_EQ(text.find(u"<<"), std::u16string::npos) << QString::fromStdU16String(text).toStdString();
    }
    // Removing placeholders from the end of a menu could leave their separator as the last row. A
    // menu with no rows passes.
    EXPECT_FALSE(rows->GetCount() > 0 && rows->GetButton(rows->GetCount() - 1)->IsSeparator());
    // Closed before the next title's key is sent, so that activePopup in the next round is the
    // menu just opened.
    popup->CloseChain();
    Drain();
  }
  // The loop skips titles, so this makes sure that enough menus were really opened and looked at.
  EXPECT_GE(opened, 4);
  ShutDown(app);
}

TEST_F(MenuCommandsAnswerTest, AKeyOfACommandNotBuiltNamesTheMenuRowOnce) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  boxes.asked.clear();
  // The user gave a command still to be built a key of its own, as the Keyboard page does.
  CKVSKeyboardManager* keyboard = ToolkitContext().keyboardManager;
  ASSERT_NE(keyboard, nullptr);
  ASSERT_NE(keyboard->GetTable(kMainFrameAccelKind), nullptr);
  // A copy of the table: the new key is added to the ones already there, and ApplyTable then gets
  // the full set and not the one entry alone.
  std::vector<KVSAccel> table = *keyboard->GetTable(kMainFrameAccelKind);
  constexpr uint16_t kKeyF12 = 0x7B;
  table.push_back(KVSAccel{kAccelVirtKey, 0, kKeyF12, static_cast<uint16_t>(kCommandOpenFromFtp)});
  ASSERT_TRUE(keyboard->ApplyTable(kMainFrameAccelKind, table));
  QTest::keyClick(app->GetMainFrame(), Qt::Key_F12);
  Drain();
  // A list of exactly one text: a key press that ran the command twice would give two. The name is
  // the menu row's, though no menu was opened.
  EXPECT_EQ(AskedTexts(), std::vector<std::string>{"\"Open From FTP Server...\" is not available yet."});
  QTest::keyRelease(app->GetMainFrame(), Qt::Key_Control);
  ShutDown(app);
}

TEST_F(MenuCommandsAnswerTest, ACommandPostedToTheViewThatNobodyHandlesReachesTheFrame) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  // Ctrl+N opens a document, since the test needs a child frame with a view to post to.
  QTest::keyClick(app->GetMainFrame(), Qt::Key_N, Qt::ControlModifier);
  QTest::keyRelease(app->GetMainFrame(), Qt::Key_Control);
  Drain();
  CBaseFrame* child = GetActiveChildFrame();
  ASSERT_NE(child, nullptr);
  boxes.asked.clear();
  // The view's context menu posts its commands to the view.
  PostCommand(child->GetActiveView(), kCommandOpenFromFtp);
  Drain();
  ASSERT_EQ(boxes.asked.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so 0 means the text begins
  // with this. The end of the message is checked separately below.
  EXPECT_EQ(boxes.asked[0].text.rfind(u"\"Open From FTP Server", 0), 0u);
  EXPECT_NE(boxes.asked[0].text.find(u"\" is not available yet."), std::u16string::npos);
  ShutDown(app);
}

TEST_F(MenuCommandsAnswerTest, TheProgramHasAContextMenuManagerForTheViewsMenus) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_NE(ToolkitContext().contextMenuManager, nullptr);
  ShutDown(app);
}

// The key as Qt reports it, which with Shift held is the symbol typed and not the digit on the
// key, and the command it has to find.
struct KVTypedKeyCase {
  const char* what;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  uint32_t command;
};

TEST_F(MenuCommandsAnswerTest, ZoomKeysReachTheirCommandsAsTheUserTypesThem) {
  // A manager of its own holding the frame's standard keys, so the lookup is tested without
  // starting the program or sending keys to a window.
  CKVSKeyboardManager keyboard;
  InstallMainFrameAccelerators(keyboard);
  constexpr uint32_t kZoomIn = 35211;
  constexpr uint32_t kZoomOut = 35212;
  const KVTypedKeyCase cases[] = {
      {"Ctrl and the plus of the main keys (Shift makes it)", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, kZoomIn},
      {"Ctrl and a plus key of its own", Qt::Key_Plus, Qt::ControlModifier, kZoomIn},
      {"Ctrl and the equals key", Qt::Key_Equal, Qt::ControlModifier, kZoomIn},
      {"Ctrl and the number pad's plus", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, kZoomIn},
      {"Ctrl and minus", Qt::Key_Minus, Qt::ControlModifier, kZoomOut},
      {"Ctrl and the number pad's minus", Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, kZoomOut},
      // Shift turns the digit keys into their symbols before the program sees them.
      {"Ctrl+Shift+0, whole page", Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier, 35224},
      {"Ctrl+Shift+1, actual size", Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier, 35222},
  };
  for (const KVTypedKeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers);
    // The same two steps for each case: the Qt event becomes an accelerator, which is then looked
    // up in the table. An event that gives no accelerator ends the test, as there would be nothing
    // to look up.
    const std::optional<KVSAccel> accel = AccelOfKeyEvent(event);
    ASSERT_TRUE(accel.has_value());
    EXPECT_EQ(FindAcceleratorCommand(keyboard, *accel), c.command);
  }
}

TEST_F(MenuCommandsAnswerTest, PlaceholderRowsGiveWayToTheCustomMenusAndLeaveNoLoneSeparator) {
  EnsureAppQtApplication();
  // The separator stands before two placeholders and nothing follows them. With both gone it would
  // be the last row, so it has to go too, which leaves one row; with a custom menu in their place
  // it stays.
  CKVSMenu tools;
  tools.AppendItem(35231, u"Color &Palette...");
  tools.AppendSeparator();
  tools.AppendItem(kCommandAppCustomMenu, u"<<APP_CUSTOMMENU>>");
  tools.AppendItem(kCommandDocCustomMenu, u"<<DOC_CUSTOMMENU>>");
  // Here the placeholder stands before the separator. Taking it out leaves the separator between
  // two real rows, so it has to stay.
  CKVSMenu edit;
  edit.AppendItem(32820, u"Dup&licate");
  edit.AppendItem(kCommandObjectVerbs, u"<<OLE VERBS GO HERE>>");
  edit.AppendSeparator();
  edit.AppendItem(57642, u"Select &All");
  std::unique_ptr<CKVCustomMenu> scripts = CreateAppCustomMenu();
  scripts->SetCaption(u"&Macros");
  CKVMenuItem* item = scripts->AddItem(kMenuItemNormal);
  ASSERT_NE(item, nullptr);
  item->SetCaption(u"Run &report");

  struct Case {
    const char* what;
    const CKVSMenu* menu;
    const CKVMenu* appMenu;
    const CKVMenu* documentMenu;
    std::vector<std::u16string> rows;
  };
  // A menu that exists but has no items must count the same as none: its caption may not show up
  // as a row.
  const std::unique_ptr<CKVCustomMenu> empty = CreateAppCustomMenu();
  const Case cases[] = {
      {"no custom menus", &tools, empty.get(), nullptr, {u"Color &Palette..."}},
      {"the scripts' menu", &tools, scripts.get(), nullptr, {u"Color &Palette...", u"|", u"&Macros"}},
      {"the drawing's menu alone", &tools, empty.get(), scripts.get(), {u"Color &Palette...", u"|", u"&Macros"}},
      {"both menus", &tools, scripts.get(), scripts.get(), {u"Color &Palette...", u"|", u"&Macros", u"&Macros"}},
      {"object verbs", &edit, nullptr, nullptr, {u"Dup&licate", u"|", u"Select &All"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Filling changes the rows in place, so each case loads a fresh bar from the unchanged menu.
    CKVSPopupMenuBar rows(nullptr);
    ASSERT_TRUE(rows.LoadFromMenuHandle(c.menu, true));
    FillMenuPlaceholders(rows, c.appMenu, c.documentMenu);
    std::vector<std::u16string> texts;
    for (int i = 0; i < rows.GetCount(); ++i) {
      // Separators are written as "|" so that their places are compared along with the labels.
      texts.push_back(rows.GetButton(i)->IsSeparator() ? u"|" : LabelPart(rows.GetButton(i)->m_text));
    }
    EXPECT_EQ(texts, c.rows);
  }
}

}  // namespace

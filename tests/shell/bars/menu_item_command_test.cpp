// What choosing a custom menu item runs: a procedure of the menu's script program, an entry
// point of an outside library, or a program started beside the editor (never through a shell),
// and how the frame asks the menus about the ids it routes to them.
#include <string>
#include <vector>

#include "platform/dynamic_library.h"
#include "platform/process_launch.h"
#include "script/vm/value_stack.h"
#include "shell/script/custom_menu.h"
#include "shell/script/menu_item_command.h"
#include "tests/app/support/app_script_support.h"
#include "tests/app/support/app_test_support.h"

namespace {

class MenuItemCommandTest : public AppScriptTest {
 protected:
  void SetUp() override {
    AppScriptTest::SetUp();
    m_starter.runnable = u"/opt/viewer/bin/viewer";
    kvplatform::SetProgramStarter(&m_starter);
  }
  void TearDown() override {
    kvplatform::SetProgramStarter(nullptr);
    m_document.reset();
    AppScriptTest::TearDown();
  }
  AppScriptRun RunOn(const std::string& source) {
    return Run(source, {{"menu", static_cast<CKVMenu*>(m_menu.get()), "MENU"}});
  }
  // A document level under the application's program, with its own custom menu.
  void RunDocument(const std::string& source) {
    m_document = std::make_unique<AppScriptLevel>(CKVScriptLevel::kDocument);
    m_documentMenu = CreateDocumentCustomMenu(m_document.get());
    m_document->objects = {{"docMenu", static_cast<CKVMenu*>(m_documentMenu.get()), "MENU"}};
    ASSERT_TRUE(m_document->CreateProgram(m_app->GetProgram(), 16, 32));
    CBProgram& program = *m_document->GetProgram();
    program.MainModule().SetText(source.c_str(), static_cast<int32_t>(source.size()));
    ASSERT_EQ(program.Compile([](const std::u16string&, const CBErrItem*) {}), CBProgram::kCompiled);
    program.Run(ScriptPermission::kAllowed);
  }

  KVRecordingProgramStarter m_starter;
  std::unique_ptr<CKVCustomMenu> m_menu = CreateAppCustomMenu();
  std::unique_ptr<AppScriptLevel> m_document;
  std::unique_ptr<CKVCustomMenu> m_documentMenu;
};

// The procedure gets the argument text first and empty values for anything else it declares;
// the value stack is left as it was, whatever the procedure takes or gives.
TEST_F(MenuItemCommandTest, AProcedureOfTheScriptRunsWithTheArgumentText) {
  const AppScriptRun run = RunOn(
      "Sub OnPick(t)\n Trace \"picked \" & t\nEnd Sub\n"
      "Function Twice(t, n)\n Trace \"twice \" & t & t & \"[\" & n & \"]\"\n Twice = 2\nEnd Function\n"
      "Sub Bare()\n Trace \"bare\"\nEnd Sub\n"
      "Dim a As MENUITEM\n"
      "Set a = menu.ADDMENUITEM(0)\nTrace a.SETCMDPROCESSING(\"OnPick\")\na.ONCMDARGS = \"north\"\n"
      "Set a = menu.ADDMENUITEM(0)\nTrace a.SETCMDPROCESSING(\"Twice\")\na.ONCMDARGS = \"ab\"\n"
      "Set a = menu.ADDMENUITEM(0)\nTrace a.SETCMDPROCESSING(\"Bare\")\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  m_app->trace.clear();
  const int32_t depth = GetScriptValueStack().GetDepth();
  for (int32_t id : {36701, 36702, 36703}) EXPECT_TRUE(RunCustomMenuCommand(*m_menu, id)) << id;
  EXPECT_EQ(GetScriptValueStack().GetDepth(), depth);
  EXPECT_EQ(m_app->trace, "picked north\ntwice abab[]\nbare\n");
  EXPECT_TRUE(m_messages.messages.empty());
}

// A program that is not running (a document whose script was not allowed to run, or one that
// was stopped) offers no procedure to a menu.
TEST_F(MenuItemCommandTest, AStoppedProgramRunsNothing) {
  ASSERT_TRUE(RunOn("Sub OnPick(t)\n Trace t\nEnd Sub\nmenu.ADDMENUITEM(0).SETCMDPROCESSING(\"OnPick\")\n").errors.empty());
  m_app->trace.clear();
  m_app->StopScript();
  EXPECT_FALSE(RunCustomMenuCommand(*m_menu, 36701));
  EXPECT_EQ(m_app->trace, "");
}

// A document's menu names procedures of the document's program (and of the application's above
// it); the application's menu does not see the document's.
TEST_F(MenuItemCommandTest, ADocumentsMenuUsesTheDocumentsProgram) {
  ASSERT_TRUE(RunOn("Sub AppWide(t)\n Trace \"app \" & t\nEnd Sub\n").errors.empty());
  RunDocument(
      "Sub Local(t)\n Trace \"doc \" & t\nEnd Sub\n"
      "Dim a As MENUITEM\n"
      "Set a = docMenu.ADDMENUITEM(0)\nTrace a.SETCMDPROCESSING(\"Local\")\na.ONCMDARGS = \"one\"\n"
      "Set a = docMenu.ADDMENUITEM(0)\nTrace a.SETCMDPROCESSING(\"AppWide\")\na.ONCMDARGS = \"two\"\n");
  EXPECT_EQ(m_document->trace, "TRUE\nTRUE\n");
  CKVMenuItem* appItem = m_menu->AddItem(kMenuItemNormal);
  const std::u16string local = u"Local";
  EXPECT_FALSE(SetMenuItemCommand(*appItem, &local, nullptr));
  m_app->trace.clear();
  m_document->trace.clear();
  EXPECT_TRUE(RunCustomMenuCommand(*m_documentMenu, 37101));
  EXPECT_TRUE(RunCustomMenuCommand(*m_documentMenu, 37102));
  EXPECT_EQ(m_document->trace, "doc one\n");
  EXPECT_EQ(m_app->trace, "app two\n");
}

// A module without a procedure is a program: it starts beside the editor with the argument text
// as its argument list, word for word, and nothing of the text reaches a shell. Setting the item
// up only checks that the program is there.
TEST_F(MenuItemCommandTest, AProgramStartsBesideTheEditorWithAnArgumentList) {
  const AppScriptRun run = RunOn(
      "Dim a As MENUITEM\nSet a = menu.ADDMENUITEM(0)\n"
      "Trace a.SETCMDPROCESSING(\"\", \"/opt/viewer/bin/viewer\")\n"
      "a.ONCMDARGS = \"\"\"two words\"\" --page 3 $(rm -rf ~); `id` | tee x\"\n"
      "Set a = menu.ADDMENUITEM(0)\n"
      "Trace a.SETCMDPROCESSING(\"\", \"viewer; rm -rf ~\") & \" [\" & a.ONCMDMODULE & \"]\"\n");
  ASSERT_TRUE(run.errors.empty()) << run.errors[0];
  EXPECT_EQ(run.trace, "TRUE\nFALSE []\n");
  EXPECT_TRUE(m_starter.started.empty());  // setting up ran nothing
  EXPECT_TRUE(RunCustomMenuCommand(*m_menu, 36701));
  EXPECT_FALSE(RunCustomMenuCommand(*m_menu, 36702));
  ASSERT_EQ(m_starter.started.size(), 1u);
  EXPECT_EQ(m_starter.started[0].program, "/opt/viewer/bin/viewer");
  EXPECT_EQ(m_starter.started[0].arguments,
            (std::vector<std::string>{"two words", "--page", "3", "$(rm", "-rf", "~);", "`id`", "|", "tee", "x"}));
  // The editor goes on: the menu answers as before.
  EXPECT_TRUE(GetCustomMenuCommandState(*m_menu, 36701).enabled);
}

#ifdef KV_FFI_TEST_LIBRARY
// Module and procedure: the procedure is an entry point of the library, called with the argument
// text; the library is loaded for the call only.
TEST_F(MenuItemCommandTest, AnEntryPointOfAnOutsideLibraryGetsTheArgumentText) {
  const std::u16string library = kvplatform::Utf8ToUtf16String(KV_FFI_TEST_LIBRARY);
  // Held open, so what the entry point kept is still there to read after the command unloads.
  kvplatform::LibraryHandle held = kvplatform::LoadLibraryByPath(library);
  ASSERT_NE(held, nullptr);
  auto lastText = reinterpret_cast<const char16_t* (*)()>(kvplatform::GetProcAddressByWideName(held, u"LASTMENUTEXT"));
  ASSERT_NE(lastText, nullptr);

  CKVMenuItem* item = m_menu->AddItem(kMenuItemNormal);
  const std::u16string entry = u"MENUENTRY";
  const std::u16string missingEntry = u"NOSUCHENTRY";
  const std::u16string missingLibrary = u"surely-no-such-library.dll";
  EXPECT_FALSE(SetMenuItemCommand(*item, &missingEntry, &library));
  EXPECT_EQ(item->GetCommandModule(), u"");
  EXPECT_EQ(item->GetCommandProcedure(), u"");
  EXPECT_FALSE(SetMenuItemCommand(*item, &entry, &missingLibrary));
  EXPECT_EQ(item->GetCommandModule(), u"");
  EXPECT_TRUE(SetMenuItemCommand(*item, &entry, &library));
  item->SetCommandArguments(u"Grüße from the menu");
  EXPECT_TRUE(RunMenuItemCommand(*item));
  EXPECT_EQ(std::u16string(lastText()), u"Grüße from the menu");
  kvplatform::FreeLibraryHandle(held);
}
#endif

TEST_F(MenuItemCommandTest, TheFrameAsksForMarksOfRoutedIdsOnly) {
  CKVMenuItem* plain = m_menu->AddItem(kMenuItemNormal);
  CKVMenuItem* marked = m_menu->AddItem(kMenuItemPopup)->GetSubMenu()->AddItem(kMenuItemNormal);
  marked->SetChecked(true);
  CKVMenuItem* disabled = m_menu->AddItem(kMenuItemNormal);
  disabled->SetEnabled(false);
  const struct {
    int32_t id;
    bool enabled;
    bool checked;
  } rows[] = {
      {plain->GetCommandId(), true, false}, {marked->GetCommandId(), true, true},
      {disabled->GetCommandId(), false, false}, {36799, false, false},  // no item
      {36699, false, false},                   {37401, false, false},   // not routed here
  };
  for (const auto& row : rows) {
    const KVCustomMenuCommandState state = GetCustomMenuCommandState(*m_menu, row.id);
    EXPECT_EQ(state.enabled, row.enabled) << row.id;
    EXPECT_EQ(state.checked, row.checked) << row.id;
  }
  EXPECT_TRUE(IsCustomMenuCommandId(36700));
  EXPECT_TRUE(IsCustomMenuCommandId(37400));
  EXPECT_FALSE(IsCustomMenuCommandId(37401));
  // An item without a command runs nothing.
  EXPECT_FALSE(RunCustomMenuCommand(*m_menu, plain->GetCommandId()));
  EXPECT_FALSE(RunCustomMenuCommand(*m_menu, 36799));
}

}  // namespace

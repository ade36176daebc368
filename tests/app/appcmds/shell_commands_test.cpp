// The commands the application answers when no drawing takes them: Search the Internet opens the
// search page of the preferences in their browser (the desktop's handler when none is named), the
// converter's page opens like a link, the web-site commands of the File menu stay enabled and do
// nothing, and the drawing-only updates are grey without a drawing.
#include <gtest/gtest.h>

#include "model/base/preferences.h"
#include "shell/help/web_addresses.h"
#include "tests/app/support/main_window_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Keeps what the update handler passes in, so a test can read it afterwards. Both fields start at
// values that make a call visible: enabled is false until Enable(true), and text holds a marker
// until SetText replaces it.
class KVShellCommandUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetText(const std::u16string& value) override { text = value; }
  bool enabled = false;
  std::u16string text = u"unset";
};

class ShellCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The setter is given the address of a fixture member, so TearDown has to take it back before
    // the fixture is destroyed.
    kvplatform::SetProgramStarter(&starter);
  }
  void TearDown() override {
    kvplatform::SetProgramStarter(nullptr);
    MainWindowTest::TearDown();
  }
  static std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

  KVRecordingProgramStarter starter;
};

TEST_F(ShellCommandsTest, SearchTheInternetOpensTheSearchPageOfThePreferences) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  struct Case {
    const char* what;
    const char16_t* browser;
    const char16_t* searcher;
    std::string program;
    std::string address;
  };
  const Case cases[] = {
      {"both named", u"/opt/kvtest/browser", u"https://search.example/?q=", "/opt/kvtest/browser",
       "https://search.example/?q="},
      {"no browser: the desktop's handler", u"", u"https://search.example/?q=", "xdg-open", "https://search.example/?q="},
      {"no search page: the default one", u"/opt/kvtest/browser", u"", "/opt/kvtest/browser",
       Utf8(DefaultWebSearchAddress())},
      {"neither: the default page with the desktop's handler", u"", u"", "xdg-open", Utf8(DefaultWebSearchAddress())},
      {"a page without scheme is a web address", u"", u"search.example", "xdg-open", "http://search.example"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->GetPreferences().m_browser = c.browser;
    app->GetPreferences().m_searchPage = c.searcher;
    // One running application serves the whole table, so the records are emptied for each case;
    // otherwise the second case would find two started programs instead of one.
    starter.started.clear();
    boxes.asked.clear();
    KVShellCommandUpdate ui(kCommandSearchInternet);
    EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(app->GetMainFrame()->OnCommand(kCommandSearchInternet, 0));
    Drain();
    // A failed count ends the test here, because the next lines index started[0].
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, c.program);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{c.address});
    EXPECT_TRUE(boxes.asked.empty());
  }
  // A search page of another scheme follows the link rules: refused and told, nothing starts.
  app->GetPreferences().m_searchPage = u"telnet://search.example";
  starter.started.clear();
  // OnCommand still returns true: refusing the address counts as handling the command.
  EXPECT_TRUE(app->GetMainFrame()->OnCommand(kCommandSearchInternet, 0));
  EXPECT_TRUE(starter.started.empty());
  EXPECT_FALSE(boxes.asked.empty());
  app->GetPreferences().m_browser.clear();
  app->GetPreferences().m_searchPage.clear();
  ShutDown(app);
}

// The expected addresses come from ConverterPageAddress and UpdateCheckAddress rather than from
// the preferences, so only the browser is set here.
TEST_F(ShellCommandsTest, TheConverterPageAndTheUpdateCheckOpenTheirAddresses) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  app->GetPreferences().m_browser = u"/opt/kvtest/browser";
  struct Case {
    uint32_t command;
    std::string address;
  };
  const Case cases[] = {
      {kCommandConverterPage, Utf8(ConverterPageAddress())},
      {kCommandGetLatestUpdate, Utf8(UpdateCheckAddress())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    starter.started.clear();
    KVShellCommandUpdate ui(c.command);
    EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.enabled);
    EXPECT_TRUE(app->GetMainFrame()->OnCommand(c.command, 0));
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{c.address});
  }
  const std::string update = Utf8(UpdateCheckAddress());
  // Looks for the path and query only, so the test does not depend on the host in front of them.
  // The whole address is in the message on failure.
  EXPECT_NE(update.find("/scripts/resources/newversion.php?lang=en&platf=win&prod=wirelattice"), std::string::npos)
      << update;
  app->GetPreferences().m_browser.clear();
  ShutDown(app);
}

TEST_F(ShellCommandsTest, WithoutADrawingTheUpdatesSayWhatHolds) {
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  struct Case {
    const char* what;
    uint32_t command;
    bool enabled;
    bool run;  // a command a user can send without a drawing
  };
  // The enabled and run columns are independent: the library replacement is grey, yet its shortcut
  // can still send it, so it is run as well. The four combos are checked for their grey state
  // only.
  const Case cases[] = {
      {"Generate Web Site Map", kCommandGenerateWebSiteMap, true, true},
      {"Scan Web Site Structure", kCommandScanWebSiteStructure, true, true},
      {"Replace with the library item (Ctrl+Shift+I)", kCommandReplaceFromLibrary, false, true},
      {"the font-name combo", kCommandFontNameCombo, false, false},
      {"the font-size combo", kCommandFontSizeCombo, false, false},
      {"the zoom combo", kCommandZoomCombo, false, false},
      {"the styles combo", kCommandStyleCombo, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KVShellCommandUpdate ui(c.command);
    // True means the update was handled, which is separate from the state it set: grey commands
    // return it too.
    EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(ui));
    EXPECT_EQ(ui.enabled, c.enabled);
    if (!c.run) continue;
    // Running them starts nothing and says nothing (not even that they are missing).
    starter.started.clear();
    boxes.asked.clear();
    EXPECT_TRUE(app->GetMainFrame()->OnCommand(c.command, 0));
    Drain();
    EXPECT_TRUE(starter.started.empty());
    EXPECT_TRUE(boxes.asked.empty());
  }
  // The marker text of KVShellCommandUpdate shows here that the handler really called SetText and
  // did not just leave the item grey.
  KVShellCommandUpdate pages(480);
  EXPECT_TRUE(app->GetMainFrame()->OnUpdateCommand(pages));
  EXPECT_FALSE(pages.enabled);
  EXPECT_EQ(pages.text, u"");
  ShutDown(app);
}

}  // namespace

// The Help menu's commands in the running program: F1 and the help open the help's page in the
// browser of the preferences, the web commands their addresses, and whatever address reaches the
// program's link opening follows the link rules, never a shell.
#include <gtest/gtest.h>

#include <thread>

#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_window.h"
#include "shell/help/web_addresses.h"
#include <QUrl>

#include "tests/app/help/help_test_support.h"
#include "toolkit/commands/command_ids.h"

namespace {

// Starts the application with the fixture's recording starter and message boxes, sends it keys,
// commands and addresses, and checks which program would have been started with which argument and
// whether the user was asked. PrepareHelp chooses whether the help is there before the application
// starts. Each test calls Drain() between an action and its checks. This update object notes
// whether a handler enabled its command.
class KVHelpUpdate : public CKVSCmdUI {
 public:
  using CKVSCmdUI::CKVSCmdUI;
  void Enable(bool on) override { enabled = on; }
  bool enabled = false;
};

bool EnabledInFrame(CKalvenstromApp& app, uint32_t id) {
  KVHelpUpdate ui(id);
  // Both have to hold: the frame handles the update and the handler enables the command. A command
  // that nobody handles reads as disabled, since the flag starts as false.
  return app.GetMainFrame()->OnUpdateCommand(ui) && ui.enabled;
}

std::string PageAddress(const std::filesystem::path& file) {
  // The full encoding turns the spaces in the help folder's name into %20, so the expected
  // argument has the form of a proper file address.
  return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded).toStdString();
}

TEST_F(HelpAppTest, F1OpensTheHelpInTheBrowserOfThePreferencesAtTheScriptTopicInAScriptEditor) {
  PrepareHelp(true);
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  EXPECT_TRUE(EnabledInFrame(*app, kCommandHelp));
  const std::filesystem::path help = HelpFolder() / "Kalvenstrom Wirelattice Help";
  struct Case {
    const char* what;
    bool scriptEditor;
    std::filesystem::path page;
  };
  // The order matters: the editor opened for the second row stays open, so the row without a
  // window has to come first.
  const Case cases[] = {
      {"no window: the help's first page", false, help / "index.html"},
      {"a script editor: the script reference", true, help / "HelpHtml" / "KVBasic.htm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.scriptEditor) {
      auto* editor = new CBasicFrame(app->GetMainFrame());
      editor->SetView(new QWidget);
      // The MDI area takes ownership of the editor here, so the test does not delete it.
      app->GetMainFrame()->Client()->addSubWindow(editor);
      editor->show();
      // The page depends on the active window, so the editor is made active explicitly before F1
      // is pressed.
      app->GetMainFrame()->Client()->setActiveSubWindow(editor);
      Drain();
    }
    starter.started.clear();
    boxes.asked.clear();
    QTest::keyClick(app->GetMainFrame(), Qt::Key_F1);
    Drain();
    // Asserted rather than expected, because the lines below index the first start.
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].program, kHelpTestBrowser);
    EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{PageAddress(c.page)});
    EXPECT_TRUE(boxes.asked.empty()) << "a help page of the program's own asks nothing";
    // A browser that starts and then fails is heard of on its own thread; the user is told.
    ASSERT_TRUE(starter.started[0].whenFailed);
    // The failure is reported from a second thread, as a real browser's would be. The join makes
    // sure the report is complete before Drain() lets this thread deal with it and the box is
    // looked for.
    std::thread([&] { starter.started[0].whenFailed(1); }).join();
    Drain();
    ASSERT_EQ(boxes.asked.size(), 1u);
    EXPECT_NE(kvplatform::Utf16ToUtf8String(boxes.asked[0].text).find("could not open " + PageAddress(c.page)),
              std::string::npos)
        << kvplatform::Utf16ToUtf8String(boxes.asked[0].text);
  }
  ShutDown(app);
}

TEST_F(HelpAppTest, TheHelpCommandsAreGreyWhenTheirHelpIsMissing) {
  PrepareHelp(false);
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  for (uint32_t id : {kCommandHelp, kCommandManual, kCommandXmlReference}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(EnabledInFrame(*app, id));
  }
  // These commands do not depend on the help files, so they stay enabled while the three above are
  // grey.
  for (uint32_t id : {kCommandAbout, kCommandProductWebSite, kCommandGetLatestUpdate}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(EnabledInFrame(*app, id));
  }
  // F1 reaches the command without asking its update first: still nothing opens.
  QTest::keyClick(app->GetMainFrame(), Qt::Key_F1);
  Drain();
  EXPECT_TRUE(starter.started.empty());
  ShutDown(app);
}

TEST_F(HelpAppTest, WebAndHelpLinksFollowTheLinkRules) {
  PrepareHelp(true);
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  struct Case {
    const char* what;
    uint32_t command;        // 0: the address goes to the program's link opening
    const char16_t* address;
    int answer;              // to a question
    std::string opened;      // what the browser gets; empty when nothing starts
    bool asked;              // a question or a refusal was put to the user
  };
  // The answers are chosen to prove the rule. Web addresses open although the answer would be no,
  // so no question decided it. Telnet and gopher start nothing although the answer would be yes,
  // so they are refused and not merely asked about. Only for a file address does the answer make
  // the difference.
  const Case cases[] = {
      {"Product Web Site", kCommandProductWebSite, nullptr, kvplatform::kAnswerNo,
       QString::fromStdU16String(ProductWebSiteAddress()).toStdString(), false},
      {"Get Latest Update", kCommandGetLatestUpdate, nullptr, kvplatform::kAnswerNo,
       QString::fromStdU16String(UpdateCheckAddress()).toStdString(), false},
      {"a web address", 0, u"http://example.org/help", kvplatform::kAnswerNo, "http://example.org/help", false},
      {"a file address, declined", 0, u"file:///etc/passwd", kvplatform::kAnswerNo, "", true},
      {"a file address, agreed", 0, u"file:///tmp/notes.txt", kvplatform::kAnswerYes, "file:///tmp/notes.txt", true},
      {"telnet", 0, u"telnet://example.org", kvplatform::kAnswerYes, "", true},
      {"gopher", 0, u"gopher://example.org", kvplatform::kAnswerYes, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    starter.started.clear();
    boxes.asked.clear();
    boxes.answer = c.answer;
    // Rows with a command have a null address, so only the others may reach OpenLink.
    if (c.command != 0) {
      EXPECT_TRUE(app->GetMainFrame()->OnCommand(c.command, 0));
    } else {
      app->OpenLink(c.address);
    }
    Drain();
    if (c.opened.empty()) {
      EXPECT_TRUE(starter.started.empty());
    } else {
      ASSERT_EQ(starter.started.size(), 1u);
      EXPECT_EQ(starter.started[0].program, kHelpTestBrowser);
      EXPECT_EQ(starter.started[0].arguments, std::vector<std::string>{c.opened});
    }
    // Checked for every row, so a web address that opens but also puts a question to the user
    // fails too.
    EXPECT_EQ(!boxes.asked.empty(), c.asked);
  }
  EXPECT_NE(UpdateCheckAddress().find(u"/scripts/resources/newversion.php?lang="), std::u16string::npos);
  ShutDown(app);
}

TEST_F(HelpAppTest, HelpAboutShowsTheAboutBox) {
  PrepareHelp(false);
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  KVAnsweringDialogRunner runner;
  // While this scope lives, modal dialogs go to the answering runner, so the about box does not
  // wait for a user.
  CKVSModalRunnerScope runnerScope{runner};
  std::string caption;
  // Queued before the command is sent, because a modal box has to be closed from within its own
  // run. The title is copied out while the dialog still exists.
  runner.Queue([&](CKVDialogWindow& shown) {
    caption = shown.windowTitle().toStdString();
    shown.EndDialog(kIdOk);
  });
  // Emptied so that the check below sees only boxes that the About command itself caused.
  boxes.asked.clear();
  EXPECT_TRUE(app->GetMainFrame()->OnCommand(kCommandAbout, 0));
  Drain();
  EXPECT_EQ(caption, "About Kalvenstrom Wirelattice");
  EXPECT_TRUE(boxes.asked.empty()) << "no \"not available yet\" box";
  ShutDown(app);
}

}  // namespace

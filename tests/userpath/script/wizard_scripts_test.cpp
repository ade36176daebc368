// The wizards as a user runs them from a script: the shipped site-map example typed into the
// document script's editor and run with F5 asks for the start address of a loopback site, takes
// Settings... > Layout > Tree, and the map of the site opens in a drawing window; the network
// example asks for the hosts and opens the drawing of 127.0.0.1.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class WizardScriptsUserTest : public KVUserPathTest {
 protected:
  void TearDown() override {
    KVUserPathTest::TearDown();
    server.Stop();
  }
  static std::string WizScriptRead(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WizScriptWrite(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  // A small site on 127.0.0.1; its port once the server listens, 0 when it did not start.
  int ServeSite() {
    const std::filesystem::path site = Session().Home() / "wizard-site";
    WizScriptWrite(site / "index.html", "<title>Home</title><a href='a.html'>A</a><a href='b.html'>B</a>");
    WizScriptWrite(site / "a.html", "<title>Page A</title><a href='c.html'>C</a>");
    WizScriptWrite(site / "b.html", "<title>Page B</title>");
    WizScriptWrite(site / "c.html", "<title>Page C</title>");
    const std::filesystem::path output = Session().Home() / "wizard-site.log";
    std::filesystem::remove(output);
    if (!server.Start({"/usr/bin/python3", "-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", site.string(), "0"},
                      Session().Environment(), output.string()))
      return 0;
    int port = 0;
    WaitUntil([&] {
      const std::string text = WizScriptRead(output);
      const size_t at = text.find(" port ");
      if (at == std::string::npos) return false;
      port = std::atoi(text.c_str() + at + 6);
      return port > 0;
    });
    return port;
  }
  // Types the example, and the lines that follow it, into the document script's editor and runs it.
  static ::testing::AssertionResult RunExample(const std::string& name, const std::string& after = "") {
    const std::string text = WizScriptRead(std::string(KV_EXAMPLES_DIR) + "/" + name) + after;
    if (text.size() == after.size()) return ::testing::AssertionFailure() << "no example " << name;
    // Tools > Kalvenstrom Basic > Document Script > Edit...
    if (const std::string error = Menus().ChooseByKeyboard({'t', {{0, 'b'}, {1, 'd'}, {0, 'e'}}}); !error.empty())
      return ::testing::AssertionFailure() << error;
    if (!Editor().WaitForTitle("KVBasic")) return ::testing::AssertionFailure() << "no script editor " << KeepPicture(Screen(), "wizard-no-editor");
    Pause(300);
    TypeScriptLines(text);
    Input().Key({"F5"});
    return ::testing::AssertionSuccess();
  }
  static KVXWindow WizWaitForDialog(const std::vector<KVXWindow>& before, const std::string& name) {
    KVXWindow found;
    WaitUntil([&] {
      for (const KVXWindow& window : NewWindows(before, Editor().OtherWindows())) {
        if (window.name == name) {
          found = window;
          return true;
        }
      }
      return false;
    });
    if (!found.id.empty()) Session().Run({"xdotool", "windowactivate", "--sync", found.id});
    return found;
  }
  KVChildProcess server;
};

TEST_F(WizardScriptsUserTest, TheSiteMapOfALoopbackSiteOpensLaidOutAsATree) {
  const int port = ServeSite();
  if (port == 0) GTEST_SKIP() << "no Python HTTP server";
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_TRUE(RunExample("site_map.kvb"));
  const KVXWindow start = WizWaitForDialog(before, "Web Site Mapper");
  ASSERT_FALSE(start.id.empty()) << KeepPicture(Screen(), "wizard-no-start");
  Input().Type("127.0.0.1:" + std::to_string(port));
  // Tab to "...", then to Settings..., and press it.
  Input().Key({"Tab"});
  Input().Key({"Tab"});
  const std::vector<KVXWindow> withStart = Editor().OtherWindows();
  Input().Key({"space"});
  const KVXWindow sheet = WizWaitForDialog(withStart, "Settings");
  ASSERT_FALSE(sheet.id.empty()) << KeepPicture(Screen(), "wizard-no-settings");
  // A click on the Layout tab, the second at the top of the sheet, then on the box of Tree
  // beside Flowchart.
  const KVXWindow shown = WindowNamed("Settings");
  Input().Click(QPoint(shown.geometry.left() + 128, shown.geometry.top() + 6));
  Pause(300);
  Input().Click(QPoint(shown.geometry.left() + 261, shown.geometry.top() + 129));
  Pause(200);
  KeepPicture(Screen(), "wizard_settings_layout");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed("Settings").id.empty(); })) << KeepPicture(Screen(), "wizard-settings-stays");
  Session().Run({"xdotool", "windowactivate", "--sync", start.id});
  // Back on Settings...: Tab to OK.
  Input().Key({"Tab"});
  Input().Key({"space"});
  ASSERT_TRUE(Editor().WaitForTitle("Site Map")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "wizard-no-map");
  Pause(1000);
  KeepPicture(Screen(), "site_map_tree");
  // The map holds the page two levels down.
  const std::filesystem::path document = std::filesystem::current_path() / "Site Map.kvx";
  const std::string written = WizScriptRead(document);
  EXPECT_NE(written.find("/c.html"), std::string::npos) << document;
  EXPECT_EQ(Editor().SanitizerReport(), "");
  std::error_code ignored;
  std::filesystem::remove(document, ignored);
  std::filesystem::remove(std::filesystem::current_path() / "Site Map.html", ignored);
}

TEST_F(WizardScriptsUserTest, TheNetworkMapOfTheLoopbackHostOpens) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_TRUE(RunExample("network_map.kvb"));
  const KVXWindow hosts = WizWaitForDialog(before, "Network Scanner");
  ASSERT_FALSE(hosts.id.empty()) << KeepPicture(Screen(), "wizard-no-hosts");
  Input().Key({"ctrl+a"});
  Input().Type("127.0.0.1");
  // Tab to OK.
  Input().Key({"Tab"});
  Input().Key({"space"});
  ASSERT_TRUE(Editor().WaitForTitle("Network Map")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "wizard-no-network");
  Pause(1000);
  KeepPicture(Screen(), "network_map");
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

// The calendar example hands its text to the dialog by reference: the scale chosen comes back in it.
TEST_F(WizardScriptsUserTest, TheCalendarExampleGetsThePeriodChosenBack) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 4));
  const std::filesystem::path answer = Session().Home() / "calendar-answer.txt";
  std::filesystem::remove(answer);
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_TRUE(RunExample("calendar.kvb", "Open \"" + answer.string() + "\" For Output As #1\nPrint #1, period\nClose #1\n"));
  const KVXWindow dialog = WizWaitForDialog(before, "Calendar Properties");
  ASSERT_FALSE(dialog.id.empty()) << KeepPicture(Screen(), "calendar-no-dialog");
  // The Time Scale list, below the two dates: its last entry, Year, then OK.
  Input().Click(QPoint(dialog.geometry.left() + 206, dialog.geometry.top() + 102));
  Pause(400);
  Input().Key({"End"});
  Input().Key({"Return"});
  Pause(200);
  KeepPicture(Screen(), "calendar_year");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return WizScriptRead(answer).find('\n') != std::string::npos; }))
      << KeepPicture(Screen(), "calendar-no-answer");
  EXPECT_EQ(WizScriptRead(answer).substr(0, 13), "45292 45299 4");
  EXPECT_EQ(Editor().SanitizerReport(), "");
}

}  // namespace

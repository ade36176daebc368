// The help as a user reaches it on a new drawing: Help > About shows the about box, which Return
// closes; F1 in the drawing's window asks the browser of the preferences for the help's first
// page. The browser is a small script that only writes down what it was given; one that then
// fails is told to the user.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class HelpAboutUserTest : public KVUserPathTest {
 protected:
  static std::filesystem::path HelpBrowserSettings() {
    return Session().Home() / "config" / "Kalvenstrom Wirelattice" / "settings.reg";
  }
  static std::filesystem::path HelpBrowserLog() { return Session().Home() / "helpabout-browser.log"; }
  static std::string HelpAboutReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Stops the editor and names the recording browser in its settings; the old settings are kept
  // to put back. The browser ends with `exitStatus` after writing down its address.
  ::testing::AssertionResult UseRecordingBrowser(int exitStatus = 0) {
    // A run of the editor first leaves whole settings, which the next start reads as they are.
    if (::testing::AssertionResult running = EnsureEditor(); !running) return running;
    Editor().Stop();
    const std::filesystem::path script = Session().Home() / "helpabout-browser.sh";
    {
      std::ofstream out(script, std::ios::binary | std::ios::trunc);
      out << "#!/bin/sh\necho \"$@\" >> '" << HelpBrowserLog().string() << "'\nexit " << exitStatus << "\n";
    }
    chmod(script.c_str(), 0700);
    std::error_code error;
    m_hadSettings = std::filesystem::exists(HelpBrowserSettings(), error);
    m_savedSettings = m_hadSettings ? HelpAboutReadFile(HelpBrowserSettings()) : std::string();
    std::string text = m_savedSettings.empty() ? std::string("REGEDIT4\r\n") : m_savedSettings;
    const std::string line = "\"PathBrowser\"=\"" + script.string() + "\"";
    const size_t at = text.find("\"PathBrowser\"=");
    if (at != std::string::npos) {
      const size_t end = text.find_first_of("\r\n", at);
      text.replace(at, (end == std::string::npos ? text.size() : end) - at, line);
    } else {
      text += "\r\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsPath]\r\n" + line + "\r\n";
    }
    std::filesystem::create_directories(HelpBrowserSettings().parent_path());
    std::ofstream(HelpBrowserSettings(), std::ios::binary | std::ios::trunc) << text;
    std::filesystem::remove(HelpBrowserLog(), error);
    return ::testing::AssertionSuccess();
  }
  void TearDown() override {
    KVUserPathTest::TearDown();
    Editor().Stop();
    std::error_code error;
    if (m_hadSettings) {
      std::ofstream(HelpBrowserSettings(), std::ios::binary | std::ios::trunc) << m_savedSettings;
    } else {
      std::filesystem::remove(HelpBrowserSettings(), error);
    }
  }

 private:
  bool m_hadSettings = false;
  std::string m_savedSettings;
};

TEST_F(HelpAboutUserTest, HelpAboutShowsTheBoxAndF1AsksTheBrowserForTheHelp) {
  ASSERT_TRUE(UseRecordingBrowser());
  ASSERT_TRUE(FreshDocument());

  std::vector<KVXWindow> before = Editor().OtherWindows();
  ASSERT_EQ(Menus().ChooseByKeyboard({'h', {{0, 'a'}}}), "");
  std::vector<KVXWindow> opened;
  WaitUntil([&] { return !(opened = NewWindows(before, Editor().OtherWindows())).empty(); });
  ASSERT_FALSE(opened.empty()) << "Help > About opened no window " << KeepPicture(Screen(), "helpabout-no-box");
  EXPECT_EQ(opened.front().name, "About Kalvenstrom Wirelattice");
  EXPECT_EQ(Editor().LogSinceStart().find("not available yet"), std::string::npos);
  Session().Run({"xdotool", "windowactivate", "--sync", opened.front().id});
  KeepPicture(GrabScreen(Session()), "helpabout-box");
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(before, Editor().OtherWindows()).empty(); }))
      << "the about box stayed " << KeepPicture(Screen(), "helpabout-box-stayed");

  Session().Run({"xdotool", "windowactivate", "--sync", Editor().MainWindow().id});
  Input().Key({"F1"});
  std::string asked;
  EXPECT_TRUE(WaitUntil([&] { return !(asked = HelpAboutReadFile(HelpBrowserLog())).empty(); }))
      << "F1 started no browser " << KeepPicture(Screen(), "helpabout-no-browser");
  EXPECT_NE(asked.find("file://"), std::string::npos) << asked;
  EXPECT_NE(asked.find("/wirelattice/Help/Kalvenstrom%20Wirelattice%20Help/index.html"), std::string::npos) << asked;
  EXPECT_TRUE(Editor().OtherWindows().empty()) << "F1 put up a box: " << Editor().OtherWindows().front().name;
}

// A browser that starts and then fails to show the page: F1 tells the user so in a box of the
// program's own, which Return closes.
TEST_F(HelpAboutUserTest, F1WithABrowserThatFailsTellsTheUser) {
  ASSERT_TRUE(UseRecordingBrowser(1));
  ASSERT_TRUE(FreshDocument());
  const std::vector<KVXWindow> before = Editor().OtherWindows();
  Session().Run({"xdotool", "windowactivate", "--sync", Editor().MainWindow().id});
  Input().Key({"F1"});
  std::vector<KVXWindow> opened;
  EXPECT_TRUE(WaitUntil([&] { return !(opened = NewWindows(before, Editor().OtherWindows())).empty(); }))
      << "the failing browser was not told " << KeepPicture(Screen(), "helpabout-failure-untold");
  ASSERT_FALSE(opened.empty());
  KeepPicture(GrabScreen(Session()), "helpabout-browser-failed");
  EXPECT_EQ(opened.front().name, "Kalvenstrom Wirelattice");
  EXPECT_FALSE(HelpAboutReadFile(HelpBrowserLog()).empty()) << "the browser was not started";
  Session().Run({"xdotool", "windowactivate", "--sync", opened.front().id});
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(before, Editor().OtherWindows()).empty(); }))
      << "the message stayed " << KeepPicture(Screen(), "helpabout-failure-stayed");
}

}  // namespace

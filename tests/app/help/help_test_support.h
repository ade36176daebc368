// What the help tests share: a started program whose settings point its help folder at a help
// of the test's own and its browser at a program that is only recorded.
#pragma once

#include <filesystem>
#include <string>

#include "tests/app/support/main_window_fixture.h"

inline constexpr char kHelpTestBrowser[] = "/opt/kvtest/browser";
// A layout version of this program: the settings are not reset at start, so the seeded paths stand.
inline constexpr char kHelpTestLayoutVersion[] =
    "\r\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings]\r\n"
    "\"ToolBars Settings Version\"=dword:00040001\r\n\r\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSControlBarVersion]\r\n"
    "\"Major\"=dword:00000004\r\n"
    "\"Minor\"=dword:0000004a\r\n";

class HelpAppTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    kvplatform::SetProgramStarter(&starter);
  }
  void TearDown() override {
    kvplatform::SetProgramStarter(nullptr);
    MainWindowTest::TearDown();
  }
  std::filesystem::path HelpFolder() const { return Folder() / "help"; }
  // A help folder holding the main help's first page (or none), named by the settings with the
  // browser, before the program starts.
  void PrepareHelp(bool withMainHelp) {
    if (withMainHelp) WriteFile(HelpFolder() / "Kalvenstrom Wirelattice Help" / "index.html", "<html></html>");
    std::filesystem::create_directories(HelpFolder());
    WriteFile(SettingsFile(),
              "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsPath]\r\n"
              "\"PathHelp\"=\"" + HelpFolder().string() + "\"\r\n\"PathBrowser\"=\"" + kHelpTestBrowser + "\"\r\n" +
                  kHelpTestLayoutVersion);
  }

  KVRecordingProgramStarter starter;
};

// The program's unregistration switch (/Unregister) takes its desktop registration away with its
// settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/desktop/desktop_registration.h"
#include "app/startup/kalvenstrom_app.h"
#include "platform/process_launch.h"
#include "tests/support/temp_folder.h"

namespace {

// Registers the desktop files into a temporary XDG_DATA_HOME, calls UnregisterApplication on an
// application object and checks that no registered file is left. The starter used meanwhile
// launches nothing and reports every program as not installed.
class KVUnregisterNoTools : public kvplatform::ProgramStarter {
 public:
  bool StartProgram(const std::u16string&, const std::vector<std::string>&, kvplatform::ProgramFailure) override { return true; }
  bool CanStartProgram(const std::u16string&) override { return false; }
};

TEST(DesktopUnregisterTest, TheUnregisterSwitchAlsoRemovesTheDesktopRegistration) {
  TempFolder folder;
  // Holds a copy, because the pointer from getenv may not survive the setenv below. An empty
  // optional means the variable was unset, and it is unset again at the end.
  std::optional<std::string> saved;
  if (const char* value = std::getenv("XDG_DATA_HOME")) saved = value;
  setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  KVUnregisterNoTools tools;
  kvplatform::SetProgramStarter(&tools);
  std::string failure;
  ASSERT_TRUE(RegisterDesktop(DesktopDataHome(), "/usr/bin/wirelattice", &failure)) << failure;
  {
    // The inner block destroys the application object before the files are checked and the starter
    // is taken back.
    CKalvenstromApp app;
    EXPECT_TRUE(app.UnregisterApplication());
  }
  for (const std::string& file : DesktopRegistrationFiles()) EXPECT_FALSE(std::filesystem::exists(folder.path() / file)) << file;
  kvplatform::SetProgramStarter(nullptr);
  if (saved) {
    setenv("XDG_DATA_HOME", saved->c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace

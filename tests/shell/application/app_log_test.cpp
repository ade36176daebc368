// The program's log: where it lives by the environment, one line per event, and a size that
// stays bounded however much is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "shell/app_log.h"
#include "tests/support/temp_folder.h"

namespace {

// Sets or unsets a variable for the life of the object and puts the old value back.
class AppLogEnvironment {
 public:
  // A null value means the variable is removed, which differs from setting it to an empty text.
  // The object keeps only the pointer to the name, so the name must outlive it; the string
  // literals passed in this file do.
  AppLogEnvironment(const char* name, const char* value) : m_name(name) {
    // The old value is copied into a string before the variable is touched, because setenv and
    // unsetenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) m_old = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~AppLogEnvironment() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }
  AppLogEnvironment(const AppLogEnvironment&) = delete;
  AppLogEnvironment& operator=(const AppLogEnvironment&) = delete;

 private:
  const char* m_name;
  // Empty when the variable did not exist before, so that the destructor removes it instead of
  // leaving it set to an empty text.
  std::optional<std::string> m_old;
};

std::string AppLogText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

TEST(AppLog, TheStateFolderComesFromTheEnvironment) {
  struct AppLogPathCase {
    const char* what;
    const char* state;
    const char* home;
    const char* expected;
  };
  const AppLogPathCase cases[] = {
      {"the state variable", "/var/state", "/home/u", "/var/state/wirelattice/wirelattice.log"},
      {"a relative state variable counts as unset", "state", "/home/u", "/home/u/.local/state/wirelattice/wirelattice.log"},
      {"no state variable", nullptr, "/home/u", "/home/u/.local/state/wirelattice/wirelattice.log"},
      {"neither", nullptr, nullptr, ""},
  };
  for (const AppLogPathCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both guards live for one pass of the loop and are undone in reverse order at its end, so
    // each case starts from the original environment.
    AppLogEnvironment state("XDG_STATE_HOME", c.state);
    AppLogEnvironment home("HOME", c.home);
    EXPECT_EQ(CKVAppLog::DefaultPath().string(), c.expected);
  }
}

TEST(AppLog, EventsAreLinesAndTheFileStaysWithinItsLimit) {
  TempFolder folder;
  const std::filesystem::path path = folder.path() / "nested" / "wirelattice.log";
  CKVAppLog log(path, 200);
  ASSERT_TRUE(log.Write("XML open", "plan.kvx, line 4: two\nlines"));
  std::string text = AppLogText(path);
  EXPECT_NE(text.find(" XML open: plan.kvx, line 4: two lines\n"), std::string::npos) << text;
  // The first line break being the last character proves there is exactly one, so the break inside
  // the message was turned into a space.
  EXPECT_EQ(text.find('\n'), text.size() - 1) << "one event, one line";
  // Each line takes at least 28 characters, so a hundred of them come to more than 2800 against a
  // limit of 200.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(log.Write("XML open", "warning number " + std::to_string(i)));
  EXPECT_LE(std::filesystem::file_size(path), 200u);
  // The += operator appends to the file name itself, giving "wirelattice.log.1"; the / operator
  // would name a file inside a folder. This form of file_size throws when the file is missing, so
  // the next check also proves that the older file exists.
  std::filesystem::path older = path;
  older += ".1";
  EXPECT_LE(std::filesystem::file_size(older), 200u);
  EXPECT_NE(AppLogText(path).find("warning number 99"), std::string::npos) << "the newest event is kept";
  // One event longer than the whole log keeps its beginning within the limit.
  ASSERT_TRUE(log.Write("XML open", std::string(1000, 'x')));
  EXPECT_LE(std::filesystem::file_size(path), 200u);
  EXPECT_FALSE(CKVAppLog({}).Write("XML open", "nowhere"));
}

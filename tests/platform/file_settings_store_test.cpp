/*
 * Drives a settings store that holds its values in memory and saves them as REGEDIT4 text, using
 * real files in a temporary folder. The fixture points XDG_CONFIG_HOME into that folder before it
 * works out the file's path, and the tests open their stores on that path. Many of them change one
 * store and then open another on the same file, so that they check what reached the disk. Others
 * first put a damaged, cut or unusable file in place and check what is reported: Open gives its
 * problem as text, and a failed save answers false.
 */
#include "platform/file_settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/regedit4.h"
#include "tests/support/temp_folder.h"

namespace kvplatform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, with no failure reported here.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that closes at the end of its statement, so the text is in the file
// when this returns. The parent folders come first because ofstream does not create them.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Sorted because a directory iterator gives no fixed order. Hidden names are listed too, so a
// leftover temporary file would show up.
std::vector<std::string> FolderListing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every test runs with its own configuration folder, so the user's real settings are never touched.
class FileSettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    m_temp = m_folder.path();
    // A failure here skips the test body but not TearDown, which then finds nothing remembered and
    // leaves the environment alone.
    ASSERT_FALSE(m_temp.empty());
    Remember("XDG_CONFIG_HOME");
    Remember("HOME");
    setenv("XDG_CONFIG_HOME", (m_temp / "config").c_str(), 1);
    // Worked out once, after the variable is set; a test that changes the environment later does
    // not move m_file.
    m_file = DefaultSettingsFilePath();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_env_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  // Has to run before the variable is changed. The value is copied because a later setenv may
  // invalidate the pointer getenv returned, and nullopt records that the variable was not set at
  // all, which TearDown restores with unsetenv.
  void Remember(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    saved_env_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::unique_ptr<FileSettingsStore> Open(std::u16string* problem = nullptr) {
    std::u16string ignored;
    return FileSettingsStore::Open(m_file, problem ? problem : &ignored);
  }

  TempFolder m_folder;
  fs::path m_temp;
  fs::path m_file;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_env_;
};

TEST_F(FileSettingsStoreTest, FileLivesInTheConfigFolder) {
  EXPECT_EQ(m_file, m_temp / "config" / "Kalvenstrom Wirelattice" / "settings.reg");
  setenv("HOME", m_temp.c_str(), 1);
  // An empty or relative XDG_CONFIG_HOME counts as not set, so the path falls back to .config
  // under HOME.
  for (const char* xdg : {"", "relative/config"}) {
    setenv("XDG_CONFIG_HOME", xdg, 1);
    EXPECT_EQ(DefaultSettingsFilePath(), m_temp / ".config" / "Kalvenstrom Wirelattice" / "settings.reg") << xdg;
  }
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsFilePath(), m_temp / ".config" / "Kalvenstrom Wirelattice" / "settings.reg");
}

TEST_F(FileSettingsStoreTest, EveryChangeIsSavedAndReadBackOnOpen) {
  std::u16string problem;
  auto store = Open(&problem);
  EXPECT_TRUE(problem.empty());
  EXPECT_FALSE(fs::exists(m_file));  // nothing to load, nothing written yet
  ASSERT_TRUE(store->SetValue(u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave", u"BackupDelay",
                              SettingValue::Dword(10)));
  EXPECT_EQ(fs::status(m_file.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(ReadFile(m_file), ExportRegedit4(*store));
  ASSERT_TRUE(store->SetValue(u"Software", u"Name", SettingValue::String(u"x")));
  // The names differ in case from those just set, so this also checks that lookup ignores case.
  ASSERT_TRUE(store->DeleteValue(u"software", u"name"));

  auto reopened = Open(&problem);
  EXPECT_TRUE(problem.empty());
  EXPECT_EQ(ExportRegedit4(*reopened), ExportRegedit4(*store));
  EXPECT_TRUE(reopened->DeleteKey(u"Software\\Brennoch"));
  // A fresh store is opened because the deletion has to show in the file, not just in the memory
  // of the store that made it.
  EXPECT_FALSE(Open()->KeyExists(u"Software\\Brennoch"));
}

TEST_F(FileSettingsStoreTest, ABatchIsSavedOnceAtItsEnd) {
  auto store = Open();
  store->BeginBatch();
  store->BeginBatch();
  store->SetValue(u"A", u"one", SettingValue::Dword(1));
  // Batches nest: this ends the inner one and succeeds without writing. The second EndBatch brings
  // the depth from 1 to 0 and saves both values.
  ASSERT_TRUE(store->EndBatch());
  EXPECT_FALSE(fs::exists(m_file));
  store->SetValue(u"A", u"two", SettingValue::Dword(2));
  ASSERT_TRUE(store->EndBatch());
  EXPECT_EQ(Open()->GetValue(u"A", u"two"), SettingValue::Dword(2));
}

// Writing every setting again with the values it holds (as the exit does) leaves the file as it
// is; a change, or a file that is no longer the one written, is written again.
TEST_F(FileSettingsStoreTest, ASaveThatChangesNothingIsNotWrittenAgain) {
  auto store = Open();
  ASSERT_TRUE(store->SetValue(u"A", u"v", SettingValue::Dword(1)));
  // The inode number shows whether the file was written, since a save puts a new file in place of
  // the old one. 0 stands for a missing file.
  auto inodeOf = [this] {
    struct stat info;
    return stat(m_file.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
  };
  const ino_t written = inodeOf();
  ASSERT_NE(written, ino_t{0});
  store->BeginBatch();
  ASSERT_TRUE(store->SetValue(u"A", u"v", SettingValue::Dword(1)));
  ASSERT_TRUE(store->EndBatch());
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(inodeOf(), written) << "the same text was written again";
  ASSERT_TRUE(store->SetValue(u"A", u"v", SettingValue::Dword(2)));
  EXPECT_NE(inodeOf(), written);
  EXPECT_EQ(Open()->GetValue(u"A", u"v"), SettingValue::Dword(2));
  // Removed behind the store's back: the same text is written anew.
  fs::remove(m_file);
  // No value has changed since the last save, so Flush has to look at the file itself and not only
  // at the text it last wrote.
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(Open()->GetValue(u"A", u"v"), SettingValue::Dword(2));
}

TEST_F(FileSettingsStoreTest, SavingReplacesTheFileWholeAndLeavesNothingBehind) {
  auto store = Open();
  store->SetValue(u"A", u"v", SettingValue::Dword(1));
  const std::string oldText = ReadFile(m_file);
  // Opened before the next save, so the descriptor keeps referring to the old file after its name
  // has passed to the new one.
  int oldFile = open(m_file.c_str(), O_RDONLY);
  ASSERT_GE(oldFile, 0);

  store->SetValue(u"A", u"v", SettingValue::String(std::u16string(5000, u'x')));

  // The old text was not rewritten in place: a reader that had it open still sees all of it.
  std::string seen(oldText.size() + 1, '\0');
  // One byte more than the old text is asked for, so a file that had grown in place would return a
  // larger count.
  EXPECT_EQ(pread(oldFile, seen.data(), seen.size(), 0), static_cast<ssize_t>(oldText.size()));
  seen.resize(oldText.size());
  EXPECT_EQ(seen, oldText);
  close(oldFile);
  EXPECT_EQ(ReadFile(m_file), ExportRegedit4(*store));
  EXPECT_EQ(FolderListing(m_file.parent_path()), std::vector<std::string>{"settings.reg"});
  struct stat info;
  ASSERT_EQ(stat(m_file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileSettingsStoreTest, AFailedSaveIsReportedAndKeptForTheNextOne) {
  fs::create_directories(m_file.parent_path().parent_path());
  // A plain file in the folder's place makes the save fail for the superuser too, whom missing
  // permissions would not stop.
  WriteFile(m_file.parent_path(), "a file where the folder should be");
  auto store = Open();
  EXPECT_FALSE(store->SetValue(u"A", u"v", SettingValue::Dword(1)));
  EXPECT_EQ(store->GetValue(u"A", u"v"), SettingValue::Dword(1));  // still held in memory
  EXPECT_FALSE(store->Flush());
  fs::remove(m_file.parent_path());
  // No value is set again: Flush alone writes what the failed save left in memory.
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(Open()->GetValue(u"A", u"v"), SettingValue::Dword(1));
}

TEST_F(FileSettingsStoreTest, ADamagedFileIsKeptAsideAndReported) {
  const std::string damaged = "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"v\"=dword:1\n\"w\"=hex:zz\n";
  WriteFile(m_file, damaged);
  std::u16string problem;
  auto store = Open(&problem);
  EXPECT_NE(problem.find(u"line 4"), std::u16string::npos);
  EXPECT_FALSE(store->KeyExists(u"A"));
  EXPECT_EQ(ReadFile(m_file.string() + ".damaged"), damaged);

  ASSERT_TRUE(store->SetValue(u"B", u"v", SettingValue::Dword(2)));
  EXPECT_EQ(ReadFile(m_file.string() + ".damaged"), damaged);
  EXPECT_EQ(Open(&problem)->GetValue(u"B", u"v"), SettingValue::Dword(2));
  // The variable still held the first message, so this also shows that Open clears it when all is
  // well.
  EXPECT_TRUE(problem.empty());
}

// A file cut in the middle (of a line, of a value's continued lines) keeps the settings of its
// whole lines, keeps the file as it was beside it, says so once, and is written back whole.
TEST_F(FileSettingsStoreTest, AFileCutShortKeepsWhatReadsAndIsToldOnce) {
  const std::string whole = "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"v\"=dword:00000001\n\n[HKEY_CURRENT_USER\\B]\n";
  // Each cut adds a broken value under key B, so B exists but has no "w". The first stops inside a
  // number and has no line end, the second ends in a backslash that promises another line, and the
  // third lacks its closing quote.
  const std::string cuts[] = {
      whole + "\"w\"=dword:000",
      whole + "\"w\"=hex:01,02,\\\n",
      whole + "\"w",
  };
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut.substr(whole.size()));
    // Removes the copy of the previous round, so that the one compared below was made from this
    // cut.
    fs::remove(m_file.string() + ".damaged");
    WriteFile(m_file, cut);
    std::u16string problem;
    auto store = Open(&problem);
    EXPECT_NE(problem.find(u"cut short"), std::u16string::npos);
    EXPECT_EQ(store->GetValue(u"A", u"v"), SettingValue::Dword(1));
    EXPECT_TRUE(store->KeyExists(u"B"));
    EXPECT_FALSE(store->GetValue(u"B", u"w"));
    EXPECT_EQ(ReadFile(m_file.string() + ".damaged"), cut);
    store.reset();
    auto again = Open(&problem);
    EXPECT_TRUE(problem.empty());
    EXPECT_EQ(again->GetValue(u"A", u"v"), SettingValue::Dword(1));
  }
}

TEST_F(FileSettingsStoreTest, AFifoInTheFilesPlaceIsRefusedWithoutWaitingForAWriter) {
  fs::create_directories(m_file.parent_path());
  // Opening a FIFO for reading normally blocks until a writer opens it, so a store that simply
  // opened the path would hang here.
  ASSERT_EQ(mkfifo(m_file.c_str(), 0600), 0);
  std::u16string problem;
  auto store = Open(&problem);
  ASSERT_NE(store, nullptr);
  EXPECT_NE(problem.find(u"not a regular file"), std::u16string::npos);
  EXPECT_FALSE(store->KeyExists(u"A"));
}

}  // namespace
}  // namespace kvplatform

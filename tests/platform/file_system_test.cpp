/*
 * Checks the file functions against real files, folders and links, which std::filesystem sets up
 * in a temporary folder of each test's own where one is needed. Failures are expected as plain
 * results: a missing path has no status, CreateFolder returns the errno value, and a reader
 * without an open folder answers false.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <set>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(FileSystem, StatusTellsFilesFoldersAndMissingPaths) {
  TempFolder temp;
  const fs::path file = temp.path() / "data.bin";
  std::ofstream(file, std::ios::binary) << "12345";
  fs::create_directory(temp.path() / "sub");
  fs::create_symlink(file, temp.path() / "link");

  const auto fileStatus = kvplatform::StatusOfPath(file.string());
  ASSERT_TRUE(fileStatus.has_value());
  EXPECT_TRUE(fileStatus->isRegular);
  EXPECT_FALSE(fileStatus->isFolder);
  EXPECT_TRUE(fileStatus->writable);
  EXPECT_EQ(fileStatus->size, 5);
  EXPECT_GT(fileStatus->modifiedTime, 0);

  // A link answers for what it points at.
  const auto linkStatus = kvplatform::StatusOfPath((temp.path() / "link").string());
  ASSERT_TRUE(linkStatus.has_value());
  EXPECT_TRUE(linkStatus->isRegular);

  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(kvplatform::StatusOfPath(file.string())->writable);

  const auto folderStatus = kvplatform::StatusOfPath((temp.path() / "sub").string());
  ASSERT_TRUE(folderStatus.has_value());
  EXPECT_TRUE(folderStatus->isFolder);
  EXPECT_FALSE(folderStatus->isRegular);

  EXPECT_FALSE(kvplatform::StatusOfPath((temp.path() / "none").string()).has_value());

  // An open file's length counts what is still in its buffer.
  std::FILE* stream = std::fopen((temp.path() / "open.txt").string().c_str(), "w");
  ASSERT_NE(stream, nullptr);
  std::fputs("abc", stream);
  // The three bytes may still be in the stdio buffer, where the size on disk would be 0, so the
  // answer has to take the stream into account.
  EXPECT_EQ(kvplatform::StatusOfOpenFile(stream)->size, 3);
  std::fclose(stream);
}

TEST(FileSystem, AFileWithoutWriteBitsIsNotWritableEvenForTheSuperuser) {
  TempFolder temp;
  const fs::path file = temp.path() / "data.bin";
  std::ofstream(file, std::ios::binary) << "12345";
  EXPECT_TRUE(kvplatform::MayWriteFile(file.string()));
  EXPECT_TRUE(kvplatform::MayWriteFile(temp.path().string()));
  // The superuser may write to a file whatever its mode, so asking the system for access would say
  // yes here. The answer has to come from the write bits.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(kvplatform::MayWriteFile(file.string()));
  EXPECT_FALSE(kvplatform::MayWriteFile((temp.path() / "none").string()));
}

TEST(FileSystem, NewFoldersReportTheSystemError) {
  TempFolder temp;
  const std::string folder = (temp.path() / "made").string();
  EXPECT_EQ(kvplatform::CreateFolder(folder), 0);
  EXPECT_TRUE(fs::is_directory(folder));
  // A folder that already exists is an error to the caller, not a success.
  EXPECT_EQ(kvplatform::CreateFolder(folder), EEXIST);
  // Both "no" and "such" are missing, and parents are not created on the way.
  EXPECT_EQ(kvplatform::CreateFolder((temp.path() / "no" / "such").string()), ENOENT);
}

TEST(FileSystem, SubfoldersLeaveOutFilesDotsAndLinks) {
  TempFolder temp;
  fs::create_directory(temp.path() / "a");
  fs::create_directory(temp.path() / "b");
  std::ofstream(temp.path() / "file.txt") << "x";
  fs::create_directory_symlink(temp.path() / "a", temp.path() / "loop");

  kvplatform::SubfolderReader reader;
  std::string name;
  EXPECT_FALSE(reader.Next(name));  // not open yet
  ASSERT_TRUE(reader.Open(temp.path().string()));
  // A set, because folder entries come in no fixed order.
  std::set<std::string> names;
  while (reader.Next(name)) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
  // A failed Open also ends the earlier listing: the reader is left with nothing to read, as
  // before its first Open.
  EXPECT_FALSE(reader.Open((temp.path() / "none").string()));
  EXPECT_FALSE(reader.Next(name));
}

TEST(FileSystem, FilePatternsMatchLikeTheShell) {
  const struct {
    const char* pattern;
    const char* name;
    // When true, a period at the start of the name has to be matched by a period in the pattern,
    // so "*" misses ".hidden" and ".*" finds it.
    bool leadingPeriod;
    bool matches;
  } rows[] = {
      {"*.txt", "a.txt", false, true},  {"*.txt", "a.bin", false, false}, {"?.txt", "ab.txt", false, false},
      {"*", ".hidden", false, true},    {"*", ".hidden", true, false},    {".*", ".hidden", true, true},
      {"a\\*", "a*", false, true},      {"a\\*", "ab", false, false},
  };
  // The pattern written "a\\*" is a\* in memory; the backslash makes the star literal, so it
  // matches "a*" but not "ab".
  for (const auto& row : rows) {
    EXPECT_EQ(kvplatform::MatchesFilePattern(row.pattern, row.name, row.leadingPeriod), row.matches)
        << row.pattern << " " << row.name;
  }
}

TEST(FileSystem, TheRunningProgramIsFound) {
  const std::string path = kvplatform::RunningProgramPath();
  ASSERT_FALSE(path.empty());
  // Ties the test to the name its executable is built under.
  EXPECT_EQ(fs::path(path).filename(), "platform_tests");
}

}  // namespace

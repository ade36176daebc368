/*
 * Tests how a document leads to a program: ProgramNumberOfFile reads a number from the file's
 * header, and ChooseLauncherProgram looks that number up in a registry file, falling back to
 * program 1. ProgramTitleOfPath supplies the title where none is recorded. Files are built byte by
 * byte in a temporary folder, so each limit of the header can be tried. The last test runs the
 * real editor and reads back what it recorded about itself.
 */
#include "launcher/program_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/launcher_registry.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

void WriteChoiceFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Builds the three header words, each as four bytes with the lowest first, so 1006 (0x3ee) becomes
// ee 03 00 00. The result is then padded with 'x', or cut, to exactly `length` bytes.
std::string ChoiceHeaderBytes(int32_t version, int32_t subVersion, int32_t programId, size_t length) {
  std::string bytes;
  for (int32_t word : {version, subVersion, programId}) {
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((static_cast<uint32_t>(word) >> shift) & 0xff);
  }
  bytes.resize(length, 'x');
  return bytes;
}

std::u16string ChoiceUtf16(const std::filesystem::path& path) { return kvplatform::Utf8ToUtf16String(path.string()); }

TEST(ProgramChoiceTest, HeaderNamesTheProgramNumber) {
  TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;
    // The number expected. Id 0 means program 1, and the id counts from version 30 on. Two rows
    // differ only in length: 13 bytes give their id 2, while 12 bytes, which end right after the
    // id, give 1.
    int number;
  } cases[] = {
      {"current.kvd", ChoiceHeaderBytes(1006, 0, 0, 40), 1},
      {"old.kvd", ChoiceHeaderBytes(29, 0, 5, 40), 1},  // before program ids
      {"first-with-id.kvd", ChoiceHeaderBytes(30, 0, 5, 40), 5},
      {"second.kvt", ChoiceHeaderBytes(1006, 0, 2, 13), 2},
      {"twelve.kvd", ChoiceHeaderBytes(1006, 0, 2, 12), 1},
      {"empty.kvd", "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteChoiceFile(folder.path() / c.name, c.bytes);
    std::u16string problem;
    const std::optional<int> number = ProgramNumberOfFile(ChoiceUtf16(folder.path() / c.name), &problem);
    // Stops the test before the empty optional would be read below.
    ASSERT_TRUE(number.has_value()) << kvplatform::Utf16ToUtf8String(problem);
    EXPECT_EQ(*number, c.number);
  }
}

TEST(ProgramChoiceTest, UnreadableFilesAreReportedNotGuessed) {
  TempFolder folder;
  std::filesystem::create_directory(folder.path() / "folder.kvd");
  // A plain open of a pipe for reading waits until someone writes. Nobody does here, so the test
  // ends only if the pipe is refused without such a wait.
  ASSERT_EQ(mkfifo((folder.path() / "pipe.kvd").c_str(), 0600), 0);
  for (const char* name : {"missing.kvd", "folder.kvd", "pipe.kvd"}) {
    std::u16string problem;
    EXPECT_FALSE(ProgramNumberOfFile(ChoiceUtf16(folder.path() / name), &problem).has_value()) << name;
    // Each refusal must also say why.
    EXPECT_FALSE(problem.empty()) << name;
  }
}

TEST(ProgramChoiceTest, RecordedProgramsAreChosenWithTheFirstStandingIn) {
  TempFolder folder;
  // The folder Brennoch does not exist yet; recording the first program has to create it.
  const std::filesystem::path registry = folder.path() / "Brennoch/kvlaunch.reg";
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 1, u"/opt/kv/wirelattice", u"wirelattice", nullptr));
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 3, u"/opt/kv3/bin/kv.Pro.exe", u"", nullptr));
  const struct {
    // The number asked for and, below it, the number of the entry returned. They differ where
    // program 1 stands in, so the caller sees which program it got.
    int asked;
    int chosen;
    const char* path;
    const char* title;
  } cases[] = {
      {1, 1, "/opt/kv/wirelattice", "wirelattice"},
      {2, 1, "/opt/kv/wirelattice", "wirelattice"},  // not installed: the first stands in
      {3, 3, "/opt/kv3/bin/kv.Pro.exe", "kv"},        // no title: the file name up to its first '.'
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    std::u16string problem;
    const std::optional<kvplatform::LauncherProgram> program = ChooseLauncherProgram(registry, c.asked, &problem);
    ASSERT_TRUE(program.has_value()) << kvplatform::Utf16ToUtf8String(problem);
    EXPECT_EQ(program->number, c.chosen);
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(program->path), c.path);
    EXPECT_EQ(kvplatform::Utf16ToUtf8String(program->title), c.title);
  }
}

TEST(ProgramChoiceTest, AMissingOrDamagedKeyFailsTheChoiceAndIsLeftAsItIs) {
  TempFolder folder;
  const std::filesystem::path damaged = folder.path() / "damaged.reg";
  // The value has the right name but stands under another key than the one used in the next file,
  // so it must not be taken.
  const std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software]\n\"KV_PROG1\"=\"/x\"\n";
  WriteChoiceFile(damaged, text);
  const std::filesystem::path onlySecondEmpty = folder.path() / "empty-path.reg";
  // Here the key is right but the path is empty, which counts as no program.
  WriteChoiceFile(onlySecondEmpty, "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brennoch\\KVLaunch]\n\"KV_PROG1\"=\"\"\n");
  for (const std::filesystem::path& registry : {folder.path() / "none.reg", damaged, onlySecondEmpty}) {
    std::u16string problem;
    // Asks for program 1 itself, so nothing is left to stand in for it.
    EXPECT_FALSE(ChooseLauncherProgram(registry, 1, &problem).has_value()) << registry;
    EXPECT_FALSE(problem.empty()) << registry;
  }
  // Read as binary, so the comparison covers every byte, line ends included.
  std::ifstream in(damaged, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
  // A failed choice must not create the registry file either.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.reg"));
}

TEST(ProgramChoiceTest, TitlesAreTheFileNameBeforeItsFirstDot) {
  // A slash, a backslash and a drive's colon each end the folder part, so "D:kv.tar.gz" gives
  // "kv". A path that ends in a slash has no file name and gives an empty title.
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"/opt/kv/wirelattice", "wirelattice"}, {u"C:\\Program Files\\KV\\Kalven.exe", "Kalven"},
      {u"D:kv.tar.gz", "kv"}, {u"/opt/kv/", ""}, {u"plain", "plain"}};
  for (const auto& [path, title] : cases) EXPECT_EQ(kvplatform::Utf16ToUtf8String(ProgramTitleOfPath(path)), title);
}

}  // namespace

namespace {

// The editor records itself as program 1 at every start (here a print start, which needs no
// display), keeping what other editions recorded.
TEST(ProgramChoiceTest, TheEditorRecordsItselfAtItsStart) {
  TempFolder folder;
  const std::filesystem::path registry = folder.path() / "Brennoch/kvlaunch.reg";
  // An outdated entry for number 1, so the test shows that the start replaces it and does not
  // merely fill a gap.
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 1, u"/old/place/wirelattice", u"old", nullptr));
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 2, u"/opt/other/editor", u"other", nullptr));
  // The paths stand in single quotes for the shell. XDG_CONFIG_HOME points the editor at the
  // registry above, and detect_leaks=0 keeps a leak check at exit out of the run.
  const std::string command = "env XDG_CONFIG_HOME='" + folder.path().string() +
                              "' QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=detect_leaks=0 '" KV_WIRELATTICE_PATH
                              "' /p '" + (folder.path() / "missing.kvd").string() + "' > /dev/null 2>&1";
  // system() returns after the editor has ended, so the registry can be read right away. The exit
  // status is of no interest.
  std::system(command.c_str());  // the print fails; the start has been recorded before it
  const std::optional<kvplatform::LauncherProgram> editor = kvplatform::ReadLauncherProgram(registry, 1, nullptr);
  ASSERT_TRUE(editor.has_value());
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(editor->path), KV_WIRELATTICE_PATH);
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(editor->title), "wirelattice");
  // Entry 2 must survive the rewriting of entry 1 in the same file.
  const std::optional<kvplatform::LauncherProgram> other = kvplatform::ReadLauncherProgram(registry, 2, nullptr);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(kvplatform::Utf16ToUtf8String(other->path), "/opt/other/editor");
}

}  // namespace

// Registering with the desktop in a user's data folder: only the program's own files are
// written and removed, other programs' entries and types stay, and the desktop's tools are run
// with their folders as plain arguments when they are installed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/desktop_file_types.h"
#include "app/desktop/desktop_registration.h"
#include "platform/process_launch.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs RegisterDesktop and UnregisterDesktop on a temporary data folder and compares the whole
// tree, read into a map of relative path to content, with what was there before. The fixture first
// puts another program's files in place and installs a starter that records instead of launching,
// so a test sees both the files written and the tools that would have run. The last two tests need
// no fixture: one parses the MIME package text, the other gives it to the real
// update-mime-database where that is found.
std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Parent folders are made first because ofstream does not create them. The stream is a temporary,
// so the file is closed at the end of the statement and can be read back at once.
void WriteWhole(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Every file below the folder with its content.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    // Folders are skipped, so comparing two such maps does not notice an empty folder that was
    // created or left behind.
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadWhole(entry.path());
  }
  return files;
}

// Keeps each start as one string, program and arguments joined by bars. A path split at its space
// would show as one bar too many: the right form is "update-mime-database|<folder>/data with
// space/mime".
class RecordingStarter : public kvplatform::ProgramStarter {
 public:
  bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                    kvplatform::ProgramFailure) override {
    std::string line = kvplatform::Utf16ToUtf8String(program);
    for (const std::string& argument : arguments) line += "|" + argument;
    started.push_back(line);
    return true;
  }
  bool CanStartProgram(const std::u16string& program) override {
    // The set starts empty, so the answer is no for every program until a test fills it.
    return installed.count(kvplatform::Utf16ToUtf8String(program)) != 0;
  }
  std::set<std::string> installed;
  std::vector<std::string> started;
};

class DesktopRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kvplatform::SetProgramStarter(&starter);
    // The space in the name makes a path that was split or quoted on its way to the tools show up
    // in the recorded arguments.
    data = folder.path() / "data with space";
    // Another program's entry, type, icon and the user's own choice of handlers.
    others = {
        {"applications/other-editor.desktop", "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"},
        {"applications/mimeapps.list", "[Default Applications]\napplication/x-kalvenstrom-document=other-editor.desktop\n"},
        {"mime/packages/other-editor.xml", "<mime-info/>\n"},
        {"icons/hicolor/scalable/apps/other-editor.svg", "<svg/>\n"},
    };
    for (const auto& [file, text] : others) WriteWhole(data / file, text);
  }
  // The registered starter is a plain pointer to a member of this fixture, so it is taken back
  // before the member is destroyed.
  void TearDown() override { kvplatform::SetProgramStarter(nullptr); }

  TempFolder folder;
  RecordingStarter starter;
  fs::path data;
  std::map<std::string, std::string> others;
};

TEST_F(DesktopRegistrationTest, RegistrationWritesOnlyOurFilesAndUnregistrationRemovesOnlyThem) {
  std::string failure;
  ASSERT_TRUE(RegisterDesktop(data, "/opt/Kalvenstrom $1/wirelattice", &failure)) << failure;
  // The others include a mimeapps.list that gives application/x-kalvenstrom-document to
  // other-editor.desktop, so a registration that took this default for itself would fail the
  // comparison below.
  std::map<std::string, std::string> expected = others;
  std::map<std::string, std::string> found = FilesBelow(data);
  for (const std::string& file : DesktopRegistrationFiles()) {
    // Presence is asserted before found[file] is used: the index operator would insert an empty
    // entry for a missing file, and both maps would then agree.
    ASSERT_EQ(found.count(file), 1u) << file;
    // The content is copied from what was found, so the map comparison judges the set of paths and
    // the others' content, not the text of our own files.
    expected[file] = found[file];
  }
  EXPECT_EQ(found, expected);  // nothing else written, the others' files unchanged
  // In the file itself the dollar stands behind two backslashes: one escapes it inside the quoted
  // argument, the other escapes that backslash in the desktop entry's string value. The quotes
  // keep the space of the path within one argument.
  EXPECT_NE(found["applications/kalvenstrom-wirelattice.desktop"].find(
                "\nExec=\"/opt/Kalvenstrom \\\\$1/wirelattice\" /dde %F\n"),
            std::string::npos)
      << found["applications/kalvenstrom-wirelattice.desktop"];

  // A second registration writes the same again.
  ASSERT_TRUE(RegisterDesktop(data, "/opt/Kalvenstrom $1/wirelattice", &failure)) << failure;
  EXPECT_EQ(FilesBelow(data), found);

  ASSERT_TRUE(UnregisterDesktop(data, &failure)) << failure;
  EXPECT_EQ(FilesBelow(data), others);
  // Nothing left to remove is no failure.
  EXPECT_TRUE(UnregisterDesktop(data, &failure)) << failure;
  EXPECT_EQ(FilesBelow(data), others);
}

TEST_F(DesktopRegistrationTest, AFolderInThePlaceOfOurFileIsLeftAlone) {
  // The inner folder makes the outer one non-empty, so only a recursive removal could take it
  // away; the last check of the test would notice that.
  fs::create_directories(data / "applications/kalvenstrom-wirelattice.desktop/inside");
  std::string failure;
  EXPECT_FALSE(RegisterDesktop(data, "/usr/bin/wirelattice", &failure));
  EXPECT_NE(failure.find("kalvenstrom-wirelattice.desktop"), std::string::npos) << failure;
  EXPECT_TRUE(UnregisterDesktop(data, &failure)) << failure;
  EXPECT_TRUE(fs::is_directory(data / "applications/kalvenstrom-wirelattice.desktop/inside"));
}

TEST_F(DesktopRegistrationTest, PathsThatCannotBeRegisteredAreRefusedBeforeAnythingIsWritten) {
  struct RefusedCase {
    const char* name;
    fs::path dataHome;
    std::string program;
  };
  // The bytes ff and fe never occur in UTF-8, which makes the third path one that cannot be
  // written as text in a desktop entry.
  const RefusedCase cases[] = {
      {"relative program", data, "bin/wirelattice"},
      {"empty program", data, ""},
      {"program not UTF-8", data, "/opt/\xff\xfe/wirelattice"},
      {"no data folder", fs::path(), "/usr/bin/wirelattice"},
      {"relative data folder", fs::path("share"), "/usr/bin/wirelattice"},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string failure;
    EXPECT_FALSE(RegisterDesktop(c.dataHome, c.program, &failure));
    EXPECT_FALSE(failure.empty());
    EXPECT_EQ(FilesBelow(data), others);
  }
  EXPECT_TRUE(starter.started.empty());
}

TEST_F(DesktopRegistrationTest, TheDesktopsToolsRunOnlyWhenInstalledEachWithItsFolderAsOneArgument) {
  struct ToolCase {
    std::set<std::string> installed;
    std::vector<std::string> started;
  };
  const std::string apps = (data / "applications").string();
  const std::string mime = (data / "mime").string();
  // One expected list serves registering and unregistering alike, since both change the folders
  // the tools index. The lists are compared in order, so update-desktop-database has to come
  // before update-mime-database.
  const ToolCase cases[] = {
      {{}, {}},
      {{"update-mime-database"}, {"update-mime-database|" + mime}},
      {{"update-desktop-database", "update-mime-database"},
       {"update-desktop-database|" + apps, "update-mime-database|" + mime}},
  };
  for (const ToolCase& c : cases) {
    starter.installed = c.installed;
    starter.started.clear();
    std::string failure;
    ASSERT_TRUE(RegisterDesktop(data, "/usr/bin/wirelattice", &failure)) << failure;
    EXPECT_EQ(starter.started, c.started);
    // Cleared between the two calls so that the starts of the registration are not counted again
    // for the removal.
    starter.started.clear();
    ASSERT_TRUE(UnregisterDesktop(data, &failure)) << failure;
    EXPECT_EQ(starter.started, c.started);
  }
}

TEST(DesktopMimePackageTest, EveryFileTypeIsDeclaredWithItsGlob) {
  QXmlStreamReader xml(QByteArray::fromStdString(DesktopMimePackageText()));
  std::map<std::string, std::string> globs;
  std::string type;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    // A glob element does not name its type, so the type of the enclosing mime-type element is
    // remembered for it. With several globs in one type the last would win.
    if (xml.name() == u"mime-type") type = xml.attributes().value("type").toString().toStdString();
    if (xml.name() == u"glob") globs[type] = xml.attributes().value("pattern").toString().toStdString();
  }
  // The loop also ends on malformed XML, because atEnd() turns true after an error; without this
  // check a broken package would only look like one with missing types.
  ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  for (const KVDesktopFileType& file : DesktopFileTypes()) {
    // A type that was not declared gives an empty string here, which cannot equal a pattern such
    // as "*.ext".
    EXPECT_EQ(globs[std::string(file.mimeType)], "*." + std::string(file.extension)) << file.mimeType;
  }
}

// The shared-mime-info tool itself reads the package, where it is installed.
TEST(DesktopMimePackageTest, TheMimeDatabaseToolTakesThePackage) {
  const QString tool = QStandardPaths::findExecutable("update-mime-database");
  if (tool.isEmpty()) GTEST_SKIP() << "update-mime-database is not installed";
  TempFolder folder;
  // The tool reads its sources from the packages folder below the folder it is given, hence the
  // path mime/packages here and the plain mime folder as its argument.
  WriteWhole(folder.path() / "mime/packages/kalvenstrom-wirelattice.xml", DesktopMimePackageText());
  QProcess process;
  process.start(tool, {QString::fromStdString((folder.path() / "mime").string())});
  // This is also false when the tool could not be started.
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const std::string globs = ReadWhole(folder.path() / "mime/globs2");
  for (const KVDesktopFileType& file : DesktopFileTypes()) {
    // A line of globs2 has the form weight:type:pattern, for example 50:text/plain:*.txt, so the
    // search leaves out the weight in front.
    EXPECT_NE(globs.find(std::string(file.mimeType) + ":*." + std::string(file.extension)), std::string::npos)
        << file.mimeType << "\n" << globs;
  }
}

}  // namespace

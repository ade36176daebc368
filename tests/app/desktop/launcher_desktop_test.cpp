// The launcher's desktop entry and its place as the user's default for documents and templates.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/desktop/launcher_desktop.h"
#include "platform/process_launch.h"
#include "tests/support/temp_folder.h"

namespace {

// Checks the launcher's registration first as pure text, with lists before and after
// WithDefaultApplication, and then on disk through RegisterLauncherDesktop with temporary data and
// config folders. Where desktop-file-validate and xdg-mime are found, they judge the written entry
// and name the default for each type. The last test covers arguments that are refused and a list
// that cannot be written.
std::string LauncherDesktopRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts nothing: the desktop's caches are not this test's business.
class LauncherDesktopQuietStarter : public kvplatform::ProgramStarter {
 public:
  bool StartProgram(const std::u16string&, const std::vector<std::string>&, kvplatform::ProgramFailure) override {
    return true;
  }
  bool CanStartProgram(const std::u16string&) override { return false; }
};

TEST(LauncherDesktopTest, DefaultsReplaceOnlyTheLaunchersTypes) {
  // The two lines are expected directly below the group's header, ahead of the entries that are
  // kept.
  const std::string ours =
      "application/x-kalvenstrom-document=kvlaunch.desktop\napplication/x-kalvenstrom-template=kvlaunch.desktop\n";
  // In the second row the group is missing, so it is appended after a blank line. In the third the
  // document line is dropped despite the spaces around its equals sign, our two lines go under the
  // header and text/plain follows them. The template line there stays, because it belongs to Added
  // Associations and not to the defaults.
  const struct {
    const char* before;
    std::string after;
  } cases[] = {
      {"", "[Default Applications]\n" + ours},
      {"[Added Associations]\ntext/plain=edit.desktop;\n",
       "[Added Associations]\ntext/plain=edit.desktop;\n\n[Default Applications]\n" + ours},
      {"[Default Applications]\ntext/plain=edit.desktop\napplication/x-kalvenstrom-document = other.desktop\n"
       "[Added Associations]\napplication/x-kalvenstrom-template=other.desktop;\n",
       "[Default Applications]\n" + ours +
           "text/plain=edit.desktop\n[Added Associations]\napplication/x-kalvenstrom-template=other.desktop;\n"},
      // A second registration leaves the list as the first made it.
      {"[Default Applications]\napplication/x-kalvenstrom-document=kvlaunch.desktop\n"
       "application/x-kalvenstrom-template=kvlaunch.desktop\n",
       "[Default Applications]\n" + ours},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithDefaultApplication(c.before, kLauncherEntryName, LauncherMimeTypes()), c.after) << c.before;
  }
}

TEST(LauncherDesktopTest, RegistrationWritesAValidEntryThatTheDesktopNamesAsDefault) {
  LauncherDesktopQuietStarter starter;
  kvplatform::SetProgramStarter(&starter);
  TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  const std::filesystem::path config = folder.path() / "config";
  std::filesystem::create_directories(config);
  // The temporary stream closes the file at the end of the statement, so the registration finds
  // the complete list.
  std::ofstream(config / "mimeapps.list") << "[Default Applications]\ntext/plain=edit.desktop\n";
  std::string failure;
  ASSERT_TRUE(RegisterLauncherDesktop(data, config, "/opt/Kalvenstrom 5/kvlaunch", &failure)) << failure;
  // The starter lives on this function's stack, so its pointer is withdrawn as soon as the
  // registration is over. The tools below are run through QProcess and do not need it.
  kvplatform::SetProgramStarter(nullptr);
  const std::filesystem::path entry = data / kLauncherEntryFile;
  // The quotes keep the space of the path within one argument, and %F stands outside them so that
  // the desktop can replace it with the list of files.
  EXPECT_NE(LauncherDesktopRead(entry).find("\nExec=\"/opt/Kalvenstrom 5/kvlaunch\" %F\n"), std::string::npos);
  EXPECT_NE(LauncherDesktopRead(config / "mimeapps.list").find("text/plain=edit.desktop\n"), std::string::npos);

  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  const QString mime = QStandardPaths::findExecutable("xdg-mime");
  // The checks above have already run by now; without the tools only the outside judgement is left
  // out.
  if (validate.isEmpty() || mime.isEmpty()) GTEST_SKIP() << "desktop-file-utils or xdg-utils not installed";
  QProcess validator;
  validator.start(validate, {QString::fromStdString(entry.string())});
  ASSERT_TRUE(validator.waitForFinished(30000));
  EXPECT_EQ(validator.exitCode(), 0) << validator.readAll().toStdString();
  for (const std::string& type : LauncherMimeTypes()) {
    QProcess query;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The query has to look at the folders of this test, or the defaults of the user running it
    // would answer.
    environment.insert("XDG_DATA_HOME", QString::fromStdString(data.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.string()));
    // With a desktop named here, xdg-mime can turn to that desktop's own tools or lists instead of
    // the plain mimeapps.list under test.
    environment.remove("XDG_CURRENT_DESKTOP");
    query.setProcessEnvironment(environment);
    query.start(mime, {"query", "default", QString::fromStdString(type)});
    ASSERT_TRUE(query.waitForFinished(30000));
    // The tool ends its answer with a line break, which trimmed() takes off before the comparison.
    EXPECT_EQ(query.readAllStandardOutput().trimmed().toStdString(), kLauncherEntryName) << type;
  }
}

TEST(LauncherDesktopTest, RegistrationRefusesWhatItCannotWrite) {
  TempFolder folder;
  std::string failure;
  EXPECT_FALSE(RegisterLauncherDesktop({}, folder.path(), "/opt/kvlaunch", &failure));
  EXPECT_FALSE(RegisterLauncherDesktop(folder.path(), folder.path(), "relative/kvlaunch", &failure));
  // A folder in the place of the list: the entry is written, the list is not and that is said.
  std::filesystem::create_directories(folder.path() / "config/mimeapps.list");
  // Emptied so that the text searched below can only come from this call and not from the two
  // refusals before it.
  failure.clear();
  EXPECT_FALSE(RegisterLauncherDesktop(folder.path() / "data", folder.path() / "config", "/opt/kvlaunch", &failure));
  EXPECT_NE(failure.find("mimeapps.list"), std::string::npos) << failure;
}

}  // namespace

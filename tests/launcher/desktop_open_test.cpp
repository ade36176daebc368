// The desktop's way to a document: kvlaunch registers itself as the default for documents, and
// xdg-open of a document starts it, which starts the program the key names with the desktop start
// switch and the document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "platform/launcher_registry.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

bool DesktopOpenRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                    std::string* errors) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  const bool ended = process.waitForFinished(60000);
  *errors = process.readAllStandardError().toStdString();
  return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

TEST(DesktopOpenTest, XdgOpenHandsADocumentToTheRecordedProgramThroughTheLauncher) {
  const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
  if (xdgOpen.isEmpty()) GTEST_SKIP() << "xdg-utils is not installed";
  TempFolder folder;
  const std::filesystem::path home = folder.path();
  const std::filesystem::path opened = home / "opened";
  const std::filesystem::path editor = home / "editor.sh";
  std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << opened.string() << ".part' && mv '" << opened.string()
                        << ".part' '" << opened.string() << "'\n";
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(home / "config/Brennoch/kvlaunch.reg", 1,
                                                kvplatform::Utf8ToUtf16String(editor.string()), u"editor", nullptr));
  const std::filesystem::path document = home / "plan.kvd";
  std::ofstream(document, std::ios::binary) << std::string("\xee\x03\0\0\0\0\0\0\0\0\0\0KALVENT\0", 20) << std::string(40, '\0');

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(home.string()));
  environment.remove("XDG_CURRENT_DESKTOP");
  environment.remove("DESKTOP_SESSION");
  // xdg-open opens files through the desktop's entries only when it sees a display; it connects
  // to none.
  environment.insert("DISPLAY", ":0");
  std::string errors;
  ASSERT_TRUE(DesktopOpenRun(KV_KVLAUNCH_PATH, {"--register-desktop"}, environment, &errors)) << errors;
  // The registration refreshes the MIME database in the background: the type is known once it has.
  QElapsedTimer refreshed;
  refreshed.start();
  while (QStandardPaths::findExecutable("update-mime-database").size() > 0 &&
         !std::filesystem::exists(home / "data/mime/mime.cache") && refreshed.elapsed() < 30000) {
    QThread::msleep(20);
  }
  ASSERT_TRUE(DesktopOpenRun(xdgOpen, {QString::fromStdString(document.string())}, environment, &errors)) << errors;
  QElapsedTimer clock;
  clock.start();
  while (!std::filesystem::exists(opened) && clock.elapsed() < 30000) QThread::msleep(20);
  std::ifstream in(opened);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "/dde\n" + document.string() + "\n");
}

}  // namespace

// A second running instance pastes what the first copied: one process copies two shapes from its
// drawing view, another pastes them into its own view and reports what arrived. Needs a real
// display server, so the test starts its own virtual X server and is skipped where there is
// none. The two roles run as child processes of this test program and do nothing without it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tests/support/temp_folder.h"
#include "tests/view/view_clipboard_fixture.h"
#include "view/commands/clipboard_commands.h"

namespace {

constexpr const char* kViewInstanceRole = "KV_VIEW_CLIPBOARD_ROLE";
constexpr const char* kViewInstanceDone = "KV_VIEW_CLIPBOARD_DONE";

std::string ViewInstanceRole() {
  const char* role = std::getenv(kViewInstanceRole);
  return role != nullptr ? role : "";
}

using ViewClipboardInstanceRoles = ClipboardViewTest;

// The copying instance: two boxes with text, copied from the view; it keeps serving the clipboard
// until told to stop.
TEST_F(ViewClipboardInstanceRoles, Copier) {
  if (ViewInstanceRole() != "copier") GTEST_SKIP() << "runs only as the copying instance";
  CKVShape* pump = AddBox(0, {300, 300, 700, 600}, u"Pumpe");
  CKVShape* valve = AddBox(0, {900, 300, 1300, 600}, u"Ventil");
  CKalvenView& view = OpenView(0);
  view.Select(pump);
  view.Select(valve);
  view.OnCmdMsg(kCommandEditCopy, false);
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kViewInstanceDone));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
  // The clipboard stays with the display server's owner until this process ends.
  m_views[0].reset();
}

// The pasting instance: prints how many objects arrived, their texts and their sizes.
TEST(ViewClipboardInstancePaster, Paster) {
  if (ViewInstanceRole() != "paster") GTEST_SKIP() << "runs only as the pasting instance";
  EnsureViewQtApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  InstallRasterLib();
  CKalvenDoc document;
  document.Model().InitNewDocument();
  CKalvenView view;
  view.resize(800, 600);
  view.SetDocument(&document.Model());
  view.show();
  view.OnCmdMsg(kCommandEditPaste, false);
  CKVPage& page = *document.Model().GetPageAt(0);
  std::string report = "pasted=" + std::to_string(page.GetPaintCount());
  for (int32_t i = 0; i < page.GetPaintCount(); ++i) {
    CKVPaint* paint = page.GetPaintAt(i);
    CKVText* text = paint->FindTextBlock();
    report += " " + kvplatform::Utf16ToUtf8String(text != nullptr ? text->GetText() : u"") + ":" +
              std::to_string(static_cast<int>(paint->GetWidthCell().GetDouble())) + "x" +
              std::to_string(static_cast<int>(paint->GetHeightCell().GetDouble()));
  }
  std::printf("%s\n", report.c_str());
  std::fflush(stdout);
  view.ClearSelection();
}

TEST(ViewClipboardInstancesTest, ASecondInstancePastesWhatTheFirstCopied) {
  if (!ViewInstanceRole().empty()) GTEST_SKIP();
  if (!QFile::exists(QStringLiteral("/usr/bin/Xvfb"))) GTEST_SKIP() << "no virtual X server";
  EnsureViewQtApplication();
  TempFolder folder;
  int number = 200 + (getpid() * 7) % 700;
  while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
         QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
    ++number;
  }
  const QString display = QStringLiteral(":%1").arg(number);
  QProcess server;
  server.start(QStringLiteral("/usr/bin/Xvfb"), {display, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(10000));
  const QString socket = QStringLiteral("/tmp/.X11-unix/X") + display.mid(1);
  if (!QTest::qWaitFor([&] { return QFile::exists(socket) || server.state() == QProcess::NotRunning; }, 20000) ||
      server.state() == QProcess::NotRunning) {
    server.kill();
    server.waitForFinished(5000);
    GTEST_SKIP() << "the virtual X server did not start";
  }

  const QString done = QString::fromStdString((folder.path() / "done").string());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), display);
  environment.insert(QString::fromLatin1(kViewInstanceDone), done);
  // Qt's display connection leaves allocations the leak checker would report in the children.
  environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  const QString program = QCoreApplication::applicationFilePath();

  QProcess copier;
  environment.insert(QString::fromLatin1(kViewInstanceRole), QStringLiteral("copier"));
  copier.setProcessEnvironment(environment);
  copier.start(program, {QStringLiteral("--gtest_filter=ViewClipboardInstanceRoles.Copier")});
  ASSERT_TRUE(copier.waitForStarted(10000));
  QByteArray copierOutput;
  const bool ready = QTest::qWaitFor([&] {
    copier.waitForReadyRead(100);
    copierOutput += copier.readAllStandardOutput();
    return copierOutput.contains("ready\n") || copier.state() == QProcess::NotRunning;
  }, 60000);
  EXPECT_TRUE(ready && copierOutput.contains("ready\n")) << copierOutput.toStdString();

  QProcess paster;
  environment.insert(QString::fromLatin1(kViewInstanceRole), QStringLiteral("paster"));
  paster.setProcessEnvironment(environment);
  paster.start(program, {QStringLiteral("--gtest_filter=ViewClipboardInstancePaster.Paster")});
  ASSERT_TRUE(paster.waitForStarted(10000));
  EXPECT_TRUE(paster.waitForFinished(60000));
  const QByteArray pasterOutput = paster.readAllStandardOutput();
  EXPECT_TRUE(pasterOutput.contains("pasted=2 Pumpe:400x300 Ventil:400x300")) << pasterOutput.toStdString();

  QFile(done).open(QIODevice::WriteOnly);
  if (!copier.waitForFinished(20000)) copier.kill();
  copier.waitForFinished(5000);
  server.terminate();
  if (!server.waitForFinished(10000)) server.kill();
  server.waitForFinished(5000);
}

}  // namespace

// Two running instances share the system clipboard: one process copies, another process reads
// the same formats back. Needs a real display server, so the test starts its own virtual X
// server and is skipped where there is none. The two roles run as child processes of this test
// program; they do nothing when started without their role.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "app/clipboard/clipboard_formats.h"
#include "app/clipboard/kv_clipboard.h"
#include "tests/app/app_qt_application.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kInstanceRoleVariable = "KV_CLIPBOARD_INSTANCE_ROLE";
constexpr const char* kInstanceDoneVariable = "KV_CLIPBOARD_INSTANCE_DONE";
const std::string kInstanceObjectBlock = std::string("KVOS\0\x02\xfe objects", 15);

std::string InstanceRole() {
  const char* role = std::getenv(kInstanceRoleVariable);
  return role != nullptr ? role : "";
}

}  // namespace

// The writing instance: copies, then keeps serving the clipboard until told to stop.
TEST(ClipboardInstanceRoles, Writer) {
  if (InstanceRole() != "writer") GTEST_SKIP() << "runs only as the writing instance";
  EnsureAppQtApplication();
  CKVClipboard clipboard;
  ASSERT_TRUE(clipboard.Open());
  clipboard.Empty();
  ASSERT_TRUE(clipboard.SetData(kClipFormatObject, kInstanceObjectBlock.data(), kInstanceObjectBlock.size()));
  ASSERT_TRUE(clipboard.SetUnicodeText(u"Pumpe \u2192 Ventil"));
  ASSERT_TRUE(clipboard.Close());
  std::printf("ready\n");
  std::fflush(stdout);
  const QString done = QString::fromLocal8Bit(std::getenv(kInstanceDoneVariable));
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(done); }, 60000));
}

// The reading instance: prints what it found.
TEST(ClipboardInstanceRoles, Reader) {
  if (InstanceRole() != "reader") GTEST_SKIP() << "runs only as the reading instance";
  EnsureAppQtApplication();
  CKVClipboard clipboard;
  ASSERT_TRUE(clipboard.Open());
  std::vector<uint8_t> block;
  std::u16string text;
  const bool hasBlock = clipboard.GetBytes(kClipFormatObject, block);
  const bool hasText = clipboard.GetUnicodeText(text);
  std::printf("block=%d text=%d\n", hasBlock && std::string(block.begin(), block.end()) == kInstanceObjectBlock ? 1 : 0,
              hasText && text == u"Pumpe \u2192 Ventil" ? 1 : 0);
  std::fflush(stdout);
}

TEST(ClipboardInstancesTest, AnotherInstanceReadsWhatThisOneWrote) {
  if (!InstanceRole().empty()) GTEST_SKIP();
  if (!QFile::exists(QStringLiteral("/usr/bin/Xvfb"))) GTEST_SKIP() << "no virtual X server";
  EnsureAppQtApplication();
  TempFolder folder;
  // A display number no other server holds.
  int number = 200 + getpid() % 700;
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
  environment.insert(QString::fromLatin1(kInstanceDoneVariable), done);
  // Qt's display connection leaves allocations the leak checker would report in the children.
  environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  const QString program = QCoreApplication::applicationFilePath();

  QProcess writer;
  environment.insert(QString::fromLatin1(kInstanceRoleVariable), QStringLiteral("writer"));
  writer.setProcessEnvironment(environment);
  writer.start(program, {QStringLiteral("--gtest_filter=ClipboardInstanceRoles.Writer")});
  ASSERT_TRUE(writer.waitForStarted(10000));
  QByteArray writerOutput;
  const bool ready = QTest::qWaitFor([&] {
    writer.waitForReadyRead(100);
    writerOutput += writer.readAllStandardOutput();
    return writerOutput.contains("ready\n") || writer.state() == QProcess::NotRunning;
  }, 60000);
  EXPECT_TRUE(ready && writerOutput.contains("ready\n")) << writerOutput.toStdString();

  QProcess reader;
  environment.insert(QString::fromLatin1(kInstanceRoleVariable), QStringLiteral("reader"));
  reader.setProcessEnvironment(environment);
  reader.start(program, {QStringLiteral("--gtest_filter=ClipboardInstanceRoles.Reader")});
  ASSERT_TRUE(reader.waitForStarted(10000));
  EXPECT_TRUE(reader.waitForFinished(60000));
  const QByteArray readerOutput = reader.readAllStandardOutput();
  EXPECT_TRUE(readerOutput.contains("block=1 text=1")) << readerOutput.toStdString();

  QFile(done).open(QIODevice::WriteOnly);
  if (!writer.waitForFinished(20000)) writer.kill();
  writer.waitForFinished(5000);
  server.terminate();
  if (!server.waitForFinished(10000)) server.kill();
  server.waitForFinished(5000);
}

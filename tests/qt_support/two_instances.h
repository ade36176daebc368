// Two more running instances of this test program on a virtual X server of their own: the first
// writes to the system clipboard, prints "ready" and serves it until told to stop; the second
// reads and prints what it found. Each role is a test of the program that does nothing unless the
// role variable names it. Needs Xvfb; without it the caller skips.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <filesystem>
#include <optional>
#include <string>

struct KVInstanceRoles {
  const char* roleVariable;   // names the role a child runs
  const char* doneVariable;   // the file whose appearing lets the writer end
  const char* writerRole;
  const char* writerFilter;   // the gtest filter of the writer's test
  const char* readerRole;
  const char* readerFilter;
};

// A display number no other server holds, with its server; stops it when it goes.
class KVVirtualDisplay {
 public:
  ~KVVirtualDisplay() {
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) m_server.kill();
    m_server.waitForFinished(5000);
  }
  // False when Xvfb is missing or did not come up.
  bool Start() {
    if (!QFile::exists(QStringLiteral("/usr/bin/Xvfb"))) return false;
    int number = 200 + (getpid() * 7) % 700;
    while (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
      ++number;
    }
    m_name = QStringLiteral(":%1").arg(number);
    m_server.start(QStringLiteral("/usr/bin/Xvfb"), {m_name, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_server.waitForStarted(10000)) return false;
    const QString socket = QStringLiteral("/tmp/.X11-unix/X") + m_name.mid(1);
    const bool up = QTest::qWaitFor(
        [&] { return QFile::exists(socket) || m_server.state() == QProcess::NotRunning; }, 20000);
    return up && m_server.state() != QProcess::NotRunning;
  }
  const QString& Name() const { return m_name; }

 private:
  QProcess m_server;
  QString m_name;
};

// Runs the writer until it is ready, then the reader to its end; answers the reader's output, or
// nothing when no virtual display could start (the caller skips). `doneFile` must not exist yet.
inline std::optional<QByteArray> RunWriterThenReader(const KVInstanceRoles& roles,
                                                     const std::filesystem::path& doneFile) {
  KVVirtualDisplay display;
  if (!display.Start()) return std::nullopt;
  const QString done = QString::fromStdString(doneFile.string());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  environment.insert(QStringLiteral("DISPLAY"), display.Name());
  environment.insert(QString::fromLatin1(roles.doneVariable), done);
  // Qt's display connection leaves allocations the leak checker would report in the children.
  environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
  const QString program = QCoreApplication::applicationFilePath();

  QProcess writer;
  environment.insert(QString::fromLatin1(roles.roleVariable), QString::fromLatin1(roles.writerRole));
  writer.setProcessEnvironment(environment);
  writer.start(program, {QStringLiteral("--gtest_filter=") + QString::fromLatin1(roles.writerFilter)});
  EXPECT_TRUE(writer.waitForStarted(10000));
  QByteArray writerOutput;
  const bool ready = QTest::qWaitFor([&] {
    writer.waitForReadyRead(100);
    writerOutput += writer.readAllStandardOutput();
    return writerOutput.contains("ready\n") || writer.state() == QProcess::NotRunning;
  }, 60000);
  EXPECT_TRUE(ready && writerOutput.contains("ready\n")) << writerOutput.toStdString();

  QProcess reader;
  environment.insert(QString::fromLatin1(roles.roleVariable), QString::fromLatin1(roles.readerRole));
  reader.setProcessEnvironment(environment);
  reader.start(program, {QStringLiteral("--gtest_filter=") + QString::fromLatin1(roles.readerFilter)});
  EXPECT_TRUE(reader.waitForStarted(10000));
  EXPECT_TRUE(reader.waitForFinished(60000));
  const QByteArray readerOutput = reader.readAllStandardOutput();

  QFile(done).open(QIODevice::WriteOnly);
  if (!writer.waitForFinished(20000)) writer.kill();
  writer.waitForFinished(5000);
  return readerOutput;
}

// A start from the desktop handed to the copy that runs: what goes over the socket for each
// command line, and a request reaching the first copy's server from a second client, as a second
// process's would.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_handoff.h"
#include "app/startup/local_open_server.h"
#include "shell/message_box.h"
#include "tests/support/temp_folder.h"

namespace {

// The sockets need the event loop of a Qt application; one serves the whole run.
void EnsureDesktopQtApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "desktop_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  (void)application;
}

// Runs the work on a thread of its own, as a second process would, while this thread's event
// loop serves the first copy's socket.
void RunAsSecondCopy(const std::function<void()>& work) {
  std::unique_ptr<QThread> second(QThread::create(work));
  second->start();
  EXPECT_TRUE(QTest::qWaitFor([&] { return second->isFinished(); }, 15000));
  second->wait();
}

struct DesktopStartCase {
  const char* name;
  std::vector<std::u16string> arguments;
  bool fromDesktop;
  std::string message;
  std::vector<std::u16string> localArguments;
};

TEST(DesktopStartTest, TheCommandLineBecomesTheRunningCopysRequests) {
  const DesktopStartCase cases[] = {
      {"plain start", {u"a.kvd"}, false, "", {u"a.kvd"}},
      {"no files: a new drawing", {u"/dde"}, true, "[new(\"\")]\n", {}},
      {"dash form", {u"-dde", u"/d/a.kvd"}, true, "[open(\"/d/a.kvd\")]\n", {u"/d/a.kvd"}},
      {"relative path taken in the working folder", {u"/dde", u"a.kvd"}, true,
       "[open(\"/home/u/work/a.kvd\")]\n", {u"a.kvd"}},
      {"every file goes", {u"/dde", u"/d/a.kvd", u"b c.kvd"}, true,
       "[open(\"/d/a.kvd\")][open(\"/home/u/work/b c.kvd\")]\n", {u"/d/a.kvd", u"b c.kvd"}},
      {"brackets and quotes in a path", {u"/dde", u"/d/x (1)/[\"y\"].kvd"}, true,
       "[open(\"/d/x (1)/[\"y\"].kvd\")]\n", {u"/d/x (1)/[\"y\"].kvd"}},
      {"print", {u"/dde", u"/p", u"/d/a.kvd"}, true, "[print(\"/d/a.kvd\")]\n", {u"/p", u"/d/a.kvd"}},
      {"print without a file stays here", {u"/dde", u"/p"}, true, "", {u"/p"}},
      {"print to a named printer stays here", {u"/dde", u"/pt", u"/d/a.kvd", u"Office", u"drv", u"lp0"}, true, "",
       {u"/pt", u"/d/a.kvd", u"Office", u"drv", u"lp0"}},
      {"a path the command text cannot carry stays here", {u"/dde", u"/d/a\")]b.kvd"}, true, "",
       {u"/d/a\")]b.kvd"}},
      {"a line feed in a path stays here", {u"/dde", u"/d/a\nb.kvd"}, true, "", {u"/d/a\nb.kvd"}},
      {"other switches are no files", {u"/dde", u"--reset-settings", u"/d/a.kvd"}, true,
       "[open(\"/d/a.kvd\")]\n", {u"--reset-settings", u"/d/a.kvd"}},
  };
  for (const DesktopStartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const KVDesktopStart start = DesktopStartOf(c.arguments, u"/home/u/work");
    EXPECT_EQ(start.fromDesktop, c.fromDesktop);
    EXPECT_EQ(start.message, c.message);
    EXPECT_EQ(start.localArguments, c.localArguments);
  }
}

// The first copy: a server of its own on a socket in a test folder; the second copy's client runs
// on a thread of its own, as it would in its own process, while this thread serves.
class DesktopHandOffTest : public ::testing::Test {
 protected:
  class QuietBoxes : public KVMessageBoxFactory {
   public:
    int ShowMessageBox(const KVMessageBoxRequest& request) override {
      shown.push_back(request.text);
      return kvplatform::kAnswerOk;
    }
    std::vector<std::u16string> shown;
  };

  void SetUp() override {
    EnsureDesktopQtApplication();
    SetMessageBoxFactory(&boxes);
    path = (folder.path() / "first.socket").u16string();
    first.SetPrintHandler([this](const std::u16string& file) {
      requests.push_back(u"print " + file);
      return true;
    });
    first.SetNewHandler([this](const std::u16string&) {
      requests.push_back(u"new");
      return true;
    });
  }
  void TearDown() override { SetMessageBoxFactory(nullptr); }

  KVHandOff HandOff(const std::vector<std::u16string>& arguments, std::string* answer) {
    const KVDesktopStart start = DesktopStartOf(arguments, u"/home/u");
    KVHandOff result = KVHandOff::NoCopyRunning;
    RunAsSecondCopy([&] { result = HandOffToRunningCopy(path, start.message, answer, 10000); });
    return result;
  }

  TempFolder folder;
  QuietBoxes boxes;
  std::vector<std::u16string> requests;
  CKVLocalOpenServer first{[this](const std::u16string& file) {
    requests.push_back(u"open " + file);
    return file.find(u"missing") == std::u16string::npos;
  }};
  std::u16string path;
};

TEST_F(DesktopHandOffTest, TheSecondStartsRequestsReachTheFirstCopy) {
  ASSERT_TRUE(first.Listen(path));
  // The second copy cannot take the socket over: it hands its files to the first.
  CKVLocalOpenServer second([](const std::u16string&) { return true; });
  EXPECT_FALSE(second.Listen(path));
  struct HandOffCase {
    std::vector<std::u16string> arguments;
    KVHandOff result;
    std::string answer;
    std::vector<std::u16string> requests;
  };
  const HandOffCase cases[] = {
      {{u"/dde", u"/d/a.kvd", u"b.kvd"}, KVHandOff::Served, "ok\nok\n", {u"open /d/a.kvd", u"open /home/u/b.kvd"}},
      {{u"/dde", u"/p", u"/d/a.kvd"}, KVHandOff::Served, "ok\n", {u"print /d/a.kvd"}},
      {{u"/dde"}, KVHandOff::Served, "ok\n", {u"new"}},
      {{u"/dde", u"/d/missing.kvd", u"/d/a.kvd"}, KVHandOff::Failed, "failed: the file did not open\nok\n",
       {u"open /d/missing.kvd", u"open /d/a.kvd"}},
  };
  for (const HandOffCase& c : cases) {
    requests.clear();
    std::string answer;
    EXPECT_EQ(HandOff(c.arguments, &answer), c.result);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(requests, c.requests);
  }
}

TEST_F(DesktopHandOffTest, WithoutARunningCopyTheStartGoesOnHere) {
  std::string answer;
  // Nothing at the path.
  EXPECT_EQ(HandOff({u"/dde", u"/d/a.kvd"}, &answer), KVHandOff::NoCopyRunning);
  // A socket file left by a copy that ended: bound, never unlinked, nobody listening.
  {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = std::filesystem::path(path).string();
    ASSERT_LT(name.size(), sizeof(address.sun_path));
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
    ASSERT_TRUE(std::filesystem::is_socket(std::filesystem::path(path)));
  }
  EXPECT_EQ(HandOff({u"/dde", u"/d/a.kvd"}, &answer), KVHandOff::NoCopyRunning);
  EXPECT_EQ(HandOffToRunningCopy(u"", "[new(\"\")]\n", &answer, 1000), KVHandOff::NoCopyRunning);
  EXPECT_TRUE(requests.empty());
}

TEST_F(DesktopHandOffTest, ACopyThatAnswersNothingFailsTheHandOffInTime) {
  // A server that takes the connection and never answers (a copy hanging in its start-up).
  QLocalServer silent;
  ASSERT_TRUE(silent.listen(QString::fromStdU16String(path)));
  const KVDesktopStart start = DesktopStartOf({u"/dde", u"/d/a.kvd"}, u"/");
  KVHandOff result = KVHandOff::Served;
  std::string answer;
  RunAsSecondCopy([&] { result = HandOffToRunningCopy(path, start.message, &answer, 500); });
  EXPECT_EQ(result, KVHandOff::Failed);
  EXPECT_TRUE(answer.empty());
}

// A box the user leaves open longer than a connection may stay silent: the requests queued
// behind it still get their answers.
TEST_F(DesktopHandOffTest, ARequestWaitingBehindAnOpenBoxIsNotClosedAsIdle) {
  QLocalSocket failing;
  QLocalSocket waiting;
  // The box stays open longer than a connection may be silent; a request arrives meanwhile.
  class SlowBox : public KVMessageBoxFactory {
   public:
    explicit SlowBox(QLocalSocket& arriving) : m_arriving(arriving) {}
    int ShowMessageBox(const KVMessageBoxRequest&) override {
      m_arriving.write("[open(\"/d/a.kvd\")]\n");
      m_arriving.flush();
      QTest::qWait(900);
      return kvplatform::kAnswerOk;
    }

   private:
    QLocalSocket& m_arriving;
  } slow(waiting);
  SetMessageBoxFactory(&slow);
  first.SetIdleMilliseconds(400);
  ASSERT_TRUE(first.Listen(path));
  for (QLocalSocket* socket : {&failing, &waiting}) {
    socket->connectToServer(QString::fromStdU16String(path));
    ASSERT_TRUE(socket->waitForConnected(2000));
  }
  failing.write("[open(\"/d/missing.kvd\")]\n");
  failing.flush();
  std::string answer;
  EXPECT_TRUE(QTest::qWaitFor([&] {
    answer += waiting.readAll().toStdString();
    return !answer.empty() && answer.back() == '\n';
  }, 5000));
  EXPECT_EQ(answer, "ok\n");
  EXPECT_EQ(requests, (std::vector<std::u16string>{u"open /d/missing.kvd", u"open /d/a.kvd"}));
}

TEST(DesktopServerRequestsTest, PrintAndNewAreAnsweredOnlyWhereTheCopyServesThem) {
  std::vector<std::u16string> done;
  CKVLocalOpenServer server([&](const std::u16string& file) {
    done.push_back(u"open " + file);
    return true;
  });
  EXPECT_EQ(server.Answer(u"[print(\"/a.kvd\")][new(\"\")]"), "failed: unknown command\nfailed: unknown command\n");
  server.SetPrintHandler([&](const std::u16string& file) {
    done.push_back(u"print " + file);
    return file != u"/broken.kvd";
  });
  server.SetNewHandler([&](const std::u16string&) {
    done.push_back(u"new");
    return true;
  });
  struct RequestCase {
    const char16_t* message;
    const char* answer;
  };
  const RequestCase cases[] = {
      {u"[print(\"/a.kvd\")]", "ok\n"},
      {u"[PRINT(\"/b.kvd\")]", "ok\n"},
      {u"[print(\"/broken.kvd\")]", "failed: the file did not open\n"},
      {u"[print(\"a.kvd\")]", "failed: the path is not absolute\n"},
      {u"[new(\"\")]", "ok\n"},
      {u"[new(\"/etc/passwd\")]", "failed: the command takes no path\n"},
      {u"[new(\"\")][open(\"/c.kvd\")]", "ok\nok\n"},
  };
  for (const RequestCase& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.message).toStdString());
    EXPECT_EQ(server.Answer(c.message), c.answer);
  }
  EXPECT_EQ(done, (std::vector<std::u16string>{u"print /a.kvd", u"print /b.kvd", u"print /broken.kvd", u"new", u"new",
                                               u"open /c.kvd"}));
}

}  // namespace

// The per-user socket other programs ask the running program to open files through: the command
// texts it takes, what it refuses, and a request reaching the application's open path.
#include <gtest/gtest.h>

#include <QLocalSocket>

#include <algorithm>
#include <memory>

#include "shell/message_box.h"
#include "tests/support/temp_folder.h"

#include "app/startup/local_open_server.h"
#include "tests/app/support/main_window_fixture.h"

namespace {

TEST(LocalOpenServerParseTest, CommandTextsAndWhatIsRead) {
  struct ShellParseCase {
    const char16_t* text;
    bool ok;
    std::vector<std::u16string> arguments;
  };
  // Brackets and parentheses inside the quotes belong to the path, and a newline after the last
  // command is accepted. The last case fails yet still delivers "/a.kvd", so a caller has to check
  // the result before it uses the requests.
  const ShellParseCase cases[] = {
      {u"[open(\"/a/b.kvd\")]", true, {u"/a/b.kvd"}},
      {u"[open(\"/a.kvd\")][open(\"/b c.kvd\")]\n", true, {u"/a.kvd", u"/b c.kvd"}},
      {u"[open(\"/x (1)/[y].kvd\")]", true, {u"/x (1)/[y].kvd"}},
      {u"", false, {}},
      {u"open(\"/a.kvd\")", false, {}},
      {u"[open(/a.kvd)]", false, {}},
      {u"[open(\"/a.kvd\")", false, {}},
      {u"[open(\"/a.kvd\")] junk", false, {u"/a.kvd"}},
  };
  for (const ShellParseCase& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.text).toStdString());
    std::vector<KVShellRequest> requests;
    EXPECT_EQ(ParseShellCommands(c.text, &requests), c.ok);
    std::vector<std::u16string> arguments;
    for (const KVShellRequest& request : requests) arguments.push_back(request.argument);
    EXPECT_EQ(arguments, c.arguments);
  }
}

TEST(LocalOpenServerAnswerTest, OnlyOpenOfAnAbsolutePathReachesTheHandler) {
  std::vector<std::u16string> opened;
  // The handler's return value decides the answer: false for "/missing.kvd" becomes "failed: the
  // file did not open". No other handler is given, so print is an unknown command to this server
  // although the application's server takes it.
  CKVLocalOpenServer server([&](const std::u16string& path) {
    opened.push_back(path);
    return path != u"/missing.kvd";
  });
  struct ShellAnswerCase {
    const char16_t* message;
    const char* answer;
  };
  // Each command gets its own answer line, and a failing one does not undo the one before it: the
  // sixth message opens "/c.kvd" and then reports the unknown delete. The command name is matched
  // without regard to case.
  const ShellAnswerCase cases[] = {
      {u"[open(\"/a.kvd\")]", "ok\n"},
      {u"[OPEN(\"/b.kvd\")]", "ok\n"},
      {u"[open(\"/missing.kvd\")]", "failed: the file did not open\n"},
      {u"[open(\"relative.kvd\")]", "failed: the path is not absolute\n"},
      {u"[print(\"/a.kvd\")]", "failed: unknown command\n"},
      {u"[open(\"/c.kvd\")][delete(\"/c.kvd\")]", "ok\nfailed: unknown command\n"},
      {u"rm -rf /", "failed: not a command text\n"},
  };
  for (const ShellAnswerCase& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.message).toStdString());
    EXPECT_EQ(server.Answer(c.message), c.answer);
  }
  // Four calls in all: the relative path, print and delete were refused before the handler ran,
  // while "/missing.kvd" is listed because the handler itself turned it down.
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"/a.kvd", u"/b.kvd", u"/missing.kvd", u"/c.kvd"}));
}

using LocalOpenServerTest = MainWindowTest;

// The server runs in the same thread as the test, so a plain blocking read would wait for an
// answer that cannot be sent. Each round waits at most 10 ms for data, and qWaitFor processes
// events in between. It stops once the text ends in a newline, or after 3000 ms with whatever has
// arrived, which then fails the caller's comparison.
std::string AskServer(const std::u16string& path, const std::string& message) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdU16String(path));
  if (!socket.waitForConnected(2000)) return "no connection";
  socket.write(message.data(), static_cast<qint64>(message.size()));
  socket.flush();
  std::string answer;
  // The server answers from the event loop; wait for it with a bound.
  (void)QTest::qWaitFor([&] {
    socket.waitForReadyRead(10);
    answer += socket.readAll().toStdString();
    return !answer.empty() && answer.back() == '\n';
  }, 3000);
  return answer;
}

TEST_F(LocalOpenServerTest, OpenRequestReachesTheApplicationsOpenPath) {
  const std::filesystem::path document = WriteDocument("from-outside.kvd", "text");
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  ASSERT_NE(app->GetOpenServer(), nullptr);
  const std::u16string path = app->GetOpenServer()->ServerPath();
  EXPECT_EQ(path, DefaultOpenServerPath());
  // Only the user may connect.
  EXPECT_EQ(std::filesystem::status(std::filesystem::path(path)).permissions() &
                (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
  const std::string request = "[open(\"" + document.string() + "\")]\n";
  EXPECT_EQ(AskServer(path, request), "ok\n");
  bool found = false;
  for (CBaseDocument* open : app->GetDocManager()->GetOpenDocuments()) found |= open->GetPathName() == document;
  EXPECT_TRUE(found);
  // A second program finds the first one serving and does not take its place.
  CKVLocalOpenServer second([](const std::u16string&) { return true; });
  EXPECT_FALSE(second.Listen(path));
  ShutDown(app);
}

TEST_F(LocalOpenServerTest, PrintAndNewRequestsReachTheApplication) {
  const std::filesystem::path document = WriteDocument("to-print.kvd", "text");
  const std::filesystem::path jammed = WriteDocument("jammed.kvd", "text");
  std::vector<std::u16string> printed;
  // Takes the place of printing and succeeds for one document only. It holds references to locals
  // of this test, so it is cleared below before they go.
  CKalvenstromApp::SetDirectPrinter([&](CBaseDocument& open, const CKVCommandLineInfo& info) {
    printed.push_back(info.m_fileName);
    return open.GetPathName() == document;
  });
  std::unique_ptr<CKalvenstromApp> app = Start();
  ASSERT_TRUE(started);
  ASSERT_NE(app->GetOpenServer(), nullptr);
  const std::u16string path = app->GetOpenServer()->ServerPath();
  // Starting may already leave documents open, so the new one is counted against this number.
  const size_t before = app->GetDocManager()->GetOpenDocuments().size();
  EXPECT_EQ(AskServer(path, "[new(\"\")]\n"), "ok\n");
  EXPECT_EQ(app->GetDocManager()->GetOpenDocuments().size(), before + 1);
  EXPECT_EQ(AskServer(path, "[print(\"" + document.string() + "\")]\n"), "ok\n");
  // The file opens but does not print, and the application's message text comes back as the
  // reason.
  EXPECT_EQ(AskServer(path, "[print(\"" + jammed.string() + "\")]\n"),
            "failed: The document \"" + jammed.string() + "\" could not be printed.\n");
  EXPECT_EQ(printed, (std::vector<std::u16string>{document.u16string(), jammed.u16string()}));
  CKalvenstromApp::SetDirectPrinter(nullptr);
  ShutDown(app);
}

// A server of its own on a socket in a test folder, with an open path that fails for names
// starting "/missing" by showing a message, as the application's does.
class OpenServerBurstTest : public ::testing::Test {
 protected:
  // The shown field counts all boxes, depth those open at this moment and deepest the largest
  // depth reached. A second box opened during the wait would raise depth to 2 before the first one
  // lowers it, so a deepest of 1 proves that boxes never overlapped.
  class CountingBoxes : public KVMessageBoxFactory {
   public:
    int ShowMessageBox(const KVMessageBoxRequest& request) override {
      ++shown;
      ++depth;
      deepest = std::max(deepest, depth);
      texts.push_back(request.text);
      // A modal box runs the event loop: requests arriving now must wait, not open boxes.
      QTest::qWait(20);
      --depth;
      return kvplatform::kAnswerOk;
    }
    int shown = 0;
    int depth = 0;
    int deepest = 0;
    std::vector<std::u16string> texts;
  };

  void SetUp() override {
    SetMessageBoxFactory(&boxes);
    path = (folder.path() / "open.socket").u16string();
    ASSERT_TRUE(server.Listen(path));
  }
  void TearDown() override { SetMessageBoxFactory(nullptr); }

  // Sends the bytes in one write and gathers `lines` answer lines.
  std::string Ask(QLocalSocket& socket, const QByteArray& bytes, int lines) {
    // Answers can arrive in pieces, so the text is gathered until it holds the wanted number of
    // newlines; after 10000 ms the incomplete text is returned.
    socket.write(bytes);
    socket.flush();
    std::string answer;
    (void)QTest::qWaitFor([&] {
      socket.waitForReadyRead(5);
      answer += socket.readAll().toStdString();
      return std::count(answer.begin(), answer.end(), '\n') >= lines;
    }, 10000);
    return answer;
  }
  bool Connect(QLocalSocket& socket) {
    socket.connectToServer(QString::fromStdU16String(path));
    return socket.waitForConnected(2000);
  }

  TempFolder folder;
  CountingBoxes boxes;
  std::vector<std::u16string> opened;
  // The handler uses opened, and members are destroyed in reverse order, so opened must stay
  // declared before server. Calling rfind with position 0 tests the prefix only. The box text is
  // what the tests expect after "failed: ".
  CKVLocalOpenServer server{[this](const std::u16string& file) {
    opened.push_back(file);
    if (file.rfind(u"/missing", 0) != 0) return true;
    KVMessageBox(u"Can't open file: " + file, kvplatform::kMessageOkOnly);
    return false;
  }};
  std::u16string path;
};

TEST_F(OpenServerBurstTest, EveryLineIsAnsweredAndABurstOfFailuresShowsOneBox) {
  QLocalSocket socket;
  ASSERT_TRUE(Connect(socket));
  QByteArray burst;
  // 40 failing requests and one that works make 41 answer lines.
  for (int i = 0; i < 40; ++i) burst += "[open(\"/missing" + QByteArray::number(i) + ".kvd\")]\n";
  burst += "[open(\"/there.kvd\")]\n";
  const std::string answer = Ask(socket, burst, 41);
  EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 41);
  EXPECT_EQ(answer.find("failed: Can't open file: /missing0.kvd\n"), 0u) << answer;
  // The last failure directly followed by "ok" shows that the answers keep the order of the
  // requests.
  EXPECT_NE(answer.find("failed: Can't open file: /missing39.kvd\nok\n"), std::string::npos) << answer;
  EXPECT_LE(boxes.shown, 2);  // one a burst; the write may arrive in two
  EXPECT_EQ(boxes.deepest, 1);
  ASSERT_FALSE(boxes.texts.empty());
  EXPECT_NE(boxes.texts.front().find(u"/missing0.kvd"), std::u16string::npos);
}

TEST_F(OpenServerBurstTest, RequestsThatArriveWhileABoxIsOpenWaitForIt) {
  std::vector<std::unique_ptr<QLocalSocket>> clients;
  for (int i = 0; i < 6; ++i) {
    clients.push_back(std::make_unique<QLocalSocket>());
    ASSERT_TRUE(Connect(*clients.back()));
  }
  int answered = 0;
  for (size_t i = 0; i < clients.size(); ++i) {
    const std::string answer = Ask(*clients[i], "[open(\"/missing" + QByteArray::number(int(i)) + ".kvd\")]\n", 1);
    answered += answer.rfind("failed: ", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(answered, 6);
  EXPECT_EQ(boxes.deepest, 1);
}

TEST_F(OpenServerBurstTest, ANulInThePathIsRefusedBeforeAnythingOpens) {
  QLocalSocket socket;
  ASSERT_TRUE(Connect(socket));
  // The length is given because a QByteArray built from the pointer alone would end at the first
  // NUL.
  const QByteArray request("[open(\"/doc.kvd\0 and more\")]\n", 30);
  EXPECT_EQ(Ask(socket, request, 1), "failed: the path holds a NUL character\n");
  // An empty list also rules out that the path was cut at the NUL and opened as "/doc.kvd".
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenServerBurstTest, IdleConnectionsAreBoundedAndTimedOutAndTheServerKeepsServing) {
  server.SetIdleMilliseconds(300);
  std::vector<std::unique_ptr<QLocalSocket>> idle;
  for (int i = 0; i < kMaxOpenConnections + 20; ++i) {
    idle.push_back(std::make_unique<QLocalSocket>());
    idle.back()->connectToServer(QString::fromStdU16String(path));
    // The result is ignored because connections over the limit may fail here.
    idle.back()->waitForConnected(500);
  }
  QTest::qWait(50);
  EXPECT_LE(server.ConnectionCount(), kMaxOpenConnections);
  // The clients stay alive in idle, so the count reaches zero only if the server drops them
  // itself.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.ConnectionCount() == 0; }, 5000));
  EXPECT_TRUE(server.IsListening());
  QLocalSocket socket;
  ASSERT_TRUE(Connect(socket));
  EXPECT_EQ(Ask(socket, "[open(\"/there.kvd\")]\n", 1), "ok\n");
}

TEST(LocalOpenServerPathTest, NoRuntimeFolderMeansNoServer) {
  KVEnvironmentValue runtime("XDG_RUNTIME_DIR");
  runtime.Unset();
  EXPECT_TRUE(DefaultOpenServerPath().empty());
  // A relative value is refused like an unset one, so the socket never ends up under the current
  // folder.
  runtime.Set("relative/run");
  EXPECT_TRUE(DefaultOpenServerPath().empty());
  CKVLocalOpenServer server([](const std::u16string&) { return true; });
  EXPECT_FALSE(server.Listen(DefaultOpenServerPath()));
}

}  // namespace

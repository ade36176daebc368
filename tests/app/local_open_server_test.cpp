// The per-user socket other programs ask the running program to open files through: the command
// texts it takes, what it refuses, and a request reaching the application's open path.
#include <gtest/gtest.h>

#include <QLocalSocket>

#include "app/startup/local_open_server.h"
#include "tests/app/main_window_fixture.h"

namespace {

// Checks the open requests in four stages: the command parser alone, a server object answering
// texts given to it directly, a started application asked over a real local socket, and the
// default path when no usable runtime folder exists. The first two stages use no connection, so a
// failure there points at the text rules. The socket stage takes its path from the running
// application's server, sends one request and then looks for the file among the open documents.
TEST(LocalOpenServerParseTest, CommandTextsAndWhatIsRead) {
  struct ShellParseCase {
    const char16_t* text;
    bool ok;
    std::vector<std::u16string> arguments;
  };
  // Brackets and parentheses inside the quotes belong to the path, so "/x (1)/[y].kvd" comes back
  // whole.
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
    // The arguments are compared after a failed parse too: with " junk" behind a good command the
    // result is false, yet "/a.kvd" stays in the list.
    std::vector<std::u16string> arguments;
    for (const KVShellRequest& request : requests) arguments.push_back(request.argument);
    EXPECT_EQ(arguments, c.arguments);
  }
}

TEST(LocalOpenServerAnswerTest, OnlyOpenOfAnAbsolutePathReachesTheHandler) {
  std::vector<std::u16string> opened;
  // The handler stands for the application: its false turns into "failed: the file did not open",
  // and its list shows which paths got past the server's own checks.
  CKVLocalOpenServer server([&](const std::u16string& path) {
    opened.push_back(path);
    return path != u"/missing.kvd";
  });
  struct ShellAnswerCase {
    const char16_t* message;
    const char* answer;
  };
  // Each command gets its own answer line, so an open followed by a delete gives "ok" and then a
  // failure, and the refused delete does not undo the open.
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
  // "/missing.kvd" is listed because the handler was called before it said no; the relative path
  // and the print command never got that far.
  EXPECT_EQ(opened, (std::vector<std::u16string>{u"/a.kvd", u"/b.kvd", u"/missing.kvd", u"/c.kvd"}));
}

using LocalOpenServerTest = MainWindowTest;

std::string AskServer(const std::u16string& path, const std::string& message) {
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdU16String(path));
  if (!socket.waitForConnected(2000)) return "no connection";
  socket.write(message.data(), static_cast<qint64>(message.size()));
  socket.flush();
  std::string answer;
  // The server answers from the event loop; wait for it with a bound.
  (void)QTest::qWaitFor([&] {
    // The wait is short because the event loop runs only between calls of this lambda. The answer
    // may come in pieces, so they are joined until a newline ends the text.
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

TEST(LocalOpenServerPathTest, NoRuntimeFolderMeansNoServer) {
  KVEnvironmentValue runtime("XDG_RUNTIME_DIR");
  runtime.Unset();
  EXPECT_TRUE(DefaultOpenServerPath().empty());
  // A relative folder counts as none, just like the unset variable.
  runtime.Set("relative/run");
  EXPECT_TRUE(DefaultOpenServerPath().empty());
  CKVLocalOpenServer server([](const std::u16string&) { return true; });
  EXPECT_FALSE(server.Listen(DefaultOpenServerPath()));
}

}  // namespace

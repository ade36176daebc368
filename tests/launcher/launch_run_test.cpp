#include "launcher/launch_run.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include "platform/launcher_registry.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

std::string RunTestUtf8(const std::u16string& text) { return kvplatform::Utf16ToUtf8String(text); }

// Qt's event handling needs one application object in the process, so the first call creates it
// and later calls return the same one.
QCoreApplication& LaunchTestApplication() {
  // QCoreApplication keeps referring to argc and argv for its whole life, so they are static like
  // the object.
  static int argc = 1;
  static char name[] = "launcher_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  return *application;
}

// Records each start; the programs named in `refusing` do not take their request.
class RecordingLaunchStarter : public KVLaunchStarter {
 public:
  // The start is noted before the refusal is decided, so a refused program appears in `started`
  // too.
  bool StartAndWait(const std::u16string& program, const std::vector<std::u16string>& arguments,
                    const std::u16string&, int, std::u16string* problem) override {
    std::string line = RunTestUtf8(program);
    for (const std::u16string& argument : arguments) line += " " + RunTestUtf8(argument);
    started.push_back(line);
    // `refusing` is empty by default and then matches no program path, so every start succeeds.
    if (refusing != program) return true;
    *problem = u"refused";
    return false;
  }
  std::vector<std::string> started;
  std::u16string refusing;
};

class LaunchRunTest : public ::testing::Test {
 protected:
  // Records two programs, so a test can tell by the path in `started` which number was chosen.
  void SetUp() override {
    registry = folder.path() / "kvlaunch.reg";
    ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 1, u"/opt/kv/wirelattice", u"wirelattice", nullptr));
    ASSERT_TRUE(kvplatform::RecordLauncherProgram(registry, 2, u"/opt/kv2/editor", u"editor", nullptr));
    settings.registry = registry;
    // The settings point into the fixture, and the report function captures it, so they may be
    // used only while the fixture lives.
    settings.starter = &starter;
    settings.report = [this](const std::u16string& why) { reports.push_back(RunTestUtf8(why)); };
  }
  // Writes a 40-byte document whose header holds the version at byte 0 and the program id at byte
  // 8, low byte first: 0xee + 3 * 256 = 1006. Only one byte of the id is written, so it must lie
  // within 0 to 255.
  std::u16string Document(const char* name, int32_t programId) {
    const std::filesystem::path path = folder.path() / name;
    std::string bytes(40, '\0');
    bytes[0] = static_cast<char>(0xee);  // version 1006
    bytes[1] = 0x03;
    bytes[8] = static_cast<char>(programId);
    std::ofstream(path, std::ios::binary) << bytes;
    return kvplatform::Utf8ToUtf16String(path.string());
  }

  TempFolder folder;
  std::filesystem::path registry;
  RecordingLaunchStarter starter;
  KVLaunchSettings settings;
  std::vector<std::string> reports;
};

TEST_F(LaunchRunTest, EveryCommandIsHandledInOrderAndAFailedOneIsReportedAndDropped) {
  const std::u16string first = Document("first.kvd", 0);
  const std::u16string second = Document("second.kvd", 2);
  const std::vector<std::u16string> commands = {
      u"[open(\"" + first + u"\")]",
      u"[frobnicate(\"" + first + u"\")]",  // names no file
      u"[open(\"" + kvplatform::Utf8ToUtf16String((folder.path() / "gone.kvd").string()) + u"\")]",
      u"[print(\"" + second + u"\")]",
  };
  // One failed command is enough to make the result false, although the two good ones were
  // started.
  EXPECT_FALSE(RunLaunchCommands(commands, settings));
  // Program id 0 leads to program 1 and id 2 to program 2; the print command adds /p before its
  // file.
  EXPECT_EQ(starter.started, (std::vector<std::string>{"/opt/kv/wirelattice /dde " + RunTestUtf8(first),
                                                       "/opt/kv2/editor /dde /p " + RunTestUtf8(second)}));
  // Stops the test if the count is wrong, as the next lines index both reports.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_NE(reports[0].find("names no file"), std::string::npos) << reports[0];
  EXPECT_NE(reports[1].find("gone.kvd"), std::string::npos) << reports[1];
}

TEST_F(LaunchRunTest, AProgramThatDoesNotTakeItsRequestFailsOnlyThatCommand) {
  starter.refusing = u"/opt/kv2/editor";
  const std::u16string mine = Document("mine.kvd", 0);
  const std::u16string theirs = Document("theirs.kvd", 2);
  // The refused document comes first, so the start of the second one shows that the run went on.
  EXPECT_FALSE(RunLaunchCommands({u"[open(\"" + theirs + u"\")]", u"[open(\"" + mine + u"\")]"}, settings));
  // Two starts, the refused one included.
  EXPECT_EQ(starter.started.size(), 2u);
  EXPECT_EQ(reports, (std::vector<std::string>{"refused"}));
  reports.clear();
  // The same document alone succeeds: an earlier failure does not stay in the settings or the
  // starter.
  EXPECT_TRUE(RunLaunchCommands({u"[open(\"" + mine + u"\")]"}, settings));
  EXPECT_TRUE(reports.empty());
}

TEST_F(LaunchRunTest, WithoutARecordedProgramTheChoiceFails) {
  settings.registry = folder.path() / "nobody.reg";
  // The document is readable here, so the one report comes from the registry file that does not
  // exist.
  EXPECT_FALSE(RunLaunchCommands({u"[open(\"" + Document("a.kvd", 0) + u"\")]"}, settings));
  EXPECT_TRUE(starter.started.empty());
  EXPECT_EQ(reports.size(), 1u);
}

// The real start: the program ends having handed the request on, fails, never answers, or
// becomes the copy that serves.
TEST(LaunchStartTest, TheWaitEndsWithTheProgramOrItsSocketAndIsBounded) {
  LaunchTestApplication();
  TempFolder folder;
  // Nothing listens at this path until the Python program below binds it, so the first calls can
  // end only by the program or the time limit.
  const std::u16string socket = kvplatform::Utf8ToUtf16String((folder.path() / "serve.socket").string());
  KVLaunchStarter starter;
  std::u16string problem;
  // Exit status 0 counts as success even though no socket was ever served.
  EXPECT_TRUE(starter.StartAndWait(u"/bin/sh", {u"-c", u"exit 0"}, socket, 5000, &problem));
  EXPECT_FALSE(starter.StartAndWait(u"/bin/sh", {u"-c", u"exit 3"}, socket, 5000, &problem));
  EXPECT_NE(RunTestUtf8(problem).find("exit status 3"), std::string::npos) << RunTestUtf8(problem);
  EXPECT_FALSE(starter.StartAndWait(u"/no/such/program", {}, socket, 5000, &problem));
  QElapsedTimer clock;
  clock.start();
  // The program sleeps 3 seconds and the wait is limited to 300 ms. Returning in under 2500 ms
  // proves that the limit ended the wait and not the end of the program.
  EXPECT_FALSE(starter.StartAndWait(u"/bin/sleep", {u"3"}, socket, 300, &problem));
  EXPECT_LT(clock.elapsed(), 2500);
  EXPECT_NE(RunTestUtf8(problem).find("did not take the request"), std::string::npos) << RunTestUtf8(problem);
  // A program that starts serving and stays is the new running copy.
  const std::string serve = "import socket,sys,time\ns=socket.socket(socket.AF_UNIX)\ns.bind(sys.argv[1])\n"
                            "s.listen(4)\ntime.sleep(3)\n";
  // With -c, Python puts the first word after the script in sys.argv[1], which is the socket path
  // here. The script listens and then sleeps, so success has to come from the socket.
  EXPECT_TRUE(starter.StartAndWait(u"/usr/bin/python3", {u"-c", kvplatform::Utf8ToUtf16String(serve), socket}, socket,
                                   5000, &problem))
      << RunTestUtf8(problem);
  // Has to follow at once: the script serves for only 3 seconds.
  EXPECT_TRUE(LaunchServerAnswers(socket));
  // Without a runtime folder nobody serves: a program that stays has opened the file itself.
  clock.restart();
  // Success must come before the program's end at 5 seconds and the limit at 10, so the bound of
  // 4000 ms rules out both.
  EXPECT_TRUE(starter.StartAndWait(u"/bin/sleep", {u"5"}, u"", 10000, &problem)) << RunTestUtf8(problem);
  EXPECT_LT(clock.elapsed(), 4000);
}

// The desktop's way: kvlaunch opens documents in the editor that the key names, which hands each
// to its running copy over the socket, one after the other.
TEST(LaunchHandOffTest, DocumentsGoToTheRunningEditorOneAfterTheOther) {
  // The server below lives in this process and gets its connections through the application's
  // events.
  LaunchTestApplication();
  TempFolder folder;
  const std::filesystem::path config = folder.path() / "config";
  const std::filesystem::path runtime = folder.path() / "runtime";
  std::filesystem::create_directories(runtime);
  // The XDG rules ask for a runtime folder that only its owner can enter.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  // This is the place kvlaunch looks in once XDG_CONFIG_HOME is set to `config` below.
  ASSERT_TRUE(kvplatform::RecordLauncherProgram(config / "Brennoch/kvlaunch.reg", 1,
                                                kvplatform::Utf8ToUtf16String(KV_WIRELATTICE_PATH), u"wirelattice",
                                                nullptr));
  const std::filesystem::path document = folder.path() / "a drawing.kvd";
  const std::filesystem::path second = folder.path() / "b.kvt";
  // Only program 1 is recorded, so both documents go to it. The first name has a space, which must
  // survive every hand-over.
  for (const std::filesystem::path& path : {document, second}) std::ofstream(path, std::ios::binary) << std::string(40, '\0');
  // The running editor, as far as the socket goes: it answers each command "ok".
  QLocalServer editor;
  // Must listen before the launcher starts, so that the editor finds a running copy to hand its
  // document to.
  ASSERT_TRUE(editor.listen(QString::fromStdString((runtime / "kalvenstrom-wirelattice.socket").string())));
  std::vector<std::string> received;  // one message a connection
  QObject::connect(&editor, &QLocalServer::newConnection, [&]() {
    QLocalSocket* client = editor.nextPendingConnection();
    // The slot is made when the connection comes, so `received` keeps the order of connections.
    // The handler keeps an index because a growing vector moves its strings.
    received.emplace_back();
    QObject::connect(client, &QLocalSocket::readyRead, [&received, client, index = received.size() - 1]() {
      std::string& text = received[index];
      // A message may arrive in pieces, so it is gathered until its newline and answered only
      // then.
      text += client->readAll().toStdString();
      if (!text.empty() && text.back() == '\n') client->write("ok\n");
    });
  });
  QProcess launcher;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.string()));
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  launcher.setProcessEnvironment(environment);
  launcher.start(KV_KVLAUNCH_PATH, {QString::fromStdString(document.string()), QString::fromStdString(second.string())});
  QElapsedTimer clock;
  clock.start();
  // The server answers from this thread, so events must be processed while the launcher runs.
  // Waiting for its end alone would leave the editor without its "ok".
  while (launcher.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    launcher.waitForFinished(10);
  }
  EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
  // The launcher's own looks at the socket send nothing.
  received.erase(std::remove(received.begin(), received.end(), std::string()), received.end());
  // Expects exactly one message for each document, in the order of the command line.
  EXPECT_EQ(received, (std::vector<std::string>{"[open(\"" + document.string() + "\")]\n",
                                                "[open(\"" + second.string() + "\")]\n"}));
}

}  // namespace

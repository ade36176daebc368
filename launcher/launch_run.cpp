#include "launcher/launch_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>

#include "launcher/launch_command.h"
#include "launcher/program_choice.h"
#include "platform/text_encoding.h"

extern char** environ;

namespace {

// How often the started program is looked at while it takes the request.
constexpr int kLaunchPollMilliseconds = 10;
// Without a runtime folder there is no socket and no running copy to hand on to: a program still
// running after this long has opened the file itself.
constexpr int kLaunchNoSocketMilliseconds = 2000;

std::u16string LaunchErrnoText() { return kvplatform::Utf8ToUtf16String(std::strerror(errno)); }

KVLaunchStarter& RealLaunchStarter() {
  static KVLaunchStarter starter;
  return starter;
}

}  // namespace

bool LaunchServerAnswers(const std::u16string& serverPath) {
  if (serverPath.empty()) return false;
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdU16String(serverPath));
  // A local connect is answered at once or refused; the wait only bounds a stuck one.
  const bool answered = socket.waitForConnected(kLaunchPollMilliseconds * 10);
  socket.abort();
  return answered;
}

bool KVLaunchStarter::StartAndWait(const std::u16string& program, const std::vector<std::u16string>& arguments,
                                   const std::u16string& serverPath, int timeoutMilliseconds, std::u16string* problem) {
  const bool copyRan = LaunchServerAnswers(serverPath);
  std::vector<std::string> words = {kvplatform::Utf16ToUtf8String(program)};
  for (const std::u16string& argument : arguments) words.push_back(kvplatform::Utf16ToUtf8String(argument));
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, words[0].c_str(), nullptr, nullptr, argv.data(), environ);
  if (spawned != 0) {
    errno = spawned;
    *problem = program + u": " + LaunchErrnoText();
    return false;
  }
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
      *problem = program + u" could not take the request (exit status " +
                 kvplatform::Utf8ToUtf16String(std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1)) + u")";
      return false;
    }
    // The program became the running copy: it serves the request itself.
    if (!copyRan && LaunchServerAnswers(serverPath)) return true;
    if (serverPath.empty() && clock.elapsed() >= std::min(kLaunchNoSocketMilliseconds, timeoutMilliseconds)) return true;
    if (clock.elapsed() >= timeoutMilliseconds) {
      *problem = program + u" did not take the request within " +
                 kvplatform::Utf8ToUtf16String(std::to_string(timeoutMilliseconds / 1000)) + u" s";
      return false;
    }
    QThread::msleep(kLaunchPollMilliseconds);
  }
}

bool RunLaunchCommands(const std::vector<std::u16string>& commands, const KVLaunchSettings& settings) {
  KVLaunchStarter& starter = settings.starter != nullptr ? *settings.starter : RealLaunchStarter();
  bool allTaken = true;
  const auto fail = [&](const std::u16string& why) {
    allTaken = false;
    if (settings.report) settings.report(why);
  };
  for (const std::u16string& command : commands) {
    const std::optional<KVLaunchRequest> request = ParseLaunchCommand(command);
    if (!request) {
      fail(u"the command names no file: " + command);
      continue;
    }
    std::u16string problem;
    const std::optional<int> number = ProgramNumberOfFile(request->file, &problem);
    if (!number) {
      fail(problem);
      continue;
    }
    const std::optional<kvplatform::LauncherProgram> program =
        ChooseLauncherProgram(settings.registry, *number, &problem);
    if (!program) {
      fail(problem);
      continue;
    }
    if (!starter.StartAndWait(program->path, ProgramArgumentsOf(*request), settings.serverPath,
                              settings.timeoutMilliseconds, &problem)) {
      fail(problem);
    }
  }
  return allTaken;
}

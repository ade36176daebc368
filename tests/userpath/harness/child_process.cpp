/*
 * Runs other programs in two ways: to their end with the output collected, or beside the caller
 * until stopped. The first way spawns, then takes turns at emptying a pipe, asking whether the
 * program has ended and checking the deadline. The second forks and keeps the process id in the
 * object, where Running() and Stop() share it. Both turn wait results into one number through the
 * same helper.
 */
#include "tests/userpath/harness/child_process.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Holds pointers into the caller's strings, closed by the null entry exec needs, so the strings
// must outlive it unchanged.
struct KVArgv {
  explicit KVArgv(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
  }
  std::vector<char*> pointers;
};

// A program ended by a signal has no exit code and yields -1.
int ExitStatusOf(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

}  // namespace

KVCommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           std::chrono::milliseconds timeout) {
  KVCommandResult result;
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the program; the copy dup2 makes on descriptor 1
  // does not inherit the flag.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  KVArgv args(argv);
  KVArgv env(environment);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.pointers.data(), env.pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return result;
  }
  // A blocking read on a silent program would keep the loop from reaching waitpid and the
  // deadline.
  fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int waitStatus = 0;
  bool ended = false;
  char buffer[4096];
  while (true) {
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
      // Past 1 MiB the output is still read but dropped, since a full pipe would block the
      // program.
      if (result.output.size() < (1u << 20)) result.output.append(buffer, static_cast<size_t>(n));
    }
    if (ended) break;
    if (waitpid(pid, &waitStatus, WNOHANG) == pid) {
      ended = true;
      continue;  // one more read for what is left in the pipe
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &waitStatus, 0);
      close(pipeFds[0]);
      result.status = -1;
      return result;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  close(pipeFds[0]);
  result.status = ExitStatusOf(waitStatus);
  return result;
}

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  // For "/usr/bin:/bin" (13 characters) the starts are 0 and 9, then 14 ends the loop.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string candidate = folders.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool KVChildProcess::Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::string& outputFile, int keepFd) {
  KVArgv args(argv);
  KVArgv env(environment);
  const int output = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (output < 0) return false;
  const pid_t parent = getpid();
  m_pid = fork();
  if (m_pid == 0) {
    // The display, its window manager and the editor end with the tests, even when they are killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl took effect, its death signal would not come, so the child
    // leaves by itself.
    if (getppid() != parent) _exit(127);
    dup2(output, 1);
    dup2(output, 2);
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(args.pointers[0], args.pointers.data(), env.pointers.data());
    _exit(127);
  }
  close(output);
  m_status = -1;
  // True means the fork worked; a failed exec shows later as exit status 127.
  return m_pid > 0;
}

bool KVChildProcess::Running() {
  if (m_pid <= 0) return false;
  int waitStatus = 0;
  if (waitpid(m_pid, &waitStatus, WNOHANG) == m_pid) {
    m_status = ExitStatusOf(waitStatus);
    // A collected process id can be reused by the system, so it is forgotten at once and Stop()
    // cannot signal a stranger.
    m_pid = -1;
    return false;
  }
  return true;
}

int KVChildProcess::Stop(std::chrono::milliseconds grace) {
  if (!Running()) return m_status;
  kill(m_pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  // Running() also collects the process and stores its status, which is what Stop() returns after
  // a timely end.
  while (Running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_pid = -1;
      m_status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return m_status;
}

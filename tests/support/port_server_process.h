// A test server run as a child program that prints the port it listens on as its first output,
// and is stopped with the object.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

class PortServerProcess {
 public:
  // argv[0] is the program's path.
  explicit PortServerProcess(std::vector<std::string> argv) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(pipeEnds[1], 1);
      ::close(pipeEnds[0]);
      ::close(pipeEnds[1]);
      std::vector<char*> args;
      for (std::string& arg : argv) args.push_back(arg.data());
      args.push_back(nullptr);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(pipeEnds[1]);
    std::FILE* out = ::fdopen(pipeEnds[0], "r");
    int port = 0;
    if (out != nullptr && std::fscanf(out, "%d", &port) == 1) m_port = port;
    if (out != nullptr) std::fclose(out);
  }
  ~PortServerProcess() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  PortServerProcess(const PortServerProcess&) = delete;
  PortServerProcess& operator=(const PortServerProcess&) = delete;

  bool running() const { return m_port > 0; }
  int port() const { return m_port; }

 private:
  pid_t m_pid = -1;
  int m_port = 0;
};

// Loopback servers for the web scan tests, started from scan_test_servers.py and killed at the end.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class ScanTestServer {
 public:
  explicit ScanTestServer(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"/usr/bin/python3", KV_WEB_SCAN_SERVERS};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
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
  ~ScanTestServer() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGTERM);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  ScanTestServer(const ScanTestServer&) = delete;
  ScanTestServer& operator=(const ScanTestServer&) = delete;
  bool running() const { return m_port > 0; }
  int port() const { return m_port; }

 private:
  pid_t m_pid = -1;
  int m_port = 0;
};

inline void scanTestWrite(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string scanTestRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

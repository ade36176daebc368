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

#include "tests/support/port_server_process.h"

class ScanTestServer {
 public:
  // The process starts during construction. Ask running() before using port(), as the tests do,
  // because Python or the script may not be available.
  explicit ScanTestServer(std::vector<std::string> arguments) : m_process(ServerArguments(std::move(arguments))) {}
  bool running() const { return m_process.running(); }
  int port() const { return m_process.port(); }

 private:
  static std::vector<std::string> ServerArguments(std::vector<std::string> arguments) {
    std::vector<std::string> argv = {"/usr/bin/python3", KV_WEB_SCAN_SERVERS};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return argv;
  }
  PortServerProcess m_process;
};

inline void scanTestWrite(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  // The stream is a temporary, so the file is flushed and closed by the end of this statement and
  // a server can read all of it at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that does not exist reads as empty, so a log nobody wrote to compares equal to "".
inline std::string scanTestRead(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

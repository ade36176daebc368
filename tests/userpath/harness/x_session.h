#pragma once
// One X display for the whole test program: Xvfb, the openbox window manager and a fresh home
// whose settings, data, runtime and state folders belong to this run alone.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/userpath/harness/child_process.h"

class KVXSession {
 public:
  ~KVXSession();
  // The session every scenario shares; Error() says why it is not there.
  static KVXSession& Shared();

  bool Ready() const { return m_error.empty(); }
  const std::string& Error() const { return m_error; }
  const std::string& Display() const { return m_display; }
  const std::filesystem::path& Folder() const { return m_folder; }
  const std::filesystem::path& Home() const { return m_home; }
  std::filesystem::path StateFolder() const { return m_home / "state"; }
  // Where a scenario puts its stand-ins for desktop programs (xdg-email): first on the PATH.
  std::filesystem::path ProgramsFolder() const { return m_home / "bin"; }
  // The environment for every program run on the display.
  const std::vector<std::string>& Environment() const { return m_environment; }
  // Runs an X tool on the display.
  KVCommandResult Run(const std::vector<std::string>& argv) const;

 private:
  KVXSession();
  bool StartServer();
  bool StartWindowManager();

  std::string m_error;
  std::string m_display;
  std::filesystem::path m_folder;
  std::filesystem::path m_home;
  std::vector<std::string> m_environment;
  KVChildProcess m_server;
  KVChildProcess m_windowManager;
};

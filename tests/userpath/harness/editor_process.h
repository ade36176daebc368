#pragma once
// The editor under test: the real wirelattice program on the session's display.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/userpath/harness/child_process.h"
#include "tests/userpath/harness/x_input.h"

class KVXSession;

constexpr char kProgramTitle[] = "Kalvenstrom Wirelattice";

class KVEditorProcess {
 public:
  KVEditorProcess(const KVXSession& session, const KVXInput& input) : m_session(session), m_input(input) {}
  ~KVEditorProcess();

  // Starts the editor with the arguments and waits for its main window; empty text when it is there.
  std::string Start(const std::vector<std::string>& arguments = {});
  bool Running() { return m_process.Running(); }
  // The environment of the last start: its runtime folder holds the editor's open socket.
  const std::vector<std::string>& Environment() const { return m_environment; }
  // Ends the editor as a case ends it, and removes the autosave copies it leaves: a later start in
  // this session must not be offered them.
  void Stop();
  // Ends the editor at once with SIGKILL, as a crash would: nothing of it runs after the signal.
  void Kill();

  // The main window: the largest visible window whose name starts with the program's title.
  KVXWindow MainWindow() const;
  std::string MainTitle() const { return MainWindow().name; }
  // Waits until the main window's title holds the text.
  bool WaitForTitle(const std::string& part) const;
  // The log's text written since this start.
  std::string LogSinceStart() const;
  std::filesystem::path LogPath() const;
  // What the sanitizers reported on the editor's output (empty when nothing).
  std::string SanitizerReport() const;
  // Named windows other than the main window and menus: dialogs and message boxes.
  std::vector<KVXWindow> OtherWindows() const;
  // Closes dialogs and message boxes with Escape until none is left; returns their names.
  std::vector<std::string> CloseOtherWindows() const;

  // File > New by its key; says whether a message box came before the page (its name in box).
  std::string NewDocument(std::string* box = nullptr) const;

 private:
  void Reap();
  void RemoveBackupsOf(pid_t pid) const;

  const KVXSession& m_session;
  const KVXInput& m_input;
  KVChildProcess m_process;
  std::filesystem::path m_output;
  uintmax_t m_logStart = 0;
  std::vector<std::string> m_environment;
};

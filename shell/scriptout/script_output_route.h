// Sends what a script writes to the output bar while an editor compiles and runs it: the lines
// it prints to the console (file number 0), the compile messages with their error places, and a
// run-time error's message with its place (the error box is still shown). Everything goes back
// as it was when the route ends.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <QPointer>

#include "script/script_error.h"

class CBasicOutBar;

// The compile callback that writes each message to the bar (an error line keeps its place).
ScriptErrorCallback MakeOutputCallback(CBasicOutBar& bar);

class CKVScriptOutputRoute {
 public:
  explicit CKVScriptOutputRoute(CBasicOutBar& bar);
  ~CKVScriptOutputRoute();
  CKVScriptOutputRoute(const CKVScriptOutputRoute&) = delete;
  CKVScriptOutputRoute& operator=(const CKVScriptOutputRoute&) = delete;

  // For CBProgram::Compile while the route stands.
  ScriptErrorCallback CompileCallback() const;
  // Writes a printed line still waiting for its line end.
  void Flush();

 private:
  class ErrorHost;
  struct Console;

  QPointer<CBasicOutBar> m_bar;
  std::unique_ptr<Console> m_console;
  std::unique_ptr<ErrorHost> m_host;
  std::FILE* m_previousInput = nullptr;
  std::FILE* m_previousOutput = nullptr;
};

// Starting another program: for a script's SHELL the command text is split into the program and
// its arguments (blanks separate, double quotes group); a custom menu command names its program
// and argument text apart. Either way the program is started directly with an argument list,
// without a shell, so no character of the text is interpreted by one, and the caller goes on
// running beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kvplatform {

// The words of a command text.
std::vector<std::string> SplitCommandLine(const std::u16string& command);
// Starts the program (looked up in PATH when it has no folder) without waiting for it; true when
// it was started. The window show mode has no meaning here.
bool ShellOpen(const std::u16string& command, int showMode);

// Told, on a thread of its own, that a started program ended badly: its exit status, or -1 when
// a signal ended it. A desktop helper (xdg-open, xdg-email) starts well and fails only then.
using ProgramFailure = std::function<void(int status)>;

// Starts programs beside the running editor. Tests install one that records instead.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the program with these arguments (argv[1] on) and does not wait for it; true when it
  // was started. A program without a folder is looked up in PATH, never in the current folder.
  // `whenFailed`, when given, hears of a start that ends with another status than 0.
  virtual bool StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                            ProgramFailure whenFailed = nullptr);
  // True when StartProgram would find a program file of that name that may be run; starts
  // nothing.
  virtual bool CanStartProgram(const std::u16string& program);
};

// The installed starter (the real one until another is installed).
ProgramStarter& GetProgramStarter();
// Installs a starter; null puts the real one back.
void SetProgramStarter(ProgramStarter* starter);

}  // namespace kvplatform

// Starting another program for a script's SHELL: the command text is split into the program and
// its arguments (blanks separate, double quotes group) and started directly, without a shell, so
// no character of the text is interpreted by one.
#pragma once

#include <string>
#include <vector>

namespace kvplatform {

// The words of a command text.
std::vector<std::string> SplitCommandLine(const std::u16string& command);
// Starts the program (looked up in PATH when it has no folder) without waiting for it; true when
// it was started. The window show mode has no meaning here.
bool ShellOpen(const std::u16string& command, int show_mode);

}  // namespace kvplatform

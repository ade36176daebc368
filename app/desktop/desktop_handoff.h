// A start from the desktop (the program with the desktop start switch, as the launcher entry
// starts it) is served by the copy that already runs: its files go over the per-user socket as
// open or print requests (a start without files asks for a new drawing), and this process ends
// with the running copy's answer. With no copy running it starts as any other start does.
#pragma once

#include <string>
#include <vector>

struct KVDesktopStart {
  bool fromDesktop = false;  // the start switch was given
  // The command text for the running copy, one line; empty when the request cannot go there
  // (print to a named printer, a path the command text cannot carry).
  std::string message;
  // The arguments a start of its own takes: the start switch is left out.
  std::vector<std::u16string> localArguments;
};

// Reads the process arguments (after the program name); relative paths are taken in
// `workingFolder`, since the running copy has a working folder of its own.
KVDesktopStart DesktopStartOf(const std::vector<std::u16string>& arguments, const std::u16string& workingFolder);

enum class KVHandOff {
  NoCopyRunning,  // nobody answers at the socket: start here
  Served,         // every request was answered "ok"
  Failed,         // the running copy answered, and a request failed (or the answer was cut short)
};

// Sends the message to the copy serving at `serverPath` and waits (at most `timeoutMilliseconds`
// for the answer, since the copy may first ask its user a question) for one answer line a
// request; `answer` gets the lines as they came.
KVHandOff HandOffToRunningCopy(const std::u16string& serverPath, const std::string& message, std::string* answer,
                               int timeoutMilliseconds);

// One launcher run: the commands are handled one after the other in arrival order. Each names a
// file, whose program is chosen and started with the desktop start switch and the request; that
// program hands the request to its running copy or opens it itself. A command that fails is
// reported and dropped, and the next one is handled; the run ends when none is left.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Starting the chosen program and waiting for it to take the request. Tests install their own.
class KVLaunchStarter {
 public:
  virtual ~KVLaunchStarter() = default;
  // Starts `program` with `arguments` and waits, at most `timeoutMilliseconds`, until it took the
  // request: it ended with status 0 (its running copy served it), or it serves at `serverPath`
  // itself (no copy ran before); without a server path, it is still running after 2 s. False with
  // the reason otherwise.
  virtual bool StartAndWait(const std::u16string& program, const std::vector<std::u16string>& arguments,
                            const std::u16string& serverPath, int timeoutMilliseconds, std::u16string* problem);
};

// Nobody gets more than this to take a request.
inline constexpr int kLaunchTimeoutMilliseconds = 30000;

// Shown when a run had a failure.
inline constexpr std::u16string_view kLaunchFailureMessage =
    u"Some necessary components are absent in your system. Please, reinstall Kalvenstrom.";

struct KVLaunchSettings {
  std::filesystem::path registry;  // the launcher's key file
  std::u16string serverPath;       // where the running editor serves requests
  int timeoutMilliseconds = kLaunchTimeoutMilliseconds;
  KVLaunchStarter* starter = nullptr;  // null: the real one
  std::function<void(const std::u16string&)> report;  // each failure, as it happens
};

// Handles every command; true when all of them were taken.
bool RunLaunchCommands(const std::vector<std::u16string>& commands, const KVLaunchSettings& settings);

// True when a program answers at the socket now.
bool LaunchServerAnswers(const std::u16string& serverPath);

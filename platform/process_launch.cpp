#include "platform/process_launch.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

#include "platform/text_encoding.h"

extern char** environ;

namespace kvplatform {

namespace {

ProgramStarter* gStarter = nullptr;

// argv[0] is the program; posix_spawnp reads PATH only for a name without a slash.
bool SpawnDetached(std::vector<std::string>& words, ProgramFailure whenFailed) {
  if (words.empty() || words[0].empty()) return false;
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Collect the child when it ends so it leaves no zombie behind.
  std::thread([pid, whenFailed = std::move(whenFailed)] {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !whenFailed) return;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    whenFailed(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }).detach();
  return true;
}

bool IsRunnableFile(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

// Empty PATH entries (which would mean the current folder) are skipped.
bool IsRunnableOnPath(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view folders(path);
  while (!folders.empty()) {
    const size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    if (!folder.empty() && folder != "." && IsRunnableFile(std::string(folder) + "/" + std::string(name))) {
      return true;
    }
    if (colon == std::string_view::npos) break;
    folders.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::u16string& command) {
  const std::string text = Utf16ToUtf8String(command);
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

bool ShellOpen(const std::u16string& command, int) {
  std::vector<std::string> words = SplitCommandLine(command);
  return SpawnDetached(words, nullptr);
}

bool ProgramStarter::StartProgram(const std::u16string& program, const std::vector<std::string>& arguments,
                                  ProgramFailure whenFailed) {
  std::vector<std::string> words;
  words.reserve(arguments.size() + 1);
  words.push_back(Utf16ToUtf8String(program));
  words.insert(words.end(), arguments.begin(), arguments.end());
  return SpawnDetached(words, std::move(whenFailed));
}

bool ProgramStarter::CanStartProgram(const std::u16string& program) {
  const std::string name = Utf16ToUtf8String(program);
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return IsRunnableFile(name);
  return IsRunnableOnPath(name);
}

ProgramStarter& GetProgramStarter() {
  static ProgramStarter real;
  return gStarter != nullptr ? *gStarter : real;
}

void SetProgramStarter(ProgramStarter* starter) { gStarter = starter; }

}  // namespace kvplatform

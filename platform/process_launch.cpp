#include "platform/process_launch.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/text_encoding.h"

extern char** environ;

namespace kvplatform {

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
  if (words.empty()) return false;
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Collect the child when it ends so it leaves no zombie behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace kvplatform

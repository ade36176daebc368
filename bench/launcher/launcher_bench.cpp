// kvlaunch from its start to the hand-off: reading the document's header, the key, and the
// start of a program that takes the request at once (the editor's own start is not counted).
// Target: within 100 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/launcher_registry.h"

extern char** environ;

namespace {

void BM_KvlaunchHandOff(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path folder = pattern;
  kvplatform::RecordLauncherProgram(folder / "Brennoch/kvlaunch.reg", 1, u"/bin/true", u"true", nullptr);
  const std::string document = (folder / "a.kvd").string();
  std::ofstream(document, std::ios::binary) << std::string(64, '\0');
  setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  std::string program = KV_KVLAUNCH_PATH;
  std::string argument = document;
  char* argv[] = {program.data(), argument.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("kvlaunch failed");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KvlaunchHandOff)->Unit(benchmark::kMillisecond);

}  // namespace

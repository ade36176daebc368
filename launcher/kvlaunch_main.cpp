// kvlaunch: the desktop's handler of native documents and templates. It opens or prints each
// file named in the editor that wrote it (the program id of the file's header, looked up in the
// launcher's key), through that editor's running copy when there is one, and ends.
//
//   kvlaunch FILE...                 open the files
//   kvlaunch --print FILE...         print them
//   kvlaunch --command '[open("FILE")]'   a desktop command text as it stands
//   kvlaunch --register-desktop      its desktop entry, the default for documents and templates
//   kvlaunch --desktop-entry PATH    the entry text of a launcher installed at PATH
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "app/desktop/desktop_registration.h"
#include "app/desktop/launcher_desktop.h"
#include "app/startup/local_open_server.h"
#include "launcher/launch_command.h"
#include "launcher/launch_run.h"
#include "platform/file_system.h"
#include "platform/launcher_registry.h"
#include "platform/text_encoding.h"

namespace {

int LauncherUsage() {
  std::fprintf(stderr,
               "usage: kvlaunch [--print] FILE... | --command TEXT... | --register-desktop | --desktop-entry PATH\n");
  return 2;
}

int RegisterLauncher() {
  std::string failure;
  const std::filesystem::path data = DesktopDataHome();
  if (!RegisterLauncherDesktop(data, DesktopConfigHome(), kvplatform::RunningProgramPath(), &failure)) {
    std::fprintf(stderr, "kvlaunch: %s\n", failure.c_str());
    return 1;
  }
  std::printf("Registered %s in %s\n", std::string(kLauncherEntryName).c_str(), data.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string first = argc > 1 ? argv[1] : "";
  if (first == "--register-desktop") return argc == 2 ? RegisterLauncher() : LauncherUsage();
  if (first == "--desktop-entry") {
    if (argc != 3) return LauncherUsage();
    std::fputs(LauncherEntryText(argv[2]).c_str(), stdout);
    return 0;
  }
  QCoreApplication qt(argc, argv);
  std::vector<std::u16string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(kvplatform::Utf8ToUtf16String(argv[i]));
  std::error_code error;
  const std::u16string folder = kvplatform::Utf8ToUtf16String(std::filesystem::current_path(error).string());
  std::u16string problem;
  const std::vector<std::u16string> commands = LaunchCommandsOf(arguments, folder, &problem);
  if (!problem.empty()) {
    std::fprintf(stderr, "kvlaunch: %s\n", kvplatform::Utf16ToUtf8String(problem).c_str());
    return LauncherUsage();
  }
  KVLaunchSettings settings;
  settings.registry = kvplatform::LauncherRegistryPath();
  settings.serverPath = DefaultOpenServerPath();
  settings.report = [](const std::u16string& why) {
    std::fprintf(stderr, "kvlaunch: %s\n", kvplatform::Utf16ToUtf8String(why).c_str());
  };
  if (RunLaunchCommands(commands, settings)) return 0;
  std::fprintf(stderr, "kvlaunch: %s\n", kvplatform::Utf16ToUtf8String(kLaunchFailureMessage).c_str());
  return 1;
}

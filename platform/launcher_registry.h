// The launcher's key, shared by every installed edition of the editor: each records the path of
// its program and its title as "KV_PROG<n>" and "KV_TITLE<n>" under "Software\Brennoch\KVLaunch",
// kept in the settings store's REGEDIT4 form in "$XDG_CONFIG_HOME/Brennoch/kvlaunch.reg".
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kvplatform {

inline constexpr std::u16string_view kLauncherKey = u"Software\\Brennoch\\KVLaunch";
// The number the main program records itself under.
inline constexpr int kLauncherMainProgramNumber = 1;

// "$XDG_CONFIG_HOME/Brennoch/kvlaunch.reg", or below "~/.config"; empty without a home folder.
std::filesystem::path LauncherRegistryPath();

struct LauncherProgram {
  int number = 0;
  std::u16string path;
  std::u16string title;  // empty when none was recorded
};

// Program `number` as recorded in the file; nothing when the file, the key or a non-empty path is
// missing. Only reads: a damaged or oversized file is reported in `problem` and left as it is.
std::optional<LauncherProgram> ReadLauncherProgram(const std::filesystem::path& file, int number,
                                                   std::u16string* problem);

// Records program `number` in the file, keeping every other value; false with the reason when
// the file could not be written.
bool RecordLauncherProgram(const std::filesystem::path& file, int number, std::u16string_view path,
                           std::u16string_view title, std::u16string* problem);

}  // namespace kvplatform

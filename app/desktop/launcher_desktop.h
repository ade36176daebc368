// The launcher's place on the desktop: its entry, which opens documents and templates through
// the launcher (which hands each to the editor that wrote it), and the user's choice of it as
// their default application in "mimeapps.list".
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kLauncherEntryName = "kvlaunch.desktop";
inline constexpr std::string_view kLauncherEntryFile = "applications/kvlaunch.desktop";

// The MIME types the launcher opens: the native documents and templates.
std::vector<std::string> LauncherMimeTypes();

// The entry of the launcher at this path.
std::string LauncherEntryText(std::string_view program);

// "$XDG_CONFIG_HOME" when it is absolute, else "~/.config"; empty when neither can be found.
std::filesystem::path DesktopConfigHome();

// The text of a "mimeapps.list" with `entry` the default of each type: the types' earlier
// defaults are replaced, every other line is kept as it was.
std::string WithDefaultApplication(std::string_view mimeAppsText, std::string_view entry,
                                   const std::vector<std::string>& types);

// Writes the launcher's entry and the program's MIME types below the data folder and makes the
// launcher the default for its types in the configuration folder's "mimeapps.list". False with
// the reason when a file could not be written.
bool RegisterLauncherDesktop(const std::filesystem::path& dataHome, const std::filesystem::path& configHome,
                             std::string_view program, std::string* failure);

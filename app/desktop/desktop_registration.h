// Registering the program with the user's desktop: the launcher entry, the MIME types of its
// files and their icons, written under the user's data folder when the user asks for it, and
// removed again the same way. Only the program's own files are written or removed; other
// programs' types and entries stay as they are. The desktop's caches are refreshed by their own
// tools when those are installed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The command-line switches that register and unregister, the program ending once done.
inline constexpr std::string_view kRegisterDesktopSwitch = "--register-desktop";
inline constexpr std::string_view kUnregisterDesktopSwitch = "--unregister-desktop";

// $XDG_DATA_HOME when it is absolute, else ~/.local/share; empty when neither can be found.
std::filesystem::path DesktopDataHome();

// Writes one file of the registration below the data folder (making its folders), replacing it
// whole at once; false with the path and the reason when that failed.
bool WriteDesktopFile(const std::filesystem::path& dataHome, std::string_view relative, std::string_view text,
                      std::string* failure);

// The desktop reads the entries and types through caches; their tools are run when installed,
// each with its folder below the data folder as its one argument.
void RefreshDesktopCaches(const std::filesystem::path& dataHome);

// The files registration writes, relative to the data folder.
std::vector<std::string> DesktopRegistrationFiles();

// The shared-mime-info package of the program's file types.
std::string DesktopMimePackageText();

// Writes the program's desktop files for the program at `program` (an absolute path). False with
// the reason when the path cannot be registered or a file could not be written.
bool RegisterDesktop(const std::filesystem::path& dataHome, std::string_view program, std::string* failure);
// Removes the files registration writes, and nothing else. False with the reason when one of
// them is there but could not be removed.
bool UnregisterDesktop(const std::filesystem::path& dataHome, std::string* failure);

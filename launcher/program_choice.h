// Which installed program opens a native file: the program id its header carries, looked up in
// the launcher's key, with the first recorded program standing in for one that is not installed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/launcher_registry.h"

// The program number a file asks for: its header's program id when the version is 30 or more
// (older files carry none), 1 for an id of 0 and for a file of 12 bytes or fewer. Nothing when
// the file cannot be read (`problem` says why).
std::optional<int> ProgramNumberOfFile(const std::u16string& path, std::u16string* problem);

// The program recorded as `number` in the key file, else the first of 1, 2 and 3 that is; the
// title, when none was recorded, is the program file's name up to its first '.'. Nothing when
// no program is recorded.
std::optional<kvplatform::LauncherProgram> ChooseLauncherProgram(const std::filesystem::path& registry, int number,
                                                                 std::u16string* problem);

// The last component of the path (after '/', ':' or '\') cut before its first '.'.
std::u16string ProgramTitleOfPath(std::u16string_view path);

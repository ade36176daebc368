// The user's settings file, opened at start and installed as the program's settings store.
#pragma once

#include <string>

// Opens "$XDG_CONFIG_HOME/Kalvenstrom Wirelattice/settings.reg" (or under "~/.config") and makes it
// the current-user store. A damaged file is set aside unchanged and the program starts from its
// defaults; `problem` then holds the message for the user (empty when all went well).
void InstallUserSettingsFile(std::u16string* problem);

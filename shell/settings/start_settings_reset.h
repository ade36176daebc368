// What asks for a settings reset as the program starts: Ctrl held (where the desktop can tell) or
// the "--reset-settings" switch (everywhere).
#pragma once

#include "shell/settings/settings_reset.h"

class CKVCommandLineInfo;

// False when no display answers (no Qt application yet, or a platform that cannot tell).
bool IsControlKeyHeldAtStart();

KVSettingsResetRequest StartSettingsResetRequest(const CKVCommandLineInfo& commandLine);

// Whether the user holds Ctrl while the program starts (a request to reset the settings).
#pragma once

// False when no display answers (no Qt application yet, or a platform that cannot tell); the
// "--reset-settings" switch covers those cases.
bool IsControlKeyHeldAtStart();

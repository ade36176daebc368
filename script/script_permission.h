// Whether the caller of a run lets the script run: scripts that arrive inside documents run only
// while the setting that lets scripts run automatically allows it.
#pragma once

enum class ScriptPermission { kRefused, kAllowed };

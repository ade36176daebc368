// The commands of the script editor window and of its text view, and its menu bar.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/commands/command_ids.h"

// Declaring the name is enough for the function below, but code that receives the menu needs the
// full type, because unique_ptr deletes it.
class CKVSMenu;

inline constexpr int32_t kMenuScriptEditorWindow = 396;

// These ids are neither sorted nor grouped by value, so a new one has to be checked against both
// groups. The values 33239 to 33247 are all taken, with 33240 in this group and the other eight in
// the next.
inline constexpr uint32_t kCommandGoToLine = 33240;
inline constexpr uint32_t kCommandReplaceIgnored = 57641;
inline constexpr uint32_t kCommandEditErase = 57632;
inline constexpr uint32_t kCommandGoToFirstLine = 37529;
inline constexpr uint32_t kCommandGoToLastLineEnd = 37530;
inline constexpr uint32_t kCommandGoToLineStart = 37531;
inline constexpr uint32_t kCommandGoToLineEnd = 37532;
inline constexpr uint32_t kCommandApplyEditorFormat = 32772;
inline constexpr uint32_t kCommandUnindentLines = 33204;
inline constexpr uint32_t kCommandPassPageUp = 35252;
inline constexpr uint32_t kCommandPassPageDown = 35253;

// The script commands 33243 to 33247 run in sequence, while the source commands use 33241, 33239
// and 33242 around the go-to-line id.
inline constexpr uint32_t kCommandOpenScript = 33243;
inline constexpr uint32_t kCommandCloseScript = 33244;
inline constexpr uint32_t kCommandSaveScript = 33245;
inline constexpr uint32_t kCommandSaveScriptAs = 33246;
inline constexpr uint32_t kCommandSaveScriptDocument = 33247;
inline constexpr uint32_t kCommandOpenSource = 33241;
inline constexpr uint32_t kCommandIncludeSource = 33239;
inline constexpr uint32_t kCommandExcludeSource = 33242;
inline constexpr uint32_t kCommandCompileScript = 33286;
inline constexpr uint32_t kCommandRunOrStopScript = 33284;
inline constexpr uint32_t kCommandBasicReference = 33268;
inline constexpr uint32_t kCommandCopyFromOutput = 37401;
inline constexpr uint32_t kCommandClearOutput = 37403;
inline constexpr uint32_t kCommandPreferencesDialog = 37473;

// The editor window's menu bar.
std::unique_ptr<CKVSMenu> BuildScriptEditorMenu();

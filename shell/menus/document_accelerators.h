// The accelerator table the main frame loads and every document window without a table of its own
// uses, in the keyboard manager's records (virtual keys), and the names the keys are listed by.
#pragma once

#include <string>
#include <vector>

#include "toolkit/keyboard_manager.h"

inline constexpr int32_t kAcceleratorsMainFrame = 393;
// The keyboard manager's kind of the main frame's table.
inline constexpr int kMainFrameAccelKind = 0;

// The keyboard manager's kind of the script editor windows' table (their accelerator resource).
inline constexpr int kScriptEditorAccelKind = 396;

const std::vector<KVSAccel>& MainFrameAccelerators();
const std::vector<KVSAccel>& ScriptEditorAccelerators();
// Makes the main frame's and the script editor's tables the manager's defaults and current tables.
void InstallMainFrameAccelerators(CKVSKeyboardManager& manager);
// The key as the program's key lists write it: "Ctrl+Shift+0", "Ctrl+semicolon", "Page Down".
std::u16string AcceleratorKeyText(const KVSAccel& accel);

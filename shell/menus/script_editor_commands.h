// The script editor window's menu bar (its commands are in the command header).
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/commands/command_ids.h"

class CKVSMenu;

inline constexpr int32_t kMenuScriptEditorWindow = 396;
// Its first pop-up is the editor's context menu.
inline constexpr int32_t kMenuScriptEditorContext = 2517;

// The editor window's menu bar.
std::unique_ptr<CKVSMenu> BuildScriptEditorMenu();
std::unique_ptr<CKVSMenu> BuildScriptEditorContextMenu();

// The main window's own menus: its menu bar while no document window is open, and the pop-up the
// bars' context menu and the "&Toolbars" sub-menu are built from.
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/commands/command_ids.h"

class CKVSMenu;

inline constexpr int32_t kMenuMainFrame = 393;
inline constexpr int32_t kMenuToolbarList = 2511;

std::unique_ptr<CKVSMenu> BuildMainFrameMenu();
// One pop-up: the program's tool bars, ten user tool-bar slots and "&Customize...".
std::unique_ptr<CKVSMenu> BuildToolbarListMenu();
// Any menu resource the program has (the main window's, the document windows', the tool-bar
// list); null for a number without one.
std::unique_ptr<CKVSMenu> LoadMenuResource(int32_t menuId);

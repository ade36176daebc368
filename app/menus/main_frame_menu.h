// The main window's own menus: its menu bar while no document window is open, and the pop-up the
// bars' context menu and the "&Toolbars" sub-menu are built from.
#pragma once

#include <cstdint>
#include <memory>

class CKVSMenu;

inline constexpr int32_t kMenuMainFrame = 393;
inline constexpr int32_t kMenuToolbarList = 2511;

// The slots that take the names of the user's own tool bars, the "All" row of the tool-bar list
// and the row that opens the customisation dialog.
inline constexpr uint32_t kCommandFirstUserToolbar = 35341;
inline constexpr uint32_t kCommandLastUserToolbar = 35350;
inline constexpr uint32_t kCommandAllToolbars = 35351;
inline constexpr uint32_t kCommandCustomize = 35340;

std::unique_ptr<CKVSMenu> BuildMainFrameMenu();
// One pop-up: the program's tool bars, ten user tool-bar slots and "&Customize...".
std::unique_ptr<CKVSMenu> BuildToolbarListMenu();
// Any menu resource the program has (the main window's, the document windows', the tool-bar
// list); null for a number without one.
std::unique_ptr<CKVSMenu> LoadMenuResource(int32_t menuId);

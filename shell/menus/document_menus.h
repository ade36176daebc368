// The menu bars of the document windows (drawing, object table, group editing): their pop-ups,
// texts and command ids. The texts are kept as stored: "&" marks the mnemonic and the text after
// the tab is the shortcut shown at the right (the key that works comes from the accelerator table).
#pragma once

#include <cstdint>
#include <memory>

#include "toolkit/commands/command_ids.h"

class CKVSMenu;

inline constexpr int32_t kMenuDrawingWindow = 394;
inline constexpr int32_t kMenuObjectTable = 395;
inline constexpr int32_t kMenuGroupEditing = 397;

// The View menu's Floating Dialogs and Toolbars sub-menus, the same in the main window and the
// document windows.
void AppendFloatingDialogsMenu(CKVSMenu& view);
void AppendToolbarsMenu(CKVSMenu& view);

// A fresh menu bar of that resource number; null for a number without one.
std::unique_ptr<CKVSMenu> BuildDocumentMenu(int32_t menuId);

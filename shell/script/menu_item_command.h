// What choosing a custom menu item runs, and how the frame asks the custom menus about the
// command ids it routes to them. An item runs one of three things: an entry point of an outside
// library (module and procedure), a program started beside the editor (module only), or a
// procedure of the menu tree's script program (procedure only).
#pragma once

#include <cstdint>
#include <string>

class CBProgram;
class CKVMenu;
class CKVMenuItem;

// SETCMDPROCESSING: a given procedure or module replaces the item's own (null leaves it); then
// the pair is tested without running anything. True when it names something that can run; else
// both texts are cleared and the answer is false.
bool SetMenuItemCommand(CKVMenuItem& item, const std::u16string* procedure, const std::u16string* module);

// Runs what the item names, with the item's argument text; true when something ran. A program is
// started with the argument text split into words (double quotes group) as its argument list,
// never through a shell, and the editor keeps running. A script procedure runs only while its
// program runs (a document whose script was not allowed to run offers none).
bool RunMenuItemCommand(CKVMenuItem& item);

// The program whose procedures the menu's items name: the owning document's, else the
// application's; null when there is none.
CBProgram* GetMenuCommandProgram(CKVMenu& menu);

// The frame's command update and command handling for ids in the custom-menu range.
struct KVCustomMenuCommandState {
  bool enabled = false;  // an id without an item is disabled
  bool checked = false;
};
bool IsCustomMenuCommandId(int32_t id);
KVCustomMenuCommandState GetCustomMenuCommandState(CKVMenu& menu, int32_t id);
// Runs the item of that id; false when there is none or it ran nothing.
bool RunCustomMenuCommand(CKVMenu& menu, int32_t id);

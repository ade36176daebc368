// The registry of named context menus: shows one as a toolkit pop-up menu at a point, and keeps
// the user's customisation of each in the settings store. One instance at a time, reached
// through the toolkit context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CKVSMenu;
class CKVSPopupMenu;
class QWidget;

class CKVSContextMenuManager {
 public:
  CKVSContextMenuManager();
  ~CKVSContextMenuManager();
  CKVSContextMenuManager(const CKVSContextMenuManager&) = delete;
  CKVSContextMenuManager& operator=(const CKVSContextMenuManager&) = delete;

  // Registers a menu under its id and name; its first sub-menu is what the context menu shows.
  // A second menu with the same id replaces the first.
  void AddMenu(const std::u16string& name, uint32_t menuId, std::unique_ptr<CKVSMenu> menu);

  // Shows the menu of the id at a screen point; (-1, -1) puts it 5 pixels inside the window's
  // top-left corner. False when the id is unknown or its menu has no sub-menu.
  bool ShowPopupMenu(uint32_t menuId, int x, int y, QWidget* window, bool ownMessage = false);
  // Opens a pop-up of the menu for the window: the window's top-level frame gets the commands
  // unless `ownMessage`, which gives them to the window itself first. Any open toolkit menu
  // closes first. Null when the pop-up could not be made.
  CKVSPopupMenu* TrackPopupMenu(const CKVSMenu* menu, int x, int y, QWidget* window, bool ownMessage);

  std::vector<std::u16string> GetMenuNames() const;
  // The registered menu of the name, null when none; `menuId` gets its id (0 when none).
  const CKVSMenu* GetMenuByName(const std::u16string& name, uint32_t* menuId = nullptr) const;
  const CKVSMenu* GetMenuById(uint32_t menuId) const;

  // The customised rows of every registered menu under "<profile>KVSContextMenuManager-<id>".
  // Loading skips a menu whose copy is missing or damaged; saving stops at the first failure.
  bool LoadState(const std::u16string& profile);
  bool SaveState(const std::u16string& profile);

 private:
  struct KVSContextMenu {
    std::u16string name;
    std::unique_ptr<CKVSMenu> menu;
  };
  std::map<uint32_t, KVSContextMenu> m_menus;
};

/*
 * Keeps menus by number and opens the first sub-menu of one as a pop-up. That sub-menu's address
 * ties the parts together: customised rows are filed under it in the toolkit context's menuStates,
 * and the pop-up carries it as its state key. LoadState moves rows from the settings through a
 * detached bar into that store, and SaveState takes them the opposite way. Both walk the
 * registered menus, so AddMenu has to come before LoadState.
 */
#include "toolkit/menus/context_menu_manager.h"

#include <string>

#include <QWidget>

#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

const CKVSMenu* FirstSubMenu(const CKVSMenu* menu) {
  if (menu == nullptr) return nullptr;
  for (const CKVSMenuItem& item : menu->items) {
    if (item.subMenu != nullptr) return item.subMenu.get();
  }
  return nullptr;
}

std::u16string ContextMenuKey(const std::u16string& profile, uint32_t menuId) {
  const std::string number = std::to_string(menuId);
  return SectionForProfile(profile, u"KVSContextMenuManager") + u"KVSContextMenuManager-" +
         std::u16string(number.begin(), number.end());
}

// A bar outside any window to carry a menu's rows between the store and the settings.
class KVSDetachedMenuRows : public CKVSPopupMenuBar {
 public:
  KVSDetachedMenuRows() : CKVSPopupMenuBar(nullptr) {}
};

}  // namespace

CKVSContextMenuManager::CKVSContextMenuManager() {
  // The first instance takes the slot; a later one leaves it alone, so the destructor clears it
  // only when it still points to itself.
  if (ToolkitContext().contextMenuManager == nullptr) ToolkitContext().contextMenuManager = this;
}

CKVSContextMenuManager::~CKVSContextMenuManager() {
  KVSToolkitContext& context = ToolkitContext();
  // Done while m_menus still owns the menus: the store's keys are addresses, and a later menu
  // could be allocated at a freed one.
  for (const auto& [id, entry] : m_menus) context.menuStates.Forget(FirstSubMenu(entry.menu.get()));
  if (context.contextMenuManager == this) context.contextMenuManager = nullptr;
}

void CKVSContextMenuManager::AddMenu(const std::u16string& name, uint32_t menuId, std::unique_ptr<CKVSMenu> menu) {
  const auto old = m_menus.find(menuId);
  // The assignment below frees the old menu, so its rows are dropped while its sub-menu can still
  // be found.
  if (old != m_menus.end()) ToolkitContext().menuStates.Forget(FirstSubMenu(old->second.menu.get()));
  m_menus[menuId] = {name, std::move(menu)};
}

bool CKVSContextMenuManager::ShowPopupMenu(uint32_t menuId, int x, int y, QWidget* window, bool ownMessage) {
  const CKVSMenu* sub = FirstSubMenu(GetMenuById(menuId));
  if (sub == nullptr) return false;
  // A window whose client area starts at screen (100, 200) gets the menu at (105, 205). Without a
  // window, -1 and -1 are used as real coordinates.
  if (x == -1 && y == -1 && window != nullptr) {
    const QPoint corner = window->mapToGlobal(QPoint(5, 5));
    x = corner.x();
    y = corner.y();
  }
  return TrackPopupMenu(sub, x, y, window, ownMessage) != nullptr;
}

CKVSPopupMenu* CKVSContextMenuManager::TrackPopupMenu(const CKVSMenu* menu, int x, int y, QWidget* window,
                                                      bool ownMessage) {
  if (menu == nullptr) return nullptr;
  QWidget* owner = window;
  if (!ownMessage && owner != nullptr) owner = owner->window();
  if (CKVSPopupMenu* open = ToolkitContext().activePopup) open->CloseChain();
  auto* popup = new CKVSPopupMenu();
  // The rows come from the store when the user customised this menu.
  popup->m_stateKey = menu;
  // The pop-up gets a clone, whose address is new each time, so the state key above has to be the
  // address of the menu passed in.
  if (!popup->Create(owner, x, y, menu->Clone(), false, ownMessage)) return nullptr;
  return popup;
}

std::vector<std::u16string> CKVSContextMenuManager::GetMenuNames() const {
  std::vector<std::u16string> names;
  for (const auto& [id, entry] : m_menus) names.push_back(entry.name);
  return names;
}

// Ids are walked in ascending order, so of two menus sharing a name the one with the lower id is
// found.
const CKVSMenu* CKVSContextMenuManager::GetMenuByName(const std::u16string& name, uint32_t* menuId) const {
  for (const auto& [id, entry] : m_menus) {
    if (entry.name == name) {
      if (menuId != nullptr) *menuId = id;
      return entry.menu.get();
    }
  }
  if (menuId != nullptr) *menuId = 0;
  return nullptr;
}

const CKVSMenu* CKVSContextMenuManager::GetMenuById(uint32_t menuId) const {
  const auto found = m_menus.find(menuId);
  return found != m_menus.end() ? found->second.menu.get() : nullptr;
}

bool CKVSContextMenuManager::LoadState(const std::u16string& profile) {
  for (const auto& [id, entry] : m_menus) {
    const CKVSMenu* sub = FirstSubMenu(entry.menu.get());
    // Ends the whole load: menus with higher ids are not read and keep what the store holds.
    if (sub == nullptr) return false;
    KVSDetachedMenuRows rows;
    if (!rows.LoadFromMenuHandle(sub, true)) return false;
    if (rows.LoadStateAt(ContextMenuKey(profile, id))) {
      ToolkitContext().menuStates.SaveState(sub, rows);
    }
  }
  return true;
}

bool CKVSContextMenuManager::SaveState(const std::u16string& profile) {
  for (const auto& [id, entry] : m_menus) {
    KVSDetachedMenuRows rows;
    // No rows in the store means nothing to write; the menu is passed over without counting as a
    // failure.
    if (!ToolkitContext().menuStates.LoadState(FirstSubMenu(entry.menu.get()), rows)) continue;
    if (!rows.SaveStateAt(ContextMenuKey(profile, id))) return false;
  }
  return true;
}

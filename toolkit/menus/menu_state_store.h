// The customised buttons of every menu a menu bar or pop-up has shown, kept in memory as the
// bar's record, so a bar switching between menus (or a context menu opened again) loses no
// customisation. Nothing here touches the disk: what goes to the settings is the menu bar's save.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CKVSMenu;
class CKVSToolBar;

class CKVSMenuStateStore {
 public:
  // Keeps the bar's buttons as the menu's state; false (and no state kept for the menu) when the
  // bar has no buttons or the record cannot be made.
  bool SaveState(const CKVSMenu* menu, const CKVSToolBar& bar);
  // Gives the bar the menu's kept buttons; false, with the bar unchanged, when none are kept.
  bool LoadState(const CKVSMenu* menu, CKVSToolBar& bar) const;
  bool HasState(const CKVSMenu* menu) const { return m_states.count(menu) != 0; }
  // A menu that goes away takes its state with it (another menu may get its address).
  void Forget(const CKVSMenu* menu) { m_states.erase(menu); }
  void CloseAll() { m_states.clear(); }

 private:
  std::map<const CKVSMenu*, std::vector<uint8_t>> m_states;
};

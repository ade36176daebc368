// The menu bar's customised menus in the settings store: one record per menu under
// "<section>KVSMenuBar-<resource id>" (0 for the frame's own menu), and the reset of every menu to
// its resource state.
#include <string>

#include "toolkit/command_window.h"
#include "toolkit/customize/menu_page.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/menus/menu_sources.h"
#include "toolkit/settings_registry.h"
#include "toolkit/toolkit_context.h"

namespace {

std::u16string MenuKey(const std::u16string& section, uint32_t resourceId) {
  const std::string number = std::to_string(resourceId);
  return SectionForProfile(section, u"KVSMenuBar") + u"KVSMenuBar-" + std::u16string(number.begin(), number.end());
}

// The menus the bar keeps: each document kind's, then the frame's own (resource id 0).
struct KVSKeptMenu {
  const CKVSMenu* menu;
  uint32_t resourceId;
  uint32_t resetId;  // the id the frame is told of when the menu is built from itself
  std::u16string name;
};

std::vector<KVSKeptMenu> KeptMenus(const CKVSMenu* defaultMenu, uint32_t defaultResId) {
  std::vector<KVSKeptMenu> menus;
  if (const CKVSDocumentMenuSource* kinds = ToolkitContext().documentMenus) {
    for (const KVSDocumentMenu& kind : kinds->DocumentMenus()) {
      if (kind.menu == nullptr) continue;
      bool seen = false;
      for (const KVSKeptMenu& kept : menus) seen = seen || kept.resourceId == kind.resourceId;
      if (!seen) menus.push_back({kind.menu, kind.resourceId, kind.resourceId, kind.name});
    }
  }
  if (defaultMenu != nullptr) menus.push_back({defaultMenu, 0, defaultResId, u"Default Menu"});
  return menus;
}

// The menu the bar shows when nothing else is asked: the active document's, else the frame's.
const CKVSMenu* MenuToShow(const CKVSMenu* defaultMenu) {
  if (const CKVSDocumentMenuSource* kinds = ToolkitContext().documentMenus) {
    if (const CKVSMenu* active = kinds->ActiveDocumentMenu()) return active;
  }
  return defaultMenu;
}

}  // namespace

bool CKVSMenuBar::SaveMenuRecord(const std::u16string& key, const CKVSMenu* menu, const std::u16string& name) {
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  if (!store.HasState(menu)) return true;  // never shown: nothing customised
  // The record goes through a bar, so only buttons a bar can hold are written.
  if (!store.LoadState(menu, *this)) {
    m_stateProblems.push_back(u"menu " + name);
    return false;
  }
  if (!SaveStateAt(key)) {
    m_stateProblems.push_back(u"menu " + name);
    return false;
  }
  return true;
}

int CKVSMenuBar::LoadMenuRecord(const std::u16string& key, const CKVSMenu* menu) {
  CKVSRegistry registry(true);
  if (!registry.Open(key)) return 0;
  CKVSToolBarRecord record;
  if (!registry.ReadObject(u"Buttons", &record)) return -1;
  TakeRecord(record);
  return ToolkitContext().menuStates.SaveState(menu, *this) ? 1 : 0;
}

bool CKVSMenuBar::SaveState(const std::u16string& section, int) {
  m_stateProblems.clear();
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  CKVSMDIChildWnd* child = RemoveMdiChildButtons();
  if (m_currentMenu != nullptr) store.SaveState(m_currentMenu, *this);
  bool ok = true;
  for (const KVSKeptMenu& kept : KeptMenus(m_defaultMenu.get(), m_defaultMenuResId)) {
    ok = SaveMenuRecord(MenuKey(section, kept.resourceId), kept.menu, kept.name) && ok;
  }
  if (m_currentMenu != nullptr) ShowMenuButtons(m_currentMenu);
  if (child != nullptr) SetMdiChildButtons(child, false);
  RebuildMnemonics();
  AdjustLayout();
  return ok;
}

bool CKVSMenuBar::LoadState(const std::u16string& section, int) {
  m_stateProblems.clear();
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  CKVSMDIChildWnd* child = RemoveMdiChildButtons();
  CKVSFrameWnd* frame = FindToolkitFrame(m_frameWnd);
  bool ok = true;
  for (const KVSKeptMenu& kept : KeptMenus(m_defaultMenu.get(), m_defaultMenuResId)) {
    const int loaded = LoadMenuRecord(MenuKey(section, kept.resourceId), kept.menu);
    if (loaded == 1) continue;
    if (loaded < 0) {
      // A damaged copy: the menu comes from its resource, and the user hears of it.
      m_stateProblems.push_back(u"menu " + kept.name);
      ok = false;
    }
    store.Forget(kept.menu);
    FillFromMenu(kept.menu);
    if (frame != nullptr) frame->OnResetMenu(kept.resetId);
    store.SaveState(kept.menu, *this);
  }
  if (const CKVSMenu* shown = MenuToShow(m_defaultMenu.get())) {
    m_currentMenu = shown;
    ShowMenuButtons(shown);
  }
  if (child != nullptr) SetMdiChildButtons(child, false);
  RebuildMnemonics();
  AdjustLayout();
  update();
  return ok;
}

void CKVSMenuBar::ResetToResourceState() {
  CKVSMenuStateStore& store = ToolkitContext().menuStates;
  CKVSMDIChildWnd* child = RemoveMdiChildButtons();
  if (m_currentMenu != nullptr) store.SaveState(m_currentMenu, *this);
  CKVSFrameWnd* frame = FindToolkitFrame(m_frameWnd);
  for (const KVSKeptMenu& kept : KeptMenus(m_defaultMenu.get(), m_defaultMenuResId)) {
    store.Forget(kept.menu);
    FillFromMenu(kept.menu);
    if (frame != nullptr) frame->OnResetMenu(kept.resetId);
    store.SaveState(kept.menu, *this);
  }
  if (const CKVSMenu* shown = MenuToShow(m_defaultMenu.get())) {
    m_currentMenu = shown;
    ShowMenuButtons(shown);
  }
  if (child != nullptr) SetMdiChildButtons(child, false);
  RebuildMnemonics();
  AdjustLayout();
  update();
  if (m_menuPage != nullptr) m_menuPage->SelectMenu(m_currentMenu, false);
}

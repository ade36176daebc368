/*
 * Loads and saves the state of a frame's bars under one settings section, and the main window's
 * placement beside it. A non-empty section argument is remembered in m_section, which all later
 * paths are built from. A load resets if asked, checks that something was saved, then reads bars,
 * user bars, dock layout and the managers' tables in that order; a save writes the same parts in
 * one batch. A part that fails is normally added to the report and the remaining parts still run.
 */
#include "toolkit/workspace/workspace.h"

#include <memory>
#include <string>

#include "platform/settings_store.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/dock_state.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/frame_bar_manager.h"
#include "toolkit/menus/menu_bar.h"  // completes the frame bar manager's menu bar pointer
#include "toolkit/customize/keyboard/mouse_manager.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/context_menu_manager.h"
#include "toolkit/settings_registry.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/toolkit_context.h"

namespace {

// The workspace made last and still alive. Not in the toolkit's context: a workspace outlives a
// reset of the bars' state.
CKVSWorkspace* gCurrentWorkspace = nullptr;

std::u16string NumberText(uint32_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// A window rectangle no screen could hold is damage.
constexpr int32_t kLargestCoordinate = 1 << 20;

// Both comparisons of size are strict, so an empty or inverted rectangle fails too. Negative
// positions pass, as a screen left of the main one needs: left -1920, right -900 is accepted.
bool PlausibleRect(const RECT& r) {
  return r.right > r.left && r.bottom > r.top && r.left > -kLargestCoordinate && r.top > -kLargestCoordinate &&
         r.right < kLargestCoordinate && r.bottom < kLargestCoordinate;
}

// The frame's bars as their resources made them, the user's own bars gone and every command
// with its image from the resources again; false when a bar could not be put back.
bool RestoreResourceBars(CKVSFrameBarManager& manager) {
  KVSToolkitContext& context = ToolkitContext();
  context.commandImages.ClearAll();
  for (const auto& [command, image] : context.bars.defaultCommandImages)
    context.commandImages.SetCommandImage(command, image, false);
  // Deleting the bar at index 0 brings the next one there. A failed deletion has to leave the
  // function, or the loop would ask for the same bar again; the resource bars are then not
  // restored.
  while (CKVSToolBar* bar = manager.GetUserBar(0))
    if (!manager.DeleteUserBar(bar)) return false;
  bool restored = true;
  // Walks a copy, so a change to allBars during a restore cannot invalidate the loop. One failed
  // bar does not stop the others.
  for (CKVSToolBar* bar : std::vector<CKVSToolBar*>(context.bars.allBars)) {
    if (dynamic_cast<CKVSMenuBar*>(bar) != nullptr || !bar->IsResettable()) continue;
    if (!bar->RestoreFromResource()) restored = false;
  }
  return restored;
}

}  // namespace

CKVSWorkspace::CKVSWorkspace() { gCurrentWorkspace = this; }

CKVSWorkspace::~CKVSWorkspace() {
  // Only the current workspace clears the pointer. With A made before B, deleting A leaves B
  // current, while deleting B leaves none, even if A still lives.
  if (gCurrentWorkspace == this) gCurrentWorkspace = nullptr;
}

CKVSWorkspace* CKVSWorkspace::Current() { return gCurrentWorkspace; }

std::u16string CKVSWorkspace::GetRegSectionPath(const std::u16string& subKey) const {
  // Relies on the section path ending in a backslash, so that the sub-key can be appended
  // directly; pass sub-keys without one at either end.
  std::u16string path = SectionForProfile({}, m_section);
  if (!subKey.empty()) path += subKey + u"\\";
  return path;
}

bool CKVSWorkspace::InitKeyboardManager() {
  // False means that a manager already existed and nothing was made, not that the toolkit lacks
  // one.
  if (ToolkitContext().keyboardManager) return false;
  m_ownKeyboardManager = std::make_unique<CKVSKeyboardManager>();
  return true;
}

bool CKVSWorkspace::InitContextMenuManager() {
  if (ToolkitContext().contextMenuManager) return false;
  m_ownContextMenuManager = std::make_unique<CKVSContextMenuManager>();
  return true;
}

bool CKVSWorkspace::ShowContextMenu(uint32_t menuId, int x, int y, QWidget* owner) {
  CKVSContextMenuManager* manager = ToolkitContext().contextMenuManager;
  return manager != nullptr && manager->ShowPopupMenu(menuId, x, y, owner, false);
}

KVSBarStateReport CKVSWorkspace::LoadBarState(const std::u16string& section, CKVSFrameBarManager* manager,
                                              CKVSDockSite* site) {
  if (!section.empty()) m_section = section;
  // Taken before the hook runs, so a hook that changes the section does not redirect this load.
  const std::u16string path = GetRegSectionPath();
  KVSBarStateReport report;
  BeforeLoadState();
  // The reset must come before any reading, because the stored state is then applied on top of the
  // resource bars. Without a manager the flag has no effect here.
  if (m_resetFlag && manager && !RestoreResourceBars(*manager)) report.Add(u"tool bars that could not be reset");
  CKVSRegistry version(true);
  // Nothing was ever saved: every bar keeps its defaults, which is no fault. The shipped defaults
  // carry the version key too; a frame's save writes its dock layout in the same batch, so without
  // that key no layout of a frame was ever saved (a first run that ended before saving).
  CKVSRegistry dockLayout(true);
  const bool saved =
      version.Open(path + u"KVSControlBarVersion") && (site == nullptr || dockLayout.Open(path + u"ControlBars"));
  if (saved) {
    // Set before any bar is read, so that StoredVersionMajor and StoredVersionMinor describe the
    // records during their loading. A value that cannot be read leaves its member unchanged, for
    // instance -1 in a fresh workspace.
    uint32_t value = 0;
    if (version.ReadDword(u"Major", &value)) m_storedMajor = static_cast<int32_t>(value);
    if (version.ReadDword(u"Minor", &value)) m_storedMinor = static_cast<int32_t>(value);
  }
  if (saved && !LoadToolbarParameters(path)) report.Add(u"tool bar options");
  if (saved && manager) {
    int damagedRebars = 0;
    m_rebarStates = ReadRebarStates(path, &damagedRebars);
    if (damagedRebars > 0) report.Add(u"rebar band layouts: " + NumberText(static_cast<uint32_t>(damagedRebars)));
    for (CKVSToolBar* bar : std::vector<CKVSToolBar*>(ToolkitContext().bars.allBars)) {
      // User bars are left to LoadUserBars below; locked bars are neither read nor written.
      if (bar->m_locked || manager->IsUserBarId(bar)) continue;
      if (auto* menuBar = dynamic_cast<CKVSMenuBar*>(bar)) {
        // Each menu that kept its defaults is named.
        if (!menuBar->LoadState(path, -1))
          for (const std::u16string& problem : menuBar->StateProblems()) report.Add(problem);
        continue;
      }
      if (!bar->LoadState(path, -1)) report.Add(u"tool bar " + NumberText(bar->GetBarId()));
    }
    for (CKVSSizingControlBar* bar : std::vector<CKVSSizingControlBar*>(CKVSSizingControlBar::SizingBarArray()))
      if (!bar->LoadState(path + u"SizingBars")) report.Add(u"sizing bar " + NumberText(bar->GetBarId()));
    for (uint32_t id : manager->LoadUserBars(path)) report.Add(u"user tool bar " + NumberText(id) + u" (damaged, left out)");
    manager->LoadTearOffBars(path);
  }
  // Comes after the user bars, since a layout naming a bar the frame does not have is refused.
  if (saved && site) {
    CKVSRegistry registry(true);
    // The record is read whole into a local state first, so a damaged one never reaches
    // ApplyDockState.
    CKVSDockState state;
    if (!registry.Open(path + u"ControlBars") || !registry.ReadObject(u"DockState", &state))
      report.Add(u"dock layout (missing or damaged)");
    else if (!ApplyDockState(*site, state))
      report.Add(u"dock layout (names bars this frame does not have)");
  }
  if (saved && ToolkitContext().contextMenuManager && !ToolkitContext().contextMenuManager->LoadState(path))
    report.Add(u"context menus");
  if (saved && ToolkitContext().keyboardManager && !ToolkitContext().keyboardManager->LoadTables(path))
    report.Add(u"keyboard shortcuts");
  // A missing value is no fault: the views simply have no double-click command yet.
  if (saved && CKVSMouseManager::Current()) CKVSMouseManager::Current()->LoadState(path);
  // Runs even when nothing was saved, and still sees the version of the stored records. Afterwards
  // the members take the toolkit's own version: a section saved as 4.70 shows minor 70 up to here
  // and 74 after the load.
  AfterLoadState();
  m_storedMajor = kToolkitVersionMajor;
  m_storedMinor = kToolkitVersionMinor;
  return report;
}

KVSBarStateReport CKVSWorkspace::SaveBarState(const std::u16string& section, CKVSFrameBarManager* manager,
                                              const CKVSDockSite* site) {
  if (!section.empty()) m_section = section;
  const std::u16string path = GetRegSectionPath();
  KVSBarStateReport report;
  BeforeSaveState();
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // One batch: the store writes its file once, atomically, so a failure keeps the old layout.
  store.BeginBatch();
  // From here to EndBatch no step returns early; a failure only adds to the report, so the batch
  // gets closed.
  CKVSRegistry version(false);
  if (!version.CreateKey(path + u"KVSControlBarVersion") || !version.WriteDword(u"Major", kToolkitVersionMajor) ||
      !version.WriteDword(u"Minor", kToolkitVersionMinor))
    report.Add(u"toolkit version");
  if (!SaveToolbarParameters(path)) report.Add(u"tool bar options");
  // LoadBarState takes the ControlBars key as proof that a frame was saved. If no save ever had a
  // site, a later load with one treats the section as never saved.
  if (site) {
    CKVSDockState state;
    GetDockState(*site, &state);
    CKVSRegistry registry(false);
    if (!registry.CreateKey(path + u"ControlBars") || !registry.WriteObject(u"DockState", state))
      report.Add(u"dock layout");
  }
  if (manager) {
    // Unlike the load, this walks the live list, so SaveState must not add or remove bars. The
    // skipped bars must match those skipped in LoadBarState.
    for (CKVSToolBar* bar : ToolkitContext().bars.allBars) {
      if (bar->m_locked || manager->IsUserBarId(bar)) continue;
      if (auto* menuBar = dynamic_cast<CKVSMenuBar*>(bar)) {
        if (!menuBar->SaveState(path, -1))
          for (const std::u16string& problem : menuBar->StateProblems()) report.Add(problem);
        continue;
      }
      if (!bar->SaveState(path, -1)) report.Add(u"tool bar " + NumberText(bar->GetBarId()));
    }
    for (CKVSSizingControlBar* bar : CKVSSizingControlBar::SizingBarArray())
      if (!bar->SaveState(path + u"SizingBars")) report.Add(u"sizing bar " + NumberText(bar->GetBarId()));
    manager->SaveUserBars(path);
    manager->SaveTearOffBars(path);
    // A workspace that has not loaded with a manager writes an empty list here.
    if (!WriteRebarStates(path, m_rebarStates)) report.Add(u"rebar band layouts");
  }
  if (ToolkitContext().contextMenuManager && !ToolkitContext().contextMenuManager->SaveState(path))
    report.Add(u"context menus");
  if (ToolkitContext().keyboardManager && !ToolkitContext().keyboardManager->SaveTables(path))
    report.Add(u"keyboard shortcuts");
  if (CKVSMouseManager::Current() && !CKVSMouseManager::Current()->SaveState(path))
    report.Add(u"mouse double-click commands");
  // Parts that failed above do not cancel the batch; the rest is still written. The after-save
  // hook runs whether or not this succeeds.
  if (!store.EndBatch()) report.Add(u"the settings file could not be written; the saved layout is unchanged");
  AfterSaveState();
  return report;
}

bool CKVSWorkspace::DeleteBarState(const std::u16string& section) {
  if (!section.empty()) m_section = section;
  CKVSRegistry registry(false);
  // Removes the whole section, including the window placement, which is stored under it.
  return registry.DeleteKeyTree(GetRegSectionPath());
}

bool CKVSWorkspace::LoadWindowPlacement(KVSWindowPlacement* placement) {
  CKVSRegistry registry(true);
  if (!registry.Open(GetRegSectionPath(u"WindowPlacement"))) return false;
  // Filled locally, so the caller's placement stays untouched on every false return.
  KVSWindowPlacement read;
  if (!registry.ReadRect(u"MainWindowRect", &read.normal) || !registry.ReadDword(u"Flags", &read.flags) ||
      !registry.ReadDword(u"ShowCmd", &read.showCommand))
    return false;
  // Any show command but 1 or 3 is refused, so a stored 2 makes the load fail as a bad rectangle
  // does.
  if (!PlausibleRect(read.normal) || (read.showCommand != 1 && read.showCommand != 3)) return false;
  *placement = read;
  return true;
}

bool CKVSWorkspace::StoreWindowPlacement(const KVSWindowPlacement& placement) {
  CKVSRegistry registry(false);
  // The chain stops at the first failed write and does not undo earlier ones. The rectangle is not
  // checked here; an implausible one is refused when it is loaded.
  return registry.CreateKey(GetRegSectionPath(u"WindowPlacement")) &&
         registry.WriteRect(u"MainWindowRect", placement.normal) && registry.WriteDword(u"Flags", placement.flags) &&
         registry.WriteDword(u"ShowCmd", placement.showCommand);
}

/*
 * Writes the panel containers and the closed forms to the current user's settings and builds them
 * again from there. Saving writes the containers first, then removes leftover numbered keys, then
 * writes the closed forms afresh. Restoring goes through LoadFloatingDialogs, judges the result
 * with LayoutHasForms and falls back to CreateDefaultPanels. Both directions work on the shared
 * PanelContainerList and ClosedFormsMap. FitContainerToForms comes last, since it measures widgets
 * that must have been laid out.
 */
#include "panels/holders/panel_layout_settings.h"

#include <algorithm>
#include <optional>

#include <QPoint>
#include <QRect>
#include <QTimer>

#include "panels/dlg_form.h"
#include "panels/holders/drag_dlg.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_dp_holder.h"
#include "panels/holders/panel_settings_names.h"
#include "platform/settings_store.h"
#include "shell/settings/settings_sections.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/tab_wnd.h"
#include "toolkit/frames/toolkit_frame.h"

using kvpanels::NumberedName;
using kvpanels::ReadDword;
using kvpanels::WriteDword;

namespace {

std::u16string ClosedFormsKey() { return FloatingDialogsKey() + u"\\Closed Forms"; }

// Deletes the whole key first, so entries of a longer earlier list can't outlive it: after five
// closed forms and then two, only numbers 0 and 1 remain. In the loop each write stands left of
// the && so that one failure doesn't stop the later values from being written.
bool SaveClosedForms() {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  store.DeleteKey(ClosedFormsKey());
  if (!store.CreateKey(ClosedFormsKey())) return false;
  bool written = WriteDword(ClosedFormsKey(), u"Count", static_cast<uint32_t>(ClosedFormsMap().size()));
  int number = 0;
  for (const auto& [formId, where] : ClosedFormsMap()) {
    const std::u16string key = ClosedFormsKey() + u"\\" + NumberedName(u"Closed Form ", number++);
    written = WriteDword(key, u"Form ID", static_cast<uint32_t>(formId)) && written;
    written = WriteDword(key, u"Dialog ID", where.containerId) && written;
    written = WriteDword(key, u"Panel", where.panelIndex) && written;
    written = WriteDword(key, u"Tab", where.tabIndex) && written;
  }
  return written;
}

// Adds to ClosedFormsMap without clearing it; of two entries with the same form ID the later one
// wins. The stored count is capped, so a damaged number can't make the loop run long.
void LoadClosedForms() {
  const std::u16string closedKey = ClosedFormsKey();
  if (!kvplatform::CurrentUserSettings().KeyExists(closedKey)) return;
  const uint32_t count = std::min(ReadDword(closedKey, u"Count").value_or(0), kMaxStoredClosedForms);
  // A missing byte keeps the one of the entry before.
  KVClosedForm last;
  for (uint32_t i = 0; i < count; ++i) {
    const std::u16string key = closedKey + u"\\" + NumberedName(u"Closed Form ", static_cast<int>(i));
    if (!kvplatform::CurrentUserSettings().KeyExists(key)) continue;
    // Only the low byte is kept, so a stored 258 becomes 2.
    if (const std::optional<uint32_t> v = ReadDword(key, u"Dialog ID")) last.containerId = static_cast<uint8_t>(*v);
    if (const std::optional<uint32_t> v = ReadDword(key, u"Panel")) last.panelIndex = static_cast<uint8_t>(*v);
    if (const std::optional<uint32_t> v = ReadDword(key, u"Tab")) last.tabIndex = static_cast<uint8_t>(*v);
    if (const std::optional<uint32_t> formId = ReadDword(key, u"Form ID")) ClosedFormsMap()[static_cast<int>(*formId)] = last;
  }
}

// A layout that neither shows a form nor remembers a closed one leaves the user without panels.
bool LayoutHasForms() {
  if (!ClosedFormsMap().empty()) return true;
  return std::any_of(PanelContainerList().begin(), PanelContainerList().end(),
                     [](const CDragDlg* container) { return !container->IsAllPanelsClosed(); });
}

}  // namespace

std::u16string FloatingDialogsKey() { return std::u16string(kvsettings::kAppKey) + u"\\Floating Dialogs Settings"; }

bool SaveFloatingDialogs() {
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  const std::u16string key = FloatingDialogsKey();
  if (!store.CreateKey(key)) return false;
  const std::vector<CDragDlg*>& containers = PanelContainerList();
  bool written = WriteDword(key, u"Dialogs Count", static_cast<uint32_t>(containers.size()));
  // The save call comes before the && so a container is still written after an earlier one failed.
  for (size_t i = 0; i < containers.size(); ++i) written = containers[i]->SaveContainerState(key, static_cast<int>(i)) && written;
  // Stale containers beyond the count go, up to the first that still has keys of its own.
  for (int i = static_cast<int>(containers.size());; ++i) {
    // With two containers in the list the search starts at number 2, and the first missing key
    // ends it.
    const std::u16string stale = key + u"\\" + NumberedName(u"Floating Dialog ", i);
    if (!store.KeyExists(stale) || !store.SubKeyNames(stale).empty()) break;
    store.DeleteKey(stale);
  }
  return SaveClosedForms() && written;
}

void LoadFloatingDialogs(QWidget* frame) {
  const std::u16string key = FloatingDialogsKey();
  if (!kvplatform::CurrentUserSettings().KeyExists(key)) return;
  const uint32_t count = std::min(ReadDword(key, u"Dialogs Count").value_or(0), kMaxStoredContainers);
  for (uint32_t i = 0; i < count; ++i) {
    const std::u16string own = key + u"\\" + NumberedName(u"Floating Dialog ", static_cast<int>(i));
    // A missing number is skipped without ending the loop, so later containers still load.
    if (!kvplatform::CurrentUserSettings().KeyExists(own)) continue;
    const std::optional<uint32_t> left = ReadDword(own, u"Left"), top = ReadDword(own, u"Top");
    const std::optional<uint32_t> right = ReadDword(own, u"Right"), bottom = ReadDword(own, u"Bottom");
    std::optional<QRect> rect;
    if (left && top && right && bottom) {
      // The edges are stored unsigned and turned back to signed before subtracting, since screen
      // coordinates can be negative: 4294966096 and 4294966396 are -1200 and -900, a width of 300.
      const int width = static_cast<int32_t>(*right) - static_cast<int32_t>(*left);
      const int height = static_cast<int32_t>(*bottom) - static_cast<int32_t>(*top);
      // A rectangle without room (or beyond any screen) gives the default size.
      if (width > 0 && height > 0 && width <= 8192 && height <= 8192) rect = QRect(0, 0, width, height);
    }
    if (CDragDlg* container = CreatePanelContainer(rect ? &*rect : nullptr, frame)) container->LoadContainerState(own);
  }
  LoadClosedForms();
}

void CreateDefaultPanels(QWidget* frame) {
  CDragDlg* container = GetFreePanelContainer(true, nullptr, frame);
  if (container == nullptr) return;
  CPanelDpHolder* holder = container->GetHolder(0);
  for (int formId : kDefaultPanelForms) container->AddFormToHolder(nullptr, formId, 0, holder, -1);
  container->EnableDocking(kDockAnySide);
  container->DockRight();
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(container)) site->RecalcLayout();
  container->Show();
  if (holder != nullptr) holder->SetActiveTab(0);
  // Measured after the layout and Show above, since it compares actual widget widths.
  FitContainerToForms(*container);
}

void FitContainerToForms(CDragDlg& container) {
  // Forms keep the size their layout gives them, which follows the user interface font; the
  // container grows until the widest one shows whole, with the margin its sheet's page has on
  // the left (where a form not shown yet has not been placed).
  int overflow = 0;
  for (int formId : kDefaultPanelForms) {
    const CDlgForm* form = container.FindForm(formId);
    const CPanelDpHolder* holder = container.FindHolderOfForm(formId);
    // Forms that this container doesn't hold, or that have no width or sheet yet, don't count
    // toward the overflow.
    if (form == nullptr || form->width() <= 0 || holder == nullptr || holder->Sheet() == nullptr) continue;
    const int left = holder->Sheet()->mapTo(&container, QPoint(holder->Sheet()->PageArea().left, 0)).x();
    // With a left margin of 4, a form 300 wide and a container 280 wide, the overflow is 4 + 300 +
    // 4 - 280 = 28. It starts at 0, so the container is only ever widened.
    overflow = std::max(overflow, left + form->width() + std::max(left, 0) - container.width());
  }
  if (overflow <= 0) return;
  // m_floatSize is raised to at least the new m_vertSize width and never reduced. Without a dock
  // site only these stored sizes change.
  container.m_vertSize.cx += overflow;
  container.m_floatSize.cx = std::max(container.m_floatSize.cx, container.m_vertSize.cx);
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(&container)) site->RecalcLayout();
}

void RestoreFloatingDialogs(QWidget* frame) {
  // Containers that already exist are kept, and nothing is loaded over them.
  if (PanelContainerList().empty()) LoadFloatingDialogs(frame);
  // Tearing the containers down empties the list, which makes the next test build the default one.
  // A single remembered closed form is enough to keep the stored layout.
  if (!PanelContainerList().empty() && !LayoutHasForms()) DestroyPanelContainers();
  if (PanelContainerList().empty()) {
    CreateDefaultPanels(frame);
    return;
  }
  // A docked container keeps no width of its own in the layout; once the frame has laid the
  // restored ones out, each grows to show its forms whole.
  for (CDragDlg* container : PanelContainerList()) {
    // The zero delay runs the lambda once control is back in the event loop. The container is also
    // the timer's context object, so Qt drops the call if the container is destroyed first, and
    // the captured pointer is not used after that.
    QTimer::singleShot(0, container, [container] { FitContainerToForms(*container); });
  }
}

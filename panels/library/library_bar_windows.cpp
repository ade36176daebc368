/*
 * Carries out the application's library operations on real bars. Most calls look up the bar
 * holding the library with FindLibraryBar and hand the work to it; when no bar holds it, they do
 * nothing or answer null, zero or false. AddLibrary is the exception: it picks a bar, or has
 * CreateBar make one. Which libraries are shown and which is current is not stored here but read
 * through LibraryBarList and CurrentLibrary, so the bars' own changes are seen at once.
 */
#include "panels/library/library_bar_windows.h"

#include "model/base/app_strings.h"
#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/library_bar.h"
#include "shell/frame/app_bars.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

KVLibraryBarWindows*& InstalledBars() {
  static KVLibraryBarWindows* installed = nullptr;
  return installed;
}

// The first bar that is hidden (or shown), the first of all when none is.
CLibraryBar* FirstLibraryBar(bool hidden) {
  for (CLibraryBar* bar : LibraryBarList())
    if (bar->isHidden() == hidden) return bar;
  // With every bar shown and a hidden one asked for, or the other way round, the caller gets a bar
  // of the other kind and has to test isHidden itself.
  return LibraryBarList().empty() ? nullptr : LibraryBarList().front();
}

bool AnyLibraryBarHidden() {
  for (CLibraryBar* bar : LibraryBarList())
    if (bar->isHidden()) return true;
  return false;
}

}  // namespace

KVLibraryBarWindows* InstalledLibraryBarWindows() { return InstalledBars(); }

KVLibraryBarWindows::KVLibraryBarWindows(QWidget* frame) : m_frame(frame) { InstalledBars() = this; }

KVLibraryBarWindows::~KVLibraryBarWindows() {
  // A later instance may have installed itself meanwhile; its pointer must survive this one's end.
  if (InstalledBars() == this) InstalledBars() = nullptr;
}

CLibraryBar* KVLibraryBarWindows::CreateBar(const QPoint* position) {
  if (!m_frame) return nullptr;
  auto* bar = new CLibraryBar(m_frame);
  bar->hide();
  // Each bar needs its own id at the dock site. Counting starts at the row's control id: with that
  // id and the next one taken, the new bar gets the base id plus 2.
  uint32_t id = kLibraryBarRow.controlId;
  CKVSDockSite* site = CKVSDockSite::ForWidget(m_frame);
  while (site != nullptr && site->ControlBarById(id) != nullptr) ++id;
  if (!bar->Create(GetAppString(kLibraryBarRow.captionId), m_frame, kLibraryBarDefaultSize, true, id, kLibraryBarStyle)) {
    // The frame is already the bar's parent, so without this delete the failed bar would live on
    // as its child.
    delete bar;
    return nullptr;
  }
  bar->EnableDocking(kDockAnySide);
  if (site == nullptr) {
    if (position != nullptr) bar->move(*position);
    return bar;
  }
  site->AddControlBar(bar, id);
  if (position != nullptr)
    site->FloatControlBar(bar, *position);
  else
    site->DockControlBar(bar, kDockBarLeft);
  return bar;
}

bool KVLibraryBarWindows::AddLibrary(CKVLibrary& library, bool newBar, const QPoint* position) {
  CLibraryBar* bar = FindLibraryBar(&library);
  if (bar == nullptr) {
    // A hidden bar is used again before a new one is made.
    const bool makeNew = LibraryBarList().empty() || (newBar && !AnyLibraryBarHidden());
    // A new bar is made when none exists, even if newBar is false, or when newBar is set and all
    // bars are shown.
    if (makeNew) {
      bar = CreateBar(position);
      // Nothing has changed yet at this point: the library is in no bar and the current library
      // stays.
      if (bar == nullptr) return false;
    } else if (CLibraryBar* current = FindLibraryBar(CurrentLibrary()); !newBar && current != nullptr) {
      bar = current;
    } else {
      // The list is not empty here, so the result is not null. With newBar set a hidden bar is
      // sure to exist; otherwise a shown one is preferred.
      bar = FirstLibraryBar(newBar);
      // A hidden bar taken into use again is placed as a new one would be and goes back to icons,
      // so its earlier view mode does not carry over.
      if (bar->isHidden()) {
        if (CKVSDockSite* site = CKVSDockSite::ForWidget(bar)) {
          site->DockControlBar(bar, kDockBarLeft);
          if (position != nullptr) site->FloatControlBar(bar, *position);
        }
        bar->SetContentViewMode(0);
      }
    }
    bar->AppendLibrary(&library);
  }
  // Also reached for a library already in a bar, which is then only selected, not appended twice;
  // newBar and position have no effect on it.
  bar->SelectLibrary(&library, true);
  if (bar->isHidden()) bar->Show();
  bar->update();
  return true;
}

bool KVLibraryBarWindows::HoldsLibrary(const CKVLibrary& library) const { return FindLibraryBar(&library) != nullptr; }

void KVLibraryBarWindows::RemoveLibrary(CKVLibrary& library, bool keepCurrent) {
  CLibraryBar* bar = FindLibraryBar(&library);
  if (bar == nullptr) return;
  // Asked before the removal, because the answer is needed as it stood while the bar still held
  // the library.
  const bool wasCurrent = CurrentLibrary() == &library;
  bar->RemoveLibrary(&library);
  if (!wasCurrent || keepCurrent) return;
  // The bar's own next library, else that of any bar.
  CKVLibrary* next = bar->GetCurLibrary();
  // Stops at the first bar that has a current library. When none has, null is passed on.
  for (size_t i = 0; next == nullptr && i < LibraryBarList().size(); ++i) next = LibraryBarList()[i]->GetCurLibrary();
  SetCurrentLibrary(next);
}

CKVLibrary* KVLibraryBarWindows::GetCurrentLibrary() const { return CurrentLibrary(); }

void KVLibraryBarWindows::ShowLibrary(CKVLibrary& library) {
  CLibraryBar* bar = FindLibraryBar(&library);
  if (bar == nullptr) return;
  bar->SelectLibrary(&library, true);
  if (!IsWindowShown(bar)) bar->Show();
}

CKVMasterObject* KVLibraryBarWindows::GetSelectedItem() const { return GetSelectedLibraryItem(); }

void KVLibraryBarWindows::SetSelectedItem(CKVMasterObject* master) {
  if (CLibraryBar* bar = FindLibraryBar(CurrentLibrary())) bar->SetSelectedItem(master);
}

void KVLibraryBarWindows::RedrawList(CKVLibrary& library) {
  if (CLibraryBar* bar = FindLibraryBar(&library)) bar->RedrawList();
}

void KVLibraryBarWindows::RedrawContent(CKVLibrary& library) {
  if (CLibraryBar* bar = FindLibraryBar(&library)) bar->RedrawContent();
}

int32_t KVLibraryBarWindows::GetContentViewMode(const CKVLibrary& library) const {
  CLibraryBar* bar = FindLibraryBar(&library);
  return bar != nullptr ? bar->GetContentViewMode() : 0;
}

void KVLibraryBarWindows::SetContentViewMode(CKVLibrary& library, int32_t mode) {
  if (CLibraryBar* bar = FindLibraryBar(&library)) bar->SetContentViewMode(mode);
}

bool KVLibraryBarWindows::HasBars() const { return !LibraryBarList().empty(); }

void KVLibraryBarWindows::ToggleBarsShown() {
  // A mixed state counts as shown. With one of three bars visible, the first toggle hides it and
  // the second shows every bar that holds a library, including those hidden before.
  bool anyShown = false;
  for (CLibraryBar* bar : LibraryBarList()) anyShown = anyShown || IsWindowShown(bar);
  for (CLibraryBar* bar : LibraryBarList()) {
    if (anyShown)
      bar->Hide();
    else if (bar->Libraries().GetCount() > 0)
      bar->Show();
  }
}

QWidget* KVLibraryBarWindows::GetBarWindow(CKVLibrary& library) { return FindLibraryBar(&library); }

bool KVLibraryBarWindows::AddMasterFromTransfer(CKVLibrary& library, const KVDroppedObjects& blocks) {
  CLibraryBar* bar = FindLibraryBar(&library);
  if (bar == nullptr) return false;
  // Never a move, even for this run's own master: a paste always adds.
  bar->ContentWindow().HandleDrop(nullptr, blocks, true);
  return true;
}

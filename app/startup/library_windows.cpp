// The library bars as scripts reach them through the application.

#include <vector>

#include "app/startup/kalvenstrom_app.h"
#include "panels/library/library_bar.h"

namespace {

// Both the count and the First/Next walk use this list, so they agree on which bars a script can
// see, in the order of LibraryBarList().
std::vector<CLibraryBar*> ShownLibraryBars() {
  std::vector<CLibraryBar*> shown;
  for (CLibraryBar* bar : LibraryBarList())
    if (IsWindowShown(bar)) shown.push_back(bar);
  return shown;
}

}  // namespace

CKVWindow* CKalvenstromApp::GetCurrentLibraryWindow() { return FindLibraryBar(CurrentLibrary()); }

int32_t CKalvenstromApp::GetLibraryBarCount() { return static_cast<int32_t>(ShownLibraryBars().size()); }

// Searches hidden bars too, unlike the count and the walk; null when no bar has the id.
CKVWindow* CKalvenstromApp::GetLibraryBarByHandle(int32_t id) {
  for (CLibraryBar* bar : LibraryBarList())
    if (bar->GetId() == id) return bar;
  return nullptr;
}

CKVWindow* CKalvenstromApp::GetFirstLibraryWindow() {
  m_nextLibraryWindow = 0;
  return GetNextLibraryWindow();
}

CKVWindow* CKalvenstromApp::GetNextLibraryWindow() {
  // The list is built afresh on each call and only the index is kept between calls. With two bars
  // shown, First returns index 0, Next returns index 1, and a further Next returns null without
  // moving the index.
  const std::vector<CLibraryBar*> shown = ShownLibraryBars();
  if (m_nextLibraryWindow >= shown.size()) return nullptr;
  return shown[m_nextLibraryWindow++];
}

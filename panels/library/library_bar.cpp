/*
 * Keeps a set of libraries in one bar, with a list window above and a content window below.
 * AppendLibrary, InsertLibrary and RemoveLibrary change the set and lay the children out again, or
 * hide a docked bar that has become empty. Two kinds of current library exist: m_current belongs
 * to the bar, while CurrentLibrary is shared by the whole program. SelectLibrary sets the first,
 * refreshes both children and, on request, sets the second through SetCurrentLibrary. The selected
 * master belongs to m_current, so changing that library drops the selection.
 */
#include "panels/library/library_bar.h"

#include <algorithm>

#include <QShowEvent>
#include <QTimer>

#include "panels/library/lib_content_window.h"
#include "panels/library/lib_item_transfer.h"
#include "panels/library/lib_list_window.h"
#include "shell/app_context.h"
#include "shell/application.h"
#include "toolkit/docking/dock_site.h"

// Bars enter in their constructor and leave in their destructor, so the list holds no deleted bar.
std::vector<CLibraryBar*>& LibraryBarList() {
  static std::vector<CLibraryBar*> bars;
  return bars;
}

// A reference, so callers can assign through it; doing so skips the redraws that SetCurrentLibrary
// makes.
CKVLibrary*& CurrentLibrary() {
  static CKVLibrary* current = nullptr;
  return current;
}

CLibraryBar* FindLibraryBar(const CKVLibrary* library) {
  if (library == nullptr) return nullptr;
  // The toolkit's own list of sizing bars: a bar being torn down has left it already.
  for (CKVSSizingControlBar* sizing : CKVSSizingControlBar::SizingBarArray()) {
    auto* bar = dynamic_cast<CLibraryBar*>(sizing);
    if (bar != nullptr && bar->HoldsLibrary(library)) return bar;
  }
  return nullptr;
}

CKVMasterObject* GetSelectedLibraryItem() {
  CLibraryBar* bar = FindLibraryBar(CurrentLibrary());
  return bar != nullptr ? bar->GetSelectedItem() : nullptr;
}

void SetCurrentLibrary(CKVLibrary* library) {
  if (library == nullptr || library == CurrentLibrary()) return;
  CLibraryBar* bar = FindLibraryBar(library);
  // A library that no bar holds cannot become current.
  if (bar == nullptr) return;
  CLibraryBar* previous = FindLibraryBar(CurrentLibrary());
  if (previous != nullptr && previous != bar) {
    // Cleared before the redraw, since the previous bar would otherwise paint the old library as
    // the program's current one again.
    CurrentLibrary() = nullptr;
    previous->RedrawList();
  }
  CurrentLibrary() = library;
  bar->RedrawList();
}

bool IsWindowShown(const CLibraryBar* bar) { return bar != nullptr && bar->isVisible(); }

CKVLibrary* FindOpenLibraryById(int32_t id) {
  const CKVLibList& open = AppContext().openLibraries;
  for (int32_t i = 0; i < open.GetCount(); ++i)
    if (LibraryTransferId(*open.GetLibrary(i)) == id) return open.GetLibrary(i);
  return nullptr;
}

void DestroyEmptyLibraryBars() {
  // Gathered first, because deleting a bar erases it from LibraryBarList and would upset a loop
  // running over that list.
  std::vector<CLibraryBar*> empty;
  for (CLibraryBar* bar : LibraryBarList())
    if (bar->Libraries().GetCount() == 0) empty.push_back(bar);
  for (CLibraryBar* bar : empty) {
    // The site must be found while the bar still exists; it is asked for a new layout after the
    // deletion.
    CKVSDockSite* site = CKVSDockSite::ForWidget(bar);
    bar->hide();
    delete bar;
    if (site != nullptr) site->DelayRecalcLayout();
  }
}

CLibraryBar::CLibraryBar(QWidget* parent)
    : CDragBar(parent), m_list(new CLibListWindow(this, this)), m_content(new CLibContentWindow(this, this)) {
  LibraryBarList().push_back(this);
  // Both children start without any area and get their places from RecalcLayout.
  m_list->setGeometry(0, 0, 0, 0);
  m_content->setGeometry(0, 0, 0, 0);
}

CLibraryBar::~CLibraryBar() {
  auto& bars = LibraryBarList();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  // Without this the program's current library could be one whose bar is gone.
  if (CurrentLibrary() != nullptr && HoldsLibrary(CurrentLibrary())) CurrentLibrary() = nullptr;
}

void CLibraryBar::AppendLibrary(CKVLibrary* library) {
  if (library == nullptr || HoldsLibrary(library)) return;
  m_libraries.Append(library);
  RecalcLayout();
}

void CLibraryBar::InsertLibrary(CKVLibrary* library, const CKVLibrary* after) {
  if (library == nullptr || HoldsLibrary(library)) return;
  // An anchor that this bar does not hold is replaced by null before it reaches the list.
  m_libraries.InsertAfter(library, after != nullptr && HoldsLibrary(after) ? after : nullptr);
  Show();
  RecalcLayout();
}

bool CLibraryBar::RemoveLibrary(CKVLibrary* library) {
  const int32_t index = m_libraries.IndexOf(library);
  if (index < 0) return false;
  m_libraries.Remove(library);
  if (m_current == library) {
    const int32_t count = m_libraries.GetCount();
    // The library that moved into the freed place becomes current, or the new last one. Removing
    // index 2 of 3 leaves a count of 2, and min(2, 1) picks index 1.
    m_current = count == 0 ? nullptr : m_libraries.GetLibrary(std::min(index, count - 1));
    m_selected = nullptr;
  }
  if (CurrentLibrary() == library) CurrentLibrary() = nullptr;
  if (m_libraries.GetCount() > 0)
    RecalcLayout();
  else if (CKVSDockSite::ForWidget(this) != nullptr)
    HideLater();
  return true;
}

void CLibraryBar::SelectLibrary(CKVLibrary* library, bool makeCurrent) {
  if (library == nullptr) return;
  if (library != m_current) {
    // Set before the children are refreshed: UpdateScrollBar scrolls to the bar's current library.
    m_current = library;
    m_list->UpdateScrollBar();
    m_selected = nullptr;
    m_content->RecalcItemLayout();
    m_content->LayoutContent();
  }
  if (makeCurrent)
    SetCurrentLibrary(library);
  else
    RedrawList();
}

CKVMasterObject* CLibraryBar::AddMaster(std::unique_ptr<CKVMasterObject> master) {
  // The master is taken by value, so it is destroyed when the bar has no current library to add it
  // to.
  if (m_current == nullptr || master == nullptr) return nullptr;
  CKVMasterObject* added = m_current->AddMaster(std::move(master));
  m_content->LayoutContent();
  return added;
}

void CLibraryBar::SetSelectedItem(CKVMasterObject* master) {
  m_selected = master;
  RedrawContent();
}

void CLibraryBar::RedrawList() { m_list->RedrawNow(); }

void CLibraryBar::RedrawContent() { m_content->RedrawNow(); }

void CLibraryBar::SetContentViewMode(int32_t mode) {
  m_content->SetMode(mode);
  SetMinimumSize(kLibraryBarModeMinimum);
  // The floating size only grows here; a side already above the minimum stays as it is.
  m_floatSize.cx = std::max(m_floatSize.cx, kLibraryBarModeMinimum.cx);
  m_floatSize.cy = std::max(m_floatSize.cy, kLibraryBarModeMinimum.cy);
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) site->RecalcLayout();
}

int32_t CLibraryBar::GetContentViewMode() const { return m_content->GetMode(); }

int CLibraryBar::ListHeightFor(int clientHeight, int libraryCount) {
  // The list may take about half the height, in whole rows. At height 130 that is 130 / 40 = 3
  // rows, or 60 pixels if the row limit is above 3. Below 40 pixels the division gives 0 and one
  // row is used.
  int a = clientHeight / (2 * kLibraryRowHeight);
  if (a <= 0)
    a = kLibraryRowHeight;
  else if (a < kLibraryListMaxRows)
    a *= kLibraryRowHeight;
  else
    a = kLibraryListMaxRows * kLibraryRowHeight;
  // No more rows than libraries, so an empty bar has no list: with two libraries the 60 pixels
  // become 40. The loop then gives up rows one at a time until the content has room for an
  // icons-and-text cell, stopping at one row.
  a = std::min(a, std::max(libraryCount, 0) * kLibraryRowHeight);
  while (a / kLibraryRowHeight > 1 && clientHeight - a < kContentIconsAndTextCellHeight) a -= kLibraryRowHeight;
  return a;
}

void CLibraryBar::RecalcLayout() {
  const RECT client = ClientRect();
  const int width = std::max(0, static_cast<int>(client.right - client.left));
  const int height = std::max(0, static_cast<int>(client.bottom - client.top));
  // One row can be higher than the bar: at height 10 the list would take 20 and the content would
  // get -10.
  const int listHeight = std::min(height, ListHeightFor(height, m_libraries.GetCount()));
  m_list->setGeometry(client.left, client.top, width, listHeight);
  m_content->setGeometry(client.left, client.top + listHeight, width, height - listHeight);
  // The children need their new geometry first, because the scroll bar is worked out from the
  // list's client height.
  m_list->UpdateScrollBar();
  m_content->RecalcItemLayout();
  m_content->LayoutContent();
}

void CLibraryBar::OnClientSizeChanged() { RecalcLayout(); }

bool CLibraryBar::CanHide() const {
  // The toolkit asks through a const hook; closing is what the button means for a library bar.
  const_cast<CLibraryBar*>(this)->CloseLibraries();
  // False whatever CloseLibraries answered, so hiding an emptied bar is left to HideLater.
  return false;
}

bool CLibraryBar::CloseLibraries() {
  CKVApplication* app = GetKVApplication();
  if (app == nullptr) return false;
  // Each close takes the library out of this bar; copy the list first.
  std::vector<CKVLibrary*> libraries;
  for (int32_t i = 0; i < m_libraries.GetCount(); ++i) libraries.push_back(m_libraries.GetLibrary(i));
  // The first library that does not close ends the run; those closed before it stay closed.
  for (CKVLibrary* library : libraries)
    if (!app->CloseLibrary(library, true, 0)) return false;
  return true;
}

// The timer is tied to this bar, so Qt drops the call if the bar is deleted before it fires.
void CLibraryBar::HideLater() {
  // A library that came in meanwhile keeps the bar.
  QTimer::singleShot(0, this, [this] {
    if (m_libraries.GetCount() == 0) Hide();
  });
}

void CLibraryBar::showEvent(QShowEvent* event) {
  CDragBar::showEvent(event);
  // A docked bar shown while empty hides itself again once the event loop runs.
  if (m_libraries.GetCount() == 0 && CKVSDockSite::ForWidget(this) != nullptr) HideLater();
}

void CLibraryBar::hideEvent(QHideEvent* event) {
  m_content->HideTip();
  CDragBar::hideEvent(event);
}

// ---- the script WINDOW interface ----

int32_t CLibraryBar::GetId() { return static_cast<int32_t>(GetBarId()); }

// Asks the top-level window, so a docked bar reports the state of the frame around it.
int32_t CLibraryBar::GetState() {
  QWidget* frame = window();
  if (frame->isMaximized()) return 1;
  if (frame->isMinimized()) return 2;
  return 0;
}

int32_t CLibraryBar::GetLeft() { return mapToGlobal(QPoint(0, 0)).x(); }
int32_t CLibraryBar::GetTop() { return mapToGlobal(QPoint(0, 0)).y(); }
int32_t CLibraryBar::GetWidth() { return width(); }
int32_t CLibraryBar::GetHeight() { return height(); }

CKVPaint* CLibraryBar::GetShape() { return m_selected != nullptr ? m_selected->GetContent() : nullptr; }

// Counts from 1: index 1 reads the list's entry 0.
CKVLibrary* CLibraryBar::GetLibraryAt(int32_t index) { return m_libraries.GetLibrary(index - 1); }

CKVLibrary* CLibraryBar::GetLibraryByName(const std::u16string& name) {
  for (int32_t i = 0; i < m_libraries.GetCount(); ++i) {
    CKVLibrary* library = m_libraries.GetLibrary(i);
    // Exact comparison; among equal titles the first in list order is returned.
    if (library->GetTitleCell().GetText() == name) return library;
  }
  return nullptr;
}

// Shifted to count from 1, so the result fits GetLibraryAt.
int32_t CLibraryBar::FindLibrary(CKVLibrary* library) { return m_libraries.IndexOf(library) + 1; }

bool CLibraryBar::SelectById(int32_t id) {
  if (m_current == nullptr) return false;
  CKVMasterObject* master = m_current->FindMasterById(id);
  if (master == nullptr) return false;
  SetSelectedItem(master);
  return true;
}

bool CLibraryBar::DeselectById(int32_t id) {
  // False when the id belongs to a master other than the selected one, whose selection then stays.
  if (m_selected == nullptr || m_selected->GetId() != id) return false;
  SetSelectedItem(nullptr);
  return true;
}

bool CLibraryBar::DeselectAll() {
  if (m_selected == nullptr) return false;
  SetSelectedItem(nullptr);
  return true;
}

void CLibraryBar::SetWindowRect(int32_t left, int32_t top, int32_t width, int32_t height) {
  // Moves the top-level window, not the bar inside its layout; negative sizes become 0.
  window()->setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void CLibraryBar::Minimize() { window()->showMinimized(); }
void CLibraryBar::Maximize() { window()->showMaximized(); }
void CLibraryBar::Restore() { window()->showNormal(); }

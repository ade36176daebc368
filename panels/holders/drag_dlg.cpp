/*
 * Runs a container that stacks panel holders from top to bottom, each holding forms as tabs. A tab
 * dropped by the user is looked up in the shared container list and goes to an existing holder, to
 * a new one under the last, or to a container floated for it. Emptied holders are kept as spares
 * and used again, so pointers to them stay good while the container lives. Adding and laying out
 * holders recomputes the least height of the bar, which can ask the dock site for another layout.
 * The state is saved to and loaded from the settings, one key per container.
 */
#include "panels/holders/drag_dlg.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

#include "panels/dlg_form.h"
#include "panels/holders/panel_containers.h"
#include "panels/holders/panel_dp_holder.h"
#include "panels/holders/panel_settings_names.h"
#include "platform/settings_store.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/docking/tab_wnd.h"

using kvpanels::NumberedName;
using kvpanels::ReadDword;
using kvpanels::WriteDword;

// Keeps a position that lies in the available area of some screen; any other becomes a point 40
// pixels in from the primary screen's corner. With an available area starting at (0, 25) that is
// (40, 65).
QPoint OnSomeScreen(QPoint screenPoint) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().contains(screenPoint)) return screenPoint;
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary != nullptr ? primary->availableGeometry().topLeft() + QPoint(40, 40) : QPoint(40, 40);
}

// Takes the next container id and joins the shared list, which is how drops find this container.
CDragDlg::CDragDlg(QWidget* parent) : CDragBar(parent), m_containerId(NextContainerId()++), m_stack(new QWidget) {
  PanelContainerList().push_back(this);
  SetContent(m_stack);
}

CDragDlg::~CDragDlg() {
  // Leaves the shared list first, so no drop search can reach a container whose holders are going
  // away. Spare holders are in neither the layout nor the searches but are owned here all the
  // same.
  std::vector<CDragDlg*>& list = PanelContainerList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  for (CPanelDpHolder* holder : m_holders) delete holder;
  for (CPanelDpHolder* holder : m_spareHolders) delete holder;
}

// An index out of range gives null, which callers use to learn that a holder must be added.
CPanelDpHolder* CDragDlg::GetHolder(int index) const {
  return index >= 0 && index < GetHolderCount() ? m_holders[static_cast<size_t>(index)] : nullptr;
}

int CDragDlg::IndexOfHolder(const CPanelDpHolder* holder) const {
  const auto it = std::find(m_holders.begin(), m_holders.end(), holder);
  return it == m_holders.end() ? -1 : static_cast<int>(it - m_holders.begin());
}

CPanelDpHolder* CDragDlg::FindHolderOfForm(int formId) const {
  for (CPanelDpHolder* holder : m_holders)
    if (holder->FindFormTab(formId) >= 0) return holder;
  return nullptr;
}

CDlgForm* CDragDlg::FindForm(int formId) const {
  CPanelDpHolder* holder = FindHolderOfForm(formId);
  return holder != nullptr ? holder->FindForm(formId) : nullptr;
}

// Also true when there are no holders at all.
bool CDragDlg::IsAllPanelsClosed() const {
  return std::all_of(m_holders.begin(), m_holders.end(), [](const CPanelDpHolder* h) { return h->GetFormCount() == 0; });
}

CPanelDpHolder* CDragDlg::AddPanelHolder() {
  CPanelDpHolder* holder = nullptr;
  if (!m_spareHolders.empty()) {
    holder = m_spareHolders.front();
    m_spareHolders.erase(m_spareHolders.begin());
  } else {
    holder = new CPanelDpHolder(this, m_stack);
    holder->setObjectName(QString::number(++LastHolderId()));
    holder->resize(m_floatSize.cx, m_floatSize.cy);
  }
  // The height is taken before the holder joins the list, so it covers only those above it.
  holder->move(0, HoldersHeight());
  holder->Show();
  m_holders.push_back(holder);
  UpdateMinimumHeight();
  LayoutHolders();
  return holder;
}

void CDragDlg::AddFormToHolder(CDlgForm* form, int formId, int holderIndex, CPanelDpHolder* holder, int tabIndex) {
  // A given holder wins over the index. The form is owned from here on: with neither a holder nor
  // a valid index it is deleted.
  if (holder == nullptr) holder = GetHolder(holderIndex);
  if (holder == nullptr) {
    delete form;
    return;
  }
  holder->AddForm(formId, form, tabIndex);
}

// A form that is not in this container counts as success; false comes only from a holder that
// could not select it.
bool CDragDlg::ActivateForm(int formId) {
  CPanelDpHolder* holder = FindHolderOfForm(formId);
  return holder == nullptr || holder->SelectForm(formId);
}

bool CDragDlg::RemoveEmptyHolders() {
  int firstRemoved = -1;
  // Stops at one holder, so a container keeps its last one even when empty. With form counts 0, 2,
  // 0 the first and third go; with 0, 0 the second stays. The index advances only past a kept
  // holder, as erasing brings the next one to the same place.
  for (size_t i = 0; i < m_holders.size() && m_holders.size() > 1;) {
    CPanelDpHolder* holder = m_holders[i];
    if (holder->GetFormCount() > 0) {
      ++i;
      continue;
    }
    if (firstRemoved < 0) firstRemoved = static_cast<int>(i);
    holder->Hide();
    m_spareHolders.push_back(holder);
    m_holders.erase(m_holders.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (firstRemoved < 0) return false;
  // The holders from the first gap down close up under the one above.
  for (size_t i = static_cast<size_t>(firstRemoved); i < m_holders.size(); ++i) {
    // bottom() is the last row inside the holder, so the next one starts one below it.
    const int top = i == 0 ? 0 : m_holders[i - 1]->geometry().bottom() + 1;
    m_holders[i]->move(0, top);
  }
  UpdateMinimumHeight();
  return true;
}

// An entry in the closed map is what marks a form as closed, so opening a form without one does
// nothing.
void CDragDlg::SetFormOpen(int formId, bool open) {
  std::map<int, KVClosedForm>& closed = ClosedFormsMap();
  if (open) {
    const auto it = closed.find(formId);
    if (it == closed.end()) return;
    const int panel = it->second.panelIndex;
    closed.erase(it);
    // A remembered index past the end adds just one holder: index 3 in a container with one holder
    // puts the form in a new second one.
    CPanelDpHolder* holder = panel < GetHolderCount() ? GetHolder(panel) : AddPanelHolder();
    holder->AddForm(formId);
    holder->Show();
    Show();
    return;
  }
  CPanelDpHolder* holder = FindHolderOfForm(formId);
  if (holder == nullptr) return;
  const int tab = holder->FindFormTab(formId);
  // Recorded before the form is removed, while its holder and tab can still be found. An emptied
  // holder is not retired here, so the recorded index keeps its meaning.
  closed[formId] = {m_containerId, static_cast<uint8_t>(IndexOfHolder(holder)), static_cast<uint8_t>(tab)};
  holder->RemoveForm(tab);
  if (IsAllPanelsClosed()) Hide();
}

QRect CDragDlg::ScreenRect() const { return {mapToGlobal(QPoint(0, 0)), size()}; }

// The outputs are written only when the result is true: either a holder with its tab index, or a
// null holder with newHolder set.
bool CDragDlg::HitTestDrop(QPoint screenPoint, CPanelDpHolder** holder, bool* newHolder, int* tabIndex) const {
  if (!isVisible() || !ScreenRect().contains(screenPoint)) return false;
  for (CPanelDpHolder* candidate : m_holders) {
    int tab = -1;
    if (candidate->HitTest(screenPoint, &tab) != kTabHitNowhere) {
      *holder = candidate;
      *newHolder = false;
      *tabIndex = tab;
      return true;
    }
  }
  // Only a point below the last holder, or any point in a container without holders, asks for a
  // new one; other misses are refused.
  const bool belowLast =
      m_holders.empty() || screenPoint.y() > m_holders.back()->mapToGlobal(QPoint(0, m_holders.back()->height())).y();
  if (!belowLast) return false;
  *holder = nullptr;
  *newHolder = true;
  *tabIndex = 0;
  return true;
}

QPoint CDragDlg::FloatPositionFor(QPoint screenPoint, CPanelDpHolder* source) const {
  // Where the mouse held the tab, as an offset from the floating frame's corner.
  QPoint press;
  source->GetPressPoint(&press);
  // Moves the press point from the holder's coordinates to the container's, and then to those of a
  // floating frame with its border and caption.
  QPoint grab = source->mapFromGlobal(press) + source->mapTo(const_cast<CDragDlg*>(this), QPoint(0, 0));
  grab += QPoint(kMiniFrameBorder, kMiniFrameBorder + kMiniFrameCaption);
  const int active = source->GetActiveTab();
  // The dragged tab will be the first in its new window, so the width of the tabs before it is
  // taken off. A press at 130 with those tabs ending at 100 counts as 30.
  if (active > 0 && source->Sheet() != nullptr) grab.rx() -= source->Sheet()->Tab(active - 1).rect.right;
  return screenPoint - grab;
}

void CDragDlg::OnEndMoveTab(QPoint screenPoint, CPanelDpHolder* source) {
  if (source == nullptr || source->GetActiveForm() == nullptr) return;
  CPanelDpHolder* target = nullptr;
  bool newHolder = false;
  int index = 0;
  CDragDlg* hitContainer = nullptr;
  // The first container in list order that claims the point gets the tab.
  for (CDragDlg* container : PanelContainerList()) {
    if (container->HitTestDrop(screenPoint, &target, &newHolder, &index)) {
      hitContainer = container;
      break;
    }
  }
  if (hitContainer != nullptr && newHolder) {
    target = hitContainer->AddPanelHolder();
    index = 0;
  } else if (hitContainer != nullptr) {
    const int dragged = source->GetActiveTab();
    const bool last = dragged == source->GetFormCount() - 1;
    // Dropped where it already is, so nothing moves. For the last of three tabs, at index 2, both
    // 2 and 3 mean its own place.
    if (target == source && (index == dragged || (index == source->GetFormCount() && last))) return;
  } else {
    const QPoint position = FloatPositionFor(screenPoint, source);
    // The only tab of the only holder takes the whole container along instead of leaving an empty
    // one behind.
    if (GetHolderCount() == 1 && GetHolder(0) == source && source->GetFormCount() == 1) {
      FloatAt(position);
      return;
    }
    // A new container belongs to the frame, even when this one floats in a window of its own.
    CKVSDockSite* site = CKVSDockSite::ForWidget(this);
    CDragDlg* free = GetFreePanelContainer(true, nullptr, site != nullptr ? site->Frame() : nullptr);
    if (free == nullptr || free->GetHolder(0) == nullptr) return;
    free->FloatAt(position);
    hitContainer = free;
    target = free->GetHolder(0);
    index = 0;
  }
  MoveDraggedTab(source, target, index);
}

void CDragDlg::MoveDraggedTab(CPanelDpHolder* source, CPanelDpHolder* target, int index) {
  // The target has its form before empty holders are retired, so it is not retired itself when it
  // sits in this container. The source may become a spare, but it is not deleted.
  CDragDlg* targetContainer = target->Container();
  source->MoveFormTo(target, index);
  RemoveEmptyHolders();
  if (IsAllPanelsClosed()) Hide();
  target->SetActiveTab(index);
  if (targetContainer != nullptr) targetContainer->Show();
  target->update();
}

void CDragDlg::RefreshForms() {
  for (CPanelDpHolder* holder : m_holders) holder->RefreshActiveForm();
}

void CDragDlg::FloatAt(QPoint screenTopLeft) {
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) site->FloatControlBar(this, screenTopLeft);
}

void CDragDlg::DockRight() {
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) site->DockControlBar(this, kDockBarRight);
}

// Adds the heights the holders want, not those they have, which may be clipped.
int CDragDlg::HoldersHeight() const {
  int height = 0;
  for (const CPanelDpHolder* holder : m_holders) height += holder->WantedHeight();
  return height;
}

void CDragDlg::UpdateMinimumHeight() {
  // The bar never gets lower than its holders need, its border and caption added; before its
  // first layout the border is what the bar's edges and caption take.
  const RECT client = ClientRect();
  const int clientHeight = client.bottom - client.top;
  // A bar 300 high with a client area of 270 has a border of 30.
  const int border = clientHeight > 0 && height() > clientHeight ? height() - clientHeight
                                                                  : 2 * kSizingBorder + CaptionThickness();
  const int least = HoldersHeight() + border;
  // Kept to see whether the height changes below. If the least height grows from 200 to 220, a bar
  // at 200 goes to 220 and one at 300 stays; if it grows to 320, the one at 300 goes to 320.
  const int before = m_vertSize.cy;
  SetMinimumSize({MinimumSize().cx, least});
  // A bar as high as its holders needed follows them, a row of tabs more or less; one the user
  // made higher keeps its height while the holders fit.
  m_vertSize.cy = m_vertSize.cy == m_leastHeight ? least : std::max(m_vertSize.cy, least);
  const bool changed = least != m_leastHeight;
  m_leastHeight = least;
  // Asks for a new layout only after a change. LayoutHolders ends by calling this method, so
  // asking each time could keep the two going without end.
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this); site != nullptr && (changed || m_vertSize.cy != before)) {
    site->DelayRecalcLayout();
  }
}

void CDragDlg::OnClientSizeChanged() { LayoutHolders(); }

void CDragDlg::LayoutHolders() {
  // Resizing the holders can lead back here; the nested call returns and leaves the work to the
  // outer one.
  if (m_layingOut) return;
  m_layingOut = true;
  const int width = m_stack->width();
  const int bottom = m_stack->height();
  // The width first: it decides how many rows of tabs each holder needs.
  for (CPanelDpHolder* holder : m_holders) holder->resize(width, holder->height());
  int top = 0;
  for (CPanelDpHolder* holder : m_holders) {
    const int wanted = holder->WantedHeight();
    // Holders that do not fit are cut from the bottom up. In a stack 300 high, holders wanting
    // 200, 150 and 50 get 200, 100 and 0.
    holder->setGeometry(0, top, width, std::max(0, std::min(wanted, bottom - top)));
    top += wanted;
    if (holder->isVisible()) holder->update();
  }
  // Cleared before the height update, so a layout that follows from it is not skipped.
  m_layingOut = false;
  UpdateMinimumHeight();
}

bool CDragDlg::SaveContainerState(const std::u16string& key, int index) const {
  const std::u16string own = key + u"\\" + NumberedName(u"Floating Dialog ", index);
  if (!kvplatform::CurrentUserSettings().CreateKey(own)) return false;
  const QRect screen = ScreenRect();
  const RECT s = m_switchRect;
  // Coordinates left of or above the primary screen are negative and are stored as their unsigned
  // bits: -5 is written as 4294967291 and read back as -5 by the signed cast on loading. Right and
  // Bottom are stored one past the last pixel. Visible uses isHidden(), so a bar that is out of
  // sight only because its parent is hidden is still saved as shown.
  const struct {
    const char16_t* name;
    uint32_t value;
  } values[] = {
      {u"Dialog ID", m_containerId},
      {u"Left", static_cast<uint32_t>(screen.left())},
      {u"Top", static_cast<uint32_t>(screen.top())},
      {u"Right", static_cast<uint32_t>(screen.right() + 1)},
      {u"Bottom", static_cast<uint32_t>(screen.bottom() + 1)},
      {u"Visible", isHidden() ? 0u : 1u},
      {u"Switch Left", static_cast<uint32_t>(s.left)},
      {u"Switch Top", static_cast<uint32_t>(s.top)},
      {u"Switch Right", static_cast<uint32_t>(s.right)},
      {u"Switch Bottom", static_cast<uint32_t>(s.bottom)},
      {u"Panel Count", static_cast<uint32_t>(GetHolderCount())},
      {u"Floating", IsFloating() ? 1u : 0u},
  };
  bool written = true;
  // The write stands before the && so that one failure does not skip the remaining values.
  for (const auto& value : values) written = WriteDword(own, value.name, value.value) && written;
  for (int i = 0; i < GetHolderCount(); ++i) written = m_holders[static_cast<size_t>(i)]->SavePanelLayout(own, i) && written;
  return written;
}

// Each missing value has a fallback, so a partly filled key still gives a usable container.
void CDragDlg::LoadContainerState(const std::u16string& containerKey) {
  const auto read = [&](std::u16string_view name) { return ReadDword(containerKey, name); };
  if (const std::optional<uint32_t> id = read(u"Dialog ID")) {
    m_containerId = static_cast<uint8_t>(*id);
    // New containers continue after the loaded id: 7 makes the next one 8, and 255 wraps to 0.
    NextContainerId() = static_cast<uint8_t>(m_containerId + 1);
  }
  QPoint floatAt(static_cast<int32_t>(read(u"Left").value_or(0)), static_cast<int32_t>(read(u"Top").value_or(0)));
  // A switch edge that was not saved keeps its current value.
  RECT s = m_switchRect;
  s.left = static_cast<int32_t>(read(u"Switch Left").value_or(static_cast<uint32_t>(s.left)));
  s.top = static_cast<int32_t>(read(u"Switch Top").value_or(static_cast<uint32_t>(s.top)));
  s.right = static_cast<int32_t>(read(u"Switch Right").value_or(static_cast<uint32_t>(s.right)));
  s.bottom = static_cast<int32_t>(read(u"Switch Bottom").value_or(static_cast<uint32_t>(s.bottom)));
  // Without a value the container shows with the one holder it has.
  const bool visible = read(u"Visible").value_or(1) != 0;
  // Capped, so a wrong count in the settings cannot make holders without limit.
  const uint32_t panels = std::min<uint32_t>(read(u"Panel Count").value_or(1), kMaxPanelHolders);
  const bool floating = read(u"Floating").value_or(1) != 0;
  for (uint32_t i = 0; i < panels; ++i) {
    CPanelDpHolder* holder = GetHolder(static_cast<int>(i));
    // Holders already here are filled first, and new ones are added only for the rest.
    if (holder == nullptr) holder = AddPanelHolder();
    holder->LoadPanelLayout(containerKey, static_cast<int>(i));
  }
  // Holders whose forms could not be made (or were named twice) take no room.
  RemoveEmptyHolders();
  if (floating)
    FloatAt(OnSomeScreen(floatAt));
  else
    DockRight();
  // The layout is brought up to date before the bar is shown or hidden.
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) site->RecalcLayout();
  if (visible)
    Show();
  else
    Hide();
  // Set last, so the loaded rectangle stands after the floating, docking and showing above.
  m_switchRect = s;
}

/*
 * Keeps a dockable bar's sizes, one each for horizontal docking, vertical docking and floating,
 * and negotiates them with the other bars in its row. A layout pass enters through
 * CalcDynamicLayout; when docked it goes on to CalcFixedLayout, where the first sizing bar of the
 * row fits all of them to the dock bar's length and then places them. Rows are not stored: they
 * are read each time from the dock bar's slot list, and the docking side from the parent widget. A
 * list of live bars, shared through the toolkit context, tells sizing bars from other widgets in
 * those slots. Loading and saving use a settings key built from profile and bar id.
 */
#include "toolkit/docking/sizing_control_bar.h"

#include <algorithm>
#include <optional>

#include <QApplication>

#include "platform/settings_store.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_context.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/tab_wnd.h"
#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"
#include "toolkit/settings_registry.h"
#include "toolkit/bars/tool_bar.h"

namespace {

std::vector<CKVSSizingControlBar*>& LiveSizingBars() { return ToolkitContext().sizingBars; }


// Digits and the minus sign are ASCII, so widening char by char gives correct UTF-16.
std::u16string Utf16Number(long value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// Along is the extent in the row's direction and Across its thickness: {300, 120} gives 300 and
// 120 when horizontal, 120 and 300 when vertical. Both return references, so callers write through
// them into a bar's stored size.
int& Along(SIZE& size, bool horizontal) { return horizontal ? size.cx : size.cy; }
int& Across(SIZE& size, bool horizontal) { return horizontal ? size.cy : size.cx; }

}  // namespace

// Callers append "-SCBar-<id>" to the result. With profile "Main" and id 7 the key is
// "Main-SCBar-7"; with an empty profile the section ends in a backslash, so "-SCBar-7" becomes a
// subkey of its own below the class key.
std::u16string SectionForProfile(const std::u16string& profile, const std::u16string& classKey) {
  if (!profile.empty()) return profile;
  return std::u16string(kvplatform::kSettingsRootKey) + u"\\" + classKey + u"\\";
}

CKVSSizingControlBar::CKVSSizingControlBar(QWidget* parent) : QWidget(parent) {
  m_buttons[0].hitCode = kHitHideButton;
  m_buttons[0].tipId = 16011;
  m_buttons[1].hitCode = kHitExpandButton;
  m_buttons[1].tipId = 16012;
  // Registered from construction on, so FromWidget recognises the bar before Create has run.
  LiveSizingBars().push_back(this);
  setMouseTracking(true);
}

CKVSSizingControlBar::~CKVSSizingControlBar() {
  // A bar destroyed in mid-drag gives back its count, or IsAnyEdgeDragging would go on answering
  // true for a bar that is gone.
  if (m_dragging) --EdgeDragCounter();
  auto& bars = LiveSizingBars();
  bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  if (CKVSToolDockBar* dock = DockBar()) dock->RemoveBar(this);
}

// The reference is to the live list itself: creating or destroying a bar changes it, so don't do
// either while iterating.
const std::vector<CKVSSizingControlBar*>& CKVSSizingControlBar::SizingBarArray() { return LiveSizingBars(); }

// Compares addresses and never dereferences the argument, so null and widgets of other classes
// simply give -1.
int CKVSSizingControlBar::IndexOfSizingBar(const QWidget* widget) {
  const auto& bars = LiveSizingBars();
  for (size_t i = 0; i < bars.size(); ++i)
    if (bars[i] == widget) return static_cast<int>(i);
  return -1;
}

CKVSSizingControlBar* CKVSSizingControlBar::FromWidget(QWidget* widget) {
  const int index = IndexOfSizingBar(widget);
  return index < 0 ? nullptr : LiveSizingBars()[static_cast<size_t>(index)];
}

int& CKVSSizingControlBar::EdgeDragCounter() { return ToolkitContext().edgeDrags; }

bool CKVSSizingControlBar::IsAnyEdgeDragging() { return EdgeDragCounter() > 0; }

// The default size serves all three placements and is not checked against the limits here; the
// layout methods apply those. Of the style only the low 16 bits are kept, and dynamic sizing is
// added whatever the caller passes. A caption is at least 12 high even if the text is smaller.
bool CKVSSizingControlBar::Create(const std::u16string& title, QWidget* parent, SIZE defaultSize,
                                  bool hasCaption, uint32_t id, uint32_t style) {
  m_title = title;
  m_id = id;
  m_style = (style & 0xFFFF) | kCbrsSizeDynamic;
  m_horzSize = m_vertSize = m_floatSize = defaultSize;
  m_captionThickness = hasCaption ? std::max(ToolkitGlobalData().textHeight, 12) : 0;
  m_edgeFlags = kEdgeSizing;
  setWindowTitle(QString::fromStdU16String(title));
  if (parent) setParent(parent);
  return true;
}

// Only the floating size is raised at once. Docked sizes meet the minimum when CalcFixedLayout or
// FitRowToLength next handles them.
void CKVSSizingControlBar::SetMinimumSize(SIZE size) {
  m_minimum = size;
  m_floatSize.cx = std::max(m_floatSize.cx, size.cx);
  m_floatSize.cy = std::max(m_floatSize.cy, size.cy);
}

void CKVSSizingControlBar::SetMaximumSize(SIZE size) {
  m_maximum = size;
  // Zero or a negative value means no limit on that axis, which is also the initial state.
  if (size.cx > 0) m_floatSize.cx = std::min(m_floatSize.cx, size.cx);
  if (size.cy > 0) m_floatSize.cy = std::min(m_floatSize.cy, size.cy);
}

void CKVSSizingControlBar::SetContent(QWidget* content) {
  m_content = content;
  if (content) {
    content->setParent(this);
    // Qt hides a widget when it gets a new parent, so it has to be shown again.
    content->show();
  }
  RecalcNonClient();
}

bool CKVSSizingControlBar::TabInto(CKVSSizingControlBar* host) {
  if (!host || host == this || !m_content || !host->m_content) return false;
  // Content that already is a tab strip is reused, so a third bar joins the same strip instead of
  // nesting another one.
  auto* tabs = dynamic_cast<CKVSTabWnd*>(host->m_content.data());
  if (!tabs) {
    QWidget* page = host->m_content;
    tabs = new CKVSTabWnd;
    tabs->Create(1, 0);
    // The strip replaces the page as content first; the page stays the host's child until AddTab
    // moves it into the strip as the first tab.
    host->SetContent(tabs);
    tabs->AddTab(page, host->Title(), -1);
  }
  QWidget* page = m_content;
  // Cleared before the page moves, so this bar no longer treats a widget in the host's strip as
  // its own content.
  m_content = nullptr;
  tabs->AddTab(page, m_title, -1);
  tabs->SetActiveTab(tabs->TabCount() - 1);
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this))
    site->ShowControlBar(this, false);
  else
    hide();
  return true;
}

void CKVSSizingControlBar::EnableDocking(uint32_t dockStyle) {
  m_dockStyle = dockStyle;
  // The context is made once; later calls change just the permitted sides.
  if (!m_dockContext) m_dockContext = std::make_unique<CKVSDockContext>(this);
}

CKVSToolDockBar* CKVSSizingControlBar::DockBar() const { return dynamic_cast<CKVSToolDockBar*>(parentWidget()); }

uint32_t CKVSSizingControlBar::DockBarId() const {
  CKVSToolDockBar* dock = DockBar();
  return dock ? dock->GetDockBarId() : 0;
}

bool CKVSSizingControlBar::IsHorzDocked() const { return IsHorzDockBarId(DockBarId()); }
bool CKVSSizingControlBar::IsVertDocked() const {
  const uint32_t id = DockBarId();
  return id == kDockBarLeft || id == kDockBarRight;
}

// True when the dragged edge moves along the row, trading length with a neighbour: left or right
// on a horizontally docked bar, top or bottom on a vertically docked one. The bottom edge of a bar
// docked at the top gives false, as it changes the row's thickness.
bool CKVSSizingControlBar::IsDraggingDockSide() const {
  if (m_draggedEdge == kHitLeft || m_draggedEdge == kHitRight) return IsHorzDocked();
  return IsVertDocked();
}

SIZE CKVSSizingControlBar::CalcDynamicLayout(int length, uint32_t mode) {
  // A rolled-up bar collapses to a height of 3, but opens while the focus is on one of its
  // children, so that it can be used.
  if (m_rolled && !isAncestorOf(QApplication::focusWidget())) return {m_floatSize.cx, 3};
  if (mode & (kLmHorzDock | kLmVertDock)) {
    // A length of -1 marks a pass in which the row must be fitted again. The flag lasts until the
    // next CalcFixedLayout without stretch.
    if (length == -1) m_parentSizing = true;
    return CalcFixedLayout((mode & kLmStretch) != 0, (mode & kLmHorzDock) != 0);
  }
  if (mode & (kLmMruWidth | kLmCommit)) return m_floatSize;
  // While floating, length replaces one axis and the other keeps its stored value. The minimum is
  // applied last, so it wins over a smaller maximum. With {200, 200}, a length of 20 for the width
  // and a minimum width of 33, the result is {33, 200}. It is stored, so a later commit request
  // returns the same size.
  SIZE size = m_floatSize;
  if (mode & kLmLengthY)
    size.cy = length;
  else
    size.cx = length;
  if (m_maximum.cx > 0) size.cx = std::min(size.cx, m_maximum.cx);
  if (m_maximum.cy > 0) size.cy = std::min(size.cy, m_maximum.cy);
  size.cx = std::max(size.cx, m_minimum.cx);
  size.cy = std::max(size.cy, m_minimum.cy);
  m_floatSize = size;
  return size;
}

SIZE CKVSSizingControlBar::CalcFixedLayout(bool stretch, bool horizontal) {
  if (stretch) return horizontal ? SIZE{32767, m_horzSize.cy} : SIZE{m_vertSize.cx, 32767};
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  m_alone = row.size() < 2;
  if (CKVSToolDockBar* dock = DockBar()) {
    const QRect area = dock->rect();
    const int length = horizontal ? area.width() : area.height() - 2;
    // FitRowToLength writes the sizes of all sizing bars in the row, so just the first one runs
    // it; the others pick up their adjusted size below. A false answer, as when this bar has moved
    // to another row, skips the placing.
    if (isVisibleTo(dock) && m_parentSizing && !row.empty() && row.front() == this &&
        length > 0 && FitRowToLength(length, horizontal))
      PlaceRowBars();
  }
  m_parentSizing = false;
  SIZE size = horizontal ? m_horzSize : m_vertSize;
  // The maximum limits the thickness alone, since the length along the row is settled by the
  // fitting. The minimum holds on both axes.
  if (!horizontal && m_maximum.cx > 0) size.cx = std::min(size.cx, m_maximum.cx);
  if (horizontal && m_maximum.cy > 0) size.cy = std::min(size.cy, m_maximum.cy);
  size.cx = std::max(size.cx, m_minimum.cx);
  size.cy = std::max(size.cy, m_minimum.cy);
  return size;
}

// A row is a run of slots between null separators. For {null, A, B, null, C, null}, asking B gives
// first 1, last 2, own 2. Hidden bars count towards the bounds. Outputs may be null, and on false
// they are left untouched.
bool CKVSSizingControlBar::FindRowBounds(int* first, int* last, int* own) const {
  CKVSToolDockBar* dock = DockBar();
  if (!dock) return false;
  const std::vector<QWidget*>& cells = dock->Slots();
  const auto it = std::find(cells.begin(), cells.end(), static_cast<const QWidget*>(this));
  if (it == cells.end()) return false;
  const int at = static_cast<int>(it - cells.begin());
  int start = at;
  while (start > 0 && cells[static_cast<size_t>(start - 1)] != nullptr) --start;
  int end = at;
  while (end + 1 < static_cast<int>(cells.size()) && cells[static_cast<size_t>(end + 1)] != nullptr) ++end;
  if (first) *first = start;
  if (last) *last = end;
  if (own) *own = at;
  return true;
}

// Leaves out hidden bars and widgets that are not sizing bars, so the result can be empty even for
// a docked bar when that bar is itself hidden.
std::vector<CKVSSizingControlBar*> CKVSSizingControlBar::CollectRowBars() const {
  std::vector<CKVSSizingControlBar*> row;
  int first = 0;
  int last = 0;
  if (!FindRowBounds(&first, &last, nullptr)) return row;
  const std::vector<QWidget*>& cells = DockBar()->Slots();
  for (int i = first; i <= last; ++i) {
    QWidget* slot = cells[static_cast<size_t>(i)];
    CKVSSizingControlBar* bar = FromWidget(slot);
    if (bar && !bar->isHidden()) row.push_back(bar);
  }
  return row;
}

bool CKVSSizingControlBar::IsLastInRow() const {
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  return !row.empty() && row.back() == this;
}

bool CKVSSizingControlBar::FitRowToLength(int length, bool horizontal) {
  int first = 0;
  int last = 0;
  int own = 0;
  if (!FindRowBounds(&first, &last, &own)) return false;
  CKVSToolDockBar* dock = DockBar();
  std::vector<QWidget*>& cells = dock->Slots();
  for (int i = first; i <= last; ++i) {
    QWidget* slot = cells[static_cast<size_t>(i)];
    // Other bars in the row keep their size, so their space is taken off before the sizing bars
    // share the rest.
    if (!FromWidget(slot) && !slot->isHidden()) {
      const SIZE size = DockedBarSize(slot, horizontal);
      length -= horizontal ? size.cx : size.cy;
    }
  }
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  int lengths = 0;
  int minimums = 2;
  int thickness = 0;
  for (CKVSSizingControlBar* bar : row) {
    SIZE& size = horizontal ? bar->m_horzSize : bar->m_vertSize;
    lengths += Along(size, horizontal);
    minimums += Along(bar->m_minimum, horizontal);
    thickness = std::max(thickness, Across(size, horizontal));
  }
  // With three bars of minimum 33 the limit is 2 + 99 = 101, so a length of 100 is too short. No
  // size has been changed at this point, and a bar without slot neighbours stays where it is.
  if (length < minimums) {
    if (last > first) {
      // Too short for everyone: this bar moves to a row of its own right after.
      cells.insert(cells.begin() + last + 1, {nullptr, this});
      // The insertion lies behind this bar, so its old index still holds; erasing first would
      // shift the insertion point.
      cells.erase(cells.begin() + own);
    }
    return false;
  }
  // All sizing bars in a row take the thickness of the thickest.
  for (CKVSSizingControlBar* bar : row) Across(horizontal ? bar->m_horzSize : bar->m_vertSize, horizontal) = thickness;
  // The difference is dealt out one pixel per bar and round. Two bars of 200 in a length of 405
  // have 5 to share and end at 203 and 202. Bars at their minimum stop shrinking, and a round that
  // changes nothing ends the loop even if some difference remains.
  int difference = length - lengths;
  bool changed = true;
  while (changed && difference != 0) {
    changed = false;
    for (CKVSSizingControlBar* bar : row) {
      if (difference == 0) break;
      int& along = Along(horizontal ? bar->m_horzSize : bar->m_vertSize, horizontal);
      if ((along <= Along(bar->m_minimum, horizontal) && difference < 0) || bar->m_keepSize) continue;
      const int step = difference > 0 ? 1 : -1;
      along += step;
      difference -= step;
      changed = true;
    }
  }
  // The protection set in showEvent lasts for one fitting.
  for (CKVSSizingControlBar* bar : row) bar->m_keepSize = false;
  return true;
}

// Lays visible bars end to end from offset 0, moving them along the row's axis only; their
// position across it is left alone.
bool CKVSSizingControlBar::PlaceRowBars() {
  int first = 0;
  int last = 0;
  if (!FindRowBounds(&first, &last, nullptr)) return false;
  CKVSToolDockBar* dock = DockBar();
  const bool horizontal = dock->IsHorizontal();
  int offset = 0;
  bool moved = false;
  for (int i = first; i <= last; ++i) {
    QWidget* bar = dock->Slots()[static_cast<size_t>(i)];
    if (bar->isHidden()) continue;
    const SIZE size = DockedBarSize(bar, horizontal);
    const QPoint at = bar->pos();
    if ((horizontal ? at.x() : at.y()) != offset) {
      bar->move(horizontal ? QPoint(offset, at.y()) : QPoint(at.x(), offset));
      moved = true;
    }
    bar->resize(size.cx, size.cy);
    offset += horizontal ? size.cx : size.cy;
  }
  // Asked for only when something moved: this runs inside a layout pass, and a row already in
  // place must not keep requesting another.
  if (moved) AskFrameLayout();
  return true;
}

// Needs a docked bar, as the dock bar is used unchecked. ToggleExpanded guarantees this by leaving
// early for fewer than two bars, which includes an undocked one.
int CKVSSizingControlBar::RowLength(const CKVSSizingControlBar* bar, bool horizontal) const {
  (void)bar;
  CKVSToolDockBar* dock = DockBar();
  return horizontal ? dock->width() + 2 : dock->height() - 2;
}

bool CKVSSizingControlBar::ToggleExpanded(bool toggle) {
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  m_alone = row.size() < 2;
  if (IsFloating() || m_alone) return false;
  if (toggle) m_expanded = !m_expanded;
  const bool horizontal = IsHorzDocked();
  for (CKVSSizingControlBar* bar : row) {
    SIZE& size = horizontal ? bar->m_horzSize : bar->m_vertSize;
    if (m_expanded) {
      // Saved before it is overwritten, as contracting restores exactly this. The expanding bar
      // takes the full row length while the others drop to their minimum, so the sum is too long
      // on purpose; the next fitting can then shrink this bar alone.
      bar->m_savedSize = size;
      Along(size, horizontal) = bar == this ? RowLength(this, horizontal) : Along(bar->m_minimum, horizontal);
    } else {
      size = bar->m_savedSize;
    }
    // At most one bar of the row stays marked as expanded.
    if (bar != this) bar->m_expanded = false;
  }
  m_buttons[1].tipId = m_expanded ? 16013 : 16012;
  AskFrameLayout();
  return true;
}

void CKVSSizingControlBar::ReevaluateExpanded() {
  const std::vector<CKVSSizingControlBar*> row = CollectRowBars();
  const bool horizontal = IsHorzDocked();
  for (CKVSSizingControlBar* bar : row) {
    SIZE& size = horizontal ? bar->m_horzSize : bar->m_vertSize;
    const bool expanded = Along(size, horizontal) == Along(m_dragMaximum, horizontal);
    // A saved size equal to the full length would make contracting do nothing, so an even share
    // replaces it: 600 among three bars gives 200.
    if (expanded && Along(bar->m_savedSize, horizontal) == Along(size, horizontal))
      Along(bar->m_savedSize, horizontal) = Along(size, horizontal) / static_cast<int>(row.size());
    if (expanded != bar->m_expanded) {
      bar->m_expanded = expanded;
      bar->update();
    }
  }
}

void CKVSSizingControlBar::AskFrameLayout() {
  if (CKVSDockSite* site = CKVSDockSite::ForWidget(this)) site->DelayRecalcLayout();
}

void CKVSSizingControlBar::DisableChildWindows(bool disable) {
  // Direct children are enough, because Qt disables their descendants with them.
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) child->setEnabled(!disable);
}

// Persistence: all or nothing, so a damaged layout never leaves a bar half restored.
bool CKVSSizingControlBar::LoadState(const std::u16string& profile) {
  CKVSRegistry registry(true);
  const std::u16string key = SectionForProfile(profile, u"KVSSizingControlBar") + u"-SCBar-" + Utf16Number(m_id);
  if (!registry.Open(key)) return false;
  struct SizeValue {
    const char16_t* name;
    int* target;
    int minimum;
  };
  // Values are read into copies, and the members are assigned after the last check that can fail.
  SIZE horz = m_horzSize;
  SIZE vert = m_vertSize;
  SIZE floating = m_floatSize;
  const SizeValue values[] = {
      {u"sizeHorzCX", &horz.cx, m_minimum.cx},   {u"sizeHorzCY", &horz.cy, m_minimum.cy},
      {u"sizeVertCX", &vert.cx, m_minimum.cx},   {u"sizeVertCY", &vert.cy, m_minimum.cy},
      {u"sizeFloatCX", &floating.cx, m_minimum.cx}, {u"sizeFloatCY", &floating.cy, m_minimum.cy},
  };
  // Sizes beyond any screen are damage, not a choice.
  constexpr int kLargestSize = 32767;
  for (const SizeValue& value : values) {
    uint32_t stored = 0;
    if (!registry.ReadDword(value.name, &stored)) return false;
    // A stored value above 0x7FFFFFFF turns negative here and is rejected by the range check.
    const int size = static_cast<int32_t>(stored);
    if (size < 0 || size > kLargestSize) return false;
    *value.target = std::max(size, value.minimum);
  }
  uint32_t expanded = 0;
  if (!registry.ReadDword(u"Expanded", &expanded) || expanded > 1) return false;
  uint32_t rolled = m_rolled ? 1 : 0;
  uint32_t style = static_cast<uint32_t>(m_rollStyle);
  // These two are optional, since SaveState writes them only for a nonzero roll style; the
  // defaults are the current values.
  registry.ReadDword(u"RolledFloat", &rolled);
  registry.ReadDword(u"RolledFloatDynamicState", &style);
  if (style > 5) return false;
  m_horzSize = horz;
  m_vertSize = vert;
  m_floatSize = floating;
  m_rollStyle = static_cast<int>(style);
  // Styles 2 and 4 imply rolled up, whatever the separate flag says.
  m_rolled = rolled != 0 || style == 2 || style == 4;
  // Cleared first so that the toggle switches on. It then saves the loaded, contracted size before
  // expanding; a floating or lone bar declines and simply keeps that size.
  m_expanded = false;
  if (expanded != 0) ToggleExpanded(true);
  return true;
}

bool CKVSSizingControlBar::SaveState(const std::u16string& profile) const {
  CKVSRegistry registry(false);
  const std::u16string key = SectionForProfile(profile, u"KVSSizingControlBar") + u"-SCBar-" + Utf16Number(m_id);
  if (!registry.CreateKey(key)) return false;
  SIZE horz = m_horzSize;
  SIZE vert = m_vertSize;
  // While expanded the contracted size is the one to keep.
  if (m_expanded && IsHorzDocked()) horz = m_savedSize;
  if (m_expanded && IsVertDocked()) vert = m_savedSize;
  auto dword = [](int value) { return static_cast<uint32_t>(value); };
  // Stops at the first write the store refuses.
  bool ok = registry.WriteDword(u"sizeHorzCX", dword(horz.cx)) && registry.WriteDword(u"sizeHorzCY", dword(horz.cy)) &&
            registry.WriteDword(u"sizeVertCX", dword(vert.cx)) && registry.WriteDword(u"sizeVertCY", dword(vert.cy)) &&
            registry.WriteDword(u"sizeFloatCX", dword(m_floatSize.cx)) &&
            registry.WriteDword(u"sizeFloatCY", dword(m_floatSize.cy)) &&
            registry.WriteDword(u"Expanded", m_expanded ? 1 : 0);
  if (ok && m_rollStyle != 0)
    ok = registry.WriteDword(u"RolledFloat", m_rolled ? 1 : 0) &&
         registry.WriteDword(u"RolledFloatDynamicState", dword(m_rollStyle));
  return ok;
}

void CKVSSizingControlBar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Lets a bar that has just appeared keep its size in the next fitting while its neighbours give
  // way: showing a 200 bar beside two of 300 in a length of 600 shrinks those two to 200 each.
  if (!IsFloating()) m_keepSize = true;
}

void CKVSSizingControlBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowTitleChange) update();
}

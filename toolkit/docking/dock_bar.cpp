/*
 * Keeps the bars of one side in a flat slot array and turns it into geometry in two steps.
 * CalcThickness wraps the rows to the given length, lets sizing bars fit themselves and adds up
 * the row thicknesses; LayoutBars then places the bars, using the length CalcThickness stored, so
 * it must run second. The methods that take a bar out also drop rows left empty, so row numbers
 * can change with each removal. Hidden bars keep their slots but take no room.
 */
#include "toolkit/docking/dock_bar.h"

#include <algorithm>

#include <QChildEvent>

#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/menus/menu_bar.h"
#include "toolkit/bars/tool_bar.h"

namespace {

bool IsMenuBarWidget(QWidget* bar) { return dynamic_cast<CKVSMenuBar*>(bar) != nullptr; }

}  // namespace

CKVSToolDockBar::CKVSToolDockBar(QWidget* frame, uint32_t id) : QWidget(frame), m_id(id) {}

CKVSToolDockBar::~CKVSToolDockBar() = default;

// In a horizontal dock cx runs along the row and cy is the thickness; in a vertical one they swap.
// Sizing bars answer with sizes stored earlier, so these must be fitted before the call, while a
// tool bar computes its size afresh.
SIZE DockedBarSize(QWidget* bar, bool horizontal) {
  if (auto* sizing = CKVSSizingControlBar::FromWidget(bar)) return horizontal ? sizing->m_horzSize : sizing->m_vertSize;
  if (auto* tool = dynamic_cast<CKVSToolBar*>(bar)) return tool->CalcFixedLayout(false, horizontal);
  const QSize hint = bar->sizeHint();
  return {hint.width(), hint.height()};
}

// Counts the closing nulls, so {A, B, null, C, null} has two rows.
int CKVSToolDockBar::RowCount() const {
  int rows = 0;
  for (size_t i = 0; i < m_slots.size(); ++i)
    if (m_slots[i] == nullptr) ++rows;
  return rows;
}

// Answers a copy, so a caller may go on looping over it while the slots change, as CalcThickness
// does.
std::vector<QWidget*> CKVSToolDockBar::RowBars(int row) const {
  std::vector<QWidget*> bars;
  int at = 0;
  for (QWidget* slot : m_slots) {
    if (slot == nullptr) {
      if (at++ == row) break;
      continue;
    }
    if (at == row) bars.push_back(slot);
  }
  return bars;
}

// The position counts hidden bars too. On false, row and position are left untouched.
bool CKVSToolDockBar::FindBar(const QWidget* bar, int* row, int* position) const {
  int r = 0;
  int p = 0;
  for (QWidget* slot : m_slots) {
    if (slot == nullptr) {
      ++r;
      p = 0;
      continue;
    }
    if (slot == bar) {
      if (row) *row = r;
      if (position) *position = p;
      return true;
    }
    ++p;
  }
  return false;
}

void CKVSToolDockBar::DockBar(QWidget* bar, int row, int position) {
  // Taken out first, so a bar that is docked again within this dock bar never holds two slots.
  RemoveBar(bar);
  const int rows = RowCount();
  if (row >= rows || row < 0) {
    m_slots.push_back(bar);
    m_slots.push_back(nullptr);
  } else {
    // Index of the row's first slot, then step to the position.
    size_t at = 0;
    for (int r = 0; r < row; ++at)
      if (m_slots[at] == nullptr) ++r;
    // For row 1, position 1 in {A, null, B, C, null}, the search starts at B, steps over it and
    // inserts before C. A position past the row's end stops at its closing null.
    int p = 0;
    while (at < m_slots.size() && m_slots[at] != nullptr && p < position) ++at, ++p;
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(at), bar);
  }
  // setParent hides a widget that changes parents, so show must follow. If the old parent was
  // another dock bar, its childEvent clears the slot there.
  if (bar->parentWidget() != this) bar->setParent(this);
  bar->show();
}

void CKVSToolDockBar::DockBarAt(QWidget* bar, QPoint point) {
  const bool horizontal = IsHorizontal();
  const int across = horizontal ? point.y() : point.x();
  const int along = horizontal ? point.x() : point.y();
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) {
    const std::vector<QWidget*> bars = RowBars(row);
    // These start values describe an empty span: a row that holds nothing but the dragged bar
    // keeps end at -1 and is skipped below.
    int start = 1 << 30;
    int end = -1;
    for (QWidget* other : bars) {
      if (other == bar) continue;
      const QRect g = other->geometry();
      start = std::min(start, horizontal ? g.top() : g.left());
      end = std::max(end, horizontal ? g.bottom() : g.right());
    }
    if (end < 0 || across < start || across > end) continue;
    // Counts the other bars whose centre is not past the pointer: with centres at 50 and 150 and
    // the pointer at 100, the position is 1. The dragged bar is left out because DockBar removes
    // it before counting.
    int position = 0;
    for (QWidget* other : bars) {
      if (other == bar) continue;
      const QRect g = other->geometry();
      if ((horizontal ? g.center().x() : g.center().y()) > along) break;
      ++position;
    }
    DockBar(bar, row, position);
    return;
  }
  // Outside every row: a row of its own at the nearer end.
  const int extent = horizontal ? height() : width();
  InsertRow(bar, across < extent / 2 ? 0 : rows);
}

// Row 1 in {A, null, B, null} gives {A, null, bar, null, B, null}. The search stops at the array's
// end, so too large a row number appends.
void CKVSToolDockBar::InsertRow(QWidget* bar, int row) {
  RemoveBar(bar);
  size_t at = 0;
  for (int r = 0; r < row && at < m_slots.size(); ++at)
    if (m_slots[at] == nullptr) ++r;
  m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(at), {bar, nullptr});
  if (bar->parentWidget() != this) bar->setParent(this);
  bar->show();
}

void CKVSToolDockBar::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->type() != QEvent::ChildRemoved) return;
  // The child may be halfway through its destruction, so it is only compared by address and not
  // used as a widget.
  const QObject* child = event->child();
  const auto it = std::find_if(m_slots.begin(), m_slots.end(),
                               [child](QWidget* slot) { return slot && static_cast<QObject*>(slot) == child; });
  if (it == m_slots.end()) return;
  // Must come before the slot is erased, since the erase invalidates the iterator.
  std::erase(m_wrappedRowStarts, *it);
  m_slots.erase(it);
  DropEmptyRows();
}

// Clears the slot only: the bar stays a child of this widget, and its visibility does not change.
bool CKVSToolDockBar::RemoveBar(QWidget* bar) {
  auto it = std::find(m_slots.begin(), m_slots.end(), bar);
  if (it == m_slots.end()) return false;
  m_slots.erase(it);
  std::erase(m_wrappedRowStarts, bar);
  DropEmptyRows();
  return true;
}

// Rebuilds the array so that each closing null follows at least one bar: {null, A, null, null, B}
// becomes {A, null, B, null}.
void CKVSToolDockBar::DropEmptyRows() {
  std::vector<QWidget*> kept;
  bool rowHasBar = false;
  for (QWidget* slot : m_slots) {
    if (slot == nullptr) {
      if (rowHasBar) kept.push_back(nullptr);
      rowHasBar = false;
      continue;
    }
    kept.push_back(slot);
    rowHasBar = true;
  }
  if (rowHasBar) kept.push_back(nullptr);
  m_slots.swap(kept);
}

void CKVSToolDockBar::WrapRows(int length) {
  const bool horizontal = IsHorizontal();
  // Rows an earlier wrap made join again first, so a longer dock takes their bars back.
  for (QWidget* start : m_wrappedRowStarts) {
    // Erasing the null in front of the bar joins its row to the one before. A bar that has since
    // become the first slot, or has left, is passed over.
    const auto it = std::find(m_slots.begin(), m_slots.end(), start);
    if (it != m_slots.begin() && it != m_slots.end() && *(it - 1) == nullptr) m_slots.erase(it - 1);
  }
  m_wrappedRowStarts.clear();
  // A menu bar takes a row of its own; a bar that would reach past the end starts a new row.
  for (size_t i = 0; i < m_slots.size(); ++i) {
    size_t start = i;
    int along = 0;
    for (; i < m_slots.size() && m_slots[i] != nullptr; ++i) {
      QWidget* bar = m_slots[i];
      if (bar->isHidden()) continue;
      const bool first = i == start;
      const bool menu = IsMenuBarWidget(bar);
      // A length above zero means that this row already has a bar, so the index i - 1 is valid.
      const bool afterMenu = along > 0 && IsMenuBarWidget(m_slots[i - 1]);
      const bool sizing = CKVSSizingControlBar::FromWidget(bar) != nullptr;  // sizing rows fit themselves
      const SIZE size = sizing ? SIZE{0, 0} : DockedBarSize(bar, horizontal);
      const int extent = horizontal ? size.cx : size.cy;
      // With a length of 300 and bars of 120, the third would reach 360 and wraps. A bar longer
      // than the side stays where it is when nothing visible precedes it.
      const bool full = length > 0 && along > 0 && along + extent > length;
      if (!first && (menu || afterMenu || full)) {
        m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(i), nullptr);
        // Only breaks for lack of room are recorded and undone by the next wrap; a break around a
        // menu bar stays. The outer loop then steps over the new null and goes on with this bar.
        if (!menu && !afterMenu) m_wrappedRowStarts.push_back(bar);
        break;
      }
      along += extent;
    }
  }
}

int CKVSToolDockBar::CalcThickness(int length) {
  const bool horizontal = IsHorizontal();
  m_length = length;
  WrapRows(length);
  int thickness = 0;
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) {
    int rowThickness = 0;
    bool fitted = false;
    for (QWidget* bar : RowBars(row)) {
      if (bar->isHidden()) continue;
      auto* sizing = CKVSSizingControlBar::FromWidget(bar);
      if (sizing && !fitted) {
        // The row's first sizing bar spreads the row's length among the sizing bars.
        fitted = true;
        // Done before DockedBarSize reads the stored sizes. If the fit changes the number of rows,
        // the row index no longer holds and the whole calculation starts again.
        sizing->m_parentSizing = true;
        sizing->CalcFixedLayout(false, horizontal);
        // It may have moved itself to a row of its own.
        if (RowCount() != rows) return CalcThickness(length);
      }
      const SIZE size = DockedBarSize(bar, horizontal);
      rowThickness = std::max(rowThickness, horizontal ? size.cy : size.cx);
    }
    thickness += rowThickness;
  }
  return thickness;
}

// Each row is walked twice, because the thickest bar sets the thickness for all: bars of 24 and 30
// both get 30, and the next row starts 30 further on.
void CKVSToolDockBar::LayoutBars() {
  const bool horizontal = IsHorizontal();
  int across = 0;
  const int rows = RowCount();
  for (int row = 0; row < rows; ++row) {
    int along = 0;
    int rowThickness = 0;
    for (QWidget* bar : RowBars(row)) {
      if (bar->isHidden()) continue;
      const SIZE size = DockedBarSize(bar, horizontal);
      rowThickness = std::max(rowThickness, horizontal ? size.cy : size.cx);
    }
    for (QWidget* bar : RowBars(row)) {
      if (bar->isHidden()) continue;
      const SIZE size = DockedBarSize(bar, horizontal);
      // The menu bar spans its whole row.
      const int length = IsMenuBarWidget(bar) && m_length > 0 ? m_length : horizontal ? size.cx : size.cy;
      if (horizontal)
        bar->setGeometry(along, across, length, rowThickness);
      else
        bar->setGeometry(across, along, rowThickness, length);
      along += length;
    }
    across += rowThickness;
  }
}

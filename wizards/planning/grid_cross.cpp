/*
 * Implements a scrolling grid with a header row, frozen rows and columns, one focus cell, range
 * selection and in-place editing. Mouse events go to the current state object, while keys are
 * handled here and move the focus, start an edit or pass to the event sink. Layout is computed on
 * demand from row heights, column widths and the scroll position, and painting is only requested
 * through the draw interface. Rows and columns are kept in step, so each row has one cell per
 * column. Focus and selection are also mirrored in the cell flags, through SetFocusCell and the
 * selection manager's Apply.
 */
#include "wizards/planning/grid_cross.h"

#include <algorithm>

#include "wizards/planning/grid_states.h"

namespace kvwiz {

namespace {

// A null list is accepted, so a grid can be built without mouse or key listeners.
template <typename T>
void AddGridListenerOnce(std::vector<T*>* list, T* listener) {
  if (list != nullptr && std::find(list->begin(), list->end(), listener) == list->end()) {
    list->push_back(listener);
  }
}

// Takes out each entry equal to the listener, and does nothing if there is none.
template <typename T>
void RemoveGridListener(std::vector<T*>* list, T* listener) {
  if (list != nullptr) list->erase(std::remove(list->begin(), list->end(), listener), list->end());
}

}  // namespace

// Called while the editor has the keyboard. Enter and Escape end the edit through the grid, which
// in turn calls Store and Hide on the editor; other keys are left unhandled.
bool CPPGridCrossInplaceEdit::OnKey(int code) {
  if (m_grid == nullptr) return false;
  if (code == kGridKeyEnter) {
    m_grid->CommitEdit();
    return true;
  }
  if (code == kGridKeyEscape) {
    m_grid->CancelEdit();
    return true;
  }
  return false;
}

// The draw and scroll interfaces are used at once and must not be null. The scroll interface and
// the listener lists must also outlive the grid, because the destructor unregisters from them.
CPPGridCross::CPPGridCross(IDraw* draw, IScrollBroadcaster* scroll, CPPMouseListeners* mouse,
                           CPPKeyListeners* keys)
    : m_draw(draw), m_scroll(scroll), m_mouse(mouse), m_keys(keys) {
  AddGridListenerOnce<IMouseListener>(m_mouse, this);
  AddGridListenerOnce<IKeyListener>(m_keys, this);
  AddGridListenerOnce<IScrollListener>(&m_scroll->scrollListeners, this);
  // Row 0 starts as the header. It has no cells yet; InsertColumn adds one to it for each column.
  auto header = std::make_unique<CPPGridCrossRow>();
  header->header = true;
  header->height = 20;
  m_rows.push_back(std::move(header));
  m_text = m_draw->GetSysColor(kGridColorWindowText);
  m_cellBack = m_draw->GetSysColor(kGridColorWindow);
  m_headerText = m_text;
  m_readOnlyText = m_text;
  m_headerBack = m_draw->GetSysColor(kGridColorButtonFace);
  m_shadow = m_draw->GetSysColor(kGridColorButtonShadow);
  m_font = m_draw->GetFontSpec();
  m_textMargin = m_draw->GetTextWidth(u" ");
  UpdateScrollBars();
}

// The sink hears of each remaining row while the rows still exist, so it can release what it keeps
// for them.
CPPGridCross::~CPPGridCross() {
  if (m_events != nullptr) {
    for (auto& row : m_rows) m_events->RowDeleted(*this, *row);
  }
  RemoveGridListener<IMouseListener>(m_mouse, this);
  RemoveGridListener<IKeyListener>(m_keys, this);
  RemoveGridListener<IScrollListener>(&m_scroll->scrollListeners, this);
}

CPPGridCrossRow* CPPGridCross::GetRow(int row) const {
  return row >= 0 && row < GetRowCount() ? m_rows[row].get() : nullptr;
}

const CPPGridCrossCell* CPPGridCross::GetCell(int row, int col) const {
  return IsValidCell(row, col) ? &m_rows[row]->cells[col] : nullptr;
}

CPPGridCrossColumnHeader* CPPGridCross::GetColumn(int col) const {
  return col >= 0 && col < GetColumnCount() ? m_columns[col].get() : nullptr;
}

int CPPGridCross::AddColumn(int width, const std::u16string& title) {
  return InsertColumn(GetColumnCount(), width, title);
}

// An index out of range is moved to the nearest end, and the index really used is returned.
int CPPGridCross::InsertColumn(int index, int width, const std::u16string& title) {
  index = std::clamp(index, 0, GetColumnCount());
  auto column = std::make_unique<CPPGridCrossColumnHeader>();
  column->width = width;
  column->title = title;
  m_columns.insert(m_columns.begin() + index, std::move(column));
  // Each row gets its cell at the same index as the new column. Code that indexes cells by column
  // number relies on this.
  for (auto& row : m_rows) row->cells.insert(row->cells.begin() + index, CPPGridCrossCell{});
  RefreshHeader();
  return index;
}

void CPPGridCross::SetColumnEditor(int col, CPPGridCrossInplaceEdit* editor) {
  if (CPPGridCrossColumnHeader* column = GetColumn(col)) column->editor = editor;
}

void CPPGridCross::RefreshHeader() {
  if (!m_rows.empty() && m_rows[0]->header) {
    for (int col = 0; col < GetColumnCount(); ++col) {
      CPPGridCrossCell& cell = m_rows[0]->cells[col];
      cell.text = m_columns[col]->title;
      // Only the alignment bits are replaced; other flags of the header cell, such as focus,
      // survive. The read-only flag is added.
      cell.flags = (cell.flags & ~(kCellHorzMask | kCellVertMask)) | kCellAlignCentre | kCellVAlignCentre |
                   kCellReadOnly;
    }
  }
  UpdateScrollBars();
  RequestRedraw();
}

int CPPGridCross::InsertNewRow(int index) {
  index = std::clamp(index, 0, GetRowCount());
  auto row = std::make_unique<CPPGridCrossRow>();
  row->height = m_defaultRowHeight;
  // The new row gets a cell for each existing column, which keeps rows and columns in step.
  row->cells.resize(m_columns.size());
  m_rows.insert(m_rows.begin() + index, std::move(row));
  // Rows below the insertion have moved, so the cached focus position is searched for again on
  // next use.
  m_focusDirty = true;
  UpdateScrollBars();
  RequestRedraw();
  return index;
}

int CPPGridCross::AppendRow() { return InsertNewRow(GetRowCount()); }

// An open edit is dropped without storing, even when the index turns out to be invalid or to name
// the header, neither of which is deleted.
void CPPGridCross::DeleteRow(int index) {
  CancelEdit();
  CPPGridCrossRow* row = GetRow(index);
  if (row == nullptr || row->header) return;
  // Told before the erase, while the row object is still valid.
  if (m_events != nullptr) m_events->RowDeleted(*this, *row);
  m_rows.erase(m_rows.begin() + index);
  // Keeps the frozen count within the rows that are left.
  m_frozenRows = std::min(m_frozenRows, GetRowCount());
  m_focusDirty = true;
  UpdateScrollBars();
  RequestRedraw();
}

void CPPGridCross::SetCellText(int row, int col, const std::u16string& text) {
  if (!IsValidCell(row, col)) return;
  m_rows[row]->cells[col].text = text;
  RequestRedraw();
}

void CPPGridCross::SetCellFlags(int row, int col, uint32_t flags) {
  if (!IsValidCell(row, col)) return;
  m_rows[row]->cells[col].flags = flags;
  RequestRedraw();
}

void CPPGridCross::SetColumnWidth(int col, int width) {
  if (CPPGridCrossColumnHeader* column = GetColumn(col)) column->width = width;
}

void CPPGridCross::SetRowHeight(int row, int height) {
  if (CPPGridCrossRow* r = GetRow(row)) r->height = height;
}

// The kCellFocus flag in the cells is the source; m_focusRow and m_focusCol cache it. After rows
// shift, the first flagged cell in row order is taken, and both results are -1 if there is none.
void CPPGridCross::GetFocusCell(int* row, int* col) {
  if (m_focusDirty) {
    m_focusRow = m_focusCol = -1;
    for (int r = 0; r < GetRowCount() && m_focusRow < 0; ++r) {
      for (int c = 0; c < GetColumnCount(); ++c) {
        if ((m_rows[r]->cells[c].flags & kCellFocus) != 0) {
          m_focusRow = r;
          m_focusCol = c;
          break;
        }
      }
    }
    m_focusDirty = false;
  }
  *row = m_focusRow;
  *col = m_focusCol;
}

int CPPGridCross::GetFocusRow() {
  int row = -1, col = -1;
  GetFocusCell(&row, &col);
  return row;
}

// Moves the focus flag, makes sure the cell is selected, scrolls to it and notifies the sink. A
// header cell cannot take the focus: for it the call only commits an open edit and gives the grid
// the keyboard.
void CPPGridCross::SetFocusCell(int row, int col, bool clearSelection) {
  if (!IsValidCell(row, col)) return;
  if (!m_rows[row]->header) {
    if (clearSelection) {
      Selection().Clear();
      Selection().Apply();
    }
    int oldRow = -1, oldCol = -1;
    GetFocusCell(&oldRow, &oldCol);
    // The old flag must go before the new one is set, because the search in GetFocusCell stops at
    // the first flagged cell.
    if (IsValidCell(oldRow, oldCol)) m_rows[oldRow]->cells[oldCol].flags &= ~kCellFocus;
    m_rows[row]->cells[col].flags |= kCellFocus;
    // A cell already inside a range adds no range of its own, so a selection just extended with
    // Shift stays a single range.
    if (!Selection().IsCellSelected(row, col)) Selection().AddCell(row, col);
    m_focusRow = row;
    m_focusCol = col;
    m_focusDirty = false;
    Selection().Apply();
    EnsureVisible(row, col);
    if (m_events != nullptr) m_events->FocusChanged(*this);
  }
  // The edit keeps its own row and column, so the text still goes to the cell that was edited and
  // not to the new focus.
  CommitEdit();
  m_draw->SetFocus();
  RequestRedraw();
}

// Opens the column's editor over the cell. Nothing opens for a header, a read-only cell, a column
// without an editor or a cell that has no rectangle. The typed character is handed to the editor,
// with 0 when the edit was not started by typing.
void CPPGridCross::BeginEdit(int row, int col, char16_t typed) {
  // Closes the previous edit first, since one editor object may serve several columns.
  CommitEdit();
  if (!IsValidCell(row, col) || m_rows[row]->header) return;
  if ((m_rows[row]->cells[col].flags & kCellReadOnly) != 0) return;
  CPPGridCrossInplaceEdit* editor = m_columns[col]->editor;
  if (editor == nullptr) return;
  // Must come before GetCellRect, which fails for a cell scrolled off to the left or above.
  EnsureVisible(row, col);
  RECT rect;
  if (!GetCellRect(row, col, &rect)) return;
  // The edit position is set before Load, which is not told the cell.
  m_editor = editor;
  m_editRow = row;
  m_editCol = col;
  editor->Load();
  editor->SetFont(m_font);
  editor->Show(rect, row, col, typed);
  RequestRedraw();
}

// Order matters: BeforeCommit runs while the editor is still open, Store writes the value, and
// AfterCommit runs once m_editor is null, so a handler sees no edit in progress. Without an open
// edit it does nothing, so callers need not check.
void CPPGridCross::CommitEdit() {
  if (m_editor == nullptr) return;
  const int row = m_editRow, col = m_editCol;
  if (m_events != nullptr) m_events->BeforeCommit(*this, row, col);
  CPPGridCrossInplaceEdit* editor = m_editor;
  editor->Store();
  editor->Hide();
  m_editor = nullptr;
  if (m_events != nullptr) m_events->AfterCommit(*this, row, col);
  m_editRow = m_editCol = -1;
  RequestRedraw();
}

// Closes the edit without calling Store or notifying the sink. The edit state is cleared before
// Hide, so a commit triggered by hiding finds nothing to store.
void CPPGridCross::CancelEdit() {
  if (m_editor == nullptr) return;
  CPPGridCrossInplaceEdit* editor = m_editor;
  m_editor = nullptr;
  m_editRow = m_editCol = -1;
  editor->Hide();
  RequestRedraw();
}

// Holds back the redraws asked for through RequestRedraw until EndUpdate, which then issues at
// most one. It is a flag and not a counter, so with nested pairs the first EndUpdate turns
// redrawing on again.
void CPPGridCross::BeginUpdate() {
  m_redrawEnabled = false;
  m_redrawPending = false;
}

void CPPGridCross::EndUpdate() {
  m_redrawEnabled = true;
  if (m_redrawPending) {
    m_redrawPending = false;
    m_draw->InvalidateAll();
  }
}

void CPPGridCross::RequestRedraw() {
  if (m_redrawEnabled) {
    m_draw->InvalidateAll();
  } else {
    m_redrawPending = true;
  }
}

RECT CPPGridCross::ClientRect() {
  RECT client;
  m_draw->GetClientRect(&client);
  return client;
}

// Limited to the rows that exist, in case more are frozen than the grid holds.
int CPPGridCross::FrozenRowsHeight() const {
  int height = 0;
  for (int r = 0; r < std::min(m_frozenRows, GetRowCount()); ++r) height += m_rows[r]->height;
  return height;
}

int CPPGridCross::FrozenColsWidth() const {
  int width = 0;
  for (int c = 0; c < std::min(static_cast<int>(m_frozenCols), GetColumnCount()); ++c) width += m_columns[c]->width;
  return width;
}

int CPPGridCross::TotalHeight() const {
  int height = 0;
  for (const auto& row : m_rows) height += row->height;
  return height;
}

int CPPGridCross::TotalWidth() const {
  int width = 0;
  for (const auto& column : m_columns) width += column->width;
  return width;
}

// Adds up unfrozen widths until they reach the scroll position, so a position inside a column
// moves on to the next one. With no frozen columns and widths 50, 60 and 70, position 0 gives
// column 0, 50 gives 1, and 51 gives 2. The search stops at the last column. When all columns are
// frozen, the result equals the column count.
int CPPGridCross::FirstVisibleCol() {
  const int pos = m_scroll->GetHorzPos();
  int col = static_cast<int>(m_frozenCols);
  int sum = 0;
  while (col < GetColumnCount() - 1 && sum < pos) sum += m_columns[col++]->width;
  return col;
}

// Same rule as FirstVisibleCol, applied to row heights: the view starts at a whole row.
int CPPGridCross::FirstVisibleRow() {
  const int pos = m_scroll->GetVertPos();
  int row = m_frozenRows;
  int sum = 0;
  while (row < GetRowCount() - 1 && sum < pos) sum += m_rows[row++]->height;
  return row;
}

// The width of the whole columns hidden on the left. It can differ from the scroll position, which
// may lie inside a column.
int CPPGridCross::ScrolledWidth() {
  int width = 0;
  for (int c = static_cast<int>(m_frozenCols), first = FirstVisibleCol(); c < first && c < GetColumnCount(); ++c) {
    width += m_columns[c]->width;
  }
  return width;
}

int CPPGridCross::ScrolledHeight() {
  int height = 0;
  for (int r = m_frozenRows, first = FirstVisibleRow(); r < first && r < GetRowCount(); ++r) {
    height += m_rows[r]->height;
  }
  return height;
}

// Finds the top left pixel of a cell. Frozen cells are measured from the client edge, others from
// the end of the frozen area starting at the first visible row or column. With one frozen column
// of 30 and column 3 first in view at width 50, column 4 starts at 30 + 50 = 80. It fails for
// cells scrolled off to the left or above, but not for those beyond the right or bottom edge.
bool CPPGridCross::CellOrigin(int row, int col, POINT* origin) {
  if (!IsValidCell(row, col)) return false;
  const int firstRow = FirstVisibleRow(), firstCol = FirstVisibleCol();
  const bool frozenCol = col < static_cast<int>(m_frozenCols);
  const bool frozenRow = row < m_frozenRows;
  if ((!frozenRow && row < firstRow) || (!frozenCol && col < firstCol)) return false;
  const RECT client = ClientRect();
  int x = client.left;
  if (frozenCol) {
    for (int c = 0; c < col; ++c) x += m_columns[c]->width;
  } else {
    x += FrozenColsWidth();
    for (int c = firstCol; c < col; ++c) x += m_columns[c]->width;
  }
  int y = client.top;
  if (frozenRow) {
    for (int r = 0; r < row; ++r) y += m_rows[r]->height;
  } else {
    y += FrozenRowsHeight();
    for (int r = firstRow; r < row; ++r) y += m_rows[r]->height;
  }
  origin->x = x;
  origin->y = y;
  return true;
}

bool CPPGridCross::GetCellRect(int row, int col, RECT* rect) {
  POINT origin;
  if (!CellOrigin(row, col, &origin)) return false;
  rect->left = origin.x;
  rect->top = origin.y;
  // The right and bottom edges are inclusive: a cell at 80 with width 50 ends at 129.
  rect->right = origin.x + m_columns[col]->width - 1;
  rect->bottom = origin.y + m_rows[row]->height - 1;
  return true;
}

// Turns a client point into a cell, with -1 for each part that is not hit. Without includeFrozen,
// a point in the frozen area gives -1 for that direction. The two directions differ past the end:
// right of the last column counts as that column, below the last row counts as no row.
void CPPGridCross::HitTest(int x, int y, bool includeFrozen, int* row, int* col) {
  const RECT client = ClientRect();
  x -= client.left;
  y -= client.top;
  *row = *col = -1;
  if (x < 0 || y < 0 || m_columns.empty()) return;
  const int frozenWidth = FrozenColsWidth();
  if (x < frozenWidth) {
    if (includeFrozen) {
      int sum = 0;
      for (int c = 0; c < static_cast<int>(m_frozenCols); ++c) {
        sum += m_columns[c]->width;
        if (x < sum) {
          *col = c;
          break;
        }
      }
    }
  } else {
    int sum = frozenWidth;
    *col = GetColumnCount() - 1;
    for (int c = FirstVisibleCol(); c < GetColumnCount(); ++c) {
      sum += m_columns[c]->width;
      if (x < sum) {
        *col = c;
        break;
      }
    }
    // When all columns are frozen, the fallback to the last column would name a frozen one; that
    // is turned into no hit.
    if (*col < static_cast<int>(m_frozenCols)) *col = -1;
  }
  const int frozenHeight = FrozenRowsHeight();
  if (y < frozenHeight) {
    if (includeFrozen) {
      int sum = 0;
      for (int r = 0; r < m_frozenRows; ++r) {
        sum += m_rows[r]->height;
        if (y < sum) {
          *row = r;
          break;
        }
      }
    }
  } else {
    int sum = frozenHeight;
    for (int r = FirstVisibleRow(); r < GetRowCount(); ++r) {
      sum += m_rows[r]->height;
      if (y < sum) {
        *row = r;
        break;
      }
    }
  }
}

// Gives the unfrozen rows and columns in view; the last ones may be partly cut off. If there is no
// unfrozen row, the last row comes out one below the first, so loops from first to last do not
// run.
void CPPGridCross::GetVisibleRange(int* firstRow, int* firstCol, int* lastRow, int* lastCol) {
  const RECT client = ClientRect();
  *firstRow = FirstVisibleRow();
  *firstCol = FirstVisibleCol();
  int y = client.top + FrozenRowsHeight();
  *lastRow = *firstRow;
  for (int r = *firstRow; r < GetRowCount() && y < client.bottom; ++r) {
    *lastRow = r;
    y += m_rows[r]->height;
  }
  int x = client.left + FrozenColsWidth();
  *lastCol = *firstCol;
  for (int c = *firstCol; c < GetColumnCount() && x < client.right; ++c) {
    *lastCol = c;
    x += m_columns[c]->width;
  }
  *lastRow = std::min(*lastRow, GetRowCount() - 1);
  *lastCol = std::min(*lastCol, GetColumnCount() - 1);
}

// Scrolls line by line until the cell is in view; frozen rows and columns need no scrolling. With
// columns 2 to 5 in view, asking for 7 calls LineRight twice.
void CPPGridCross::EnsureVisible(int row, int col) {
  if (!IsValidCell(row, col)) return;
  int firstRow, firstCol, lastRow, lastCol;
  GetVisibleRange(&firstRow, &firstCol, &lastRow, &lastCol);
  if (col >= static_cast<int>(m_frozenCols)) {
    for (int i = lastCol; i < col; ++i) LineRight();
    for (int i = col; i < firstCol; ++i) LineLeft();
  }
  if (row >= m_frozenRows) {
    for (int i = lastRow; i < row; ++i) LineDown();
    for (int i = row; i < firstRow; ++i) LineUp();
  }
  const RECT client = ClientRect();
  RECT rect;
  // The cell may still be cut at the far edge, so one more line is scrolled. Its inclusive right
  // edge must stay below client.right: with a client 200 wide, 199 fits and 200 does not.
  if (GetCellRect(row, col, &rect)) {
    if (rect.right >= client.right && col >= static_cast<int>(m_frozenCols)) LineRight();
    if (rect.bottom >= client.bottom && row >= m_frozenRows) LineDown();
  }
}

// The highest scroll position. Content 500 wide in a page of 200 has maximum 499, so the limit is
// 499 - 200 + 1 = 300. Content that fits has maximum 0 and limit 0.
int CPPGridCross::HorzLimit() { return std::max(0, m_horzMax - m_horzPage + 1); }
int CPPGridCross::VertLimit() { return std::max(0, m_vertMax - m_vertPage + 1); }

void CPPGridCross::UpdateScrollBars() {
  const RECT client = ClientRect();
  const int frozenWidth = FrozenColsWidth(), frozenHeight = FrozenRowsHeight();
  const int clientWidth = client.right - client.left, clientHeight = client.bottom - client.top;
  // With no room left beside the frozen area, or no columns, the page and range keep their former
  // values.
  if (frozenWidth >= clientWidth || frozenHeight >= clientHeight || m_columns.empty()) return;
  m_horzPage = clientWidth - frozenWidth;
  m_vertPage = clientHeight - frozenHeight;
  const int contentWidth = TotalWidth() - frozenWidth, contentHeight = TotalHeight() - frozenHeight;
  m_horzMax = contentWidth > m_horzPage ? contentWidth - 1 : 0;
  m_vertMax = contentHeight > m_vertPage ? contentHeight - 1 : 0;
  m_scroll->SetHorzPage(m_horzPage);
  m_scroll->SetVertPage(m_vertPage);
  m_scroll->SetHorzMin(0);
  m_scroll->SetVertMin(0);
  m_scroll->SetHorzMax(m_horzMax);
  m_scroll->SetVertMax(m_vertMax);
  // Pulled back after the range is set, since removing rows or enlarging the window can leave the
  // old position past the new limit.
  if (m_scroll->GetHorzPos() > HorzLimit()) m_scroll->SetHorzPos(HorzLimit());
  if (m_scroll->GetVertPos() > VertLimit()) m_scroll->SetVertPos(VertLimit());
}

// Scrolling moves the pixels of the scrolling area by the whole rows or columns that left or came
// into sight and redraws the strip they uncovered.
void CPPGridCross::ScrollHorzTo(int pos) {
  // The distance is measured in whole columns hidden before and after, because the view starts at
  // whole columns. A change of position that leaves the same first column moves no pixels.
  const int before = ScrolledWidth();
  m_scroll->SetHorzPos(std::clamp(pos, 0, HorzLimit()));
  const int dx = before - ScrolledWidth();
  if (dx == 0) return;
  RECT area = ClientRect();
  area.left += FrozenColsWidth();
  m_scroll->Scroll(dx, 0, &area);
  RECT strip = area;
  // A positive dx moves the picture right and uncovers the left edge; a negative one uncovers the
  // right. Passing a column of 60 gives dx -60, and the strip is the last 60 pixels.
  if (dx > 0) {
    strip.right = std::min(area.right, area.left + dx);
  } else {
    strip.left = std::max(area.left, area.right + dx);
  }
  m_draw->InvalidateRect(&strip);
}

void CPPGridCross::ScrollVertTo(int pos) {
  const int before = ScrolledHeight();
  m_scroll->SetVertPos(std::clamp(pos, 0, VertLimit()));
  const int dy = before - ScrolledHeight();
  if (dy == 0) return;
  RECT area = ClientRect();
  area.top += FrozenRowsHeight();
  m_scroll->Scroll(0, dy, &area);
  RECT strip = area;
  // As for columns: a positive dy uncovers the top edge below the frozen rows, a negative one the
  // bottom edge.
  if (dy > 0) {
    strip.bottom = std::min(area.bottom, area.top + dy);
  } else {
    strip.top = std::max(area.top, area.bottom + dy);
  }
  m_draw->InvalidateRect(&strip);
}

// Steps back by the width of the column just hidden on the left. The test on first also keeps
// first - 1 out of the frozen columns.
void CPPGridCross::LineLeft() {
  const int pos = m_scroll->GetHorzPos();
  const int first = FirstVisibleCol();
  if (pos == 0 || first <= static_cast<int>(m_frozenCols)) return;
  ScrollHorzTo(pos - m_columns[first - 1]->width);
}

// Steps on by the width of the first visible column, so that column leaves the view. ScrollHorzTo
// cuts the step at the limit.
void CPPGridCross::LineRight() {
  const int pos = m_scroll->GetHorzPos();
  if (pos >= HorzLimit() || m_columns.empty()) return;
  ScrollHorzTo(pos + m_columns[FirstVisibleCol()]->width);
}

void CPPGridCross::LineUp() {
  const int pos = m_scroll->GetVertPos();
  const int first = FirstVisibleRow();
  if (pos == 0 || first <= m_frozenRows) return;
  ScrollVertTo(pos - m_rows[first - 1]->height);
}

void CPPGridCross::LineDown() {
  const int pos = m_scroll->GetVertPos();
  if (pos >= VertLimit() || FirstVisibleRow() >= GetRowCount()) return;
  ScrollVertTo(pos + m_rows[FirstVisibleRow()]->height);
}

// Moves by the width of the scrolling area and redraws all of it, with no pixels shifted. The
// frozen columns are left out of both. The other page methods work the same way.
void CPPGridCross::PageLeft() {
  const RECT client = ClientRect();
  m_scroll->SetHorzPos(std::clamp(m_scroll->GetHorzPos() - (client.right - client.left - FrozenColsWidth()), 0, HorzLimit()));
  RECT area = client;
  area.left += FrozenColsWidth();
  m_draw->InvalidateRect(&area);
}

void CPPGridCross::PageRight() {
  const RECT client = ClientRect();
  m_scroll->SetHorzPos(std::clamp(m_scroll->GetHorzPos() + (client.right - client.left - FrozenColsWidth()), 0, HorzLimit()));
  RECT area = client;
  area.left += FrozenColsWidth();
  m_draw->InvalidateRect(&area);
}

void CPPGridCross::PageUp() {
  const RECT client = ClientRect();
  m_scroll->SetVertPos(std::clamp(m_scroll->GetVertPos() - (client.bottom - client.top - FrozenRowsHeight()), 0, VertLimit()));
  RECT area = client;
  area.top += FrozenRowsHeight();
  m_draw->InvalidateRect(&area);
}

void CPPGridCross::PageDown() {
  const RECT client = ClientRect();
  m_scroll->SetVertPos(std::clamp(m_scroll->GetVertPos() + (client.bottom - client.top - FrozenRowsHeight()), 0, VertLimit()));
  RECT area = client;
  area.top += FrozenRowsHeight();
  m_draw->InvalidateRect(&area);
}

// Takes the thumb position as it comes, limited to the range. It may lie inside a column;
// FirstVisibleCol then starts the view at the next whole one.
void CPPGridCross::ThumbHorz(int pos) {
  m_scroll->SetHorzPos(std::clamp(pos, 0, HorzLimit()));
  RECT area = ClientRect();
  area.left += FrozenColsWidth();
  m_draw->InvalidateRect(&area);
}

void CPPGridCross::ThumbVert(int pos) {
  m_scroll->SetVertPos(std::clamp(pos, 0, VertLimit()));
  RECT area = ClientRect();
  area.top += FrozenRowsHeight();
  m_draw->InvalidateRect(&area);
}

// Created on first use, so callers inside the class go through here and not through m_select.
CPPGridCrossSelectManager& CPPGridCross::Selection() {
  if (!m_select) m_select = std::make_unique<CPPGridCrossSelectManager>(this);
  return *m_select;
}

std::vector<int> CPPGridCross::GetSelectedRows() { return Selection().GetSelectedRows(); }

// A state object is built the first time it is needed and then kept in its slot. A state may
// therefore switch the grid to another from inside its own handler without being destroyed.
void CPPGridCross::SetState(int state) {
  auto& slot = m_states[state];
  if (!slot) slot.reset(MakeGridState(state, this));
  m_state = slot.get();
  m_draw->SetCursorKind(m_state->GetCursorKind());
}

// Falls back to the idle state before the first SetState, so the mouse handlers have an object to
// call. The cursor is not changed here.
CPPGridCrossState* CPPGridCross::CurrentState() {
  if (m_state == nullptr) {
    auto& slot = m_states[kGridStateNothing];
    if (!slot) slot.reset(MakeGridState(kGridStateNothing, this));
    m_state = slot.get();
  }
  return m_state;
}

int CPPGridCross::OnButtonUp(int mods, int x, int y) { return CurrentState()->OnButtonUp(mods, x, y); }
int CPPGridCross::OnButtonDown(int mods, int x, int y) { return CurrentState()->OnButtonDown(mods, x, y); }
int CPPGridCross::OnMouseMove(int mods, int x, int y) { return CurrentState()->OnMouseMove(mods, x, y); }
int CPPGridCross::OnDoubleClick(int mods, int x, int y) { return CurrentState()->OnDoubleClick(mods, x, y); }

// Returns 1 if the key was used and 0 if not. Without a focus cell no key is handled. The switch
// only works out the target cell; focus and selection are changed together further down.
int CPPGridCross::OnKey(int code, int mods) {
  int focusRow = -1, focusCol = -1;
  GetFocusCell(&focusRow, &focusCol);
  if (!IsValidCell(focusRow, focusCol)) return 0;
  bool handled = false;
  int row = focusRow, col = focusCol;
  const bool ctrl = (mods & kGridCtrl) != 0;
  const int frozenCols = static_cast<int>(m_frozenCols);
  // Navigation needs no Ctrl and no open editor; otherwise arrows would move the focus while text
  // is being edited.
  if (!ctrl && m_editor == nullptr) {
    switch (code) {
      case kGridKeyEnter:
        BeginEdit(focusRow, focusCol, 0);
        return 1;
      case kGridKeyPageUp: {
        const int before = FirstVisibleRow();
        PageUp();
        const int moved = before - FirstVisibleRow();
        // The focus moves by as many rows as the view did. If the view was already at the top, it
        // jumps to the first unfrozen row.
        row = moved > 0 ? std::max(m_frozenRows, row - moved) : m_frozenRows;
        handled = true;
        break;
      }
      case kGridKeyPageDown: {
        const int before = FirstVisibleRow();
        PageDown();
        const int moved = FirstVisibleRow() - before;
        // With the first visible row going from 1 to 11, focus row 3 becomes 13. A view that
        // cannot move further sends the focus to the last row.
        row = moved > 0 ? std::min(GetRowCount() - 1, row + moved) : GetRowCount() - 1;
        handled = true;
        break;
      }
      case kGridKeyLeft:
        // The focus stays on its side of the frozen edge. With two frozen columns, column 2 does
        // not move left, while column 1 goes to 0; the Right key likewise keeps column 1 from
        // entering column 2.
        if (col > frozenCols || (col < frozenCols && col > 0)) --col;
        handled = true;
        break;
      case kGridKeyUp:
        if (row > m_frozenRows) --row;
        handled = true;
        break;
      case kGridKeyRight:
        if (col < frozenCols) {
          if (col + 1 < frozenCols) ++col;
        } else if (col + 1 < GetColumnCount()) {
          ++col;
        }
        handled = true;
        break;
      case kGridKeyDown:
        if (row + 1 < GetRowCount()) ++row;
        handled = true;
        break;
      default:
        break;
    }
  }
  if (!ctrl && m_editor != nullptr && !handled) {
    if (code == kGridKeyEnter) {
      CommitEdit();
      return 1;
    }
    if (code == kGridKeyEscape) {
      CancelEdit();
      return 1;
    }
  }
  if (row != focusRow || col != focusCol) {
    if ((mods & kGridShift) != 0) {
      // The anchor is where the Shift selection began, and it stays until a move without Shift.
      // Each further step replaces the last range with one from the anchor to the new cell: from
      // row 3, two steps down give rows 3 to 5.
      if (!IsValidCell(m_anchorRow, m_anchorCol)) {
        m_anchorRow = focusRow;
        m_anchorCol = focusCol;
      }
      Selection().SetLastRange(m_anchorRow, m_anchorCol, row, col);
    } else {
      m_anchorRow = m_anchorCol = -1;
      Selection().Clear();
    }
    // Called after the range is set and without clearing, so the new focus cell is already
    // selected and adds no range.
    SetFocusCell(row, col, false);
    Selection().Apply();
    m_draw->InvalidateAll();
  }
  // The sink sees unused keys before they can start an edit, and so can claim letters and digits.
  // Combinations with Ctrl also arrive here.
  if (!handled && m_editor == nullptr && m_events != nullptr) handled = m_events->OnKey(*this, code, mods);
  if (!handled && m_editor == nullptr && !ctrl &&
      ((code >= u'0' && code <= u'9') || (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') ||
       code > 127)) {
    // Typing opens the editor with the typed character. If the cell cannot be edited, no editor
    // opens and the key counts as unhandled.
    BeginEdit(focusRow, focusCol, static_cast<char16_t>(code));
    handled = IsEditing();
  }
  return handled ? 1 : 0;
}

// Corners may come in any order and both ends are included: rows 5 to 3 are stored as top 3 and
// bottom 5. The cell flags do not change until Apply.
void CPPGridCrossSelectManager::AddRange(int top, int left, int bottom, int right) {
  m_ranges.push_back({std::min(top, bottom), std::min(left, right), std::max(top, bottom), std::max(left, right)});
  m_dirty = true;
}

// With no range yet, this simply adds one.
void CPPGridCrossSelectManager::SetLastRange(int top, int left, int bottom, int right) {
  if (!m_ranges.empty()) m_ranges.pop_back();
  AddRange(top, left, bottom, right);
}

void CPPGridCrossSelectManager::AddCell(int row, int col) {
  if (m_grid->IsValidCell(row, col)) AddRange(row, col, row, col);
}

void CPPGridCrossSelectManager::Clear() {
  m_ranges.clear();
  m_dirty = true;
}

bool CPPGridCrossSelectManager::IsCellSelected(int row, int col) const {
  return std::any_of(m_ranges.begin(), m_ranges.end(), [row, col](const Range& r) {
    return row >= r.top && row <= r.bottom && col >= r.left && col <= r.right;
  });
}

// Works from the ranges and not the cell flags, so it is right even before Apply. Rows come in
// ascending order, each once, however many ranges cover them.
std::vector<int> CPPGridCrossSelectManager::GetSelectedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < m_grid->GetRowCount(); ++row) {
    for (const Range& r : m_ranges) {
      if (row >= r.top && row <= r.bottom && r.right >= 0 && r.left < m_grid->GetColumnCount()) {
        rows.push_back(row);
        break;
      }
    }
  }
  return rows;
}

// Copies the ranges into the kCellSelected flags of the cells, and does nothing if no range
// changed since the last call. Header rows, frozen rows and frozen columns are passed over, so
// their flags stay as they are even when a range covers them.
void CPPGridCrossSelectManager::Apply() {
  if (!m_dirty) return;
  for (int row = m_grid->m_frozenRows; row < m_grid->GetRowCount(); ++row) {
    CPPGridCrossRow& r = *m_grid->m_rows[row];
    if (r.header) continue;
    for (int col = static_cast<int>(m_grid->m_frozenCols); col < m_grid->GetColumnCount(); ++col) {
      uint32_t& flags = r.cells[col].flags;
      flags = IsCellSelected(row, col) ? (flags | kCellSelected) : (flags & ~kCellSelected);
    }
  }
  m_grid->RequestRedraw();
  m_dirty = false;
}

}  // namespace kvwiz

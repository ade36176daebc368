// Mouse and keys in the object table: hit testing, the cursor, focus moves, collapsing.
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "model/cells/objects/si_table.h"
#include "objtable/grid_frame.h"
#include "objtable/grid_view.h"
#include "objtable/table_command_ids.h"
#include "objtable/table_edit.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu.h"

namespace {

Qt::CursorShape CursorShapeOf(int32_t id) {
  switch (id) {
    case kTableCursorCross: return Qt::CrossCursor;
    case kTableCursorCollapse:
    case kTableCursorExpand: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// Finds what lies under a view point by adding the scroll offsets and walking the visible grids
// from the top; at a vertical offset of 200, a click at y 50 is looked up at 250. The three out
// values are -1 when no grid is hit, so callers must check the returned code before using them.
int32_t CGridView::HitTest(QPoint point, int32_t& section, int32_t& row, int32_t& column) const {
  section = -1;
  row = -1;
  column = -1;
  const int32_t x = point.x() + m_hOffset;
  const int32_t y = point.y() + m_vOffset;
  int32_t top = kTableMargin;
  for (int32_t i = 0; i < GetSectionCount(); ++i) {
    const CKVSITable& grid = *m_sections[static_cast<size_t>(i)];
    if (!grid.IsVisible()) continue;
    const int32_t height = grid.GetHeight();
    // A grid narrower than kGridColumnWidth can still be clicked across that full width.
    const int32_t width = std::max(grid.GetWidth(), kGridColumnWidth);
    if (y >= top && y < top + height && x >= kTableMargin && x < kTableMargin + width) {
      section = i;
      int32_t code = grid.HitTest(x - kTableMargin, y - top, row, column);
      // Only the focused section's title acts as a toggle. The first click on another section's
      // title returns kTableHitTitle and selects it; the next click there finds it focused and
      // collapses or expands it.
      if (code == kTableHitTitle && i == m_focusedSection) code = grid.IsCollapsed() ? kTableHitExpand : kTableHitCollapse;
      return code;
    }
    // The margin between two grids belongs to neither, so a point there falls through to
    // kTableHitNone.
    top += height + kTableMargin;
  }
  return kTableHitNone;
}

// Turns a hit into a selection, an insertion or a collapse. Without a focused grid the click is
// ignored.
void CGridView::OnMouseDown(QPoint point) {
  if (GetFocusedGrid() == nullptr) return;
  int32_t section = -1;
  int32_t row = -1;
  int32_t column = -1;
  int32_t code = HitTest(point, section, row, column);
  // While editing, a caption click only returns the focus to the edit box and leaves the cell as
  // it was. Otherwise it selects the section, and since HitTest has already run, it never toggles
  // a focused one.
  if (code == kTableHitCaption) {
    if (m_editing) {
      TakeEditBoxFocus(false);
      return;
    }
    code = kTableHitTitle;
  }
  switch (code) {
    case kTableHitTitle: SelectSection(section); break;
    case kTableHitProperty:
      // During an edit a click on a cell adds that cell's text to the edit box; the focused cell
      // must stay put, as it is the one being edited.
      if (m_editing) {
        InsertEditBoxText(GetCellEditText(section, row, column, GetModifierFlags()));
      } else {
        SelectCell(section, row, column);
      }
      break;
    case kTableHitCollapse:
    case kTableHitExpand:
      if (section != m_focusedSection) SelectSection(section);
      GetSection(section)->SetCollapsed(code == kTableHitCollapse);
      // Collapsing changes the stack's height, so the bars and offsets are worked out again.
      // RecalcLayout repaints only when an offset changes, hence the explicit invalidation after
      // it.
      RecalcLayout();
      InvalidateView(false);
      break;
    default: break;
  }
}

void CGridView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // The view takes the focus before the click is handled; in the reverse order it would take it
    // back from an edit box that OnMouseDown had just focused. The right button goes the same way,
    // so the clicked cell is selected before the context menu's commands are used.
    setFocus(Qt::MouseFocusReason);
    OnMouseDown(event->position().toPoint());
  }
  CBaseView::mousePressEvent(event);
}

void CGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  (void)event;
  // Qt delivers the first click of the pair as a normal press, so the cell is already selected
  // when editing starts here.
  TakeEditBoxFocus(true);
}

void CGridView::UpdateCursor(QPoint point) {
  int32_t section = -1;
  int32_t row = -1;
  int32_t column = -1;
  int32_t id = kTableCursorArrow;
  switch (HitTest(point, section, row, column)) {
    case kTableHitProperty: id = kTableCursorCross; break;
    case kTableHitCollapse: id = kTableCursorCollapse; break;
    case kTableHitExpand: id = kTableCursorExpand; break;
    default: break;
  }
  // Moves within the same kind of area stop here, so the cursor is set only when its id changes.
  if (id == m_cursorId) return;
  m_cursorId = id;
  setCursor(CursorShapeOf(id));
}

void CGridView::mouseMoveEvent(QMouseEvent* event) {
  m_mouseTracked = true;
  UpdateCursor(event->position().toPoint());
  CBaseView::mouseMoveEvent(event);
}

void CGridView::leaveEvent(QEvent* event) {
  m_mouseTracked = false;
  // No cursor id equals -1, so the first move after the mouse returns sets the cursor again even
  // over the same kind of area.
  m_cursorId = -1;
  CBaseView::leaveEvent(event);
}

// Asks the focused grid for the neighbouring cell, which comes back through row and column, and
// goes on to other grids only when it has none.
void CGridView::MoveFocusByArrow(int key) {
  CKVSITable* grid = GetFocusedGrid();
  if (grid == nullptr || !HasFocusedCell()) return;
  int32_t row = grid->GetCurrentRow();
  int32_t column = grid->GetCurrentColumn();
  const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
  bool found = false;
  switch (key) {
    case Qt::Key_Down: found = grid->NextInColumn(row, column); break;
    case Qt::Key_Up: found = grid->PrevInColumn(row, column); break;
    case Qt::Key_Left: found = grid->PrevInRow(row, column); break;
    case Qt::Key_Right: found = grid->NextInRow(row, column); break;
    default: return;
  }
  if (found) {
    SelectCell(m_focusedSection, row, column);
    return;
  }
  // Past the grid's end: the nearest cell of the next grids that offer one (hidden ones offer
  // none). Down and Right enter at the top left, column by column; Up at the bottom of the last
  // column, Left at the end of the last row.
  const int32_t step = forward ? 1 : -1;
  // With four sections and the focus in section 1, Down tries 2 and then 3, while Up tries only 0.
  // If none offers a cell, the focus stays where it is.
  for (int32_t s = m_focusedSection + step; s >= 0 && s < GetSectionCount(); s += step) {
    const CKVSITable& next = *GetSection(s);
    const bool hit = forward ? next.FirstEditable(false, row, column) : next.LastEditable(key == Qt::Key_Left, row, column);
    if (hit) {
      SelectCell(s, row, column);
      return;
    }
  }
}

// Shared by PreTranslateKey and keyPressEvent; true means the key is used up. Arrows count as used
// even when the focus cannot move.
bool CGridView::HandleKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  (void)modifiers;
  switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Left:
    case Qt::Key_Right: MoveFocusByArrow(key); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2: TakeEditBoxFocus(true); return true;
    default: break;
  }
  // Keys without text, such as Shift alone, and control characters such as Escape are left to the
  // caller.
  if (text.isEmpty() || !text.at(0).isPrint() || !HasFocusedCell()) return false;
  // Typing on a cell replaces its text in the edit box.
  CGridFrame* frame = GetGridFrame();
  CTableEdit* edit = frame != nullptr ? frame->GetTableEdit() : nullptr;
  if (edit == nullptr) return false;
  // The edit box must have the focus before the text goes in. Once it has, further characters are
  // inserted without starting the edit again.
  if (!edit->hasFocus()) TakeEditBoxFocus(true);
  edit->insert(text);
  return true;
}

// Routes a key by who has the focus: the edit box decides for itself, this view uses HandleKey on
// presses, and with the focus elsewhere the key is left alone.
bool CGridView::PreTranslateKey(const QKeyEvent& event) {
  QWidget* focus = QApplication::focusWidget();
  CGridFrame* frame = GetGridFrame();
  CTableEdit* edit = frame != nullptr ? frame->GetTableEdit() : nullptr;
  if (edit != nullptr && focus == edit) return edit->PreTranslateKey(event);
  if (focus != this || event.type() != QEvent::KeyPress) return false;
  // Shortcuts with Ctrl or Alt stay the frame's (copy, paste, undo).
  if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return false;
  return HandleKey(event.key(), event.modifiers(), event.text());
}

void CGridView::keyPressEvent(QKeyEvent* event) {
  if (HandleKey(event->key(), event->modifiers(), event->text())) {
    event->accept();
    return;
  }
  CBaseView::keyPressEvent(event);
}

bool CGridView::event(QEvent* event) {
  // Enter, F2 and the arrows are the table's, never a focus move or a shortcut.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Accepting the override makes Qt send these keys to the view as ordinary key presses instead
    // of matching them against shortcuts.
    switch (key->key()) {
      case Qt::Key_F2:
      case Qt::Key_Return:
      case Qt::Key_Enter: event->accept(); return true;
      default: break;
    }
  }
  return CBaseView::event(event);
}

void CGridView::focusInEvent(QFocusEvent* event) { CBaseView::focusInEvent(event); }

void CGridView::contextMenuEvent(QContextMenuEvent* event) {
  auto popup = std::make_unique<CKVSMenu>();
  popup->AppendItem(kCmdTableContextCopy, u"Copy");
  popup->AppendSeparator();
  popup->AppendItem(kCmdTableViewValues, u"Values");
  popup->AppendItem(kCmdTableViewFormulas, u"Formulas");
  popup->AppendSeparator();
  popup->AppendItem(kCmdTableInsertSection, u"Insert Section");
  popup->AppendItem(kCmdTableViewSections, u"View Sections");
  popup->AppendSeparator();
  popup->AppendItem(kCmdTableAddRow, u"Add Row");
  popup->AppendItem(kCmdTableDeleteRow, u"Delete Row");
  // Owned by the top-level frame so that its commands reach the active view.
  auto* menu = new CKVSPopupMenu;
  menu->Create(window(), event->globalPos().x(), event->globalPos().y(), std::move(popup), false, false);
}

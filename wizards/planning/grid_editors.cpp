/*
 * Provides the Qt widgets that sit over a grid cell while it is edited: plain text, numbers and
 * dates. Showing one places it on the cell, raises it and takes the keyboard. Enter and Escape are
 * then offered to the grid side first, and other keys go to the Qt base class, after a character
 * filter in the number editor. Hiding returns the focus to the grid if the editor still had it.
 * The row's object is looked up through the grid's current edit row, so it depends on an edit
 * being in progress.
 */
#include "wizards/planning/grid_editors.h"

#include <QKeyEvent>
#include <cmath>

#include "wizards/planning/grid_window.h"
#include "wizards/planning/planning_dates.h"

namespace kvwiz {

namespace {

// QRect takes a width and height, and the extra 1 makes it cover the pixel at cell.right as well.
// A cell from 10 to 60 gives x 10 and width 51; with grow 2 it gives x 8 and width 55, covering 8
// to 62.
QRect PlanningEditorRect(const RECT& cell, int grow) {
  return QRect(cell.left - grow, cell.top - grow, cell.right - cell.left + 1 + 2 * grow,
               cell.bottom - cell.top + 1 + 2 * grow);
}

// Yields null without a grid or without a row for the edit position, as well as for a row that has
// no userData.
void* PlanningEditedRowObject(const CPPGridCross* grid) {
  const CPPGridCrossRow* row = grid != nullptr ? grid->GetRow(grid->GetEditRow()) : nullptr;
  return row != nullptr ? row->userData : nullptr;
}

// A closing editor hands the keyboard back to the grid, not to the dialog's next button.
void PlanningHideEditor(QWidget& editor, CPPGridCross* grid) {
  // Must come before hide(), since Qt moves the focus on when a focused widget is hidden. If the
  // user has already clicked elsewhere, the focus stays there.
  if (editor.hasFocus() && grid != nullptr) grid->Draw().SetFocus();
  editor.hide();
}

// Zero means the key is not one for the grid; callers test for it before passing the code on.
int PlanningEditorKeyCode(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kGridKeyEnter;
    case Qt::Key_Escape: return kGridKeyEscape;
    default: return 0;
  }
}

}  // namespace

// Hidden explicitly, or Qt would show it together with its parent.
CNumberEditorCtrl::CNumberEditorCtrl(QWidget* parent) : QLineEdit(parent) { hide(); }

void CNumberEditorCtrl::SetValue(double value) {
  m_rules.SetValue(value);
  Redisplay();
}

// Passes the text as it stands now, so unfinished typing counts too.
double CNumberEditorCtrl::GetValue() { return m_rules.GetValue(text().toStdU16String()); }

void CNumberEditorCtrl::Redisplay() { setText(QString::fromStdU16String(m_rules.DisplayText())); }

void CNumberEditorCtrl::StartTyping(char16_t typed) {
  // A character that can start a number replaces the old text. Any other leaves the number in
  // place, fully selected, so the next accepted key overwrites it.
  if (m_rules.StartsText(typed)) {
    setText(QString(QChar(typed)));
    setCursorPosition(static_cast<int>(text().size()));
    // The result is dropped; the call is there to hand the new text to the rules.
    m_rules.GetValue(text().toStdU16String());
  } else {
    selectAll();
  }
}

void CNumberEditorCtrl::keyPressEvent(QKeyEvent* event) {
  if (const int code = PlanningEditorKeyCode(event); code != 0 && OnEditorKey(code)) {
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Control characters, such as Enter's 13 or Backspace's 8, and Ctrl shortcuts bypass the filter
  // and go straight to QLineEdit.
  if (typed.size() == 1 && typed[0].unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
    const std::u16string current = text().toStdU16String();
    size_t from = static_cast<size_t>(cursorPosition());
    size_t to = from;
    // The rules need the span that the key would replace. With "25" selected in "1250", from is 1
    // and to is 3; without a selection both equal the cursor position.
    if (hasSelectedText()) {
      from = static_cast<size_t>(selectionStart());
      to = from + static_cast<size_t>(selectedText().size());
    }
    if (!m_rules.AcceptChar(current, from, to, typed[0].unicode())) {
      // Accepting the event swallows the refused character, so it neither enters the text nor
      // travels on to the parent widget.
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

CPPGridTextEditBase::CPPGridTextEditBase(CPPGridCross* grid, QWidget* parent)
    : QLineEdit(parent), CPPGridCrossInplaceEdit(grid) {
  setGeometry(0, 0, 1, 1);
  hide();
}

void CPPGridTextEditBase::Show(const RECT& cell, int, int, char16_t typed) {
  setGeometry(PlanningEditorRect(cell, 0));
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  // Opened without a printable character, the editor keeps the text it was given and selects it; a
  // typed 'a' (97) replaces that text instead.
  if (typed < 32) {
    selectAll();
  } else {
    setText(QString(QChar(typed)));
    setCursorPosition(static_cast<int>(text().size()));
  }
}

void CPPGridTextEditBase::Hide() { PlanningHideEditor(*this, m_grid); }

void CPPGridTextEditBase::SetFont(const FontSpec& wanted) { setFont(PlanningGridQtFont(wanted)); }

void CPPGridTextEditBase::keyPressEvent(QKeyEvent* event) {
  if (const int code = PlanningEditorKeyCode(event); code != 0 && OnKey(code)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void* CPPGridTextEditBase::EditedRowObject() const { return PlanningEditedRowObject(m_grid); }

// Needs no hide() of its own, because the CNumberEditorCtrl constructor has already done it.
CPPGridNumberEditBase::CPPGridNumberEditBase(CPPGridCross* grid, QWidget* parent)
    : CNumberEditorCtrl(parent), CPPGridCrossInplaceEdit(grid) {
  setGeometry(0, 0, 1, 1);
  setAlignment(Qt::AlignRight);
}

void CPPGridNumberEditBase::Show(const RECT& cell, int, int, char16_t typed) {
  setGeometry(PlanningEditorRect(cell, 0));
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
  StartTyping(typed);
}

void CPPGridNumberEditBase::Hide() { PlanningHideEditor(*this, m_grid); }

void CPPGridNumberEditBase::SetFont(const FontSpec& wanted) { setFont(PlanningGridQtFont(wanted)); }

void* CPPGridNumberEditBase::EditedRowObject() const { return PlanningEditedRowObject(m_grid); }

CPPGridDateEditBase::CPPGridDateEditBase(CPPGridCross* grid, QWidget* parent)
    : QDateEdit(parent), CPPGridCrossInplaceEdit(grid) {
  setGeometry(0, 0, 1, 1);
  setCalendarPopup(true);
  // Qt's default minimum lies in 1752, so earlier dates could not be held without this.
  setMinimumDate(QDate(100, 1, 1));
  setMaximumDate(QDate(9999, 12, 31));
  hide();
}

// The typed character is ignored and the date already set stays. The editor reaches two pixels
// beyond the cell on each side.
void CPPGridDateEditBase::Show(const RECT& cell, int, int, char16_t) {
  setGeometry(PlanningEditorRect(cell, 2));
  show();
  raise();
  setFocus(Qt::OtherFocusReason);
}

void CPPGridDateEditBase::Hide() { PlanningHideEditor(*this, m_grid); }

void CPPGridDateEditBase::SetFont(const FontSpec& wanted) { setFont(PlanningGridQtFont(wanted)); }

void CPPGridDateEditBase::SetSerial(double serial) {
  const PPDateTime day = PPDateTime::FromSerial(serial);
  // Only the calendar day is kept; a time of day in the serial is lost here.
  setDate(QDate(day.year, day.month, day.day));
}

double CPPGridDateEditBase::GetSerial() const {
  const QDate picked = date();
  PPDateTime day;
  day.year = picked.year();
  day.month = picked.month();
  day.day = picked.day();
  // The time is cleared so that the serial stands for the start of the day, and floor then
  // guarantees a whole number.
  day.hour = day.minute = day.second = 0;
  return std::floor(day.ToSerial());
}

void CPPGridDateEditBase::keyPressEvent(QKeyEvent* event) {
  if (const int code = PlanningEditorKeyCode(event); code != 0 && OnKey(code)) {
    event->accept();
    return;
  }
  QDateEdit::keyPressEvent(event);
}

void* CPPGridDateEditBase::EditedRowObject() const { return PlanningEditedRowObject(m_grid); }

}  // namespace kvwiz

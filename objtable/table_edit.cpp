/*
 * Hosts a line edit for cell text in a tool-bar button and turns its keys and changes into
 * commands for the active view. The edit handles Enter, Escape, Backspace and Delete itself; a
 * text change runs from the edit's signal through the button's NotifyCommand to the view. Word
 * moves and double clicks both ask TableWordBreak, whose left query depends on the query made
 * before it.
 */
#include "objtable/table_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "objtable/table_command_ids.h"
#include "shell/frame/active_window.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/bars/tool_bar_button.h"
#include "toolkit/command_window.h"

namespace {

// Whether the last word-break query was a move (left or right); 1 at program start.
int& WordBreakMoved() {
  // A delimiter query sets 0, so the next left query starts at the position itself; a left or
  // right query sets it back to 1, so a left move first steps over one character.
  static int moved = 1;
  return moved;
}

// Null when no view is active or the active one takes no commands, so callers must test it.
CKVSCommandTarget* ActiveViewTarget() { return dynamic_cast<CKVSCommandTarget*>(GetActiveFrameView()); }

}  // namespace

// Colon and comma are not in the list, so A1:B2 counts as one word.
bool IsTableWordDelimiter(char16_t c) {
  switch (c) {
    case u' ':
    case u'"':
    case u'(':
    case u')':
    case u'*':
    case u'+':
    case u'-':
    case u'.':
    case u'/':
    case u';':
    case u'<':
    case u'=':
    case u'>':
    case u'\\': return true;
    default: return false;
  }
}

int TableWordBreak(const char16_t* text, int position, int length, int code) {
  if (text == nullptr || length < 0) return 0;
  const int i = std::clamp(position, 0, length);
  switch (code) {
    case kWbLeft: {
      // In "A1+B2" a left move from 5 looks at 4, walks back over the B and answers 3; from 3 it
      // meets the plus sign at 2 and stops there. At 0 the step back would leave the text, so it
      // is undone.
      int p = i - WordBreakMoved();
      if (p < 0) p = i;
      WordBreakMoved() = 1;
      if (p < length && IsTableWordDelimiter(text[p])) return p;
      // Back to the start of the word.
      while (p > 0 && !IsTableWordDelimiter(text[p - 1])) --p;
      return p;
    }
    case kWbRight: {
      WordBreakMoved() = 1;
      // Nothing lies before the text's start: the word there is searched from it.
      int s = i > 0 ? i - 1 : 0;
      // A delimiter just before the position is a word by itself and ends right here; otherwise
      // the scan runs to the next delimiter or the text's end.
      if (i > 0 && IsTableWordDelimiter(text[i - 1])) return s + 1;
      while (s < length && !IsTableWordDelimiter(text[s])) ++s;
      return s;
    }
    case kWbIsDelimiter:
      WordBreakMoved() = 0;
      return i < length && IsTableWordDelimiter(text[i]) ? 1 : 0;
    default: return 0;
  }
}

// ---- the edit ----

CTableEdit::CTableEdit(QWidget* parent) : QLineEdit(parent) {}

void CTableEdit::NotifyEditStarted() {
  if (CKVSCommandTarget* view = ActiveViewTarget()) view->OnCommand(kCmdTableEditTextChanged, 0);
}

bool CTableEdit::PreTranslateKey(const QKeyEvent& event) {
  CKVSCommandTarget* view = ActiveViewTarget();
  if (view == nullptr) return false;
  if (event.type() == QEvent::KeyRelease) {
    // Releasing Alt in the box must not take the keyboard to the menu bar.
    return event.key() == Qt::Key_Alt && hasFocus();
  }
  if (event.type() != QEvent::KeyPress) return false;
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: view->OnCommand(kCmdTableAccept, 0); return true;
    case Qt::Key_Escape:
      view->OnCommand(kCmdTableCancel, 0);
      if (QWidget* widget = GetActiveFrameView()) widget->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Backspace: DeleteCharacter(true); return true;
    case Qt::Key_Delete:
      if (event.modifiers().testFlag(Qt::ShiftModifier)) {
        cut();
      } else {
        DeleteCharacter(false);
      }
      return true;
    default: return false;
  }
}

void CTableEdit::DeleteCharacter(bool before) {
  if (!hasSelectedText()) {
    const int caret = cursorPosition();
    // A negative length selects backwards from the caret. At the text's edge nothing gets
    // selected, so nothing is inserted and no change is reported.
    if (before && caret > 0) setSelection(caret, -1);
    if (!before && caret < text().size()) setSelection(caret, 1);
  }
  if (hasSelectedText()) insert(QString());
}

bool CTableEdit::event(QEvent* event) {
  // Keys the table uses are never the window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Escape:
      case Qt::Key_Backspace:
      // Accepting the override makes Qt deliver the key as an ordinary press, which then reaches
      // keyPressEvent.
      case Qt::Key_Delete: event->accept(); return true;
      default: break;
    }
  }
  if (event->type() == QEvent::KeyRelease && PreTranslateKey(*static_cast<QKeyEvent*>(event))) return true;
  return QLineEdit::event(event);
}

void CTableEdit::keyPressEvent(QKeyEvent* event) {
  if (PreTranslateKey(*event)) {
    event->accept();
    return;
  }
  const bool word = event->modifiers().testFlag(Qt::ControlModifier);
  if (word && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
    MoveByWord(event->key() == Qt::Key_Right, event->modifiers().testFlag(Qt::ShiftModifier));
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CTableEdit::MoveByWord(bool right, bool select) {
  const std::u16string value = text().toStdU16String();
  const int target = TableWordBreak(value.c_str(), cursorPosition(), static_cast<int>(value.size()), right ? kWbRight : kWbLeft);
  cursorForward(select, target - cursorPosition());
}

void CTableEdit::SelectWordAt(int position) {
  const std::u16string value = text().toStdU16String();
  const int length = static_cast<int>(value.size());
  // The delimiter query comes first, as the edit control's double click asks it.
  TableWordBreak(value.c_str(), position, length, kWbIsDelimiter);
  // A double click at 3 in "A1+B2" gets 3 here and 5 from the right query asked at 4, which
  // selects B2. Without the delimiter query before it, this one would step back to the plus sign
  // at 2.
  const int start = TableWordBreak(value.c_str(), position, length, kWbLeft);
  const int end = TableWordBreak(value.c_str(), std::min(position + 1, length), length, kWbRight);
  setSelection(start, std::max(end - start, 0));
}

void CTableEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QLineEdit::mouseDoubleClickEvent(event);
    return;
  }
  SelectWordAt(cursorPositionAt(event->position().toPoint()));
  event->accept();
}

// The base class may select the whole text when the focus comes by Tab, so it runs first. With all
// 5 characters selected the caret lands at 0, with none selected at 5.
void CTableEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // The caret goes after the unselected text, nothing selected.
  setCursorPosition(static_cast<int>(text().size() - selectedText().size()));
}

// ---- the button ----

CTableEditToolbarBtn::CTableEditToolbarBtn() : CTableEditToolbarBtn(kCmdTableEditBox, kTableEditBoxWidth) {}

CTableEditToolbarBtn::CTableEditToolbarBtn(uint32_t commandId, int width)
    : CKVSToolbarEditBoxButton(commandId, -1, kEsAutoHScroll, width) {}

std::unique_ptr<CKVSToolbarButton> CTableEditToolbarBtn::CreateEmpty() const { return std::make_unique<CTableEditToolbarBtn>(); }

QLineEdit* CTableEditToolbarBtn::CreateControl(QWidget* bar, const RECT& rect) {
  auto* edit = new CTableEdit(bar);
  edit->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  QObject::connect(edit, &QLineEdit::textChanged, edit, [this](const QString&) { NotifyCommand(kEnChange); });
  return edit;
}

bool CTableEditToolbarBtn::NotifyCommand(uint32_t code) {
  if (code == kEnChange) {
    CTableEdit::NotifyEditStarted();
    return false;
  }
  if (code != kEnUpdate || m_control == nullptr) return false;
  // Only this box's own text: another table's box shows another cell.
  m_contents = m_control->text().toStdU16String();
  // False while SetEditText is writing, so text set by the program does not count as an edit.
  return !m_updating;
}

void CTableEditToolbarBtn::OnMove() {
  CKVSToolbarEditBoxButton::OnMove();
  if (m_control != nullptr) m_control->deselect();
}

CTableEdit* CTableEditToolbarBtn::GetEdit() const { return dynamic_cast<CTableEdit*>(m_control.data()); }

void CTableEditToolbarBtn::SetEditText(const std::u16string& text) {
  m_contents = text;
  if (m_control == nullptr) return;
  // A differing text still makes setText emit textChanged, so the view hears of it through
  // kEnChange; the flag only changes the answer to kEnUpdate.
  m_updating = true;
  m_control->setText(QString::fromStdU16String(text));
  m_updating = false;
}

void RegisterTableEditButtonClass() {
  // The initialiser of a static local runs once, so later calls add nothing.
  static const bool registered = [] {
    AddToolbarButtonClass({"CTableEditToolbarBtn", [] () -> std::unique_ptr<CKVSObject> { return std::make_unique<CTableEditToolbarBtn>(); }});
    return true;
  }();
  (void)registered;
}

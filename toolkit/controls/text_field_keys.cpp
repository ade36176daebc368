/*
 * Decides whether a key press belongs to a text field by a series of tests that keep no state. The
 * field must be editable; then the standard editing shortcuts are accepted, other command
 * combinations are refused, and plain moving, deleting and printable keys are accepted.
 */
#include "toolkit/controls/text_field_keys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool IsEditableTextField(const QObject* target) {
  // A read-only field counts as no field at all, so it keeps not even Copy.
  if (const auto* line = qobject_cast<const QLineEdit*>(target)) return !line->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(target)) return !plain->isReadOnly();
  if (const auto* rich = qobject_cast<const QTextEdit*>(target)) return !rich->isReadOnly();
  return false;
}

constexpr QKeySequence::StandardKey kEditingKeys[] = {
    QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut,  QKeySequence::Paste,
    QKeySequence::Undo,      QKeySequence::Redo, QKeySequence::Delete,
};

bool MovesOrDeletes(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete: return true;
    default: return false;
  }
}

}  // namespace

bool TextFieldKeepsKey(const QObject* target, const QKeyEvent& key) {
  if (!IsEditableTextField(target)) return false;
  // These come before the modifier test because shortcuts such as Ctrl+A would be refused there.
  for (const QKeySequence::StandardKey editing : kEditingKeys) {
    if (key.matches(editing)) return true;
  }
  const Qt::KeyboardModifiers commands = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (commands != Qt::NoModifier) return false;
  // Shift only selects while moving, or types a capital.
  if (MovesOrDeletes(key.key())) return true;
  // F5 carries no text and Enter gives an unprintable control character, so neither is kept.
  return !key.text().isEmpty() && key.text().front().isPrint();
}

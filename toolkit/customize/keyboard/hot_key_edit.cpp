#include "toolkit/customize/keyboard/hot_key_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "toolkit/virtual_keys.h"

namespace {

uint8_t ModifierFlag(int key) {
  switch (key) {
    case Qt::Key_Shift: return kAccelShift;
    case Qt::Key_Control: return kAccelControl;
    case Qt::Key_Alt: return kAccelAlt;
    default: return 0;
  }
}

constexpr uint8_t kModifierFlags = kAccelShift | kAccelControl | kAccelAlt;

}  // namespace

CKVSHotKeyEdit::CKVSHotKeyEdit(QWidget* parent) : QLineEdit(parent) {
  // The text is the field's own; a user cannot type into it.
  setReadOnly(true);
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void CKVSHotKeyEdit::ResetKey() {
  m_complete = false;
  m_accel = {};
  if (!text().isEmpty()) setText({});
  KeyChanged();
}

void CKVSHotKeyEdit::ShowCombination() {
  std::u16string text;
  m_text.Format(&text);
  setText(QString::fromStdU16String(text));
  KeyChanged();
}

bool CKVSHotKeyEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Every key is the field's while it has the focus: no mnemonic or shortcut takes it.
      event->accept();
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool down = event->type() == QEvent::KeyPress;
      // Tab and Backtab never reach keyPressEvent: the widget's focus chain takes them first.
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        if (OnKey(*key, down)) return true;
        return QLineEdit::event(event);
      }
      return QLineEdit::event(event);
    }
    default: return QLineEdit::event(event);
  }
}

void CKVSHotKeyEdit::keyPressEvent(QKeyEvent* event) {
  if (!OnKey(*event, true)) QLineEdit::keyPressEvent(event);
}

void CKVSHotKeyEdit::keyReleaseEvent(QKeyEvent* event) {
  if (!OnKey(*event, false)) QLineEdit::keyReleaseEvent(event);
}

bool CKVSHotKeyEdit::OnKey(QKeyEvent& event, bool down) {
  // A new press after a finished combination starts the next one.
  if (down && m_complete && !event.isAutoRepeat()) {
    m_complete = false;
    m_accel = {};
  }
  if (!m_complete) {
    if (const uint8_t flag = ModifierFlag(event.key())) {
      if (down)
        m_accel.flags |= flag;
      else
        m_accel.flags &= static_cast<uint8_t>(~flag);
    } else {
      const std::optional<KVSAccel> typed = down ? AccelOfKeyEvent(event) : std::nullopt;
      // A key let go that was pressed elsewhere (the Tab that brought the focus) is no key here.
      if (!typed) {
        event.accept();
        return true;
      }
      // The modifiers held when the key came are the combination's, whether or not their own
      // presses reached the field.
      m_accel.key = typed->key;
      m_accel.flags = static_cast<uint8_t>((typed->flags & kModifierFlags) | kAccelVirtKey);
      m_complete = true;
    }
  }
  if ((m_accel.flags & kModifierFlags) == 0 && (m_accel.flags & kAccelVirtKey) != 0) {
    if (m_accel.key == 0x09) {
      ResetKey();
      return false;
    }
    if (m_accel.key == 0x1B) {
      ResetKey();
      event.accept();
      return true;
    }
  }
  ShowCombination();
  event.accept();
  return true;
}

void CKVSHotKeyEdit::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void CKVSHotKeyEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void CKVSHotKeyEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

// The field that takes a new shortcut: it shows the modifiers held and, once a key other than a
// modifier is pressed, the whole combination. Tab alone moves on and Escape alone clears it.
#pragma once

#include <functional>

#include <QLineEdit>

#include "toolkit/customize/keyboard/accel_key_text.h"
#include "toolkit/keyboard_manager.h"

class CKVSHotKeyEdit : public QLineEdit {
 public:
  explicit CKVSHotKeyEdit(QWidget* parent = nullptr);

  // Clears the combination and the text.
  void ResetKey();
  bool IsComplete() const { return m_complete; }
  // The combination typed, command 0.
  const KVSAccel& Accel() const { return m_accel; }

  // Called after every change of the combination (the page's update).
  void SetOnKeyChanged(std::function<void()> callback) { m_onKeyChanged = std::move(callback); }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Handles a press or release; false when the base class should have it.
  bool OnKey(QKeyEvent& event, bool down);
  void ShowCombination();

  void KeyChanged() {
    if (m_onKeyChanged) m_onKeyChanged();
  }

  std::function<void()> m_onKeyChanged;
  bool m_complete = false;
  KVSAccel m_accel;
  CKVSAccelKeyText m_text{&m_accel};
};

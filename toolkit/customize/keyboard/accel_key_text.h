// The text the keyboard page shows for a key combination: the modifiers in the order Ctrl,
// Shift, Alt, each followed by "+", then the key's name ("Ctrl+Shift+F2", "Page down").
#pragma once

#include <string>

#include "toolkit/keyboard_manager.h"

class CKVSAccelKeyText {
 public:
  explicit CKVSAccelKeyText(const KVSAccel* accel = nullptr) : m_accel(accel) {}
  void Bind(const KVSAccel* accel) { m_accel = accel; }
  // Empty without a record.
  void Format(std::u16string* text) const;

 private:
  const KVSAccel* m_accel;  // not owned
};

// A virtual key's name as a keyboard layout writes it, lower case but its first letter.
std::u16string VirtualKeyName(uint16_t virtualKey);

/*
 * Turns a Qt key press into an accelerator record and looks that record up, first in the active
 * table and then in the main frame's. The lookup compares flags exactly, so both functions must
 * agree on how the flags are formed.
 */
#include "app/frame/accelerator_keys.h"

#include <QKeyEvent>

#include "app/menus/document_accelerators.h"
#include "toolkit/virtual_keys.h"

std::optional<KVSAccel> AccelOfKeyEvent(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  const std::optional<uint16_t> key = VirtualKeyOfQtKey(event.key(), keypad);
  if (!key) return std::nullopt;
  // A plus typed on the main keys is the plus the tables bind, whatever the layout needs to type it.
  const bool shiftMakesTheKey = event.key() == Qt::Key_Plus && !keypad;
  // Control, Alt and Shift are carried over; other modifiers, such as Meta, leave no trace in the
  // record.
  KVSAccel accel;
  accel.key = *key;
  accel.flags = kAccelVirtKey;
  if (modifiers.testFlag(Qt::ControlModifier)) accel.flags |= kAccelControl;
  if (modifiers.testFlag(Qt::AltModifier)) accel.flags |= kAccelAlt;
  // Qt reports Shift+Tab as a key of its own, Backtab, so Shift is set for it here. Ctrl+Shift
  // with a main-row plus gives Control alone.
  if ((modifiers.testFlag(Qt::ShiftModifier) && !shiftMakesTheKey) || event.key() == Qt::Key_Backtab) {
    accel.flags |= kAccelShift;
  }
  return accel;
}

// The first record that matches wins, and the active table's binding hides the main frame's.
uint32_t FindAcceleratorCommand(const CKVSKeyboardManager& manager, const KVSAccel& key) {
  const auto find = [&](int kind) -> uint32_t {
    const std::vector<KVSAccel>* table = manager.GetTable(kind);
    if (table == nullptr) return 0;
    for (const KVSAccel& record : *table) {
      // Table records may lack the virtual-key flag, while `key` has it from AccelOfKeyEvent, so
      // it is added before comparing. Ctrl+S does not match a record for Ctrl+Shift+S.
      if (record.key == key.key && (record.flags | kAccelVirtKey) == key.flags) return record.command;
    }
    return 0;
  };
  if (const uint32_t command = find(manager.ActiveKind())) return command;
  return manager.ActiveKind() != kMainFrameAccelKind ? find(kMainFrameAccelKind) : 0;
}

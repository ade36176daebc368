#include "app/frame/accelerator_keys.h"

#include <QKeyEvent>

#include "app/menus/document_accelerators.h"

namespace {

struct KVQtKeyName {
  int qtKey;
  uint16_t virtualKey;
};

// Keys whose virtual-key number is not their character.
constexpr KVQtKeyName kNamedAcceleratorKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Backtab, 0x09},   {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Escape, 0x1B},   {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},      {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},      {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},     {Qt::Key_Less, 0xBC},     {Qt::Key_Minus, 0xBD},     {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},    {Qt::Key_Greater, 0xBE},
};

// Keys of the number pad that the tables bind apart from the main keys.
constexpr KVQtKeyName kKeypadAcceleratorKeys[] = {
    {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D}, {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Slash, 0x6F}};

std::optional<uint16_t> VirtualKeyOf(int key, bool keypad) {
  if (keypad) {
    for (const KVQtKeyName& name : kKeypadAcceleratorKeys)
      if (name.qtKey == key) return name.virtualKey;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(0x70 + (key - Qt::Key_F1));
  for (const KVQtKeyName& name : kNamedAcceleratorKeys)
    if (name.qtKey == key) return name.virtualKey;
  return std::nullopt;
}

}  // namespace

std::optional<KVSAccel> AccelOfKeyEvent(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const std::optional<uint16_t> key = VirtualKeyOf(event.key(), modifiers.testFlag(Qt::KeypadModifier));
  if (!key) return std::nullopt;
  KVSAccel accel;
  accel.key = *key;
  accel.flags = kAccelVirtKey;
  if (modifiers.testFlag(Qt::ControlModifier)) accel.flags |= kAccelControl;
  if (modifiers.testFlag(Qt::AltModifier)) accel.flags |= kAccelAlt;
  if (modifiers.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab) accel.flags |= kAccelShift;
  return accel;
}

uint32_t FindAcceleratorCommand(const CKVSKeyboardManager& manager, const KVSAccel& key) {
  const auto find = [&](int kind) -> uint32_t {
    const std::vector<KVSAccel>* table = manager.GetTable(kind);
    if (table == nullptr) return 0;
    for (const KVSAccel& record : *table) {
      if (record.key == key.key && (record.flags | kAccelVirtKey) == key.flags) return record.command;
    }
    return 0;
  };
  if (const uint32_t command = find(manager.ActiveKind())) return command;
  return manager.ActiveKind() != kMainFrameAccelKind ? find(kMainFrameAccelKind) : 0;
}

/*
 * Translates key numbers in both directions: letters, digits and function keys by arithmetic, the
 * rest through constant tables. AccelOfKeyEvent sends a key press through VirtualKeyOfQtKey and
 * adds the modifier flags; NativeAccelText sends a stored record through QtKeyOfVirtualKey and
 * lets Qt write the text. Table searches stop at the first matching row, so row order decides
 * which Qt key a shared number reads back as.
 */
#include "toolkit/virtual_keys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "toolkit/keyboard_manager.h"

namespace {

struct KVSQtVirtualKey {
  int qtKey;
  uint16_t virtualKey;
};

// Keys whose virtual-key number is not their character; the first row of a number names it.
constexpr KVSQtVirtualKey kNamedVirtualKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},       {Qt::Key_Backtab, 0x09},  {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},  {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},        {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},      {Qt::Key_Comma, 0xBC},     {Qt::Key_Less, 0xBC},     {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},   {Qt::Key_Greater, 0xBE},  {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},  {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

// The digit keys as they come with Shift held on the common layouts: Ctrl+Shift+0 arrives as
// Ctrl+Shift+")", and the tables bind the digit key.
constexpr KVSQtVirtualKey kShiftedDigits[] = {
    {Qt::Key_ParenRight, '0'}, {Qt::Key_Exclam, '1'},      {Qt::Key_At, '2'},        {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},     {Qt::Key_Percent, '5'},     {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},   {Qt::Key_ParenLeft, '9'}};

// Keys of the number pad that the tables bind apart from the main keys.
constexpr KVSQtVirtualKey kKeypadVirtualKeys[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Slash, 0x6F}};

}  // namespace

std::optional<uint16_t> VirtualKeyOfQtKey(int key, bool keypad) {
  if (keypad) {
    // The number pad goes first because its keys share Qt codes with the main ones: Qt::Key_Minus
    // is 0x6D here but 0xBD below. A keypad key without a row falls through, so keypad 5 gives '5'
    // like the main key.
    for (const KVSQtVirtualKey& row : kKeypadVirtualKeys)
      if (row.qtKey == key) return row.virtualKey;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint16_t>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>('0' + (key - Qt::Key_0));
  // F5 gives 0x70 + 4 = 0x74.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<uint16_t>(kVirtualF1 + (key - Qt::Key_F1));
  for (const KVSQtVirtualKey& row : kNamedVirtualKeys)
    if (row.qtKey == key) return row.virtualKey;
  for (const KVSQtVirtualKey& row : kShiftedDigits)
    if (row.qtKey == key) return row.virtualKey;
  return std::nullopt;
}

std::optional<int> QtKeyOfVirtualKey(uint16_t virtualKey, bool* keypad) {
  *keypad = false;
  // Qt's codes for A to Z and 0 to 9 equal these numbers, so the number itself is the answer and
  // kShiftedDigits need not be read back.
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
  if (virtualKey >= kVirtualF1 && virtualKey < kVirtualF1 + 24) return Qt::Key_F1 + (virtualKey - kVirtualF1);
  for (const KVSQtVirtualKey& row : kKeypadVirtualKeys) {
    if (row.virtualKey == virtualKey) {
      *keypad = true;
      return row.qtKey;
    }
  }
  // 0xBB reads back as Qt::Key_Equal and 0x09 as Qt::Key_Tab, the first rows with those numbers.
  for (const KVSQtVirtualKey& row : kNamedVirtualKeys)
    if (row.virtualKey == virtualKey) return row.qtKey;
  return std::nullopt;
}

std::u16string NativeAccelText(const KVSAccel& accel) {
  bool keypad = false;
  // Without kAccelVirtKey the record's key is taken as a Qt key code as it stands.
  const std::optional<int> key = (accel.flags & kAccelVirtKey) != 0 ? QtKeyOfVirtualKey(accel.key, &keypad)
                                                                    : std::optional<int>(accel.key);
  if (!key || *key == 0) return {};
  // Qt's modifier bits lie above its key codes, so or-ing loses nothing: Ctrl+F5 is 0x01000034 |
  // 0x04000000 = 0x05000034.
  int combination = *key;
  if ((accel.flags & kAccelControl) != 0) combination |= Qt::ControlModifier;
  if ((accel.flags & kAccelShift) != 0) combination |= Qt::ShiftModifier;
  if ((accel.flags & kAccelAlt) != 0) combination |= Qt::AltModifier;
  // 0x6D and 0xBD both come back as Qt::Key_Minus; this bit keeps the two combinations apart.
  if (keypad) combination |= Qt::KeypadModifier;
  return QKeySequence(combination).toString(QKeySequence::NativeText).toStdU16String();
}

std::optional<KVSAccel> AccelOfKeyEvent(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  const std::optional<uint16_t> key = VirtualKeyOfQtKey(event.key(), keypad);
  // A press of Ctrl, Shift or Alt alone ends here, since no table holds those keys.
  if (!key) return std::nullopt;
  // A plus typed on the main keys is the plus the tables bind, whatever the layout needs to type it.
  const bool shiftMakesTheKey = event.key() == Qt::Key_Plus && !keypad;
  KVSAccel accel;
  accel.key = *key;
  accel.flags = kAccelVirtKey;
  if (modifiers.testFlag(Qt::ControlModifier)) accel.flags |= kAccelControl;
  if (modifiers.testFlag(Qt::AltModifier)) accel.flags |= kAccelAlt;
  // Ctrl+Shift+"+" on the main keys becomes 0xBB with Control only, the same record as Ctrl+"=".
  // Backtab shares 0x09 with Tab, so the Shift that made it must be put back as a flag or the two
  // would be one key.
  if ((modifiers.testFlag(Qt::ShiftModifier) && !shiftMakesTheKey) || event.key() == Qt::Key_Backtab) {
    accel.flags |= kAccelShift;
  }
  return accel;
}

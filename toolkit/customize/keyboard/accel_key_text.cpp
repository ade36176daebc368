/*
 * Turns a key record into display text. Format writes the modifier prefixes and then the key,
 * taking the names of modifiers and virtual keys alike from VirtualKeyName. That function looks up
 * a raw upper-case name and then fixes its letter case, so the table's spelling never reaches the
 * screen unchanged where it has several letters.
 */
#include "toolkit/customize/keyboard/accel_key_text.h"

#include <QChar>
#include <QString>

#include "toolkit/virtual_keys.h"

namespace {

struct KVSKeyName {
  uint16_t virtualKey;
  const char16_t* name;
};

// The names a key layout gives the keys that are no character of their own.
constexpr KVSKeyName kKeyNames[] = {
    {0x08, u"BACKSPACE"}, {0x09, u"TAB"},       {0x0D, u"ENTER"},     {0x10, u"SHIFT"},    {0x11, u"CTRL"},
    {0x12, u"ALT"},       {0x13, u"PAUSE"},     {0x14, u"CAPS LOCK"}, {0x1B, u"ESC"},      {0x20, u"SPACE"},
    {0x21, u"PAGE UP"},   {0x22, u"PAGE DOWN"}, {0x23, u"END"},       {0x24, u"HOME"},     {0x25, u"LEFT"},
    {0x26, u"UP"},        {0x27, u"RIGHT"},     {0x28, u"DOWN"},      {0x2C, u"PRNT SCRN"}, {0x2D, u"INSERT"},
    {0x2E, u"DELETE"},    {0x2F, u"HELP"},      {0x6A, u"NUM *"},     {0x6B, u"NUM +"},    {0x6D, u"NUM -"},
    {0x6E, u"NUM DEL"},   {0x6F, u"NUM /"},     {0x90, u"NUM LOCK"},  {0x91, u"SCROLL LOCK"},
    {0xBA, u";"},         {0xBB, u"="},         {0xBC, u","},         {0xBD, u"-"},        {0xBE, u"."},
    {0xBF, u"/"},         {0xC0, u"`"},         {0xDB, u"["},         {0xDC, u"\\"},       {0xDD, u"]"},
    {0xDE, u"'"},
};

constexpr uint16_t kVirtualNumpad0 = 0x60;

// The table is tried first, then the ranges whose names can be computed. A code that fits none
// gives an empty name, and Format then shows the modifiers alone.
std::u16string RawKeyName(uint16_t virtualKey) {
  for (const KVSKeyName& row : kKeyNames)
    if (row.virtualKey == virtualKey) return row.name;
  // Virtual key codes of letters and digits equal their ASCII codes, so the code is itself the
  // character.
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
    return std::u16string(1, static_cast<char16_t>(virtualKey));
  if (virtualKey >= kVirtualF1 && virtualKey < kVirtualF1 + 24)
    return u"F" + QString::number(virtualKey - kVirtualF1 + 1).toStdU16String();
  // Code 0x65 is 5 past the first numpad digit and gives "NUM 5".
  if (virtualKey >= kVirtualNumpad0 && virtualKey < kVirtualNumpad0 + 10)
    return u"NUM " + std::u16string(1, static_cast<char16_t>(u'0' + virtualKey - kVirtualNumpad0));
  return {};
}

}  // namespace

std::u16string VirtualKeyName(uint16_t virtualKey) {
  std::u16string name = RawKeyName(virtualKey);
  for (char16_t& c : name) c = QChar(c).toLower().unicode();
  // Only the first letter is raised, wherever it stands: "PAGE DOWN" becomes "Page down". A name
  // without letters, such as ";", passes through unchanged.
  for (char16_t& c : name) {
    if (QChar(c).isLetter()) {
      c = QChar(c).toUpper().unicode();
      break;
    }
  }
  return name;
}

void CKVSAccelKeyText::Format(std::u16string* text) const {
  text->clear();
  if (m_accel == nullptr) return;
  if ((m_accel->flags & kAccelControl) != 0) *text += VirtualKeyName(0x11) + u"+";
  if ((m_accel->flags & kAccelShift) != 0) *text += VirtualKeyName(0x10) + u"+";
  if ((m_accel->flags & kAccelAlt) != 0) *text += VirtualKeyName(0x12) + u"+";
  // Without the virtual-key flag the key is a character code and is shown as it is. Codes 0 and 27
  // (escape) add nothing, so a record with just the control flag and key 0 reads "Ctrl+".
  if ((m_accel->flags & kAccelVirtKey) != 0) {
    *text += VirtualKeyName(m_accel->key);
  } else if (m_accel->key != 27 && m_accel->key != 0) {
    *text += static_cast<char16_t>(m_accel->key);
  }
}

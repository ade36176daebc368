#include "app/menus/document_accelerators.h"

#include <cstdint>
#include <string>

namespace {

// Virtual-key numbers of the keys the table binds beyond letters and digits.
constexpr uint16_t kKeyBackspace = 0x08;
constexpr uint16_t kKeyTab = 0x09;
constexpr uint16_t kKeyEscape = 0x1B;
constexpr uint16_t kKeySpace = 0x20;
constexpr uint16_t kKeyPageUp = 0x21;
constexpr uint16_t kKeyPageDown = 0x22;
constexpr uint16_t kKeyEnd = 0x23;
constexpr uint16_t kKeyHome = 0x24;
constexpr uint16_t kKeyInsert = 0x2D;
constexpr uint16_t kKeyDelete = 0x2E;
constexpr uint16_t kKeyPadPlus = 0x6B;
constexpr uint16_t kKeyPadMinus = 0x6D;
constexpr uint16_t kKeyF1 = 0x70;
constexpr uint16_t kKeySemicolon = 0xBA;
constexpr uint16_t kKeyEquals = 0xBB;
constexpr uint16_t kKeyComma = 0xBC;
constexpr uint16_t kKeyMinus = 0xBD;
constexpr uint16_t kKeyPeriod = 0xBE;

constexpr uint8_t kCtrl = kAccelVirtKey | kAccelControl;
constexpr uint8_t kCtrlShift = kAccelVirtKey | kAccelControl | kAccelShift;
constexpr uint8_t kCtrlAlt = kAccelVirtKey | kAccelControl | kAccelAlt;
constexpr uint8_t kShift = kAccelVirtKey | kAccelShift;
constexpr uint8_t kPlain = kAccelVirtKey;

constexpr uint16_t FunctionKey(int number) { return static_cast<uint16_t>(kKeyF1 + number - 1); }

KVSAccel Accel(uint8_t flags, uint16_t key, uint16_t command) { return KVSAccel{flags, 0, key, command}; }

std::vector<KVSAccel> BuildMainFrameAccelerators() {
  return {
      Accel(kCtrlShift, '0', 35224),       Accel(kCtrl, '1', 35180),
      Accel(kCtrlShift, '1', 35222),       Accel(kCtrl, kKeySemicolon, 37402),
      Accel(kCtrl, kKeyEquals, 35211),     Accel(kCtrl, kKeyComma, 35153),
      Accel(kCtrl, kKeyMinus, 35212),      Accel(kCtrl, kKeyPeriod, 35152),
      Accel(kCtrl, '2', 35181),            Accel(kCtrl, '3', 35183),
      Accel(kCtrl, '4', 35184),            Accel(kCtrl, '5', 35185),
      Accel(kCtrl, '6', 35186),            Accel(kCtrl, '7', 35187),
      Accel(kCtrl, '8', 35188),            Accel(kCtrl, '9', 35189),
      Accel(kCtrl, 'A', 57642),            Accel(kCtrlAlt, 'A', 37512),
      Accel(kCtrl, 'B', 35121),            Accel(kCtrlShift, 'B', 35122),
      Accel(kCtrl, 'C', 57634),            Accel(kCtrlShift, 'C', 36556),
      Accel(kCtrl, 'D', 32820),            Accel(kCtrlShift, 'D', 35274),
      Accel(kCtrl, 'E', 35132),            Accel(kCtrlShift, 'E', 35281),
      Accel(kCtrl, 'F', 35120),            Accel(kCtrlAlt, 'F', 57636),
      Accel(kCtrlShift, 'F', 35123),       Accel(kCtrl, 'G', 35130),
      Accel(kCtrlAlt, 'G', 32922),         Accel(kCtrlShift, 'G', 35232),
      Accel(kCtrl, 'H', 35124),            Accel(kCtrlShift, 'H', 35280),
      Accel(kCtrl, 'I', 35156),            Accel(kCtrlShift, 'I', 35321),
      Accel(kCtrl, 'J', 35125),            Accel(kCtrl, 'L', 35127),
      Accel(kCtrl, 'N', 57600),            Accel(kCtrlAlt, 'N', 33167),
      Accel(kCtrlShift, 'N', 37449),       Accel(kCtrl, 'O', 57601),
      Accel(kCtrlShift, 'O', 37450),       Accel(kCtrl, 'P', 57607),
      Accel(kCtrlAlt, 'P', 57609),         Accel(kCtrlShift, 'P', 57606),
      Accel(kCtrl, 'Q', 57665),            Accel(kCtrl, 'R', 35126),
      Accel(kCtrlAlt, 'R', 32923),         Accel(kCtrlShift, 'R', 35273),
      Accel(kCtrl, 'S', 57603),            Accel(kCtrlAlt, 'S', 33030),
      Accel(kCtrlShift, 'S', 57604),       Accel(kCtrlAlt, 'T', 33038),
      Accel(kCtrlShift, 'T', 35272),       Accel(kCtrl, 'U', 35131),
      Accel(kCtrlShift, 'U', 35233),       Accel(kCtrl, 'V', 57637),
      Accel(kCtrlAlt, 'V', 57639),         Accel(kCtrlShift, 'V', 37414),
      Accel(kCtrl, kKeyPadPlus, 35211),    Accel(kCtrl, kKeyDelete, 33206),
      Accel(kShift, kKeyDelete, 57635),    Accel(kCtrl, kKeyEnd, 35251),
      Accel(kPlain, FunctionKey(1), 57670), Accel(kPlain, FunctionKey(2), 35128),
      Accel(kPlain, FunctionKey(3), 35129), Accel(kPlain, FunctionKey(4), 35133),
      Accel(kCtrl, FunctionKey(4), 37464), Accel(kPlain, FunctionKey(6), 57680),
      Accel(kCtrl, FunctionKey(6), 33063), Accel(kShift, FunctionKey(6), 57681),
      Accel(kPlain, FunctionKey(8), 37507), Accel(kCtrl, kKeyHome, 35250),
      Accel(kCtrl, kKeyInsert, 57634),     Accel(kShift, kKeyInsert, 57637),
      Accel(kPlain, kKeyPageDown, 37509),  Accel(kCtrl, kKeyPageDown, 37419),
      Accel(kPlain, kKeyPageUp, 37508),    Accel(kCtrl, kKeyPageUp, 37418),
      Accel(kCtrl, kKeySpace, 37499),      Accel(kCtrl, kKeyPadMinus, 35212),
      Accel(kCtrl, kKeyTab, 37503),        Accel(kCtrlShift, kKeyTab, 37504),
      Accel(kCtrl, 'W', 35129),            Accel(kCtrl, 'X', 57635),
      Accel(kCtrlShift, 'X', 8047),        Accel(kCtrl, 'Y', 57644),
      Accel(kCtrlShift, 'Y', 8046),        Accel(kCtrl, 'Z', 57643),
      Accel(kCtrlShift, 'Z', 35213),
  };
}

const char16_t* NamedKeyText(uint16_t key) {
  switch (key) {
    case kKeyBackspace: return u"Backspace";
    case kKeyTab: return u"Tab";
    case kKeyEscape: return u"Esc";
    case kKeySpace: return u"Space";
    case kKeyPageUp: return u"Page Up";
    case kKeyPageDown: return u"Page Down";
    case kKeyEnd: return u"End";
    case kKeyHome: return u"Home";
    case kKeyInsert: return u"Insert";
    case kKeyDelete: return u"Delete";
    case kKeyPadPlus: return u"numeric-pad plus";
    case kKeyPadMinus: return u"numeric-pad minus";
    case kKeySemicolon: return u"semicolon";
    case kKeyEquals: return u"equals";
    case kKeyComma: return u"comma";
    case kKeyMinus: return u"minus";
    case kKeyPeriod: return u"period";
    default: return nullptr;
  }
}

}  // namespace

const std::vector<KVSAccel>& MainFrameAccelerators() {
  static const std::vector<KVSAccel> table = BuildMainFrameAccelerators();
  return table;
}

void InstallMainFrameAccelerators(CKVSKeyboardManager& manager) {
  manager.SetDefaultTable(kMainFrameAccelKind, MainFrameAccelerators());
}

std::u16string AcceleratorKeyText(const KVSAccel& accel) {
  std::u16string text;
  if ((accel.flags & kAccelControl) != 0) text += u"Ctrl+";
  if ((accel.flags & kAccelAlt) != 0) text += u"Alt+";
  if ((accel.flags & kAccelShift) != 0) text += u"Shift+";
  if (const char16_t* name = NamedKeyText(accel.key)) {
    text += name;
  } else if (accel.key >= kKeyF1 && accel.key < kKeyF1 + 24) {
    const std::string number = std::to_string(accel.key - kKeyF1 + 1);
    text += u'F';
    text.append(number.begin(), number.end());
  } else {
    text += static_cast<char16_t>(accel.key);
  }
  return text;
}

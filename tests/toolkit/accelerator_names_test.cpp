// Menus name a command's keys as Qt names the key for the user's platform, never by casting the
// stored key number to a character; keys typed and keys named go through one table.
#include <QKeySequence>

#include "toolkit/keyboard_manager.h"
#include "toolkit/virtual_keys.h"
#include "toolkit_test_environment.h"

namespace {

struct AccelNameCase {
  uint8_t flags;
  uint16_t virtualKey;
  QKeyCombination expected;
};

std::u16string NativeName(QKeyCombination keys) {
  return QKeySequence(keys).toString(QKeySequence::NativeText).toStdU16String();
}

using AcceleratorNamesTest = ToolkitTest;

TEST_F(AcceleratorNamesTest, StoredKeysAreNamedAsQtNamesThem) {
  constexpr uint8_t kCtrl = kAccelVirtKey | kAccelControl;
  const AccelNameCase cases[] = {
      {kCtrl, 0xBB, Qt::CTRL | Qt::Key_Equal},        // zoom in, once shown as a guillemet
      {kCtrl, 0xBD, Qt::CTRL | Qt::Key_Minus},        // zoom out
      {kCtrl, 0xBA, Qt::CTRL | Qt::Key_Semicolon},    // preferences
      {kCtrl, 0x20, Qt::CTRL | Qt::Key_Space},        // substitute, once shown as nothing
      {kCtrl, 0x21, Qt::CTRL | Qt::Key_PageUp},       // previous page, once "Ctrl+!"
      {kCtrl, 0x22, Qt::CTRL | Qt::Key_PageDown},     // next page, once 'Ctrl+"'
      {kCtrl | kAccelShift, 'S', Qt::CTRL | Qt::SHIFT | Qt::Key_S},
      {kCtrl | kAccelAlt, 'F', Qt::CTRL | Qt::ALT | Qt::Key_F},
      {kAccelVirtKey, 0x73, QKeyCombination(Qt::Key_F4)},
      {kAccelVirtKey | kAccelShift, 0x2E, Qt::SHIFT | Qt::Key_Delete},
      {kCtrl, 0x6B, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
  };
  for (const AccelNameCase& c : cases) {
    SCOPED_TRACE(c.virtualKey);
    const KVSAccel accel{c.flags, 0, c.virtualKey, 1};
    const std::u16string name = AccelKeyName(accel);
    EXPECT_EQ(name, NativeName(c.expected));
    for (char16_t ch : name) EXPECT_LT(ch, 0x80) << "a key number shown as a character";
  }
}

TEST_F(AcceleratorNamesTest, EveryNamedKeyComesBackAsTheSameNumber) {
  for (uint16_t key = 1; key < 0x100; ++key) {
    bool keypad = false;
    const std::optional<int> qtKey = QtKeyOfVirtualKey(key, &keypad);
    if (!qtKey) continue;
    SCOPED_TRACE(key);
    EXPECT_EQ(VirtualKeyOfQtKey(*qtKey, keypad), key);
  }
}

TEST_F(AcceleratorNamesTest, ALabelComesFromTheMainTableWhenTheActiveOneLacksTheCommand) {
  CKVSKeyboardManager keyboard;
  keyboard.SetDefaultTable(0, {{kAccelVirtKey | kAccelControl | kAccelShift, 0, 'S', 57604}});
  keyboard.SetDefaultTable(5, {{kAccelVirtKey | kAccelControl, 0, 'R', 35126}});
  keyboard.SetActiveKind(5);
  std::u16string text;
  ASSERT_TRUE(FindCommandShortcut(57604, &text));
  EXPECT_EQ(text, NativeName(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  ASSERT_TRUE(FindCommandShortcut(35126, &text));
  EXPECT_EQ(text, NativeName(Qt::CTRL | Qt::Key_R));
  EXPECT_FALSE(FindCommandShortcut(1, &text));
}

}  // namespace

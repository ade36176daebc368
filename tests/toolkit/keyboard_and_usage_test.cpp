// Keyboard tables in the settings store, command usage counts and command images.
#include <functional>
#include <vector>

#include "platform/settings_store.h"
#include "toolkit/bars/command_images.h"
#include "toolkit/bars/command_usage.h"
#include "toolkit/keyboard_manager.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/menus/popup_menu_bar.h"
#include "toolkit/toolkit_context.h"
#include "toolkit_test_environment.h"

namespace {

using KeyboardAndUsageTest = ToolkitTest;

// Saves and loads keyboard tables through the settings store, then checks usage counts, the hiding
// of rare menu rows and command images. These parts meet in ToolkitContext(): the locked and basic
// commands, customise mode, usage counts and image map set there change what the manager, the menu
// bar and the buttons do. A test therefore fills in the context before it builds or loads the
// object that reads it.
constexpr char16_t kKeyboardPath[] = u"Software\\Test\\Keys\\";

TEST_F(KeyboardAndUsageTest, TablesRoundTripAndForbiddenCommandsLoadAsNone) {
  CKVSKeyboardManager manager;
  const std::vector<KVSAccel> mainTable = {{kAccelVirtKey | kAccelControl, 0, 'S', 0xE103},
                                           {kAccelVirtKey, 0, 0x70, 0xE146}};
  const std::vector<KVSAccel> drawingTable = {{kAccelVirtKey | kAccelControl, 0, 'G', 0x8100}};
  manager.SetDefaultTable(0, mainTable);
  manager.SetDefaultTable(3, drawingTable);
  std::vector<KVSAccel> edited = mainTable;
  // Makes the table differ from the default, so the check after loading cannot pass on defaults
  // alone.
  edited[0].key = 'W';
  ASSERT_TRUE(manager.ApplyTable(0, edited));
  // An empty table is refused and the edited one stays in force, which is what gets saved next.
  EXPECT_FALSE(manager.ApplyTable(0, {}));
  ASSERT_TRUE(manager.SaveTables(kKeyboardPath));

  // Locked only after the save, so the stored record still names 0x8100 and the change to 0
  // happens during loading. The record itself stays in the table.
  ToolkitContext().bars.lockedCommands = {0x8100};
  CKVSKeyboardManager loaded;
  loaded.SetDefaultTable(0, mainTable);
  loaded.SetDefaultTable(3, drawingTable);
  ASSERT_TRUE(loaded.LoadTables(kKeyboardPath));
  EXPECT_EQ(*loaded.GetTable(0), edited);
  ASSERT_EQ(loaded.GetTable(3)->size(), 1u);
  EXPECT_EQ(loaded.GetTable(3)->at(0).command, 0);

  loaded.ResetTables();
  EXPECT_EQ(*loaded.GetTable(0), mainTable);
}

// Damage of every kind puts the program's keys back and is reported, whatever was edited before.
TEST_F(KeyboardAndUsageTest, DamagedTablesFallBackToTheDefaults) {
  const std::vector<KVSAccel> mainTable = {{kAccelVirtKey | kAccelControl, 0, 'S', 0xE103},
                                           {kAccelVirtKey, 0, 0x70, 0xE146}};
  // The path prefix, then KVSKeyboard- and the table's kind, 0 here. The prefix has to end in a
  // backslash for the two to join.
  constexpr char16_t kKey[] = u"Software\\Test\\Keys\\KVSKeyboard-0";
  struct Damage {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> apply;
  };
  // The cases follow the stored layout: the tag starts at byte 0, the version is at 4 and the
  // count covers 6 and 7. Taking ten bytes off the front leaves the untagged form. A change to
  // that layout means changing these offsets.
  const Damage damages[] = {
      {"a partial last record", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"bytes after the last record", [](std::vector<uint8_t>& b) { b.push_back(0); }},
      {"a count beyond the bytes", [](std::vector<uint8_t>& b) { b[6] = 0xFF; b[7] = 0xFF; }},
      {"no format tag", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
      {"a later version", [](std::vector<uint8_t>& b) { b[4] = 0x7F; }},
      {"the old untagged layout", [](std::vector<uint8_t>& b) { b.erase(b.begin(), b.begin() + 10); }},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    CKVSKeyboardManager manager;
    manager.SetDefaultTable(0, mainTable);
    std::vector<KVSAccel> edited = mainTable;
    // Leaves an edited table in the manager, so a failed load that merely kept the present table
    // would not pass the last check.
    edited[1].key = 0x71;
    ASSERT_TRUE(manager.ApplyTable(0, edited));
    ASSERT_TRUE(manager.SaveTables(kKeyboardPath));
    auto value = kvplatform::CurrentUserSettings().GetValue(kKey, u"Accelerators");
    ASSERT_TRUE(value.has_value());
    damage.apply(value->bytes);
    kvplatform::CurrentUserSettings().SetValue(kKey, u"Accelerators", *value);
    EXPECT_FALSE(manager.LoadTables(kKeyboardPath));
    EXPECT_EQ(*manager.GetTable(0), mainTable);
  }
}

TEST_F(KeyboardAndUsageTest, ShortcutsComeFromTheActiveTableFirstRecordFirst) {
  CKVSKeyboardManager manager;
  // Two records carry the same command; the first one supplies the text, so the order within a
  // table matters.
  manager.SetDefaultTable(0, {{kAccelVirtKey | kAccelControl, 0, 'C', 0xE122},
                              {kAccelVirtKey | kAccelControl, 0, 0x2D, 0xE122}});
  manager.SetDefaultTable(2, {{kAccelVirtKey | kAccelShift, 0, 0x71, 0xE122}});
  std::u16string text;
  ASSERT_TRUE(FindCommandShortcut(0xE122, &text));
  EXPECT_EQ(text, u"Ctrl+C");
  manager.SetActiveKind(2);
  ASSERT_TRUE(FindCommandShortcut(0xE122, &text));
  EXPECT_EQ(text, u"Shift+F2");
  EXPECT_FALSE(FindCommandShortcut(0xE123, &text));
  // A failed lookup also clears the text, so the Shift+F2 found before does not linger.
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(ShortcutCharUpper(u'f', false), u'F');
  EXPECT_EQ(ShortcutCharUpper(u'f', true), u'f');
}

TEST_F(KeyboardAndUsageTest, UsageCountsRateFrequentCommands) {
  CKVSCommandUsage& usage = ToolkitContext().commandUsage;
  // The counts add up to 100, so each is also a percentage: 5 uses in 100 are not frequent, 6 are.
  for (int i = 0; i < 5; ++i) usage.CountUse(10);
  for (int i = 0; i < 6; ++i) usage.CountUse(11);
  for (int i = 0; i < 89; ++i) usage.CountUse(12);
  ASSERT_EQ(usage.Total(), 100u);
  EXPECT_FALSE(usage.IsFrequentlyUsed(10));
  EXPECT_TRUE(usage.IsFrequentlyUsed(11));
  // None of these ids is counted, nor is a use in customise mode, so the total stays at 100.
  for (const uint32_t special : {0u, 0xFFFFFFFFu, 0xE110u, 0xF020u, 0xFF00u, 0xE210u}) usage.CountUse(special);
  ToolkitContext().bars.customizeMode = true;
  usage.CountUse(12);
  ToolkitContext().bars.customizeMode = false;
  EXPECT_EQ(usage.Total(), 100u);
}

TEST_F(KeyboardAndUsageTest, RarelyUsedRowsHideButKeepTheirMnemonics) {
  KVSToolkitContext& context = ToolkitContext();
  // Command 1 stays as a basic one and command 2 has all ten uses, which leaves 3 as the rare row.
  context.bars.basicCommands = {1};
  for (int i = 0; i < 10; ++i) context.commandUsage.CountUse(2);
  CKVSMenu menu;
  menu.AppendSeparator();
  menu.AppendItem(1, u"&Basic");
  menu.AppendSeparator();
  menu.AppendItem(3, u"&Rare");
  menu.AppendSeparator();
  menu.AppendItem(2, u"&Often");
  CKVSPopupMenuBar bar(nullptr);
  ASSERT_TRUE(bar.LoadFromMenuHandle(&menu, false));
  // No separator starts the menu, and the hidden row leaves one separator, not two.
  ASSERT_EQ(bar.GetCount(), 3);
  EXPECT_EQ(bar.GetItemID(0), 1u);
  EXPECT_TRUE(bar.GetButton(1)->IsSeparator());
  EXPECT_EQ(bar.GetItemID(2), 2u);
  EXPECT_FALSE(bar.m_allItemsShown);
  ASSERT_EQ(bar.m_hiddenMnemonics.count(u'R'), 1u);
  // The letter of the hidden row is kept in upper case with its command, so the key can still be
  // matched to command 3.
  EXPECT_EQ(bar.m_hiddenMnemonics[u'R'], 3u);
  // Loading everything gives five rows from six entries: only the leading separator is dropped.
  ASSERT_TRUE(bar.LoadFromMenuHandle(&menu, true));
  EXPECT_EQ(bar.GetCount(), 5);
}

TEST_F(KeyboardAndUsageTest, CommandsKeepImagesOfOneKind) {
  CKVSCommandImages images;
  images.SetCommandImage(5, 2, false);
  // Command 5 already has a standard image, so the user image is turned down and its lookup gives
  // -1, meaning none.
  images.SetCommandImage(5, 7, true);
  EXPECT_EQ(images.GetCommandImage(5, false), 2);
  EXPECT_EQ(images.GetCommandImage(5, true), -1);
  images.SetCommandImage(0, 1, false);
  EXPECT_EQ(images.GetCommandImage(0, false), -1);
}

TEST_F(KeyboardAndUsageTest, ButtonsTakeTheirImageFromTheCommandMap) {
  ToolkitContext().commandImages.SetCommandImage(40, 6, false);
  // An image index of -1 makes the button look its command up in the map.
  CKVSToolbarButton button(40, -1, nullptr, false, false);
  EXPECT_EQ(button.m_imageIndex, 6);
  // A user-image button whose command has only a standard image becomes a standard one.
  CKVSToolbarButton user(40, -1, nullptr, true, false);
  EXPECT_FALSE(user.m_userImage);
  EXPECT_EQ(user.ImageInUse(), 6);
  // No image at all: the text shows instead.
  CKVSToolbarButton bare(41, -1, nullptr, false, false);
  EXPECT_FALSE(bare.m_showImage);
  EXPECT_TRUE(bare.m_showText);
}

}  // namespace

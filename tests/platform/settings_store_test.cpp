#include "platform/settings_store.h"

#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"

namespace kvplatform {
namespace {

using Names = std::vector<std::u16string>;

TEST(MemorySettingsStore, NamesMatchWithoutCaseAndKeepTheirFirstSpelling) {
  MemorySettingsStore store;
  ASSERT_TRUE(store.SetValue(u"Software\\Brennoch\\AppPrefsSave", u"UseAutoBackup", SettingValue::Dword(1)));
  ASSERT_TRUE(store.SetValue(u"SOFTWARE\\brennoch\\appprefssave", u"USEAUTOBACKUP", SettingValue::Dword(2)));

  struct Case {
    std::u16string_view key, name;
  } cases[] = {
      {u"Software\\Brennoch\\AppPrefsSave", u"UseAutoBackup"},
      {u"software\\BRENNOCH\\appPrefsSave", u"useautobackup"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(store.KeyExists(c.key));
    EXPECT_EQ(store.GetValue(c.key, c.name), SettingValue::Dword(2));
  }
  EXPECT_EQ(store.SubKeyNames(u""), Names{u"Software"});
  EXPECT_EQ(store.SubKeyNames(u"software"), Names{u"Brennoch"});
  EXPECT_EQ(store.ValueNames(u"Software\\Brennoch\\AppPrefsSave"), Names{u"UseAutoBackup"});
  // Only ASCII letters fold: these two are different names.
  store.SetValue(u"K", u"\u00c9t\u00e9", SettingValue::Dword(1));
  EXPECT_FALSE(store.GetValue(u"K", u"\u00e9t\u00e9"));
}

TEST(MemorySettingsStore, KeysAndValuesCreateListAndDelete) {
  MemorySettingsStore store;
  EXPECT_FALSE(store.KeyExists(u"A\\B"));
  EXPECT_TRUE(store.CreateKey(u"A\\B\\C"));
  EXPECT_TRUE(store.KeyExists(u"A\\B"));  // parents come with it
  EXPECT_TRUE(store.CreateKey(u"A\\b\\C"));  // already there

  store.SetValue(u"A", u"zeta", SettingValue::String(u"z"));
  store.SetValue(u"A", u"", SettingValue::String(u"default"));
  store.SetValue(u"A", u"alpha", SettingValue::Binary({1, 2}));
  store.SetValue(u"A", u"zeta", SettingValue::Dword(7));  // replaces, keeps its place
  EXPECT_EQ(store.ValueNames(u"A"), (Names{u"zeta", u"", u"alpha"}));
  EXPECT_EQ(store.GetValue(u"a", u""), SettingValue::String(u"default"));
  EXPECT_EQ(store.GetValue(u"A", u"zeta"), SettingValue::Dword(7));

  store.CreateKey(u"A\\a2");
  store.CreateKey(u"A\\B1");
  EXPECT_EQ(store.SubKeyNames(u"A"), (Names{u"a2", u"B", u"B1"}));

  EXPECT_TRUE(store.DeleteValue(u"A", u"ZETA"));
  EXPECT_FALSE(store.DeleteValue(u"A", u"zeta"));
  EXPECT_FALSE(store.GetValue(u"A", u"zeta"));

  EXPECT_TRUE(store.DeleteKey(u"a\\b"));
  EXPECT_FALSE(store.KeyExists(u"A\\B\\C"));
  EXPECT_FALSE(store.DeleteKey(u"A\\B"));
  EXPECT_FALSE(store.DeleteKey(u""));  // the root stays
  EXPECT_EQ(store.SubKeyNames(u"A"), (Names{u"a2", u"B1"}));
  EXPECT_TRUE(store.SubKeyNames(u"Missing").empty());
  EXPECT_FALSE(store.GetValue(u"Missing", u""));
}

TEST(MemorySettingsStore, RefusesWhatCannotBeStoredOrWritten) {
  MemorySettingsStore store;
  const std::u16string long_name(kMaxKeyNameLength + 1, u'k');
  std::u16string deep;
  for (size_t i = 0; i <= kMaxKeyDepth; ++i) deep += i ? u"\\k" : u"k";
  for (std::u16string_view key : {u"A\\\\B", u"\\A", u"A\\", u"A\nB"}) {
    EXPECT_FALSE(store.CreateKey(key)) << std::string(key.begin(), key.end());
  }
  EXPECT_FALSE(store.CreateKey(long_name));
  EXPECT_FALSE(store.CreateKey(deep));
  EXPECT_FALSE(store.CreateKey(std::u16string(u"A\0B", 3)));
  EXPECT_FALSE(store.SetValue(u"A", std::u16string(kMaxValueNameLength + 1, u'n'), SettingValue::Dword(0)));
  EXPECT_FALSE(store.SetValue(u"A", u"n", SettingValue::Binary(std::vector<uint8_t>(kMaxValueDataBytes + 1))));
  EXPECT_FALSE(store.SetValue(u"A", u"n", SettingValue::String(std::u16string(kMaxValueDataBytes / 2 + 1, u'x'))));
  EXPECT_TRUE(store.SubKeyNames(u"").empty());  // nothing was half created
  EXPECT_TRUE(store.SetValue(u"A", u"n", SettingValue::Binary(std::vector<uint8_t>(kMaxValueDataBytes))));
}

TEST(SettingValue, BytesAreWhatTheRegistryWouldHandBack) {
  EXPECT_EQ(SettingValueBytes(SettingValue::Dword(0x0A0B0C0D)), (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
  EXPECT_EQ(SettingValueBytes(SettingValue::String(u"1\u20ac")), (std::vector<uint8_t>{'1', 0, 0xAC, 0x20, 0, 0}));
  EXPECT_EQ(SettingValueBytes(SettingValue::Binary({9})), std::vector<uint8_t>{9});
  // Fields the type does not use play no part in equality.
  SettingValue dword = SettingValue::Dword(3);
  dword.text = u"ignored";
  EXPECT_EQ(dword, SettingValue::Dword(3));
  EXPECT_FALSE(SettingValue::Dword(3) == SettingValue::Binary({3, 0, 0, 0}));
}

TEST(CurrentUserSettings, TestsInstallTheirOwnStoreAndPutTheOldOneBack) {
  auto mine = std::make_unique<MemorySettingsStore>();
  SettingsStore* installed = mine.get();
  std::unique_ptr<SettingsStore> previous = SetCurrentUserSettings(std::move(mine));
  ASSERT_TRUE(previous);
  EXPECT_EQ(&CurrentUserSettings(), installed);
  CurrentUserSettings().SetValue(kSettingsRootKey, u"X", SettingValue::Dword(1));

  SetCurrentUserSettings(nullptr);  // a fresh, empty store
  EXPECT_FALSE(CurrentUserSettings().KeyExists(kSettingsRootKey));
  SetCurrentUserSettings(std::move(previous));
}

}  // namespace
}  // namespace kvplatform

// The settings file at start (empty and seeded configurations), the version check that decides a
// reset, and the reset itself: built in memory and swapped in whole, or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/regedit4.h"
#include "platform/settings_store.h"
#include "shell/command_line.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_removal.h"
#include "shell/settings/settings_reset.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_write_reporter.h"
#include "shell/settings/start_settings_reset.h"
#include "shell/settings/user_settings_file.h"
#include "tests/app/support/settings_test_environment.h"

namespace {

using kvplatform::SettingValue;
namespace ks = kvsettings;

// A user's settings: a current layout, changed preferences and a value the defaults do not name.
constexpr const char* kSeededSettings =
    "REGEDIT4\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsView]\n"
    "\"GreekPoints\"=dword:00000009\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave]\n"
    "\"BackupDelay\"=dword:0000001e\n"
    "\"UserOnly\"=\"kept\"\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings]\n"
    "\"ToolBars Settings Version\"=dword:00040000\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSControlBarVersion]\n"
    "\"Major\"=dword:00000004\n\n"
    "[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSToolBar-3]\n"
    "\"Name\"=\"My bar\"\n\n";

// A missing value and one of another type both give 0xDEADBEEF. Several tests expect 0, and a
// fallback of 0 would let them pass with nothing stored.
uint32_t DwordOf(const kvplatform::SettingsStore& store, std::u16string_view key, std::u16string_view name) {
  std::optional<SettingValue> value = store.GetValue(key, name);
  return value && value->type == kvplatform::SettingType::Dword ? value->dword : 0xDEADBEEF;
}

// The placeholder keeps a missing value apart from a stored empty string.
std::u16string TextOf(const kvplatform::SettingsStore& store, std::u16string_view key, std::u16string_view name) {
  std::optional<SettingValue> value = store.GetValue(key, name);
  return value ? value->text : u"<missing>";
}

// This toolbar exists only in the seeded settings, so whether its key is present tells whether the
// old layout was kept or replaced.
std::u16string UserBarKey() { return std::u16string(ks::kSettingsKey) + u"\\KVSToolBar-3"; }

// Returns void because ASSERT_TRUE needs that. A failed import leaves only this helper; the
// calling test carries on with whatever was stored.
void SeedStore(kvplatform::SettingsStore& store) {
  kvplatform::Regedit4Error error;
  ASSERT_TRUE(kvplatform::ImportRegedit4(store, kSeededSettings, &error)) << error.line;
}

class StartSettingsTest : public SettingsFolderTest {};

// Covers the first start. The request asks for nothing, so it is the missing layout version alone
// that brings in the defaults.
TEST_F(StartSettingsTest, EmptyConfigurationGetsTheDefaultsWrittenToTheSettingsFile) {
  std::u16string problem;
  InstallUserSettingsFile(&problem);
  EXPECT_TRUE(problem.empty());
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();

  std::u16string error;
  // The message is narrowed to char only for printing, which is enough for its plain English text.
  ASSERT_TRUE(ResetSettingsIfWanted(store, {}, &error)) << std::string(error.begin(), error.end());
  EXPECT_EQ(DwordOf(store, ks::kSettingsKey, ks::kSettingsVersionValue), ks::kSettingsVersion);
  EXPECT_EQ(DwordOf(store, ks::kPrefsAdvancedKey, u"EnableAutorun"), 0u);
  // The default paste format is -1, seen here as an unsigned 32-bit number.
  EXPECT_EQ(DwordOf(store, ks::kPasteFormatKey, u"PasteObjFormat"), 0xFFFFFFFFu);
  EXPECT_TRUE(ReadSettingsVersion(store).current);

  // Reads the file itself, since the checks above would also pass if the defaults had only reached
  // memory. The version 0x40000 appears there as eight hex digits, 00040000.
  std::string file = ReadFile(settingsFile());
  EXPECT_NE(file.find("\"ToolBars Settings Version\"=dword:00040000"), std::string::npos);
  EXPECT_NE(file.find("\"EnableAutorun\"=dword:00000000"), std::string::npos);
  // Nothing went through the shared temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

TEST_F(StartSettingsTest, SeededConfigurationWithACurrentLayoutIsKeptAsItIs) {
  WriteSettingsFile(kSeededSettings);
  InstallUserSettingsFile(nullptr);
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // True here means that nothing went wrong, not that a reset took place: the settings are current
  // and stay untouched.
  ASSERT_TRUE(ResetSettingsIfWanted(store, {}, nullptr));
  EXPECT_EQ(DwordOf(store, ks::kPrefsViewKey, u"GreekPoints"), 9u);
  EXPECT_EQ(TextOf(store, UserBarKey(), u"Name"), u"My bar");
  // The seed has no advanced key while the defaults do, so its absence shows that the defaults
  // were not merged in either.
  EXPECT_FALSE(store.KeyExists(ks::kPrefsAdvancedKey));
}

// The reset treats two kinds of settings differently. Layout keys are replaced, so the user's
// toolbar disappears, while preferences are overwritten value by value, so one the defaults do not
// name survives.
TEST_F(StartSettingsTest, ResetReplacesTheLayoutAndResetsNamedValuesButKeepsOthers) {
  WriteSettingsFile(kSeededSettings);
  InstallUserSettingsFile(nullptr);
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  KVSettingsResetRequest request;
  // Needed because the seeded version is current and would not lead to a reset by itself.
  request.resetSwitch = true;
  ASSERT_TRUE(ResetSettingsIfWanted(store, request, nullptr));

  EXPECT_FALSE(store.KeyExists(UserBarKey()));
  EXPECT_EQ(DwordOf(store, ks::kPrefsViewKey, u"GreekPoints"), 4u);
  // The seed stores 0x1e, which is 30, so a 5 here can only come from the defaults.
  EXPECT_EQ(DwordOf(store, ks::kPrefsSaveKey, u"BackupDelay"), 5u);
  EXPECT_EQ(TextOf(store, ks::kPrefsSaveKey, u"UserOnly"), u"kept");
  // What the next start reads is the reset state.
  std::string file = ReadFile(settingsFile());
  EXPECT_EQ(file.find("My bar"), std::string::npos);
  EXPECT_NE(file.find("\"UserOnly\"=\"kept\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(tempFolder()));
}

TEST_F(StartSettingsTest, ResetSwitchOnTheCommandLineResetsACurrentLayout) {
  WriteSettingsFile(kSeededSettings);
  InstallUserSettingsFile(nullptr);
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  // The control case: the same settings without the switch want no reset, so the one below is due
  // to the switch and not to the file. Asking does not change the store.
  ASSERT_FALSE(IsSettingsResetWanted(store, StartSettingsResetRequest(ParseCommandLine({u"a.kvd"}))));

  KVSettingsResetRequest request = StartSettingsResetRequest(ParseCommandLine({u"--reset-settings", u"a.kvd"}));
  EXPECT_FALSE(request.controlKeyHeld);  // no display to ask
  ASSERT_TRUE(ResetSettingsIfWanted(store, request, nullptr));
  EXPECT_FALSE(store.KeyExists(UserBarKey()));
  EXPECT_EQ(ReadFile(settingsFile()).find("My bar"), std::string::npos);
}

TEST_F(StartSettingsTest, DamagedSettingsFileIsKeptAsideWithAClearMessageAndDefaultsApply) {
  // The key line lacks its closing bracket and the last value has no data, so the text cannot be
  // read as settings.
  const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brennoch\\Kalvenstrom Wirelattice\n\"x\"=";
  WriteSettingsFile(damaged);
  std::u16string problem;
  // Installing moves the unreadable file out of the way and reports it through problem. It does
  // not fail as a whole: the store obtained below is usable and can take the defaults.
  InstallUserSettingsFile(&problem);
  std::string message(problem.begin(), problem.end());
  EXPECT_NE(message.find("could not be read"), std::string::npos) << message;
  EXPECT_NE(message.find("settings.reg.damaged"), std::string::npos) << message;
  EXPECT_EQ(ReadFile(settingsFile().string() + ".damaged"), damaged);

  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();
  ASSERT_TRUE(ResetSettingsIfWanted(store, {}, nullptr));
  EXPECT_TRUE(ReadSettingsVersion(store).current);
  // Checked again after the reset, because saving the defaults writes into the same folder and
  // must not disturb the user's only copy of the old text.
  EXPECT_EQ(ReadFile(settingsFile().string() + ".damaged"), damaged);
}

// One row of the version table. The expected results are separate because they can differ: a
// layout may be current and still need a reset, as in NoToolkitVersionKey.
struct SettingsVersionCase {
  const char* name;
  // No value means that the version is not written at all, which is not the same as a stored 0.
  std::optional<uint32_t> storedVersion;
  bool controlBarVersionKey;
  // The rows fill this by position, one flag each, so reordering the members of the request would
  // silently change what the last three rows test.
  KVSettingsResetRequest request;
  bool current;
  bool resetWanted;
};

class SettingsVersionTest : public testing::TestWithParam<SettingsVersionCase> {};

TEST_P(SettingsVersionTest, DecidesTheReset) {
  const SettingsVersionCase& c = GetParam();
  kvplatform::MemorySettingsStore store;
  if (c.storedVersion) store.SetValue(ks::kSettingsKey, ks::kSettingsVersionValue, SettingValue::Dword(*c.storedVersion));
  if (c.controlBarVersionKey) store.CreateKey(ks::kControlBarVersionKey);
  EXPECT_EQ(ReadSettingsVersion(store).current, c.current);
  EXPECT_EQ(IsSettingsResetWanted(store, c.request), c.resetWanted);
}

// A version is current when its upper 16 bits are 4: 0x40000 and 0x4FFFF pass, while 0x3FFFF
// (upper half 3) and 0x50000 (upper half 5) do not. A newer layout is reset just like an older
// one. The row names become part of the test names, so they must be unique and contain only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Versions, SettingsVersionTest,
    testing::Values(SettingsVersionCase{"FirstStart", std::nullopt, false, {}, false, true},
                    SettingsVersionCase{"Current", 0x40000, true, {}, true, false},
                    SettingsVersionCase{"LastOfTheRange", 0x4FFFF, true, {}, true, false},
                    SettingsVersionCase{"Newer", 0x50000, true, {}, false, true},
                    SettingsVersionCase{"Older", 0x3FFFF, true, {}, false, true},
                    SettingsVersionCase{"NoToolkitVersionKey", 0x40000, false, {}, true, true},
                    SettingsVersionCase{"ControlHeld", 0x40000, true, {true, false, false}, true, true},
                    SettingsVersionCase{"ResetSwitch", 0x40000, true, {false, true, false}, true, true},
                    SettingsVersionCase{"WorkspaceResetAll", 0x40000, true, {false, false, true}, true, true}),
    [](const testing::TestParamInfo<SettingsVersionCase>& info) { return std::string(info.param.name); });

TEST(SettingsVersionWrite, WritesTheProgramsLayoutVersionAndReportsAFailedSave) {
  SaveFailingSettingsStore store;
  CKVSettingsWriteReporter reporter;
  ASSERT_TRUE(WriteSettingsVersion(store, reporter));
  EXPECT_EQ(DwordOf(store, ks::kSettingsKey, ks::kSettingsVersionValue), 0x40000u);
  // 0x40000 has nothing in its lower 16 bits. 0x4FFFF would count as current too, but would not
  // meet this check.
  EXPECT_TRUE(ReadSettingsVersion(store).lowWordZero);
  EXPECT_EQ(reporter.failureCount(), 0);
  // The first write had to succeed before this is switched on, so the single failure counted below
  // belongs to the second write.
  store.failSaves = true;
  EXPECT_FALSE(WriteSettingsVersion(store, reporter));
  EXPECT_EQ(reporter.failureCount(), 1);
}

TEST(SettingsResetSwap, FailedSaveLeavesTheEarlierSettings) {
  SaveFailingSettingsStore store;
  SeedStore(store);
  // The export turns the whole store into text, so one comparison after the failed reset covers
  // every key and value.
  std::string before = kvplatform::ExportRegedit4(store);
  store.failSaves = true;
  std::u16string error;
  EXPECT_FALSE(ResetSettingsToDefaults(store, DefaultSettingsText(), &error));
  // Shows that the reset got as far as saving. Without it, a reset that gave up earlier would pass
  // the comparison below for the wrong reason.
  EXPECT_GT(store.failedSaves, 0);
  EXPECT_EQ(kvplatform::ExportRegedit4(store), before);
  EXPECT_EQ(error, u"The default settings could not be saved; the earlier settings are kept.");

  // Once saving works again, the reset goes through.
  store.failSaves = false;
  // The same store is used again: the failed attempt must leave nothing behind that blocks a later
  // one.
  EXPECT_TRUE(ResetSettingsToDefaults(store, DefaultSettingsText(), &error));
  EXPECT_FALSE(store.KeyExists(UserBarKey()));
}

// The text is sound up to its fourth line: header, blank line, key, then the bad line. An import
// straight into the live store could already have created the key A, so the unchanged export shows
// that the defaults are read completely before anything is replaced.
TEST(SettingsResetSwap, DamagedDefaultsChangeNothingAndSayWhere) {
  kvplatform::MemorySettingsStore store;
  SeedStore(store);
  std::string before = kvplatform::ExportRegedit4(store);
  std::u16string error;
  EXPECT_FALSE(ResetSettingsToDefaults(store, "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\nnot a value\n", &error));
  EXPECT_EQ(kvplatform::ExportRegedit4(store), before);
  std::string message(error.begin(), error.end());
  EXPECT_NE(message.find("default settings are damaged (line 4"), std::string::npos) << message;
}

TEST(DefaultSettingsText, ImportsIntoAnEmptyStoreWithTheScriptAutorunOff) {
  kvplatform::MemorySettingsStore store;
  kvplatform::Regedit4Error error;
  ASSERT_TRUE(kvplatform::ImportRegedit4(store, DefaultSettingsText(), &error)) << error.line;
  EXPECT_EQ(DwordOf(store, ks::kPrefsAdvancedKey, u"EnableAutorun"), 0u);
  // The defaults must carry both the layout version and the control bar version key. If either
  // were missing, every start would find a reset wanted and discard the user's layout again.
  EXPECT_FALSE(IsSettingsResetWanted(store, {}));
  // A key several levels deep, to show that nested panel settings arrive under their full path.
  std::u16string panel = std::u16string(ks::kAppKey) + u"\\Floating Dialogs Settings\\Floating Dialog 0\\Panel 0";
  EXPECT_EQ(DwordOf(store, panel, u"Form 8"), 2675u);
}

}  // namespace

namespace {

TEST(SettingsRemoval, RemovesTheProgramsKeyAndAnEmptyMakerKeyOnly) {
  kvplatform::MemorySettingsStore alone;
  SeedStore(alone);
  EXPECT_TRUE(RemoveApplicationSettings(alone));
  // With no other program beside it, the maker's key is empty after the removal and goes as well.
  EXPECT_TRUE(alone.SubKeyNames(u"Software").empty());

  kvplatform::MemorySettingsStore shared;
  SeedStore(shared);
  // A neighbour under the same maker key. The removal must stop at this program's own key, since
  // deleting the parent would take the other program's settings with it.
  shared.SetValue(u"Software\\Brennoch\\Other Program", u"Keep", SettingValue::Dword(1));
  EXPECT_TRUE(RemoveApplicationSettings(shared));
  EXPECT_FALSE(shared.KeyExists(ks::kAppKey));
  EXPECT_TRUE(shared.GetValue(u"Software\\Brennoch\\Other Program", u"Keep"));

  SaveFailingSettingsStore failing;
  SeedStore(failing);
  failing.failSaves = true;
  // The result has to reflect the save: a removal that is not stored does not count as done.
  EXPECT_FALSE(RemoveApplicationSettings(failing));
}

}  // namespace

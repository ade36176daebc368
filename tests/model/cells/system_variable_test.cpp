/*
 * Builds DWORD settings over an in-memory settings store and checks which value wins, when a
 * setting counts as valid and when a write reaches the store. A setting reads the store as it is
 * constructed, so each test fills the store first. The store and the write-through flag in the
 * model context are shared by all settings.
 */
#include "model/cells/system_variable.h"

#include <gtest/gtest.h>

#include "model/base/model_context.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"

namespace {

constexpr char16_t kKey[] = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Export Text";

class SystemVariableTest : public ::testing::Test {
 protected:
  // The store and the context are global, so they are reset on both sides of a test; a value or
  // flag left behind would change the next one.
  void SetUp() override {
    kvplatform::SetCurrentUserSettings(nullptr);  // a fresh in-memory store
    ModelContext() = KVModelContext{};
  }
  void TearDown() override {
    kvplatform::SetCurrentUserSettings(nullptr);
    ModelContext() = KVModelContext{};
  }
  kvplatform::SettingsStore& Store() { return kvplatform::CurrentUserSettings(); }
};

TEST_F(SystemVariableTest, AStoredValueWinsOverTheDefault) {
  ASSERT_TRUE(Store().SetValue(kKey, u"UseEnums", kvplatform::SettingValue::Dword(1)));
  CKVSystemVariable_DWORD setting(kKey, u"UseEnums", 0);
  EXPECT_EQ(setting.GetValue(), 1u);
  EXPECT_TRUE(setting.IsValid());
}

TEST_F(SystemVariableTest, AMissingValueKeepsTheDefaultAndTheKeyIsCreated) {
  CKVSystemVariable_DWORD setting(kKey, u"UseSpaces", 7);
  EXPECT_EQ(setting.GetValue(), 7u);
  // Validity tells whether the store supplied the value, not whether it can be used: the default 7
  // is still returned.
  EXPECT_FALSE(setting.IsValid());
  EXPECT_TRUE(Store().KeyExists(kKey));
}

TEST_F(SystemVariableTest, AnEmptyValueNameIsNeverValid) {
  CKVSystemVariable_DWORD setting(kKey, u"", 3);
  EXPECT_EQ(setting.GetValue(), 3u);
  EXPECT_FALSE(setting.IsValid());
  // Even an explicit sync leaves a setting without a name invalid and puts no nameless value under
  // the key.
  setting.Sync(true);
  EXPECT_FALSE(setting.IsValid());
  EXPECT_TRUE(Store().ValueNames(kKey).empty());
}

TEST_F(SystemVariableTest, WritesGoThroughOnlyWhileTheFlagIsSet) {
  CKVSystemVariable_DWORD setting(kKey, u"Direction", 0);
  setting.SetValue(5);
  // With the flag clear, the new value stays in the setting and the store sees nothing.
  EXPECT_FALSE(Store().GetValue(kKey, u"Direction").has_value());
  ModelContext().settingsWriteThrough = true;
  setting.SetValue(5);
  EXPECT_EQ(Store().GetValue(kKey, u"Direction"), kvplatform::SettingValue::Dword(5));
  EXPECT_TRUE(setting.IsValid());
  {
    // This setting dies at the end of the block and clears the shared flag, so later writes of the
    // outer setting would stop at the setting too.
    CKVSystemVariable_DWORD other(kKey, u"Other", 0);
  }
  EXPECT_FALSE(ModelContext().settingsWriteThrough);  // every setting's destructor clears it
}

TEST_F(SystemVariableTest, ValuesOfOtherTypesAreReadByTheirBytes) {
  Store().SetValue(kKey, u"Short", kvplatform::SettingValue::Binary({0x34, 0x12}));
  // The two bytes 34 12 are read low byte first and replace the lower half of the default.
  CKVSystemVariable_DWORD shortValue(kKey, u"Short", 0xAABBCCDD);
  EXPECT_EQ(shortValue.GetValue(), 0xAABB1234u);  // the high bytes stay
  Store().SetValue(kKey, u"Long", kvplatform::SettingValue::Binary({1, 2, 3, 4, 5}));
  // Five bytes do not fit into a DWORD, so none of them are taken.
  CKVSystemVariable_DWORD longValue(kKey, u"Long", 9);
  EXPECT_EQ(longValue.GetValue(), 9u);
  EXPECT_FALSE(longValue.IsValid());
  Store().SetValue(kKey, u"Text", kvplatform::SettingValue::String(u"A"));  // "A" and its NUL
  CKVSystemVariable_DWORD text(kKey, u"Text", 0);
  // In UTF-16 the letter and its NUL fill exactly four bytes, 41 00 00 00.
  EXPECT_EQ(text.GetValue(), 0x41u);
}

TEST_F(SystemVariableTest, AKeyThatCannotBeCreatedIsNotValid) {
  // The doubled separator leaves an empty name in the key path, so the key cannot be created and
  // the default stands.
  CKVSystemVariable_DWORD setting(u"Software\\\\Bad", u"Value", 4);
  EXPECT_FALSE(setting.IsValid());
  EXPECT_EQ(setting.GetValue(), 4u);
}

}  // namespace

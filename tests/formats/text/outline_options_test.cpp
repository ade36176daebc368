/*
 * Checks that the outline options load from a settings store, field by field, with a default for
 * each value that is missing or of the wrong type. The same in-memory store is read first while
 * empty and again after a few values are set, so both loads must go to the store each time.
 */
#include <gtest/gtest.h>

#include "formats/text/outline_options.h"
#include "platform/memory_settings_store.h"

namespace {

TEST(OutlineOptionsTest, TakesStoredValuesAndKeepsDefaultsOtherwise) {
  kvplatform::MemorySettingsStore store;
  const OutlineExportOptions exportDefaults = LoadOutlineExportOptions(store);
  EXPECT_TRUE(exportDefaults.showResult && exportDefaults.includeLinks && exportDefaults.includeNotes);
  EXPECT_FALSE(exportDefaults.useSpaces || exportDefaults.useEnums);
  const OutlineImportOptions importDefaults = LoadOutlineImportOptions(store);
  EXPECT_EQ(importDefaults.direction, 2);
  EXPECT_EQ(importDefaults.horizontalDistance, 100);
  EXPECT_EQ(importDefaults.verticalDistance, 100);
  EXPECT_TRUE(importDefaults.smartConnect);

  const std::u16string exportKey = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\ExportText";
  const std::u16string importKey = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\ImportText";
  // Each number stored here differs from its default, so a loader that ignored the store would
  // fail the checks below.
  store.SetValue(exportKey, u"UseEnums", kvplatform::SettingValue::Dword(1));
  store.SetValue(exportKey, u"IncludeNotes", kvplatform::SettingValue::Dword(0));
  store.SetValue(importKey, u"Direction", kvplatform::SettingValue::Dword(3));
  store.SetValue(importKey, u"SmartConnect", kvplatform::SettingValue::Dword(0));
  // A value of the wrong type counts as missing.
  store.SetValue(importKey, u"VerticalDistance", kvplatform::SettingValue::String(u"250"));
  const OutlineExportOptions exported = LoadOutlineExportOptions(store);
  EXPECT_TRUE(exported.useEnums);
  EXPECT_FALSE(exported.includeNotes);
  const OutlineImportOptions imported = LoadOutlineImportOptions(store);
  EXPECT_EQ(imported.direction, 3);
  EXPECT_FALSE(imported.smartConnect);
  // The text 250 is not parsed as a number; the distance stays at its default.
  EXPECT_EQ(imported.verticalDistance, 100);
}

}  // namespace

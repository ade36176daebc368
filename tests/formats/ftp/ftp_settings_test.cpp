/*
 * Checks the CA file setting, which reads as empty when absent or not a string, and the status
 * line shown during a transfer.
 */
#include "formats/ftp/ftp_settings.h"

#include <gtest/gtest.h>

#include "formats/ftp/ftp_bookmarks.h"
#include "formats/ftp/ftp_messages.h"
#include "platform/memory_settings_store.h"

namespace {

TEST(FtpSettings, TheCaFileIsAStringSettingThatSavingBookmarksLeavesAlone) {
  kvplatform::MemorySettingsStore store;
  EXPECT_EQ(FtpCaFileSetting(store), "");
  store.SetValue(kFtpSettingsKey, kFtpCaFileValue, kvplatform::SettingValue::Dword(1));
  EXPECT_EQ(FtpCaFileSetting(store), "") << "a number names no file";
  store.SetValue(kFtpSettingsKey, kFtpCaFileValue, kvplatform::SettingValue::String(u"/etc/ssl/company ca.pem"));
  EXPECT_EQ(FtpCaFileSetting(store), "/etc/ssl/company ca.pem");
  ASSERT_TRUE(SaveFtpBookmarks(store, {{"site", "files.example.net", "anna", "www/", false}}));
  // Saving one bookmark and then none covers both a filled and an emptied list; neither save may
  // remove the CA file value.
  ASSERT_TRUE(SaveFtpBookmarks(store, {}));
  EXPECT_EQ(FtpCaFileSetting(store), "/etc/ssl/company ca.pem");
}

TEST(FtpSettings, StatusLinesCountWholeKilobytes) {
  // Kilobytes are rounded down: 2047 / 1024 gives 1, and a total of 100 bytes gives 0. A total of
  // 0 drops the "of" part.
  struct Case {
    bool download;
    std::uint64_t done, total;
    std::string text;
  } cases[] = {
      {true, 0, 0, "Receiving response: 0Kb"},
      {true, 2047, 0, "Receiving response: 1Kb"},
      {false, 1024, 40960, "Sending request: 1Kb of 40Kb"},
      {false, 0, 100, "Sending request: 0Kb of 0Kb"},
  };
  for (const Case& c : cases) EXPECT_EQ(FtpTransferStatus(c.download, c.done, c.total), c.text);
}

}  // namespace

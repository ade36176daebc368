/*
 * Saves lists of FTP bookmarks to an in-memory settings store and loads them again. Every entry
 * has its own subkey below one root, with the fields as values in it. A save replaces the earlier
 * set, and a load skips entries it can't read in full and stops at a fixed limit. Some tests write
 * subkeys directly to produce contents that a save would not.
 */
#include "formats/ftp/ftp_bookmarks.h"

#include <gtest/gtest.h>

#include "platform/memory_settings_store.h"

namespace {

TEST(FtpBookmarks, KeepsOrderSameNamesAndSlashesThroughAStore) {
  kvplatform::MemorySettingsStore store;
  std::vector<FtpBookmark> bookmarks = {
      {"work", "ftp://files.example.net:2121", "anna", "plans/", false},
      {"work", "backup.example.net", "anna", "", true},
      {"a/b\\c", "127.0.0.1", "", "x.kvd", false},
  };
  // Brings the list to twelve entries, so the order must also hold when the position gets a second
  // digit; as plain text, "10" would sort before "2".
  for (int i = 0; i < 9; ++i) bookmarks.push_back({"site " + std::to_string(i), "h" + std::to_string(i), "u", "p", false});
  ASSERT_TRUE(SaveFtpBookmarks(store, bookmarks));
  EXPECT_EQ(LoadFtpBookmarks(store), bookmarks);
  // Nothing but the five texts of each entry is stored: no password of any form.
  for (const std::u16string& entry : store.SubKeyNames(kFtpBookmarksKey))
    EXPECT_EQ(store.ValueNames(std::u16string(kFtpBookmarksKey) + u"\\" + entry),
              (std::vector<std::u16string>{u"Name", u"HostName", u"UserName", u"PathName", u"AllowUnencrypted"}));
}

TEST(FtpBookmarks, SavingReplacesTheWholeSet) {
  kvplatform::MemorySettingsStore store;
  ASSERT_TRUE(SaveFtpBookmarks(store, {{"a", "h", "u", "p", false}, {"b", "h", "u", "p", false}}));
  ASSERT_TRUE(SaveFtpBookmarks(store, {{"c", "h", "u", "p", false}}));
  EXPECT_EQ(LoadFtpBookmarks(store), (std::vector<FtpBookmark>{{"c", "h", "u", "p", false}}));
  ASSERT_TRUE(SaveFtpBookmarks(store, {}));
  EXPECT_TRUE(LoadFtpBookmarks(store).empty());
  // Saving an empty list must also remove the old subkeys, not just make them unreadable.
  EXPECT_TRUE(store.SubKeyNames(kFtpBookmarksKey).empty());
}

TEST(FtpBookmarks, SkipsDamagedEntriesAndReadsNoMoreThanTheLimit) {
  kvplatform::MemorySettingsStore store;
  const std::u16string root(kFtpBookmarksKey);
  using kvplatform::SettingValue;
  // Entry 000 has a name but no host, and entry 001 has the needed fields but a number as its
  // name.
  store.SetValue(root + u"\\000", u"Name", SettingValue::String(u"no host"));
  store.SetValue(root + u"\\001", u"Name", SettingValue::Dword(7));
  store.SetValue(root + u"\\001", u"HostName", SettingValue::String(u"h"));
  store.SetValue(root + u"\\001", u"UserName", SettingValue::String(u"u"));
  store.SetValue(root + u"\\001", u"PathName", SettingValue::String(u"p"));
  EXPECT_TRUE(LoadFtpBookmarks(store).empty());

  std::vector<FtpBookmark> many;
  for (size_t i = 0; i < kFtpMaxBookmarks; ++i) many.push_back({"b" + std::to_string(i), "h", "u", "p", false});
  ASSERT_TRUE(SaveFtpBookmarks(store, many));
  for (int i = 0; i < 5; ++i) {
    // The keys 9a to 9e sort behind numbered ones, as a letter follows the digits, so the extra
    // entries are the ones beyond the limit.
    const std::u16string extra = root + u"\\9" + std::u16string(1, static_cast<char16_t>(u'a' + i));
    for (const char16_t* name : {u"Name", u"HostName", u"UserName", u"PathName"})
      store.SetValue(extra, name, SettingValue::String(u"x"));
  }
  EXPECT_EQ(LoadFtpBookmarks(store), many);
}

}  // namespace

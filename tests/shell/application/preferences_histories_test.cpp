// Preferences, dialog histories, paste formats and recent files: they come back as written, stay
// within their bounds whatever the settings say, and a write that cannot be saved is reported once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/base/preferences.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "shell/settings/dialog_histories.h"
#include "shell/settings/preferences_registry.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_write_reporter.h"
#include "shell/settings/user_settings_file.h"
#include "tests/app/support/settings_test_environment.h"

namespace {

using kvplatform::SettingValue;
namespace ks = kvsettings;

// Casting char to char16_t one by one is exact here because the digits are ASCII: Numbered(u"Url",
// 3) gives u"Url3".
std::u16string Numbered(const char16_t* stem, size_t number) {
  std::string digits = std::to_string(number);
  return stem + std::u16string(digits.begin(), digits.end());
}

// Each field is set to a value the test can recognise, written through one record and read into a
// fresh one, so a field that is skipped on either side shows up as its default.
TEST(PreferencesRegistry, ChangedPreferencesComeBackAndReadOnlyFlagIsNotWritten) {
  kvplatform::MemorySettingsStore store;
  CKVPreferences written;
  written.m_templateFile = u"Flow.kvt";
  written.m_angleUnit = 14;
  written.m_pageColor = 0x102030;
  written.m_autoRunScripts = 0;
  written.m_logFileName = u"/var/tmp/kv.log";
  written.m_scriptFontSize = 12;
  written.m_smartToolSwitching = 1;
  KVPreferencesExtras extras;
  extras.startTemplatePage = u"Network";
  extras.useWysiwyg = false;
  // The flag is put into the store by hand because WritePreferences leaves it alone. The false
  // read back below therefore comes from this value, not from extras.useWysiwyg.
  store.SetValue(ks::kPrefsViewKey, u"UseWYSIWYG", SettingValue::Dword(0));
  CKVSettingsWriteReporter reporter;
  ASSERT_TRUE(WritePreferences(store, written, extras, reporter));

  CKVPreferences read;
  KVPreferencesExtras readExtras;
  ReadPreferences(store, read, readExtras);
  EXPECT_EQ(read.m_templateFile, u"Flow.kvt");
  EXPECT_EQ(read.m_angleUnit, 14);
  EXPECT_EQ(read.m_pageColor, 0x102030u);
  EXPECT_EQ(read.m_autoRunScripts, 0);
  EXPECT_EQ(read.m_logFileName, u"/var/tmp/kv.log");
  EXPECT_EQ(read.m_scriptFontSize, 12);
  EXPECT_EQ(read.m_smartToolSwitching, 1);
  EXPECT_EQ(readExtras.startTemplatePage, u"Network");
  EXPECT_FALSE(readExtras.useWysiwyg);
  // This pins the exact number of values written under the advanced key. A preference added to or
  // dropped from that key changes the count, and this line has to follow.
  EXPECT_EQ(store.ValueNames(ks::kPrefsAdvancedKey).size(), 7u);
  EXPECT_EQ(reporter.failureCount(), 0);

  // The hand-set flag survives the write, and a record saying "on" does not change it.
  KVPreferencesExtras onAgain;
  ASSERT_TRUE(WritePreferences(store, read, onAgain, reporter));
  EXPECT_EQ(store.GetValue(ks::kPrefsViewKey, u"UseWYSIWYG")->dword, 0u);
}

// Mixes values the reader must refuse with two it must accept, so that a check made too strict
// fails as surely as one made too loose. Refusing one value must not stop the values after it from
// being read.
TEST(PreferencesRegistry, UnreadableValuesLeaveTheirDefaults) {
  kvplatform::MemorySettingsStore store;
  // 200 characters are too long for the template name, and the whole string is refused rather than
  // cut. The 127 characters stored for PathDocs below are accepted in full.
  store.SetValue(ks::kPrefsDefaultKey, u"TemplFileName", SettingValue::String(std::u16string(200, u'x')));
  store.SetValue(ks::kPrefsDefaultKey, u"MeasureUnit", SettingValue::Dword(64));
  // 12 is refused and the angle unit stays 13, while the 14 in the round trip above is accepted.
  store.SetValue(ks::kPrefsDefaultKey, u"MeasureUnitAngle", SettingValue::Dword(12));
  // The type has to match as well: the text "25" is not converted to a number, so the sensitivity
  // stays 15. The binary value for GreekPoints is ignored in the same way.
  store.SetValue(ks::kPrefsDefaultKey, u"SnapSens", SettingValue::String(u"25"));
  store.SetValue(ks::kPrefsViewKey, u"GreekPoints", SettingValue::Binary({1, 2}));
  store.SetValue(ks::kPrefsPathKey, u"PathDocs", SettingValue::String(std::u16string(127, u'd')));
  CKVPreferences preferences;
  // Taken before the read, since ReadPreferences works on this same record and would overwrite the
  // default if it accepted the long name.
  const std::u16string defaultTemplate = preferences.m_templateFile;
  KVPreferencesExtras extras;
  ReadPreferences(store, preferences, extras);
  EXPECT_EQ(preferences.m_templateFile, defaultTemplate);
  EXPECT_EQ(preferences.m_measureUnit, 64);
  EXPECT_EQ(preferences.m_angleUnit, 13);
  EXPECT_EQ(preferences.m_snapSensitivity, 15);
  EXPECT_EQ(preferences.m_greekingSize, 4);
  EXPECT_EQ(preferences.m_documentsFolder, std::u16string(127, u'd'));
}

TEST(DialogHistories, RoundTripKeepsOrderFlagsAndFormats) {
  kvplatform::MemorySettingsStore store;
  CKVSettingsWriteReporter reporter;
  CKVUrlHistory urls;
  urls.Add(u"https://a.example/");
  urls.Add(u"mailto:b@example.org");
  CKVFileHistory files;
  files.Add({u"/home/u/a.kvd", true});
  files.Add({u"https://c.example/d.kvd", false});
  // The negative format checks that the sign survives storage: -1 must come back as -1 and not as
  // a large positive number.
  KVPasteFormats formats{7, -1};
  CKVRecentFileList recent;
  // Adding a path again moves it to the front instead of listing it twice. The list runs 1, then 2
  // 1, then 3 2 1, and the second /1.kvd makes it 1 3 2, which is the order expected after the
  // read.
  for (const char16_t* path : {u"/1.kvd", u"/2.kvd", u"/3.kvd", u"/1.kvd"}) recent.Add(path);
  ASSERT_TRUE(WriteUrlHistory(store, urls, reporter));
  ASSERT_TRUE(WriteFileHistory(store, files, reporter));
  ASSERT_TRUE(WritePasteFormats(store, formats, reporter));
  ASSERT_TRUE(WriteRecentFileList(store, recent, reporter));

  CKVUrlHistory urlsRead;
  CKVFileHistory filesRead;
  KVPasteFormats formatsRead;
  CKVRecentFileList recentRead;
  ReadUrlHistory(store, urlsRead);
  ReadFileHistory(store, filesRead);
  ReadPasteFormats(store, formatsRead);
  ReadRecentFileList(store, recentRead);
  EXPECT_EQ(urlsRead.urls(), urls.urls());
  // Must be an ASSERT, because the lines below index both items and a short list would be read
  // past its end.
  ASSERT_EQ(filesRead.items().size(), 2u);
  EXPECT_EQ(filesRead.items()[0].path, u"/home/u/a.kvd");
  EXPECT_TRUE(filesRead.items()[0].local);
  EXPECT_FALSE(filesRead.items()[1].local);
  EXPECT_EQ(formatsRead.objectFormat, 7);
  EXPECT_EQ(formatsRead.textFormat, -1);
  EXPECT_EQ(recentRead.paths(), (std::vector<std::u16string>{u"/1.kvd", u"/3.kvd", u"/2.kvd"}));
}

// One entry more than the limit is added to each list. The URL and file histories append at the
// back and drop their oldest entry at the front, so number 1 is gone and number 2 leads.
TEST(DialogHistories, ListsStayWithinTheirBounds) {
  CKVUrlHistory urls;
  for (size_t i = 1; i <= CKVUrlHistory::kLimit + 1; ++i) urls.Add(Numbered(u"https://x.example/", i));
  ASSERT_EQ(urls.urls().size(), CKVUrlHistory::kLimit);
  EXPECT_EQ(urls.urls().front(), u"https://x.example/2");
  CKVFileHistory files;
  for (size_t i = 1; i <= CKVFileHistory::kLimit + 1; ++i) files.Add({Numbered(u"/f", i), true});
  ASSERT_EQ(files.items().size(), CKVFileHistory::kLimit);
  EXPECT_EQ(files.items().front().path, u"/f2");
  CKVRecentFileList recent;
  for (size_t i = 1; i <= 6; ++i) recent.Add(Numbered(u"/r", i));
  // The recent list runs the other way, newest first, and holds four paths: after six adds, /r2
  // and /r1 have fallen off the end.
  EXPECT_EQ(recent.paths(), (std::vector<std::u16string>{u"/r6", u"/r5", u"/r4", u"/r3"}));

  // A recent list shortened by hand loses its stale tail when written.
  kvplatform::MemorySettingsStore store;
  CKVSettingsWriteReporter reporter;
  ASSERT_TRUE(WriteRecentFileList(store, recent, reporter));
  CKVRecentFileList shorter;
  shorter.Add(u"/only.kvd");
  ASSERT_TRUE(WriteRecentFileList(store, shorter, reporter));
  // The first write stored four paths, so File2 existed. Writing a single path has to delete it,
  // or old paths would stay in the settings beside the new list.
  EXPECT_FALSE(store.GetValue(ks::kRecentFileListKey, u"File2"));
}

// Counts in the store are only a hint: the reader limits them itself, so an absurd number can
// neither run a near endless loop nor grow the list beyond kLimit.
TEST(DialogHistories, StoredCountsAreBoundedAndEmptyHistoriesSeeded) {
  kvplatform::MemorySettingsStore store;
  store.SetValue(ks::kUrlHistoryKey, u"UrlCount", SettingValue::Dword(0xFFFFFFFF));
  // More entries are stored than the list may hold, so the limit is what ends the read. All have
  // the same text, which also shows that reading does not merge duplicates.
  for (size_t i = 1; i <= 150; ++i) store.SetValue(ks::kUrlHistoryKey, Numbered(u"Url", i), SettingValue::String(u"u"));
  // A huge count with no entries behind it: missing entries are skipped, and the list stays empty
  // instead of filling with blanks.
  store.SetValue(ks::kFilesHistoryKey, u"FilesCount", SettingValue::Dword(0x7FFFFFFF));
  CKVUrlHistory urls;
  CKVFileHistory files;
  ReadUrlHistory(store, urls);
  ReadFileHistory(store, files);
  EXPECT_EQ(urls.urls().size(), CKVUrlHistory::kLimit);
  EXPECT_TRUE(files.items().empty());

  kvplatform::MemorySettingsStore seeded;
  // The key exists but holds no count, and this is the case that gets the three starting URLs.
  // Compare noKey below, where the key itself is absent and nothing is seeded.
  seeded.CreateKey(ks::kUrlHistoryKey);
  ReadUrlHistory(seeded, urls);
  EXPECT_EQ(urls.urls().size(), 3u);
  seeded.SetValue(ks::kUrlHistoryKey, u"UrlCount", SettingValue::Dword(2));
  // An empty entry is dropped while the one after it is still read, so a count of 2 yields one
  // URL. The three seeded URLs from the previous read are gone too, as a read replaces the list.
  seeded.SetValue(ks::kUrlHistoryKey, u"Url1", SettingValue::String(u""));
  seeded.SetValue(ks::kUrlHistoryKey, u"Url2", SettingValue::String(u"https://kept.example/"));
  ReadUrlHistory(seeded, urls);
  EXPECT_EQ(urls.urls(), (std::vector<std::u16string>{u"https://kept.example/"}));

  kvplatform::MemorySettingsStore noKey;
  ReadUrlHistory(noKey, urls);
  // The list held one URL before this read, so the result also shows that a missing key clears
  // what was there.
  EXPECT_TRUE(urls.urls().empty());
}

class FailedSettingsWriteTest : public SettingsFolderTest {};

TEST_F(FailedSettingsWriteTest, IsReportedOnceAndTheChangeStaysInMemory) {
  // The configuration folder cannot be made: its place is taken by a file.
  std::filesystem::remove_all(configFolder());
  // The old folder has to be removed first, since a directory cannot be opened for writing as a
  // file. The temporary stream closes at the end of this statement, so the file is in place before
  // the settings are installed.
  std::ofstream(configFolder()) << "not a folder";
  InstallUserSettingsFile(nullptr);
  kvplatform::SettingsStore& store = kvplatform::CurrentUserSettings();

  std::vector<std::u16string> shown;
  CKVSettingsWriteReporter reporter;
  // The hook keeps a reference to shown, which is declared before the reporter and so outlives it.
  reporter.SetHook([&](const std::u16string& message) { shown.push_back(message); });
  CKVPreferences preferences;
  preferences.m_backupDelay = 17;
  KVPreferencesExtras extras;
  EXPECT_FALSE(WritePreferences(store, preferences, extras, reporter));
  CKVRecentFileList recent;
  recent.Add(u"/a.kvd");
  EXPECT_FALSE(WriteRecentFileList(store, recent, reporter));

  // Two writes failed but only the first produced a message, which names the preferences and not
  // the recent files. failureCount still counts both.
  ASSERT_EQ(shown.size(), 1u);
  std::string message(shown[0].begin(), shown[0].end());
  EXPECT_NE(message.find("could not be saved (preferences)"), std::string::npos) << message;
  EXPECT_EQ(reporter.failureCount(), 2);
  // A failed save does not undo the change: the running program goes on with 17 even though the
  // file was never written.
  EXPECT_EQ(store.GetValue(ks::kPrefsSaveKey, u"BackupDelay")->dword, 17u);
}

// A failure can come before anything is able to show it. The reporter keeps that message and
// delivers it from SetHook; the later failure then adds none, because one has already been shown.
TEST(SettingsWriteReporter, FailureBeforeTheHookIsShownWhenTheHookArrives) {
  CKVSettingsWriteReporter reporter;
  reporter.ReportFailedWrite(u"the paste formats");
  std::vector<std::u16string> shown;
  reporter.SetHook([&](const std::u16string& message) { shown.push_back(message); });
  reporter.ReportFailedWrite(u"preferences");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(std::string(shown[0].begin(), shown[0].end()).find("the paste formats"), std::string::npos);
}

}  // namespace

/*
 * Loads and saves the remembered lists as numbered values such as Url1 or File2. The two histories
 * store a count beside their entries, while the recent-file list has none: its reader tries every
 * slot and its writer deletes the unused ones. List readers replace what was in memory and skip
 * entries whose text is empty. The writers put their work in a lambda for WriteSection, which
 * makes one batch of it and reports a failure.
 */
#include "shell/settings/dialog_histories.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/settings_store.h"
#include "shell/settings/settings_sections.h"
#include "shell/settings/settings_value_reading.h"
#include "shell/settings/settings_write_reporter.h"

namespace {

using kvplatform::SettingsStore;
using kvplatform::SettingValue;

constexpr const char16_t* kSeedUrls[] = {
    u"https://kalvenstrom.example/",
    u"https://kalvenstrom.example/support/",
    u"https://kalvenstrom.example/libraries/",
};
// Far beyond any real path or address; longer texts are taken as damage.
constexpr size_t kMaxHistoryTextLength = 4096;

std::u16string NumberedName(std::u16string_view stem, size_t number) {
  std::string digits = std::to_string(number);
  // The digits are plain ASCII, so widening them char by char is enough: stem "Url" and 7 give
  // "Url7".
  return std::u16string(stem) + std::u16string(digits.begin(), digits.end());
}

// The stored count, bounded by the list's limit so a damaged count cannot make the reader loop long.
size_t StoredCount(const SettingsStore& store, std::u16string_view key, std::u16string_view name, size_t limit) {
  std::optional<uint32_t> count = kvsettings::ReadDwordSetting(store, key, name);
  // With a limit of 100 a stored 5000 becomes 100; a count that cannot be read becomes 0.
  return count ? std::min<size_t>(*count, limit) : 0;
}

std::u16string StoredText(const SettingsStore& store, std::u16string_view key, const std::u16string& name) {
  // A text that cannot be read comes back empty, which the list readers treat as no entry.
  return kvsettings::ReadTextSetting(store, key, name, kMaxHistoryTextLength).value_or(std::u16string());
}

// Runs the writes as one save and reports a failure once.
template <typename Writes>
bool WriteSection(SettingsStore& store, CKVSettingsWriteReporter& reporter, const std::u16string& what,
                  Writes&& writes) {
  store.BeginBatch();
  bool written = writes();
  // The batch is closed even when a write has failed, so that it does not stay open; success needs
  // both the writes and the save.
  bool saved = store.EndBatch();
  if (written && saved) return true;
  reporter.ReportFailedWrite(what);
  return false;
}

}  // namespace

void CKVUrlHistory::Add(std::u16string url) {
  // Makes room before the new entry goes in: at 100 entries it erases 100 - 100 + 1 = 1 from the
  // front, leaving 99.
  if (m_urls.size() >= kLimit) m_urls.erase(m_urls.begin(), m_urls.begin() + (m_urls.size() - kLimit + 1));
  m_urls.push_back(std::move(url));
}

void CKVFileHistory::Add(KVFileHistoryItem item) {
  if (m_items.size() >= kLimit) m_items.erase(m_items.begin(), m_items.begin() + (m_items.size() - kLimit + 1));
  m_items.push_back(std::move(item));
}

void CKVRecentFileList::Add(std::u16string path) {
  if (path.empty()) return;
  // Has to come before the insertion, or it would take out the new entry as well. From A, B, C, D,
  // adding C gives C, A, B, D, and adding E gives E, A, B, C.
  Remove(path);
  m_paths.insert(m_paths.begin(), std::move(path));
  if (m_paths.size() > kLimit) m_paths.resize(kLimit);
}

void CKVRecentFileList::Remove(const std::u16string& path) {
  // Paths are compared exactly, so two spellings that differ only in case are two entries.
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
}

void ReadUrlHistory(const SettingsStore& store, CKVUrlHistory& history) {
  history.Clear();
  if (!store.KeyExists(kvsettings::kUrlHistoryKey)) return;
  size_t count = StoredCount(store, kvsettings::kUrlHistoryKey, u"UrlCount", CKVUrlHistory::kLimit);
  // Seeds go in when the key exists but its count is zero or unreadable; without the key the list
  // has already been left empty.
  if (count == 0) {
    for (const char16_t* url : kSeedUrls) history.Add(url);
    return;
  }
  for (size_t i = 1; i <= count; ++i) {
    std::u16string url = StoredText(store, kvsettings::kUrlHistoryKey, NumberedName(u"Url", i));
    // Gaps close up: with Url2 empty, Url1 and Url3 become neighbours.
    if (!url.empty()) history.Add(std::move(url));
  }
}

void ReadFileHistory(const SettingsStore& store, CKVFileHistory& history) {
  history.Clear();
  size_t count = StoredCount(store, kvsettings::kFilesHistoryKey, u"FilesCount", CKVFileHistory::kLimit);
  for (size_t i = 1; i <= count; ++i) {
    KVFileHistoryItem item;
    item.path = StoredText(store, kvsettings::kFilesHistoryKey, NumberedName(u"File", i));
    std::optional<uint32_t> local =
        kvsettings::ReadDwordSetting(store, kvsettings::kFilesHistoryKey, NumberedName(u"FileLocal", i));
    // Only a stored 1 means local; a missing value or another number does not.
    item.local = local && *local == 1;
    if (!item.path.empty()) history.Add(std::move(item));
  }
}

void ReadPasteFormats(const SettingsStore& store, KVPasteFormats& formats) {
  // A value that cannot be read leaves the field as the caller set it. The -1 for no format is
  // stored as 4294967295, and the cast turns it back into -1.
  if (auto value = kvsettings::ReadDwordSetting(store, kvsettings::kPasteFormatKey, u"PasteObjFormat")) {
    formats.objectFormat = static_cast<int32_t>(*value);
  }
  if (auto value = kvsettings::ReadDwordSetting(store, kvsettings::kPasteFormatKey, u"PasteTextFormat")) {
    formats.textFormat = static_cast<int32_t>(*value);
  }
}

void ReadRecentFileList(const SettingsStore& store, CKVRecentFileList& list) {
  list = CKVRecentFileList();
  // The paths are gathered first because Add puts each one in front. Add also merges repeats:
  // File1 A, File2 B and File3 A end up as A, B.
  std::vector<std::u16string> paths;
  for (size_t i = 1; i <= CKVRecentFileList::kLimit; ++i) {
    std::u16string path = StoredText(store, kvsettings::kRecentFileListKey, NumberedName(u"File", i));
    if (!path.empty()) paths.push_back(std::move(path));
  }
  // Added from the oldest so the first stays first.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) list.Add(*it);
}

bool WriteUrlHistory(SettingsStore& store, const CKVUrlHistory& history, CKVSettingsWriteReporter& reporter) {
  return WriteSection(store, reporter, u"the address history", [&] {
    const auto& urls = history.urls();
    // The count also hides leftovers: after a shorter list is saved, higher-numbered entries may
    // remain in the store, but the reader stops at the count.
    bool ok = store.SetValue(kvsettings::kUrlHistoryKey, u"UrlCount",
                             SettingValue::Dword(static_cast<uint32_t>(urls.size())));
    for (size_t i = 0; i < urls.size(); ++i) {
      // The call stands before "&& ok" so that it runs even after an earlier failure; the other
      // way round, one failed value would skip all the later ones.
      ok = store.SetValue(kvsettings::kUrlHistoryKey, NumberedName(u"Url", i + 1), SettingValue::String(urls[i])) && ok;
    }
    return ok;
  });
}

bool WriteFileHistory(SettingsStore& store, const CKVFileHistory& history, CKVSettingsWriteReporter& reporter) {
  return WriteSection(store, reporter, u"the file history", [&] {
    const auto& items = history.items();
    bool ok = store.SetValue(kvsettings::kFilesHistoryKey, u"FilesCount",
                             SettingValue::Dword(static_cast<uint32_t>(items.size())));
    for (size_t i = 0; i < items.size(); ++i) {
      ok = store.SetValue(kvsettings::kFilesHistoryKey, NumberedName(u"File", i + 1),
                          SettingValue::String(items[i].path)) && ok;
      ok = store.SetValue(kvsettings::kFilesHistoryKey, NumberedName(u"FileLocal", i + 1),
                          SettingValue::Dword(items[i].local ? 1 : 0)) && ok;
    }
    return ok;
  });
}

bool WritePasteFormats(SettingsStore& store, const KVPasteFormats& formats, CKVSettingsWriteReporter& reporter) {
  return WriteSection(store, reporter, u"the paste formats", [&] {
    bool ok = store.SetValue(kvsettings::kPasteFormatKey, u"PasteObjFormat",
                             SettingValue::Dword(static_cast<uint32_t>(formats.objectFormat)));
    return store.SetValue(kvsettings::kPasteFormatKey, u"PasteTextFormat",
                          SettingValue::Dword(static_cast<uint32_t>(formats.textFormat))) && ok;
  });
}

bool WriteRecentFileList(SettingsStore& store, const CKVRecentFileList& list, CKVSettingsWriteReporter& reporter) {
  return WriteSection(store, reporter, u"the recent-file list", [&] {
    const auto& paths = list.paths();
    // Creates the key even for an empty list, for which no value is written below.
    bool ok = store.CreateKey(kvsettings::kRecentFileListKey);
    for (size_t i = 0; i < CKVRecentFileList::kLimit; ++i) {
      std::u16string name = NumberedName(u"File", i + 1);
      if (i < paths.size()) {
        ok = store.SetValue(kvsettings::kRecentFileListKey, name, SettingValue::String(paths[i])) && ok;
      } else {
        // With no count stored, an old path left in an unused slot would return to the list at the
        // next read.
        store.DeleteValue(kvsettings::kRecentFileListKey, name);  // false only when it was not there
      }
    }
    return ok;
  });
}

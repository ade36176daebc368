/*
 * Stores the bookmark list as numbered sub-keys and reads it back in the order the store lists
 * them. Saving rewrites the whole set inside one batch, while loading drops incomplete entries
 * instead of failing. Text is UTF-8 in the bookmarks and UTF-16 in the store, so each direction
 * converts.
 */
#include "formats/ftp/ftp_bookmarks.h"

#include <algorithm>

#include "platform/settings_store.h"
#include "platform/text_encoding.h"

namespace {

using kvplatform::SettingValue;

constexpr std::u16string_view kFtpBookmarkName = u"Name";
constexpr std::u16string_view kFtpBookmarkHost = u"HostName";
constexpr std::u16string_view kFtpBookmarkUser = u"UserName";
constexpr std::u16string_view kFtpBookmarkPath = u"PathName";
constexpr std::u16string_view kFtpBookmarkUnencrypted = u"AllowUnencrypted";

std::u16string ftpBookmarkEntryKey(size_t index) {
  // Three digits keep the store's case-blind name order the same as the numeric one.
  std::string digits = std::to_string(index);
  // Index 7 becomes "007". The min keeps the unsigned subtraction from wrapping when there are
  // more than three digits.
  digits.insert(0, 3 - std::min<size_t>(3, digits.size()), '0');
  return std::u16string(kFtpBookmarksKey) + u"\\" + kvplatform::Utf8ToUtf16String(digits);
}

std::optional<std::string> ftpBookmarkText(const kvplatform::SettingsStore& store, std::u16string_view key,
                                           std::u16string_view name) {
  const std::optional<SettingValue> value = store.GetValue(key, name);
  // Nullopt means absent or of another type; a stored empty string comes back as an empty string,
  // and the loader treats the two differently.
  if (!value || value->type != kvplatform::SettingType::String) return std::nullopt;
  return kvplatform::Utf16ToUtf8String(value->text);
}

}  // namespace

std::vector<FtpBookmark> LoadFtpBookmarks(const kvplatform::SettingsStore& store) {
  std::vector<FtpBookmark> bookmarks;
  const std::u16string root(kFtpBookmarksKey);
  for (const std::u16string& entry : store.SubKeyNames(root)) {
    // Counts accepted bookmarks, so skipped entries don't use up the limit.
    if (bookmarks.size() >= kFtpMaxBookmarks) break;
    const std::u16string key = root + u"\\" + entry;
    const auto name = ftpBookmarkText(store, key, kFtpBookmarkName);
    const auto host = ftpBookmarkText(store, key, kFtpBookmarkHost);
    const auto user = ftpBookmarkText(store, key, kFtpBookmarkUser);
    const auto path = ftpBookmarkText(store, key, kFtpBookmarkPath);
    // Host, user and path may be empty but must exist; the name must also hold text.
    if (!name || name->empty() || !host || !user || !path) continue;
    FtpBookmark bookmark{*name, *host, *user, *path, false};
    const std::optional<SettingValue> plain = store.GetValue(key, kFtpBookmarkUnencrypted);
    // A missing flag or one of another type reads as false, so unencrypted sessions need an
    // explicit non-zero value.
    bookmark.allowUnencrypted = plain && plain->type == kvplatform::SettingType::Dword && plain->dword != 0;
    bookmarks.push_back(std::move(bookmark));
  }
  return bookmarks;
}

bool SaveFtpBookmarks(kvplatform::SettingsStore& store, const std::vector<FtpBookmark>& bookmarks) {
  const std::u16string root(kFtpBookmarksKey);
  store.BeginBatch();
  // Clearing first matters when the list shrinks: saving two bookmarks over five would otherwise
  // leave 002 to 004 behind.
  store.DeleteKey(root);
  bool written = store.CreateKey(root);
  const size_t count = std::min(bookmarks.size(), kFtpMaxBookmarks);
  for (size_t i = 0; i < count; ++i) {
    const FtpBookmark& bookmark = bookmarks[i];
    const std::u16string key = ftpBookmarkEntryKey(i);
    // The call stands left of && so that it runs even after an earlier write failed; swapping the
    // operands would skip the remaining values.
    written = store.SetValue(key, kFtpBookmarkName, SettingValue::String(kvplatform::Utf8ToUtf16String(bookmark.name))) && written;
    written = store.SetValue(key, kFtpBookmarkHost, SettingValue::String(kvplatform::Utf8ToUtf16String(bookmark.host))) && written;
    written = store.SetValue(key, kFtpBookmarkUser, SettingValue::String(kvplatform::Utf8ToUtf16String(bookmark.user))) && written;
    written = store.SetValue(key, kFtpBookmarkPath, SettingValue::String(kvplatform::Utf8ToUtf16String(bookmark.path))) && written;
    written = store.SetValue(key, kFtpBookmarkUnencrypted, SettingValue::Dword(bookmark.allowUnencrypted ? 1 : 0)) &&
              written;
  }
  // EndBatch comes first so the batch is closed even when a write was refused.
  return store.EndBatch() && written;
}

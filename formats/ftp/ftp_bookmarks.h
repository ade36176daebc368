#pragma once

#include <string>
#include <vector>

namespace kvplatform {
class SettingsStore;
}

// A named server entry of the FTP dialog. The password is not part of it: it lives in the desktop
// keyring (see ftp_keyring.h), never in the settings.
struct FtpBookmark {
  std::string name;
  std::string host;  // as typed: it may carry "ftp://" and ":port"
  std::string user;
  std::string path;
  bool allowUnencrypted = false;

  bool operator==(const FtpBookmark&) const = default;
};

inline constexpr size_t kFtpMaxBookmarks = 98;  // a 99th is refused with "You have to many bookmarks."

// The key of the bookmarks: one numbered sub-key per bookmark, in the dialog's order, with the name
// as a value, so that two bookmarks of one name, or a name holding a backslash, stay apart.
inline constexpr char16_t kFtpBookmarksKey[] = u"Software\\Brennoch\\Kalvenstrom\\FTP";

// Bookmarks in stored order; an entry lacking a value is skipped, and no more than the limit are read.
std::vector<FtpBookmark> LoadFtpBookmarks(const kvplatform::SettingsStore& store);
// Replaces the stored set as a whole. False when the store refused a write.
bool SaveFtpBookmarks(kvplatform::SettingsStore& store, const std::vector<FtpBookmark>& bookmarks);

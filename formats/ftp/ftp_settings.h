#pragma once

#include <string>
#include <string_view>

namespace kvplatform {
class SettingsStore;
}

// The FTP settings that are not bookmarks, kept apart from the bookmarks' key, which is replaced as
// a whole on every save.
inline constexpr char16_t kFtpSettingsKey[] = u"Software\\Brennoch\\Kalvenstrom Wirelattice\\FTP";
// A file of CA certificates that server certificates are checked against instead of the system's
// store (a company's own authority, or a test server's).
inline constexpr char16_t kFtpCaFileValue[] = u"CAFile";

// The CA file the settings name; empty for the system's store.
std::string FtpCaFileSetting(const kvplatform::SettingsStore& store);

// The sections (sub-keys) of the program's settings, as full paths below the current-user root,
// and the values that several readers share.
#pragma once

#include <cstdint>
#include <string_view>

namespace kvsettings {

inline constexpr std::u16string_view kAppKey = u"Software\\Brennoch\\Kalvenstrom Wirelattice";

inline constexpr std::u16string_view kPrefsDefaultKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsDefault";
inline constexpr std::u16string_view kPrefsPathKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsPath";
inline constexpr std::u16string_view kPrefsViewKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsView";
inline constexpr std::u16string_view kPrefsSaveKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsSave";
inline constexpr std::u16string_view kPrefsAdvancedKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\AppPrefsAdvanced";
inline constexpr std::u16string_view kUrlHistoryKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Modal Dialogs\\Hyperlink Dlg\\UrlHistory";
inline constexpr std::u16string_view kFilesHistoryKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Modal Dialogs\\Hyperlink Dlg\\FilesHistory";
inline constexpr std::u16string_view kPasteFormatKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\PasteFormat";
inline constexpr std::u16string_view kRecentFileListKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Recent File List";
inline constexpr std::u16string_view kSettingsKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings";
inline constexpr std::u16string_view kControlBarVersionKey =
    u"Software\\Brennoch\\Kalvenstrom Wirelattice\\Settings\\KVSControlBarVersion";

inline constexpr std::u16string_view kSettingsVersionValue = u"ToolBars Settings Version";
// The layout version this program writes; a stored one is current within the same major part.
inline constexpr uint32_t kSettingsVersion = 0x40000;
inline constexpr uint32_t kSettingsVersionLast = 0x4FFFF;

}  // namespace kvsettings

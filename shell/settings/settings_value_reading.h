// Reading single settings the way the registry readers of the program expect: a value of the wrong
// size or one that is too long is taken as missing, so the reader keeps its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvplatform {
class SettingsStore;
}

namespace kvsettings {

// A value whose bytes are exactly four (a DWORD, or binary data of that size), little-endian.
std::optional<uint32_t> ReadDwordSetting(const kvplatform::SettingsStore& store, std::u16string_view key,
                                         std::u16string_view name);
// A text value of at most `maxLength` UTF-16 units.
std::optional<std::u16string> ReadTextSetting(const kvplatform::SettingsStore& store,
                                              std::u16string_view key, std::u16string_view name,
                                              size_t maxLength);

}  // namespace kvsettings

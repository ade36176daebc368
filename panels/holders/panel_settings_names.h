// Reading and naming the panel layout's values in the settings store: numbered key and value
// names ("Panel 0", "Form 3") and DWORD values that are absent, or of another kind, when damaged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kvpanels {

std::u16string NumberedName(std::u16string_view prefix, int number);
// The DWORD value; empty when the key or value is missing or holds another kind.
std::optional<uint32_t> ReadDword(const std::u16string& key, std::u16string_view name);
bool WriteDword(const std::u16string& key, std::u16string_view name, uint32_t value);

}  // namespace kvpanels

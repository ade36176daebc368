// The program's resource strings: the texts its windows and framework name by number, apart from
// the numbered application texts.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t kResourceStringAppTitle = 57344;
inline constexpr int32_t kResourceStringSaveChanges = 61699;
inline constexpr int32_t kResourceStringPreferences = 37492;

// The empty text for a number without a string.
const std::u16string& LoadResourceString(int32_t id);

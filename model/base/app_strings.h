// User-interface texts by number. Only the texts the model foundation itself shows are filled in
// so far; every other number answers the empty text.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t kAppStringNoFormula = 213;
inline constexpr int32_t kAppStringPage = 217;
inline constexpr int32_t kAppStringObjId = 218;

// Never fails: unknown numbers give the empty text. The reference stays valid for the process.
const std::u16string& GetAppString(int32_t id);

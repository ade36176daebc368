// User-interface texts by number: 1 to 215 from the program's own table, 217 to 511 from the
// application's table, which the application supplies (the program's default table until an
// application installs its source).
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t kAppStringNoFormula = 213;
inline constexpr int32_t kAppStringPage = 217;
inline constexpr int32_t kAppStringObjId = 218;
// "The number is not valid!": the refusal of a typed number.
inline constexpr int32_t kAppStringNumberNotValid = 293;

// The application's texts: kAppStringTableSize entries, entry k for number 216 + k (entry 0 is
// never served).
inline constexpr int32_t kAppStringTableFirst = 216;
inline constexpr int32_t kAppStringTableSize = 296;
using AppStringTable = const char16_t* const*;
AppStringTable DefaultAppStringTable();

// Where the application's table comes from; asked once, on the first request for a number
// outside 1 to 215 after it is installed. Null goes back to the default table.
using AppStringTableSource = AppStringTable (*)();
void SetAppStringTableSource(AppStringTableSource source);

// Never fails: numbers without a text (0, negatives, 216, 512 and above) give the empty text. The
// reference stays valid until the table source changes.
const std::u16string& GetAppString(int32_t id);

// Text routines of the scan engine. Case is folded on ASCII letters only, the way the scanned
// URLs and listing names are compared: anything else is kept as it is.
#pragma once

#include <string>
#include <string_view>

namespace kvwiz {

char16_t AsciiUpper(char16_t c);
char16_t AsciiLower(char16_t c);
std::u16string UpperAscii(std::u16string_view text);
std::u16string LowerAscii(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// Widening keeps each byte as one character; narrowing keeps each character's low byte.
std::u16string WidenBytes(std::string_view text);
std::string NarrowLowBytes(std::u16string_view text);

}  // namespace kvwiz

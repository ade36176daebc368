// Numbers to and from script text, the same whatever the process locale is: the forms of the C
// formats and conversions that script values follow ("%d", "%.Ng", "%X", atol, wcstod).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

std::u16string FormatScriptInteger(int64_t value, int minDigits = 1);  // "%.<minDigits>d"
std::u16string FormatScriptGeneral(double value, int digits);           // "%0.<digits>g"
std::u16string FormatScriptHex(uint64_t value);                        // "%X"

bool IsScriptBlank(char16_t c);  // the C library's white space
// atol over the first 19 characters: blanks, sign, digits; saturates to 32 bits; 0 without digits.
int32_t ParseScriptLong(std::u16string_view text);
// wcstod: the longest leading decimal number after blanks; `consumed` is 0 when there is none.
double ParseScriptDouble(std::u16string_view text, size_t* consumed);
// The same over 8-bit text (the scanner's floating literals).
double ParseScriptDouble8(std::string_view text);

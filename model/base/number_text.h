// Numbers to and from model text, the same whatever the process locale is. The forms are those of
// the C formats the stored texts were written with ("%d", "%g", "%f") and of atol and strtod.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::u16string FormatDecimalText(int64_t value);  // "%d"
std::u16string FormatGeneralText(double value);   // "%g": six significant digits
std::u16string FormatFixedText(double value, int decimals = 6);  // "%.Nf": "%f" by default

// Skips leading white space, reads an optional sign and decimal digits and stops at the first
// other character; 0 without digits. Values beyond 32 bits saturate.
int32_t ParseIntegerPrefix(std::u16string_view text);
// The longest leading decimal floating-point number (white space, sign, digits, point,
// exponent); 0.0 when there is none.
double ParseFloatPrefix(std::u16string_view text);
// The same two, telling a text without a number at its start (false, out unchanged) from a 0.
bool TryParseIntegerPrefix(std::u16string_view text, int32_t& out);
bool TryParseFloatPrefix(std::u16string_view text, double& out);

bool IsCWhiteSpace(char16_t c);

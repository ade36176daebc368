// The value parsers of the element cells: attribute and element texts as booleans, integers and
// doubles, with a default for a missing text (null) or one that holds no number at its start.
// Numbers are read as the C run time's decimal conversions read them, in every locale the same.
#pragma once

#include <cstdint>
#include <string>

// TRUE in any case; otherwise whether the number at the text's start is nonzero ("1" and "-3"
// are true; "0", "FALSE", "yes" and an empty text false).
bool ParseBool(const std::u16string* text, bool fallback);
int32_t ParseInt(const std::u16string* text, int32_t fallback);
int32_t ParseLong(const std::u16string* text, int32_t fallback);
// The default is taken as a 16-bit (an 8-bit) value; the caller narrows the result.
int32_t ParseShort(const std::u16string* text, int16_t fallback);
int32_t ParseByte(const std::u16string* text, uint8_t fallback);
double ParseDouble(const std::u16string* text, double fallback);

// The longest decimal number at the text's start (white space and a sign first; anything after
// it is ignored). False, and out unchanged, for a null text or one without a number there;
// integers beyond 32 bits saturate, and a double too large to hold (infinite) is no number.
bool TryParseInt(const std::u16string* text, int32_t& out);
bool TryParseDouble(const std::u16string* text, double& out);

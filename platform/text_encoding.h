// Conversions between the model's UTF-16 text and UTF-8 at the program's edges.
#pragma once

#include <string>
#include <string_view>

namespace kvplatform {

// Malformed input never throws: an unpaired surrogate or a broken UTF-8 sequence
// becomes U+FFFD, so text read from any file converts to something displayable.
std::string Utf16ToUtf8String(std::u16string_view text);
std::u16string Utf8ToUtf16String(std::string_view text);
// Appends the UTF-8 bytes of one code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace kvplatform

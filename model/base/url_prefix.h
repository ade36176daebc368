// Recognising the start of an address in text, for typed hyperlinks and link texts.
#pragma once

#include <string>
#include <string_view>

// The scheme prefix the text begins with ("http://", "www.", "mailto:", ...), compared exactly
// and in the program's fixed order; null when there is none.
const char16_t* FindUrlSchemePrefix(std::u16string_view text);
inline const char16_t* FindUrlSchemePrefix(const char16_t* text) {
  return text == nullptr ? nullptr : FindUrlSchemePrefix(std::u16string_view(text));
}

// The address as a link opens it: a text without a known scheme prefix is taken as a web address
// ("http://" in front; "www." counts as no scheme).
std::u16string CompleteLinkAddress(const std::u16string& text);

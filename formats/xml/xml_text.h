// The texts and numbers of the native XML documents: model texts (UTF-16) escaped into the ASCII
// XML the files are made of, and doubles written so that they read back to the same value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What escaping had to change in a text: characters XML cannot carry at all.
struct KVXmlTextRepairs {
  int32_t replacedCharacters = 0;  // unpaired surrogates and the non-characters U+FFFE, U+FFFF
  int32_t droppedControls = 0;     // controls below U+0020 other than TAB, LF and CR
  bool Any() const { return replacedCharacters != 0 || droppedControls != 0; }
};

// Appends the text as XML character data: UTF-16 to UTF-8, then libxml2's entity encoder (&, <, >
// as entities, CR and everything above U+007F as character references). In an attribute value
// the apostrophe becomes its entity, and TAB and LF become character references, since a parser
// would turn them into blanks. Unpaired surrogates and U+FFFE/U+FFFF become U+FFFD; other
// controls XML 1.0 cannot hold are left out; both are counted in repairs. False when the encoder
// fails (out of memory); nothing is appended then.
bool AppendXmlEscaped(std::string& out, std::u16string_view text, bool attribute,
                      KVXmlTextRepairs& repairs);

// Whether escaping leaves the text as it is, each character one ASCII byte: printable ASCII
// without &, < and >, and in an attribute without quotes; TAB and LF only outside attributes.
inline bool IsPlainXmlText(std::u16string_view text, bool attribute) {
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      if (c == u'&' || c == u'<' || c == u'>') return false;
      if (attribute && (c == u'\'' || c == u'"')) return false;
    } else if (attribute || (c != u'\t' && c != u'\n')) {
      return false;
    }
  }
  return true;
}

// The shortest decimal that reads back to exactly the same double ("1234.5678", "12345678",
// "1e+20"), the same in every locale. Infinities and NaN, which no cell should hold, give "0".
std::string FormatXmlDouble(double value);

// Whether two names of the format are the same letters, ASCII case aside (the same in every
// locale: only 'a'-'z' and 'A'-'Z' pair up).
template <typename Char>
bool XmlLettersEqualNoCase(std::basic_string_view<Char> a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const char32_t x = a[i] >= 'a' && a[i] <= 'z' ? char32_t(a[i] - 32) : char32_t(a[i]);
    const char32_t y = b[i] >= 'a' && b[i] <= 'z' ? char32_t(b[i] - 32) : char32_t(b[i]);
    if (x != y) return false;
  }
  return true;
}
inline bool XmlNamesEqualNoCase(std::string_view a, std::string_view b) {
  return XmlLettersEqualNoCase(a, b);
}
inline bool XmlNamesEqualNoCase(std::u16string_view a, std::string_view b) {
  return XmlLettersEqualNoCase(a, b);
}

// An ASCII text (names of the format's own tables) as a model text.
inline std::u16string XmlAsciiText(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

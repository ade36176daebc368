/*
 * Turns DXF bytes into UTF-16 by cutting them at the "\U+XXXX" escapes: the stretches between are
 * decoded in the file's encoding, and the four hex digits become one UTF-16 unit directly.
 */
#include "formats/dxf/import/dxf_text_decode.h"

#include <optional>

#include "platform/code_pages.h"
#include "platform/text_encoding.h"

bool DxfVersionIsUtf8(std::string_view acadVersion) {
  // "AC1015" gives 1015 and so false; malformed text also answers false, and characters after the
  // sixth are ignored.
  if (acadVersion.size() < 6 || acadVersion.substr(0, 2) != "AC") return false;
  int number = 0;
  for (char c : acadVersion.substr(2, 4)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= 1021;
}

namespace {

int DxfHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::u16string DecodeDxfBytes(std::string_view bytes, bool utf8) {
  if (utf8) return kvplatform::Utf8ToUtf16String(bytes);
  std::optional<std::u16string> text = kvplatform::CodePageToUtf16(bytes, 1252);
  if (text) return *text;
  std::u16string plain;
  // Going through uint8_t prevents sign extension where char is signed: byte 0xE9 becomes U+00E9,
  // not U+FFE9.
  for (char c : bytes) plain += char16_t(uint8_t(c));
  return plain;
}

}  // namespace

std::u16string DecodeDxfText(std::string_view bytes, bool utf8) {
  std::u16string out;
  size_t start = 0;
  for (size_t i = 0; i + 7 <= bytes.size(); ++i) {
    if (bytes[i] != '\\' || (bytes[i + 1] != 'U' && bytes[i + 1] != 'u') || bytes[i + 2] != '+') continue;
    int code = 0;
    bool hex = true;
    for (size_t k = 3; k < 7; ++k) {
      const int digit = DxfHexDigit(bytes[i + k]);
      if (digit < 0) {
        hex = false;
        break;
      }
      code = code * 16 + digit;
    }
    if (!hex) continue;
    out += DecodeDxfBytes(bytes.substr(start, i - start), utf8);
    // One escape gives one unit, so two in a row can form a surrogate pair.
    out += char16_t(code);
    // Six here and one from the loop pass the seven bytes of the escape.
    i += 6;
    start = i + 1;
  }
  out += DecodeDxfBytes(bytes.substr(start), utf8);
  return out;
}

/*
 * Turns codes, numbers, handles and text into the two-line groups that the section writers append
 * to one growing string. The group functions put the code down first through a shared helper and
 * then the value, with std::to_chars doing the number formatting. Text takes a longer path: it is
 * decoded from UTF-8 one character at a time, and each character is encoded for the code page on
 * its own. Plain string values are appended as given, so callers must clean them of line breaks
 * first.
 */
#include "dxfio/writer/group_output.h"

#include <charconv>
#include <cmath>

namespace dxfio {

namespace {

constexpr size_t kMaxTextUnits = 250;
constexpr size_t kCutTextUnits = 249;

void AppendCode(std::string& out, int32_t code) {
  out += "  ";
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, code);
  out.append(buffer, result.ptr);
  out += '\n';
}

// The Windows-1252 byte of a character, or 0 when the page has none for it.
uint8_t Windows1252Byte(uint32_t c) {
  // These ranges have the same number in Unicode and in the page; 0x80 to 0x9F do not and are
  // looked up in the table, where the euro sign 0x20AC sits at index 0 and gives byte 0x80.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<uint8_t>(c);
  static constexpr uint16_t kHighHalf[32] = {
      0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
      0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
  };
  for (uint32_t i = 0; i < 32; ++i) {
    if (kHighHalf[i] != 0 && kHighHalf[i] == c) return static_cast<uint8_t>(0x80 + i);
  }
  return 0;
}

constexpr uint32_t kNotUtf8 = 0xFFFFFFFF;

// The character starting at i, i moved past it; kNotUtf8 (one byte taken) for a byte that starts
// no well-formed sequence.
uint32_t NextCharacter(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || text.size() - i < length) {
    ++i;
    return kNotUtf8;
  }
  // The mask drops the length bits of the lead byte: for C3 A9 it leaves 3, and the loop then
  // makes (3 << 6) | 0x29 = 0xE9.
  uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return kNotUtf8;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The smallest character each length may hold, by length; it rejects overlong forms such as C0
  // 80, and the test below also rejects surrogates.
  constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kNotUtf8;
  }
  i += length;
  return c;
}

void AppendEncoded(std::string& out, uint32_t c) {
  // A line break inside a value would end it early and shift every later code and value pair.
  if (c == '\r' || c == '\n') {
    out += ' ';
  } else if (c == kNotUtf8 || c > 0xFFFF) {
    out += '?';
  } else if (const uint8_t b = Windows1252Byte(c); b != 0) {
    out += static_cast<char>(b);
  } else {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\U+";
    // Four hexadecimal digits from the highest down: 0x0151 becomes \U+0151.
    for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(c >> shift) & 0xF];
  }
}

}  // namespace

void AppendFixed(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0.0;
  // Negative zero would print as "-0.000000".
  if (value == 0.0) value = 0.0;
  // The largest double has 309 digits before the point, so sign, point and six decimals still fit.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  out.append(buffer, result.ptr);
}

void AppendHex(std::string& out, uint32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
  for (char* p = buffer; p != result.ptr; ++p) {
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  out.append(buffer, result.ptr);
}

void AppendGroup(std::string& out, int32_t code, std::string_view value) {
  AppendCode(out, code);
  out += value;
  out += '\n';
}

// A double passed by mistake would pick this overload and lose its fraction; AppendGroupFixed is
// the one for those.
void AppendGroup(std::string& out, int32_t code, int32_t value) {
  AppendCode(out, code);
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  out += '\n';
}

void AppendGroupFixed(std::string& out, int32_t code, double value) {
  AppendCode(out, code);
  AppendFixed(out, value);
  out += '\n';
}

void AppendGroupHandle(std::string& out, int32_t code, uint32_t handle) {
  AppendCode(out, code);
  AppendHex(out, handle);
  out += '\n';
}

void AppendPoint(std::string& out, int32_t baseCode, double x, double y) {
  AppendGroupFixed(out, baseCode, x);
  AppendGroupFixed(out, baseCode + 10, y);
  AppendGroupFixed(out, baseCode + 20, 0.0);
}

std::string SanitiseTableName(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c == '\r' || c == '\n' || std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos) c = '_';
  }
  return result;
}

std::string TextValue(std::string_view utf8) {
  size_t characters = 0;
  // The first pass only counts, with the same decoder as the second, so both agree on what one
  // character is.
  for (size_t i = 0; i < utf8.size();) {
    NextCharacter(utf8, i);
    ++characters;
  }
  // The limit counts source characters, not the bytes written: 250 are all kept, 251 are cut to
  // 249.
  const size_t keep = characters > kMaxTextUnits ? kCutTextUnits : characters;
  std::string result;
  result.reserve(utf8.size());
  size_t i = 0;
  for (size_t n = 0; n < keep; ++n) AppendEncoded(result, NextCharacter(utf8, i));
  return result;
}

}  // namespace dxfio

/*
 * Converts between bytes and base64 text, three bytes to four digits at a time through a 24-bit
 * number. Decoding gathers digits until a group is full, padded or cut short, and FlushBase64Group
 * turns each group into bytes; the mode decides what "=" and foreign characters do.
 */
#include "formats/xml/xml_base64.h"

namespace {

// 0..63 for a base64 letter, -1 otherwise.
int32_t Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool IsBase64Blank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// The bytes of a group of count digits (2, 3 or 4 give 1, 2 or 3 bytes).
void FlushBase64Group(const int32_t (&digits)[4], int32_t count, std::vector<uint8_t>& out) {
  // One digit carries only 6 bits, less than a byte, so it yields nothing; an empty group ends
  // here too.
  if (count < 2) return;
  // Slots at or past count may hold digits of an earlier group, so they are read as 0. "QQ" is 16
  // and 16, giving 0x410000 and the single byte 0x41.
  uint32_t bits = (static_cast<uint32_t>(digits[0]) << 18) |
                  (static_cast<uint32_t>(digits[1]) << 12) |
                  (static_cast<uint32_t>(count > 2 ? digits[2] : 0) << 6) |
                  static_cast<uint32_t>(count > 3 ? digits[3] : 0);
  out.push_back(static_cast<uint8_t>(bits >> 16));
  if (count > 2) out.push_back(static_cast<uint8_t>(bits >> 8));
  if (count > 3) out.push_back(static_cast<uint8_t>(bits));
}

}  // namespace

std::string EncodeXmlBase64(const uint8_t* bytes, size_t length) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  if (bytes == nullptr) return text;
  // Rounds up to whole groups: 4 bytes need 8 characters.
  text.reserve((length + 2) / 3 * 4);
  for (size_t i = 0; i < length; i += 3) {
    const size_t left = length - i;
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 0x3F];
    text += kAlphabet[(group >> 12) & 0x3F];
    text += left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    text += left > 2 ? kAlphabet[group & 0x3F] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> DecodeXmlBase64Text(std::string_view text, KVXmlBase64Mode mode) {
  const bool lenient = mode == KVXmlBase64Mode::kLenient;
  if (!lenient && text.size() == 1) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3 + 3);
  int32_t digits[4] = {0, 0, 0, 0};
  int32_t count = 0;
  for (char c : text) {
    if (c == '=') {
      if (lenient) break;
      // The second "=" of a pair finds an empty group and adds nothing. "QQ==QQ==" gives two bytes
      // here, but one in the lenient mode.
      FlushBase64Group(digits, count, out);
      count = 0;
      continue;
    }
    const int32_t digit = Base64Digit(c);
    if (digit < 0) {
      if (lenient || IsBase64Blank(c)) continue;
      return std::nullopt;
    }
    digits[count++] = digit;
    if (count == 4) {
      FlushBase64Group(digits, count, out);
      count = 0;
    }
  }
  // Text without padding ends in a partial group, whose whole bytes are still taken.
  FlushBase64Group(digits, count, out);
  return out;
}

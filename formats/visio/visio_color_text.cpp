/*
 * Reads a cell text as a direct colour first and falls back to a palette number when that scan
 * fails.
 */
#include "formats/visio/visio_color_text.h"

#include <cstdint>

#include "formats/visio/visio_number.h"

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::optional<KV_COLOR> ScanVisioRgb(std::u16string_view text) {
  if (text.empty() || text.front() != u'#') return std::nullopt;
  size_t at = 1;
  uint32_t parts[3] = {};
  for (uint32_t& part : parts) {
    int digits = 0;
    // Each part takes two digits where it can, so "#12345" reads as 12, 34 and 5.
    for (; digits < 2 && at < text.size() && HexDigit(text[at]) >= 0; ++digits, ++at) {
      part = part * 16 + static_cast<uint32_t>(HexDigit(text[at]));
    }
    if (digits == 0) return std::nullopt;
  }
  // The first part lands in the low byte: "#FF8000" becomes 0x0080FF.
  return KV_COLOR::FromRgb(parts[0] | (parts[1] << 8) | (parts[2] << 16));
}

KV_COLOR VisioColorWord(std::u16string_view text) {
  if (std::optional<KV_COLOR> rgb = ScanVisioRgb(text)) return *rgb;
  return KV_COLOR::FromIndex(ParseVisioInt(text, 0));
}

/*
 * Converts between colour words and hexadecimal text; the word holds red in its low byte, the
 * reverse of the text's order, so "#FF8000" becomes 0x0080FF combined with kRgb.
 */
#include "render/color_text.h"

#include "model/base/color/color_conversion.h"

namespace {

// Knows upper-case digits only, which is why ParseHexColorText raises its text to upper case
// first.
int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

uint8_t HexPairToByte(char16_t high, char16_t low) {
  const int h = HexValue(high);
  const int l = HexValue(low);
  return static_cast<uint8_t>((h < 0 ? 0 : h) * 16 + (l < 0 ? 0 : l));
}

// Only the low eight bits count: 300 gives "2C".
std::u16string HexDigitsOfByte(int value) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

std::u16string CharToString(char c) {
  // The step through unsigned char keeps a byte from 0x80 up from being sign-extended: 0xE9 gives
  // U+00E9.
  return std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(c)));
}

bool ParseHexColorText(std::u16string text, KV_COLOR& colour) {
  const uint32_t word = colour.GetWord();
  if (colour.IsCmyk()) {
    colour.SetWord(KV_COLOR::kRgb | CmykToRgb(word & KV_COLOR::kValueMask));
  } else if (colour.IsIndex()) {
    colour.SetWord(KV_COLOR::kRgb);
  }
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  if (text.empty() || text.size() > 7 || text[0] != u'#') return false;
  // Must follow the length test, as it would cut a longer text to fit. "#F8" becomes "#F80000",
  // and "#" alone reads as black.
  text.resize(7, u'0');
  for (size_t i = 1; i < 7; ++i) {
    if (HexValue(text[i]) < 0) return false;
  }
  const uint32_t red = HexPairToByte(text[1], text[2]);
  const uint32_t green = HexPairToByte(text[3], text[4]);
  const uint32_t blue = HexPairToByte(text[5], text[6]);
  colour.SetWord(KV_COLOR::kRgb | blue << 16 | green << 8 | red);
  return true;
}

void FormatHexColorText(std::u16string& out, const KV_COLOR& colour) {
  const uint32_t word = colour.GetWord();
  out = u"#" + HexDigitsOfByte(word & 0xFF) + HexDigitsOfByte((word >> 8) & 0xFF) +
        HexDigitsOfByte((word >> 16) & 0xFF);
}

/*
 * Turns a colour into the text kept in the XML file and parses such a text back into a colour
 * word. Writing only adjusts the colour's formula text. Reading makes one pass over the
 * characters, gathering an optional prefix and a list of numbers, and then packs the numbers by
 * the mode the prefix picked. The two directions share no code, only the text form, so a change to
 * one has to be matched in the other.
 */
#include "formats/xml/xml_color_text.h"

#include <cstdint>
#include <string>
#include <vector>

#include "model/base/color/color.h"

std::u16string XmlColorText(const KV_COLOR& color) {
  std::u16string text = color.ToFormulaText();
  if (!text.empty() && text.front() == u'_') text.erase(0, 1);
  for (char16_t& c : text) {
    if (c == u';') c = u',';
  }
  if (text == u"-0") text = u"0, 1";
  return text;
}

namespace {

enum class XmlColorMode { kPalette, kRgb, kCmyk };

bool IsColorTextBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsColorTextLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char UpperColorLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The mode a prefix picks; false for a prefix that is an error.
bool ColorPrefixMode(const std::string& prefix, XmlColorMode& mode, bool& alpha) {
  alpha = false;
  mode = XmlColorMode::kPalette;
  if (prefix == "RGB" || prefix == "RGBA") {
    mode = XmlColorMode::kRgb;
    alpha = prefix.size() == 4;
    return true;
  }
  if (prefix == "CMYK" || prefix == "CMYKA") {
    mode = XmlColorMode::kCmyk;
    alpha = prefix.size() == 5;
    return true;
  }
  // The call to front() relies on the caller refusing an empty prefix. A prefix such as "RX"
  // passes and keeps the palette mode set above.
  return prefix.front() == 'R' || prefix.front() == 'C';
}

// The alpha flag after the components: 1 sets the no-colour bit, 0 leaves it, others are errors.
bool ApplyColorAlpha(int64_t flag, uint32_t& word) {
  if (flag == 1) word |= KV_COLOR::kNone;
  return flag == 0 || flag == 1;
}

}  // namespace

bool ParseXmlColorText(std::string_view text, KV_COLOR& color) {
  if (text.empty()) return false;
  XmlColorMode mode = XmlColorMode::kPalette;
  bool alpha = false;
  std::string prefix;
  std::vector<int64_t> numbers;
  int64_t current = 0;
  int digits = 0;
  bool negative = false;
  bool afterNumber = false;  // a letter may not touch a number
  for (char c : text) {
    if (IsColorTextBlank(c)) continue;
    if (IsColorTextLetter(c)) {
      if (digits > 0 || afterNumber || !numbers.empty() || negative) return false;
      if (prefix.size() == 5) return false;
      prefix.push_back(UpperColorLetter(c));
      continue;
    }
    if (c == '(') {
      if (prefix.empty() || digits > 0 || !numbers.empty() || afterNumber || negative) return false;
      if (!ColorPrefixMode(prefix, mode, alpha)) return false;
      afterNumber = true;  // a prefix is done; no letters may follow
      prefix.clear();
      continue;
    }
    if (!prefix.empty()) return false;  // letters not followed by "("
    if (c >= '0' && c <= '9') {
      // Ten digits stay below 10^10, so neither the running value nor its negation can overflow 64
      // bits.
      if (digits == 10) return false;
      current = current * 10 + (c - '0');
      ++digits;
      continue;
    }
    if (c == '-') {
      if (mode != XmlColorMode::kPalette || !numbers.empty() || digits > 0 || negative) return false;
      negative = true;
      continue;
    }
    if (c == ',' || c == ')') {
      // A separator must close a number, so "1,,2" fails, while "5," is accepted as the single
      // number 5.
      if (digits == 0) return false;
      numbers.push_back(negative ? -current : current);
      current = 0;
      digits = 0;
      negative = false;
      continue;
    }
    return false;
  }
  if (!prefix.empty()) return false;
  if (digits > 0) numbers.push_back(negative ? -current : current);
  else if (negative) return false;

  if (mode == XmlColorMode::kPalette) {
    if (numbers.empty() || numbers.size() > 2) return false;
    int64_t first = numbers[0];
    // Only the low byte of the magnitude is kept: "-7" gives index 7 plus the no-colour bit, and
    // "300" gives 44.
    uint32_t word = static_cast<uint32_t>((first < 0 ? -first : first) & 0xFF);
    if (first < 0) word |= KV_COLOR::kNone;
    if (numbers.size() == 2 && !ApplyColorAlpha(numbers[1], word)) return false;
    color = KV_COLOR(word);
    return true;
  }
  const size_t components = mode == XmlColorMode::kRgb ? 3 : 4;
  if (numbers.size() == components) {
    if (alpha) return false;  // the A prefix asks for its flag
  } else if (numbers.size() != components + 1) {
    return true;  // another count leaves the colour as it is
  }
  uint32_t word = 0;
  if (mode == XmlColorMode::kRgb) {
    // The first component lands in the lowest byte, so RGB(255,0,0) sets the low bits to 0x0000FF.
    word = KV_COLOR::kRgb | static_cast<uint32_t>((numbers[0] & 0xFF) | ((numbers[1] & 0xFF) << 8) |
                                                  ((numbers[2] & 0xFF) << 16));
  } else {
    uint32_t fields = 0;
    // Each component takes seven bits, and the remainder by 101 keeps it within 0 to 100.
    // CMYK(0,100,100,0) gives the fields 0x193200.
    for (size_t i = 0; i < 4; ++i) fields |= static_cast<uint32_t>((numbers[i] & 0xFF) % 101) << (7 * i);
    word = KV_COLOR::kCmyk | fields;
  }
  // RGB(1,2,3,1) also passes the count test, but without the A prefix its fourth number is
  // ignored.
  if (alpha && !ApplyColorAlpha(numbers[components], word)) return false;
  color = KV_COLOR(word);
  return true;
}

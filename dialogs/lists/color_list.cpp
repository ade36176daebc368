/*
 * Turns a colour-list text into entries in two steps: Normalised removes spaces and upper-cases
 * letters, then ParseEntries scans the result once from left to right. Each entry pairs the colour
 * word with its "#" text, both made from the same six digits. A failed scan leaves the list empty,
 * never half filled.
 */
#include "dialogs/lists/color_list.h"

#include <algorithm>

namespace {

constexpr size_t kDigitsPerColour = 6;

// Lower case is not accepted, so the text must have gone through Normalised first.
bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

uint32_t HexValue(char16_t c) {
  // Valid only for characters that pass IsHexDigit; u'B' gives 1 + 10 = 11.
  return c <= u'9' ? static_cast<uint32_t>(c - u'0') : static_cast<uint32_t>(c - u'A' + 10);
}

uint32_t Byte(const std::u16string& digits, size_t first) {
  return HexValue(digits[first]) * 16 + HexValue(digits[first + 1]);
}

// Upper-cased, with every space taken out; the list's texts are plain ASCII.
std::u16string Normalised(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (char16_t c : text) {
    if (c == u' ') continue;
    result.push_back(c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c);
  }
  return result;
}

// Needs exactly six hex digits. "FF8000" gives red 0xFF, green 0x80 shifted by 8 and blue 0, so
// the low 24 bits are 0x0080FF.
CKVColorList::Entry MakeEntry(const std::u16string& digits) {
  // Red, green and blue in text order, as the colour word stores them (red lowest).
  const uint32_t word = KV_COLOR::kRgb | Byte(digits, 0) | (Byte(digits, 2) << 8) | (Byte(digits, 4) << 16);
  return {KV_COLOR(word), u"#" + digits};
}

}  // namespace

bool CKVColorList::Parse(std::u16string_view text, int32_t& count) {
  m_entries.clear();
  if (text.empty()) {
    m_valid = false;
    return false;
  }
  m_valid = ParseEntries(Normalised(text));
  // Entries read before the fault are dropped here.
  if (!m_valid) m_entries.clear();
  count = m_valid ? GetCount() : 0;
  return m_valid;
}

bool CKVColorList::ParseEntries(const std::u16string& text) {
  const size_t separator = text.find(u';');
  const size_t hash = text.find(u'#');
  if (hash == std::u16string::npos && !text.starts_with(u';')) return false;
  // A colour is closed by its ";": a text without one has no complete entry.
  if (separator == std::u16string::npos) return false;
  // npos is the largest size_t, so a missing "#" loses the comparison. Whatever stands before the
  // first mark is skipped.
  size_t position = std::min(separator, hash);
  while (position < text.size()) {
    if (text[position] == u';') {
      // A ";" met here closes no colour, so it counts as a black entry: "#FF0000;;" gives red,
      // then black.
      m_entries.push_back(MakeEntry(std::u16string(kDigitsPerColour, u'0')));
      ++position;
      continue;
    }
    if (text[position] != u'#') return false;
    const size_t first = position + 1;
    // The last colour may lack its own ";" if the text has one elsewhere; it then runs to the end
    // of the text.
    const size_t end = std::min(text.find(u';', first), text.size());
    if (end - first > kDigitsPerColour) return false;
    std::u16string digits = text.substr(first, end - first);
    if (!std::all_of(digits.begin(), digits.end(), IsHexDigit)) return false;
    // Short colours are filled with zeros on the right: "#F;" becomes "F00000".
    digits.resize(kDigitsPerColour, u'0');
    m_entries.push_back(MakeEntry(digits));
    position = end + 1;
  }
  return true;
}

bool CKVColorList::GetEntry(int32_t index, KV_COLOR& color, std::u16string& text) const {
  if (index < 0 || index >= GetCount()) return false;
  color = m_entries[static_cast<size_t>(index)].color;
  text = m_entries[static_cast<size_t>(index)].text;
  return true;
}

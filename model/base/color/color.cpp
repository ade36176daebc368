/*
 * Turns a colour word into screen RGB, a number or formula text, builds it from numbers and text,
 * and does colour arithmetic on it. With no kind bit set, the low bits of a word are a palette
 * index; otherwise they hold the colour itself. ToRGB is the common route: ToNumber uses it for
 * direct colours, and Add and Subtract use it to work channel by channel before packing the result
 * as CMYK or RGB. The arithmetic passes no table, because it handles palette indices separately
 * beforehand.
 */
#include "model/base/color/color.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "model/base/color/color_conversion.h"
#include "model/base/number_text.h"

namespace {

uint32_t GreyLevel(uint32_t word) {
  const uint32_t level = word & 0xFF;
  return level | level << 8 | level << 16;
}

// Steps shared by a colour and the table entry it names: the none bit, then the direct kinds.
// Answers false for a palette index, which the caller resolves.
bool ResolveDirect(uint32_t word, uint32_t& rgb) {
  // The none bit is tested before the kind, so the transparent red word 0x900000FF gives kNoRgb
  // and not red.
  if (word & KV_COLOR::kNone) {
    rgb = KV_COLOR::kNoRgb;
  } else if (word & KV_COLOR::kRgb) {
    rgb = word & KV_COLOR::kValueMask;
  } else if (word & KV_COLOR::kCmyk) {
    rgb = CmykToRgb(word & KV_COLOR::kValueMask);
  } else if (word & KV_COLOR::kReserved) {
    rgb = 0;
  } else {
    return false;
  }
  return true;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// sscanf's %d: white space, an optional sign, at least one digit. Saturates beyond 32 bits.
bool ScanInt(std::u16string_view text, size_t& pos, int32_t& value) {
  // Works on local positions, so `pos` moves only on success. The sign stays in the substring
  // handed to the parser.
  size_t i = pos;
  while (i < text.size() && IsCWhiteSpace(text[i])) ++i;
  size_t digitsAt = i;
  if (digitsAt < text.size() && (text[digitsAt] == u'+' || text[digitsAt] == u'-')) ++digitsAt;
  if (digitsAt >= text.size() || !IsAsciiDigit(text[digitsAt])) return false;
  size_t end = digitsAt;
  while (end < text.size() && IsAsciiDigit(text[end])) ++end;
  value = ParseIntegerPrefix(text.substr(i, end - i));
  pos = end;
  return true;
}

// Matches a form such as "_RGB(%d;%d;%d)": literal characters exactly, every %d by ScanInt. What
// follows the last number is not looked at.
bool ScanForm(std::u16string_view text, std::u16string_view form, int32_t* values, int count) {
  size_t pos = 0;
  int read = 0;
  // White space passes only in front of a number, where ScanInt skips it: "RGB( 1; 2;3)" matches,
  // "RGB (1;2;3)" does not. A failed match may leave some of `values` already written.
  for (size_t f = 0; f < form.size() && read < count; ++f) {
    if (form[f] == u'%' && f + 1 < form.size() && form[f + 1] == u'd') {
      if (!ScanInt(text, pos, values[read])) return false;
      ++read;
      ++f;
    } else {
      if (pos >= text.size() || text[pos] != form[f]) return false;
      ++pos;
    }
  }
  return read == count;
}

uint32_t Clamp255(int32_t value) { return static_cast<uint32_t>(std::clamp(value, 0, 255)); }

}  // namespace

KV_COLOR KV_COLOR::FromRgb(uint32_t colorref) { return KV_COLOR(kRgb | (colorref & kValueMask)); }

KV_COLOR KV_COLOR::FromIndex(int32_t n) {
  // Widened to 64 bits because the absolute value of INT32_MIN does not fit in 32. For n = -300
  // the index is 300 & 0xFF = 44, with the none bit set.
  const uint32_t index = static_cast<uint32_t>(std::abs(static_cast<int64_t>(n)) & 0xFF);
  return KV_COLOR(n < 0 ? (index | kNone) : index);
}

KV_COLOR KV_COLOR::FromNumber(int64_t n) {
  // 256 is 0x000100, an RGB colour with green 1, while -256 is index 0 with the none bit.
  if (n > 255) return KV_COLOR(kRgb | (static_cast<uint32_t>(n) & 0xFFFFFF));
  const uint32_t index = static_cast<uint32_t>((n < 0 ? -n : n) & 0xFF);
  return KV_COLOR(n < 0 ? (index | kNone) : index);
}

uint32_t KV_COLOR::ToRGB(const KVColorTable* table) const {
  uint32_t rgb = 0;
  if (ResolveDirect(m_word, rgb)) return rgb;
  const uint32_t index = m_word & kValueMask;
  if (table == nullptr || index >= table->size()) return GreyLevel(m_word);
  const uint32_t entry = (*table)[index].color.GetWord();
  // The table is followed one step only: an entry that is itself an index gives the grey of its
  // own low byte, so entries naming each other cannot loop.
  if (ResolveDirect(entry, rgb)) return rgb;
  return GreyLevel(entry);
}

int32_t KV_COLOR::ToNumber() const {
  // The kind test ignores the none bit, so a transparent index 5 gives 5, without a sign.
  if (m_word & kKindMask) return static_cast<int32_t>(ToRGB(nullptr));
  return static_cast<int32_t>(m_word & kValueMask);
}

std::u16string KV_COLOR::ToFormulaText() const {
  const uint32_t value = m_word & kValueMask;
  // The none bit shows only on a palette index; a transparent direct colour prints its plain
  // components.
  if (m_word & kCmyk) {
    return u"_CMYK(" + FormatDecimalText(value & 0x7F) + u";" +
           FormatDecimalText((value >> 7) & 0x7F) + u";" +
           FormatDecimalText((value >> 14) & 0x7F) + u";" +
           FormatDecimalText((value >> 21) & 0x7F) + u")";
  }
  if (m_word & kRgb) {
    return u"_RGB(" + FormatDecimalText(value & 0xFF) + u";" +
           FormatDecimalText((value >> 8) & 0xFF) + u";" + FormatDecimalText((value >> 16) & 0xFF) +
           u")";
  }
  if (m_word & kReserved) return std::u16string();
  return (m_word & kNone ? u"-" : u"") + FormatDecimalText(value);
}

void KV_COLOR::FromText(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size() && IsCWhiteSpace(text[start])) ++start;
  size_t end = text.size();
  while (end > start && IsCWhiteSpace(text[end - 1])) --end;
  const std::u16string_view trimmed = text.substr(start, end - start);

  // A palette number or a large RGB number; trailing white space is allowed, other text is not.
  size_t digits = (!trimmed.empty() && (trimmed[0] == u'+' || trimmed[0] == u'-')) ? 1 : 0;
  // Empty text and a lone sign have no digit left here and fall through to the forms, which fail
  // too.
  const bool isInteger = digits < trimmed.size() &&
                         std::all_of(trimmed.begin() + digits, trimmed.end(), IsAsciiDigit);
  if (isInteger) {
    const int32_t n = ParseIntegerPrefix(trimmed);
    *this = FromNumber(n);
    if (trimmed[0] == u'-') m_word |= kNone;  // so "-0" is index 0 without colour
    return;
  }

  std::u16string upper(trimmed);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  int32_t v[4] = {0, 0, 0, 0};
  if (ScanForm(upper, u"_RGB(%d;%d;%d)", v, 3) || ScanForm(upper, u"RGB(%d;%d;%d)", v, 3)) {
    // Components keep their low 8 bits and are not clamped: 256 gives 0 and -1 gives 255.
    m_word = kRgb | (v[2] & 0xFF) << 16 | (v[1] & 0xFF) << 8 | (v[0] & 0xFF);
    return;
  }
  if (ScanForm(upper, u"_CMYK(%d;%d;%d;%d)", v, 4) || ScanForm(upper, u"CMYK(%d;%d;%d;%d)", v, 4)) {
    uint32_t f[4];
    // 101 wraps to 0 and 255 to 53, so each field ends between 0 and 100 and fits its 7 bits.
    for (int i = 0; i < 4; ++i) f[i] = static_cast<uint32_t>(v[i] & 0xFF) % 101;
    m_word = kCmyk | f[3] << 21 | f[2] << 14 | f[1] << 7 | f[0];
    return;
  }
  m_word |= kNone;
}

void KV_COLOR::Add(const KV_COLOR& other) {
  if (other.IsNone()) return;
  if (IsIndex() && other.IsIndex()) {
    // Indices wrap within the palette: 200 + 100 = 300 gives 44. A none bit on this colour is
    // dropped.
    m_word = ((m_word & 0xFF) + (other.m_word & 0xFF)) & 0xFF;
    return;
  }
  // An index and a direct colour do not mix, and this colour stays as it is. Testing this before
  // IsNone keeps a transparent index from being replaced by a direct colour.
  if (IsIndex() || other.IsIndex()) return;
  if (IsNone()) {
    m_word = other.m_word;
    return;
  }
  const uint32_t a = ToRGB(nullptr);
  const uint32_t b = other.ToRGB(nullptr);
  uint32_t sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Each channel is summed on its own and then clamped, so 200 + 100 gives 255 and nothing
    // carries into the next channel.
    const int32_t channel = static_cast<int32_t>((a >> shift) & 0xFF) + ((b >> shift) & 0xFF);
    sum |= Clamp255(channel) << shift;
  }
  m_word = IsCmyk() ? (kCmyk | RgbToCmyk(sum)) : (kRgb | sum);
}

void KV_COLOR::Subtract(const KV_COLOR& other) {
  if (other.IsNone()) return;
  if (IsIndex() && other.IsIndex()) {
    m_word = ((m_word & 0xFF) - (other.m_word & 0xFF)) & 0xFF;
    return;
  }
  if (IsIndex() || other.IsIndex()) return;
  // No colour counts as black here. ToRGB would answer kNoRgb, whose channels all read as 255.
  const uint32_t a = IsNone() ? 0 : ToRGB(nullptr);
  const uint32_t b = other.ToRGB(nullptr);
  uint32_t difference = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t channel =
        static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
    difference |= Clamp255(channel) << shift;
  }
  m_word = IsCmyk() ? (kCmyk | RgbToCmyk(difference)) : (kRgb | difference);
}

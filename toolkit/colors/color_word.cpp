/*
 * Breaks colour words into channel values and builds them back, moving between palette index, RGB
 * and CMYK on the way. DirectColorOf is the shared first step: it drops the no-colour bit and
 * follows a palette index, so the scheme, channel and conversion functions work on its result.
 * ResolveColor and ToScheme then restore the caller's bit through WithNoneBitOf, while
 * ColorOfChannels builds a word from numbers alone and leaves that to its caller.
 */
#include "toolkit/colors/color_word.h"

#include <algorithm>

#include "model/base/color/color_conversion.h"

namespace {

// A CMYK channel takes seven bits, enough for 0 to 127 and so for a percentage.
constexpr uint32_t kPercentMask = 0x7F;

const KV_COLOR* TableEntry(const KV_COLOR& colour, const KVColorTable* table) {
  if (table == nullptr || !colour.IsIndex()) return nullptr;
  const uint32_t index = colour.GetWord() & KV_COLOR::kValueMask;
  // An index equal to the table's size is already past the end and gives null, so callers fall
  // back to the grey.
  return index < table->size() ? &(*table)[index].color : nullptr;
}

// The direct colour behind a colour word, none bit cleared; a palette index without its table
// entry is its shown grey.
KV_COLOR DirectColorOf(const KV_COLOR& colour, const KVColorTable* table) {
  KV_COLOR plain(colour.GetWord() & ~KV_COLOR::kNone);
  if (!plain.IsIndex()) return plain;
  if (const KV_COLOR* entry = TableEntry(plain, table)) return KV_COLOR(entry->GetWord() & ~KV_COLOR::kNone);
  return KV_COLOR::FromRgb(plain.ToRGB(nullptr));
}

}  // namespace

KV_COLOR WithNoneBitOf(KV_COLOR colour, const KV_COLOR& before) {
  const uint32_t none = before.GetWord() & KV_COLOR::kNone;
  colour.SetWord((colour.GetWord() & ~KV_COLOR::kNone) | none);
  return colour;
}

KV_COLOR_WA ResolveColor(const KV_COLOR_WA& colour, const KVColorTable* table) {
  if (!colour.IsIndex()) return colour;
  KV_COLOR_WA resolved(WithNoneBitOf(DirectColorOf(colour, table), colour).GetWord());
  return resolved;  // extra bytes 0
}

KVColorScheme SchemeOf(const KV_COLOR& colour, const KVColorTable* table) {
  return DirectColorOf(colour, table).IsCmyk() ? KVColorScheme::kCmyk : KVColorScheme::kRgb;
}

KV_COLOR_WA ToScheme(const KV_COLOR_WA& colour, KVColorScheme scheme, const KVColorTable* table) {
  KV_COLOR_WA result = ResolveColor(colour, table);
  const uint32_t value = result.GetWord() & KV_COLOR::kValueMask;
  if (scheme == KVColorScheme::kRgb && result.IsCmyk()) {
    result.SetWord(KV_COLOR::kRgb | CmykToRgb(value));
  } else if (scheme == KVColorScheme::kCmyk && result.IsRgb()) {
    result.SetWord(KV_COLOR::kCmyk | RgbToCmyk(value));
  }
  // The converted words are built from the masked value, so the bit is taken again from the colour
  // passed in.
  result.SetWord(WithNoneBitOf(result, colour).GetWord());
  return result;
}

std::optional<KVColorChannels> ChannelsOf(const KV_COLOR& colour, const KVColorTable* table) {
  const KV_COLOR direct = DirectColorOf(colour, table);
  const uint32_t value = direct.GetWord() & KV_COLOR::kValueMask;
  KVColorChannels channels;
  if (direct.IsRgb()) {
    channels.values = {static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                       static_cast<int>((value >> 16) & 0xFF), 0};
    return channels;
  }
  if (direct.IsCmyk()) {
    channels.scheme = KVColorScheme::kCmyk;
    // Cyan is in the lowest seven bits, then magenta from bit 7, yellow from bit 14 and black from
    // bit 21.
    for (int i = 0; i < 4; ++i) channels.values[i] = static_cast<int>((value >> (7 * i)) & kPercentMask);
    return channels;
  }
  // An index is followed through the table only once, so an entry that is neither RGB nor CMYK
  // ends here.
  return std::nullopt;
}

KV_COLOR ColorOfChannels(const KVColorChannels& channels) {
  const std::array<int, 4>& v = channels.values;
  if (channels.scheme == KVColorScheme::kRgb) {
    const auto byte = [](int x) { return static_cast<uint32_t>(std::clamp(x, 0, 255)); };
    // Red is the lowest byte: 255, 128, 0 gives the value 0x0080FF.
    return KV_COLOR(KV_COLOR::kRgb | byte(v[0]) | byte(v[1]) << 8 | byte(v[2]) << 16);
  }
  uint32_t word = KV_COLOR::kCmyk;
  // Without the clamp, 130 would need eight bits and spill into the next channel's field.
  for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(std::clamp(v[i], 0, 100)) << (7 * i);
  return KV_COLOR(word);
}

COLORREF ScreenColorOf(const KV_COLOR& colour, const KVColorTable* table) {
  return KV_COLOR(colour.GetWord() & ~KV_COLOR::kNone).ToRGB(table);
}

uint8_t TransparencyPercent(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 100)); }

/*
 * Implements the script members on top of the colour word. The plain getters read bits of the word
 * as they stand, while the resolving getters first go through the colour table and convert to the
 * wanted kind. Setting one channel or ink converts the word to that kind first, so the other
 * components carry over. The component setters build a fresh word and so clear the none bit.
 */
#include "model/base/color/color_script.h"

#include <algorithm>

#include "model/base/color/color_conversion.h"

namespace {

uint32_t ChannelOf(uint32_t rgb, int channel) { return (rgb >> (8 * channel)) & 0xFF; }
uint32_t InkOf(uint32_t cmyk, int ink) { return (cmyk >> (7 * ink)) & 0x7F; }

// The word made RGB: CMYK converted, a palette index black; the none bit dropped.
uint32_t AsRgbValue(uint32_t word) {
  if (word & KV_COLOR::kCmyk) return CmykToRgb(word & KV_COLOR::kValueMask);
  if (word & KV_COLOR::kRgb) return word & 0xFFFFFF;
  return 0;
}

// The word made CMYK: RGB converted, a palette index all zero; every field taken mod 101.
uint32_t AsCmykValue(uint32_t word) {
  uint32_t value = 0;
  if (word & KV_COLOR::kRgb) {
    value = RgbToCmyk(word & 0xFFFFFF);
  } else if (word & KV_COLOR::kCmyk) {
    value = word & KV_COLOR::kValueMask;
  }
  uint32_t result = 0;
  // A 7-bit field can hold up to 127, so a stored 120 becomes 19 here.
  for (int ink = 0; ink < 4; ++ink) result |= (InkOf(value, ink) % 101) << (7 * ink);
  return result;
}

// The direct colour word behind `color`, or 0 where a palette entry is missing or an index itself.
uint32_t DirectWord(const KV_COLOR& color, const KVColorTable* table) {
  uint32_t word = color.GetWord();
  if (!color.IsIndex()) return word;
  const uint32_t index = word & KV_COLOR::kValueMask;
  // The answer 0 has no kind bit, so both callers take it as a plain value: all channels 0 for
  // RGB, which is black, but all inks 0 for CMYK.
  if (table == nullptr || index >= table->size()) return 0;
  word = (*table)[index].color.GetWord();
  return (word & KV_COLOR::kKindMask) == 0 ? 0 : word;
}

// The RGB form of a palette entry or a direct colour for the GET methods: a CMYK colour is
// converted, a palette entry that is itself an index counts as black.
uint32_t ResolvedRgb(const KV_COLOR& color, const KVColorTable* table) {
  // The none bit is not looked at, so a transparent colour still answers its components, unlike
  // with KV_COLOR::ToRGB.
  const uint32_t word = DirectWord(color, table);
  if (word & KV_COLOR::kCmyk) return CmykToRgb(word & KV_COLOR::kValueMask);
  return word & 0xFFFFFF;
}

uint32_t ResolvedCmyk(const KV_COLOR& color, const KVColorTable* table) {
  const uint32_t word = DirectWord(color, table);
  if (word & KV_COLOR::kRgb) return RgbToCmyk(word & 0xFFFFFF);
  return word & KV_COLOR::kValueMask;
}

}  // namespace

bool ScriptColorIsIndex(const KV_COLOR& color) { return color.IsIndex(); }
bool ScriptColorIsRgb(const KV_COLOR& color) { return color.IsRgb(); }
bool ScriptColorIsCmyk(const KV_COLOR& color) { return color.IsCmyk(); }
bool ScriptColorIsTransparent(const KV_COLOR& color) { return color.IsNone(); }

void ScriptColorSetTransparent(KV_COLOR& color, int32_t value) {
  const uint32_t word = color.GetWord();
  // Only the low 16 bits count: -1 sets the bit, but 65536 clears it. Kind and value stay.
  color.SetWord((value & 0xFFFF) != 0 ? (word | KV_COLOR::kNone) : (word & ~KV_COLOR::kNone));
}

int16_t ScriptColorGetIndex(const KV_COLOR& color) {
  // The none bit lies above these 16 bits, so a colour set with -5 reads back as 5. For an RGB
  // word the result is made of red and green.
  return static_cast<int16_t>(color.GetWord() & 0xFFFF);
}

void ScriptColorSetIndex(KV_COLOR& color, int16_t index) { color = KV_COLOR::FromIndex(index); }

int16_t ScriptColorGetChannel(const KV_COLOR& color, int channel) {
  return static_cast<int16_t>(ChannelOf(color.GetWord(), channel));
}

void ScriptColorSetChannel(KV_COLOR& color, int channel, int16_t value) {
  const int shift = 8 * channel;
  // `channel` must be 0 to 2, since 3 would reach the kind bits. A palette index starts from
  // black: setting green to 300 on index 7 stores 300 & 0xFF = 44 and gives 0x10002C00.
  uint32_t rgb = AsRgbValue(color.GetWord()) & ~(0xFFu << shift);
  rgb |= (static_cast<uint32_t>(value) & 0xFF) << shift;
  color.SetWord(KV_COLOR::kRgb | rgb);
}

int16_t ScriptColorGetInk(const KV_COLOR& color, int ink) {
  return static_cast<int16_t>(InkOf(color.GetWord(), ink));
}

void ScriptColorSetInk(KV_COLOR& color, int ink, int16_t value) {
  const int shift = 7 * ink;
  uint32_t cmyk = AsCmykValue(color.GetWord()) & ~(0x7Fu << shift);
  // 150 is stored as 49, and the modulo also keeps the value within its 7 bits, off the
  // neighbouring ink.
  cmyk |= ((static_cast<uint32_t>(value) & 0xFF) % 101) << shift;
  color.SetWord(KV_COLOR::kCmyk | cmyk);
}

void ScriptColorSetRgb(KV_COLOR& color, int16_t red, int16_t green, int16_t blue) {
  // Clamps where the single-channel setter wraps: 300 gives 255 here and -5 gives 0.
  auto clamp = [](int16_t v) { return static_cast<uint32_t>(std::clamp<int16_t>(v, 0, 255)); };
  color.SetWord(KV_COLOR::kRgb | clamp(red) | clamp(green) << 8 | clamp(blue) << 16);
}

void ScriptColorSetCmyk(KV_COLOR& color, int16_t cyan, int16_t magenta, int16_t yellow,
                        int16_t black) {
  // The limit of 100 keeps each ink inside its 7-bit field, so the shifted values cannot overlap.
  auto clamp = [](int16_t v) { return static_cast<uint32_t>(std::clamp<int16_t>(v, 0, 100)); };
  color.SetWord(KV_COLOR::kCmyk | clamp(cyan) | clamp(magenta) << 7 | clamp(yellow) << 14 |
                clamp(black) << 21);
}

int16_t ScriptColorResolveChannel(const KV_COLOR& color, const KVColorTable* table, int channel) {
  return static_cast<int16_t>(ChannelOf(ResolvedRgb(color, table), channel));
}

int16_t ScriptColorResolveInk(const KV_COLOR& color, const KVColorTable* table, int ink) {
  return static_cast<int16_t>(InkOf(ResolvedCmyk(color, table), ink));
}

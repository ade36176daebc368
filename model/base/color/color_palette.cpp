/*
 * Fills the default palette, copies palettes and finds colours in them. PaletteIndexOf keeps an
 * index colour as it is and sends a direct one through ToRGB to NearestPaletteColor. Filling and
 * copying touch only the colours; the usage values of the entries stay.
 */
#include "model/base/color/color_palette.h"

namespace {

KV_COLOR Rgb(uint32_t red, uint32_t green, uint32_t blue) {
  return KV_COLOR(KV_COLOR::kRgb | blue << 16 | green << 8 | red);
}

}  // namespace

void InitDefaultColorPalette(KVColorTable& palette) {
  static constexpr uint8_t kBasic[16][3] = {
      {0, 0, 0},     {255, 0, 0},     {255, 255, 0}, {0, 255, 0},   {0, 255, 255}, {0, 127, 255},
      {255, 0, 255}, {191, 191, 191}, {127, 127, 127}, {255, 191, 0}, {255, 127, 0},
      {127, 127, 0}, {0, 127, 127},   {0, 0, 191},   {127, 0, 127}, {255, 255, 255}};
  static constexpr uint8_t kGreens[8] = {255, 208, 176, 143, 111, 64, 31, 0};
  static constexpr uint8_t kLightReds[7] = {255, 208, 160, 127, 80, 32, 0};
  static constexpr uint8_t kDarkReds[7] = {0, 32, 80, 127, 160, 208, 255};
  static constexpr uint8_t kGreys[16] = {0,   15,  31,  47,  63,  79,  95,  111,
                                         127, 143, 160, 175, 191, 207, 223, 239};
  // The running index is shared with the lambda below, so the order of the steps fixes the palette
  // numbers. The 16 basic colours, two runs of 7 * 16 and 16 greys fill exactly 256 entries;
  // another row would write past the end.
  size_t at = 0;
  for (const auto& rgb : kBasic) palette[at++].color = Rgb(rgb[0], rgb[1], rgb[2]);
  // Two runs of seven blocks: green falling at the first blue, then rising at the second.
  auto blocks = [&](const uint8_t (&reds)[7], uint8_t firstBlue, uint8_t secondBlue) {
    for (uint8_t red : reds) {
      for (int g = 0; g < 8; ++g) palette[at++].color = Rgb(red, kGreens[g], firstBlue);
      // Running green backwards makes neighbours meet: for red 255, entry 23 is green 0 with blue
      // 160 and entry 24 is green 0 with blue 255.
      for (int g = 7; g >= 0; --g) palette[at++].color = Rgb(red, kGreens[g], secondBlue);
    }
  };
  blocks(kLightReds, 160, 255);
  blocks(kDarkReds, 0, 80);
  for (uint8_t grey : kGreys) palette[at++].color = Rgb(grey, grey, grey);
}

int32_t FindPaletteColor(const KVColorTable& palette, const KV_COLOR& color) {
  for (size_t i = 0; i < palette.size(); ++i) {
    // Compares whole words, so kind and none bit must match too; a CMYK white does not find an RGB
    // white.
    if (palette[i].color == color) return static_cast<int32_t>(i);
  }
  return -1;
}

void CopyColorPalette(KVColorTable& palette, const KVColorTable* other) {
  if (other == nullptr) return;
  for (size_t i = 0; i < palette.size(); ++i) palette[i].color = (*other)[i].color;
}

int PaletteIndexOf(const KVColorTable& palette, const KV_COLOR& colour) {
  if (colour.IsIndex()) return static_cast<int>(colour.GetWord() & KV_COLOR::kValueMask);
  // A direct colour with the none bit arrives as kNoRgb, whose low three bytes match as white.
  return NearestPaletteColor(palette, colour.ToRGB(nullptr));
}

int NearestPaletteColor(const KVColorTable& palette, uint32_t rgb) {
  int best = 0;
  // -1 means no candidate yet. Later entries must be strictly closer to win, so ties go to the
  // lowest index.
  int64_t bestDistance = -1;
  for (int i = 0; i < 256; ++i) {
    const uint32_t entry = palette[i].color.ToRGB(nullptr);
    int64_t distance = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int64_t d = static_cast<int64_t>((entry >> shift) & 0xFF) - ((rgb >> shift) & 0xFF);
      distance += d * d;
    }
    if (distance == 0) return i;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

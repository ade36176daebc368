#include "render/palette.h"

int PaletteIndexOf(const KVColorTable& palette, const KV_COLOR& colour) {
  if (colour.IsIndex()) return static_cast<int>(colour.GetWord() & KV_COLOR::kValueMask);
  return NearestPaletteColor(palette, colour.ToRGB(nullptr));
}

int NearestPaletteColor(const KVColorTable& palette, uint32_t rgb) {
  int best = 0;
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

void ClearPaletteUsage(KVColorTable& palette) {
  for (KV_COLOR_STORAGE& entry : palette) entry.usage = 0;
}

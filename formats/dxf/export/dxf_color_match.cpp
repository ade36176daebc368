/*
 * Turns model colours into palette indexes for a DXF file. MapColorToAci reduces indexed, CMYK and
 * RGB colours to one RGB word, MatchRgb searches the palette for it, and matches of indexed
 * colours are cached. The cache holds for one palette and colour table, so a change of either
 * needs a new object.
 */
#include "formats/dxf/export/dxf_color_match.h"

#include <cmath>

#include "model/base/color/color_conversion.h"

namespace {

constexpr double kBrightnessThird = 0.33333334;
constexpr double kExactLimit = 0.1;
constexpr double kBrightnessLimit = 31.0;
constexpr double kNoCandidate = 555.0;

}  // namespace

KVDxfColorMatch::KVDxfColorMatch(const unsigned char* palette, const KVColorTable* table)
    : m_palette(palette), m_table(table) {
  m_cache.fill(kUnknown);
}

int32_t KVDxfColorMatch::MatchRgb(uint32_t rgb) const {
  if (m_palette == nullptr) return -1;
  const double red = rgb & 0xFF;
  const double green = (rgb >> 8) & 0xFF;
  const double blue = (rgb >> 16) & 0xFF;
  const double brightness = (red + green + blue) * kBrightnessThird;
  int32_t candidate = -1;
  double best = kNoCandidate;
  for (int32_t i = 0; i < 256; ++i) {
    const unsigned char* entry = m_palette + static_cast<size_t>(i) * 3;
    const double e = std::fabs(entry[0] - red) + std::fabs(entry[1] - green) + std::fabs(entry[2] - blue);
    const double d = std::fabs((entry[0] + entry[1] + entry[2]) * kBrightnessThird - brightness);
    if (d < kExactLimit && e < kExactLimit) return i;
    // For (200, 0, 0), brightness 66.7, the entry (255, 0, 0) has brightness 85: d is 18.3 and e
    // is 55, so it is a candidate. The entry (100, 0, 0) differs by 33.3 in brightness and is
    // passed over.
    if (d < kBrightnessLimit && e < best) {
      candidate = i;
      best = e;
    }
  }
  return candidate;
}

int32_t KVDxfColorMatch::MapColorToAci(const KV_COLOR& color) {
  if (color.IsNone()) return -1;
  const uint32_t word = color.GetWord();
  int32_t match = -1;
  if (color.IsIndex()) {
    const uint32_t index = word & KV_COLOR::kValueMask;
    if (index < m_cache.size()) {
      int16_t& cached = m_cache[index];
      // A failed search is cached as -1, which differs from kUnknown, so it is not repeated.
      if (cached == kUnknown) cached = static_cast<int16_t>(MatchRgb(color.ToRGB(m_table)));
      match = cached;
    } else {
      match = MatchRgb(color.ToRGB(m_table));
    }
  } else if (color.IsCmyk()) {
    match = MatchRgb(CmykToRgb(word & KV_COLOR::kValueMask) & 0xFFFFFF);
  } else {
    match = MatchRgb(word & 0xFFFFFF);
  }
  if (match == 0) return 250;
  if (match == 7) return 255;
  return match;
}

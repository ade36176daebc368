/*
 * Turns a gradient entry into the colour samples of a square grid. GradientSamples takes the grid
 * side from GradientGridSide and both end colours from GradientRgb, then gives each sample a
 * weight from 0 to 255 for the second colour. The patterns 50 to 55 compute that weight from the
 * indices, and the later ones read it through TableBlend. A side of 0 leaves the loops unrun, so
 * the result is empty.
 */
#include "formats/pdf/gradient_samples.h"

#include <algorithm>
#include <cmath>

#include "formats/pdf/gradient_tables.h"
#include "formats/pdf/vector_writer.h"
#include "model/base/color/color_conversion.h"

namespace {

constexpr int kLastSample = kGradientTableSide - 1;

// A computed component, truncated toward zero, as its low 8 bits.
uint8_t Component(double value) {
  // NaN and infinity are caught first, and the clamp keeps the cast to int64_t in range. The mask
  // wraps instead of saturating: 180.9 gives 180, 256 gives 0 and -1 gives 255.
  if (!std::isfinite(value)) return 0;
  return static_cast<uint8_t>(static_cast<int64_t>(std::clamp(value, -1e9, 1e9)) & 0xFF);
}

// The table entry of sample (i, j) for the patterns 56 to 69.
uint8_t TableBlend(int32_t pattern, int i, int j) {
  // GradientBlend takes the row first, so (j, i) reads a table upright, (i, j) transposes it and
  // kLastSample - i mirrors it. Pattern 57 at i = 0, j = 2 reads row 2, column 30, which is entry
  // 92.
  const GradientTable& a = GradientBlendTable('A');
  const GradientTable& b = GradientBlendTable('B');
  const GradientTable& c = GradientBlendTable('C');
  const GradientTable& d = GradientBlendTable('D');
  const GradientTable& e = GradientBlendTable('E');
  switch (pattern) {
    case 56: return GradientBlend(c, j, i);
    case 57: return GradientBlend(c, j, kLastSample - i);
    case 58: return GradientBlend(c, i, kLastSample - j);
    case 59: return GradientBlend(c, kLastSample - i, kLastSample - j);
    case 60: return GradientBlend(b, j, i);
    case 61: return GradientBlend(d, j, i);
    case 62: return GradientBlend(d, j, kLastSample - i);
    case 63: return GradientBlend(d, i, kLastSample - j);
    case 64: return GradientBlend(d, kLastSample - i, kLastSample - j);
    case 65: return GradientBlend(e, j, i);
    case 66: case 69: return GradientBlend(a, j, i);
    default: return GradientBlend(a, i, j);  // 67, 68
  }
}

}  // namespace

int GradientGridSide(int32_t pattern) {
  if (pattern >= 50 && pattern <= 53) return 2;
  if (pattern == 54 || pattern == 55) return 3;
  if (pattern >= 56 && pattern <= 69) return kGradientTableSide;
  return 0;
}

std::array<double, 3> GradientRgb(const ExportColor& color) {
  if (color.mode != kColorModeCmyk) return {color.c0, color.c1, color.c2};
  // Components 0 to 255 become the colour word's percentages.
  auto percent = [](float component) -> uint32_t {
    if (!std::isfinite(component)) return 0;
    return static_cast<uint32_t>(std::lround(std::clamp(component, 0.0f, 255.0f) * 100.0 / 255.0));
  };
  // Each percentage is at most 100 and so fits its 7 bits: 128 becomes 50 and 255 becomes 100.
  const uint32_t rgb = CmykToRgb(percent(color.c0) | percent(color.c1) << 7 | percent(color.c2) << 14 |
                                 percent(color.c3) << 21);
  return {static_cast<double>(rgb & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>((rgb >> 16) & 0xFF)};
}

std::vector<uint8_t> GradientSamples(const GradientEntry& gradient) {
  const int side = GradientGridSide(gradient.pattern);
  const std::array<double, 3> first = GradientRgb(gradient.color1), second = GradientRgb(gradient.color2);
  std::vector<uint8_t> samples;
  samples.reserve(static_cast<size_t>(3 * side * side));
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      int weight = 0;  // the second colour's share, out of 255
      switch (gradient.pattern) {
        case 50: weight = i * 255; break;
        case 51: weight = (1 - i) * 255; break;
        case 52: weight = j * 255; break;
        case 53: weight = (1 - j) * 255; break;
        case 54: weight = i == 1 ? 0 : 255; break;
        case 55: weight = j == 1 ? 0 : 255; break;
        default:
          weight = TableBlend(gradient.pattern, i, j);
          // These two share a table with 68 and 66 and swap the colours: a factor of 40 becomes
          // 215.
          if (gradient.pattern == 67 || gradient.pattern == 69) weight = 255 - weight;
      }
      // Weight 51 between 200 and 100 gives (204 * 200 + 51 * 100) / 255 = 180.
      for (int k = 0; k < 3; ++k) samples.push_back(Component(((255 - weight) * first[k] + weight * second[k]) / 255));
    }
  }
  return samples;
}

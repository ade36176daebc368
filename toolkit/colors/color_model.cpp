/*
 * Converts screen colours to and from hue, saturation and luminance, in double precision with the
 * hue as a fraction of a turn, and from such components in single precision with the hue in
 * degrees. Both ways back to a screen colour form two levels, m1 and m2, and read each channel off
 * the same ramp a third of a turn apart. Levels become bytes by truncation, not rounding.
 */
#include "toolkit/colors/color_model.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr double kByteScale = 0.00392156862745098;  // 1/255
constexpr double kThird = 0.3333333333333333;
constexpr float kDegreeStep = 0.016666668f;  // 1/60

// Truncated to a byte as the stored results are; out-of-range levels (only from bad input) are
// held to the byte's range first so the conversion stays defined.
template <typename Real>
int TruncatedByte(Real level) {
  // A level of 0.5 gives 127.5 and so 127. The negated test also sends a NaN to 0, where a plain
  // comparison would let it reach the cast.
  const Real scaled = level * Real(255);
  if (!(scaled > 0)) return 0;
  return scaled >= Real(255) ? 255 : static_cast<int>(scaled);
}

}  // namespace

// Any of the outputs may be null. A grey has no span to divide by, so its hue and saturation stay
// 0.
void RgbToHsl(COLORREF color, double* hue, double* saturation, double* luminance) {
  const double r = RedOf(color) * kByteScale;
  const double g = GreenOf(color) * kByteScale;
  const double b = BlueOf(color) * kByteScale;
  const double max = std::max({r, g, b});
  const double min = std::min({r, g, b});
  const double l = (max + min) / 2;
  double h = 0;
  double s = 0;
  if (max != min) {
    const double span = max - min;
    s = l >= 0.5 ? span / (2 - max - min) : span / (max + min);
    if (r == max) {
      h = (g - b) / span;
    } else if (g == max) {
      h = (b - r) / span + 2;
    } else {
      h = (r - g) / span + 4;
    }
    // Sixths of a turn become a fraction, and a negative one wraps: magenta (255, 0, 255) gives (0
    // - 1) / 1 = -1, then about -0.167, then 0.833.
    h *= 0.16666666666666666;
    if (h < 0) h += 1;
  }
  if (hue != nullptr) *hue = h;
  if (saturation != nullptr) *saturation = s;
  if (luminance != nullptr) *luminance = l;
}

double HueToRgb(double m1, double m2, double h) {
  // One wrap each way is enough, because callers step at most a third of a turn outside 0..1.
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  if (6 * h < 1) return m1 + (m2 - m1) * h * 6;
  if (2 * h < 1) return m2;
  if (3 * h < 2) return m1 + (m2 - m1) * (0.6666666666666666 - h) * 6;
  return m1;
}

// Takes luminance before saturation, while RgbToHsl hands saturation out first; swapped arguments
// still compile.
COLORREF HslToRgb(double hue, double luminance, double saturation) {
  if (saturation == 0) {
    const int grey = TruncatedByte(luminance);
    return MakeColorRef(grey, grey, grey);
  }
  const double m2 = luminance > 0.5 ? luminance + saturation - luminance * saturation
                                    : luminance * (1 + saturation);
  const double m1 = 2 * luminance - m2;
  return MakeColorRef(TruncatedByte(HueToRgb(m1, m2, hue + kThird)),
                      TruncatedByte(HueToRgb(m1, m2, hue)),
                      TruncatedByte(HueToRgb(m1, m2, hue - kThird)));
}

int HueToRgbDegrees(float m1, float m2, float h) {
  // A hue of exactly 360 is not wrapped, but falls past the last ramp to m1, the same level that 0
  // gives.
  if (h > 360) h -= 360;
  if (h < 0) h += 360;
  float level = m1;
  if (h < 60) {
    level = m1 + (m2 - m1) * h * kDegreeStep;
  } else if (h < 180) {
    level = m2;
  } else if (h < 240) {
    level = m1 + (m2 - m1) * (240 - h) * kDegreeStep;
  }
  return TruncatedByte(level);
}

COLORREF HslToRgbDegrees(float hue, float luminance, float saturation) {
  if (saturation == 0) {
    const int grey = TruncatedByte(luminance);
    return MakeColorRef(grey, grey, grey);
  }
  const float m2 = luminance > 0.5f ? luminance + saturation - luminance * saturation
                                    : luminance * (1 + saturation);
  const float m1 = 2 * luminance - m2;
  return MakeColorRef(HueToRgbDegrees(m1, m2, hue + 120), HueToRgbDegrees(m1, m2, hue),
                      HueToRgbDegrees(m1, m2, hue - 120));
}

int SnapColorChannel(int value, int tolerance) {
  if (tolerance == 0) return value;
  // The bounds are strict: with a tolerance of 5, 4 becomes 0 and 124 becomes 128, but 5 and 123
  // stay. When a wide tolerance makes the bands overlap, the earlier test wins.
  if (value < tolerance) return 0;
  if (value > 255 - tolerance) return 255;
  if (std::abs(value - 128) < tolerance) return 128;
  if (std::abs(value - 192) < tolerance) return 192;
  return value;
}

COLORREF SnapColor(COLORREF color, int tolerance) {
  return MakeColorRef(SnapColorChannel(RedOf(color), tolerance),
                      SnapColorChannel(GreenOf(color), tolerance),
                      SnapColorChannel(BlueOf(color), tolerance));
}

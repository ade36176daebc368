/*
 * Computes the strip's colour at a point from its coordinates alone, so painting and clicking can
 * ask the same function. A point goes either to the grey column or to HueAt, which gives the pure
 * hue of its column; the row then blends that hue towards white above the middle and towards black
 * below it.
 */
#include "dialogs/colors/gamma_strip.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// A fraction of a length, truncated toward zero.
int Part(double fraction, int length) { return static_cast<int>(fraction * length); }

enum class Role { kFull, kRamp, kZero };

struct Hue {
  std::array<int, 3> value{};
  std::array<Role, 3> role{};
};

// x must be left of the grey column, or the search would run past the last bound. At width 100 the
// bounds are 0, 16, 32, 48, 64, 80 and 96; x = 24 lies in the second segment, where down is 8 *
// 255 / 16 = 127 and the colour 127, 255, 0.
Hue HueAt(int x, int width) {
  const int bounds[] = {0,
                        Part(0.16, width),
                        Part(0.32, width),
                        Part(0.48, width),
                        Part(0.64, width),
                        Part(0.8, width),
                        GammaStripGreyColumn(width)};
  int segment = 0;
  while (segment < 6 && x >= bounds[segment + 1]) ++segment;
  const int start = bounds[segment];
  const int end = bounds[segment + 1];
  const int span = end > start ? end - start : 1;
  const int up = (x - start) * 255 / span;
  const int down = (end - x) * 255 / span;
  using R = Role;
  switch (segment) {
    case 0: return {{255, up, 0}, {R::kFull, R::kRamp, R::kZero}};      // red to yellow
    case 1: return {{down, 255, 0}, {R::kRamp, R::kFull, R::kZero}};    // yellow to green
    case 2: return {{0, 255, up}, {R::kZero, R::kFull, R::kRamp}};      // green to cyan
    case 3: return {{0, down, 255}, {R::kZero, R::kRamp, R::kFull}};    // cyan to blue
    case 4: return {{up, 0, 255}, {R::kRamp, R::kZero, R::kFull}};      // blue to magenta
    default: return {{255, 0, down}, {R::kFull, R::kZero, R::kRamp}};  // magenta to red
  }
}

KV_COLOR Rgb(int red, int green, int blue) {
  return KV_COLOR(KV_COLOR::kRgb | static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
                  static_cast<uint32_t>(blue & 0xFF) << 16);
}

KV_COLOR GreyColumnAt(int y, int height) {
  const int a = Part(0.1, height);
  const int b = Part(0.2, height);
  const int c = Part(0.9, height);
  if (y <= a) return KV_COLOR(Rgb(255, 255, 255).GetWord() | KV_COLOR::kNone);
  if (y <= b) return Rgb(255, 255, 255);
  // At height 100 the limits are 10, 20 and 90, so row 55 gives 35 * 255 / 70 = 127.
  if (y <= c) {
    const int level = c > b ? (c - y) * 255 / (c - b) : 0;
    return Rgb(level, level, level);
  }
  return Rgb(0, 0, 0);
}

}  // namespace

int GammaStripGreyColumn(int width) { return Part(0.96, width); }

KV_COLOR GammaStripColorAt(int x, int y, int width, int height) {
  if (x < 0 || x >= width || y < 0 || y > height) return Rgb(0, 0, 0);
  if (x >= GammaStripGreyColumn(width)) return GreyColumnAt(y, height);
  const Hue hue = HueAt(x, width);
  const int m = height / 2;
  if (m <= 0) return Rgb(hue.value[0], hue.value[1], hue.value[2]);
  const int d = m - y;
  std::array<int, 3> out{};
  for (int i = 0; i < 3; ++i) {
    const int v = hue.value[i];
    if (y <= m) {
      // At height 100 and row 25, a value of 127 becomes 127 + 128 * 25 / 50 = 191.
      out[i] = (v + (255 - v) * d / m) & 0xFF;  // towards white at the top
    } else if (hue.role[i] == Role::kFull) {
      // Below the middle, height - y is at most m, for odd heights too, so this stays within 255.
      out[i] = ((height - y) * 255 / m) & 0xFF;  // towards black at the bottom
    } else if (hue.role[i] == Role::kRamp) {
      // Held at 0: an odd height would otherwise wrap the bottom row's ramp round to a light value.
      out[i] = std::max(0, v + d * v / m) & 0xFF;
    } else {
      out[i] = 0;
    }
  }
  return Rgb(out[0], out[1], out[2]);
}

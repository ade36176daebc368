// The toolkit's colour model: screen colours (COLORREF, 0x00BBGGRR) to and from hue,
// saturation and luminance, and the channel snapping that keeps picked colours on round values.
// The constants and truncations are part of the model: a picked colour must come out the same
// byte for byte wherever it is computed.
#pragma once

#include <cstdint>

#include "model/base/draw/device_types.h"

// The pickers' "automatic" choice.
inline constexpr COLORREF kKVSAutomaticColor = 0xFFFFFFFF;
// A colour that names an entry of a palette rather than its value (palette displays).
inline constexpr COLORREF kKVSPaletteIndexFlag = 0x01000000;

constexpr COLORREF MakeColorRef(int red, int green, int blue) {
  return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(COLORREF c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr COLORREF PaletteIndexColor(int index) {
  return kKVSPaletteIndexFlag + static_cast<COLORREF>(index & 0xFF);
}
constexpr bool IsPaletteIndexColor(COLORREF c) { return (c & 0xFF000000) == kKVSPaletteIndexFlag; }

// Hue as a fraction of the full turn; all three in 0..1.
void RgbToHsl(COLORREF color, double* hue, double* saturation, double* luminance);
COLORREF HslToRgb(double hue, double luminance, double saturation);
// One channel's level (0..1) at hue h of the ramp between m1 and m2.
double HueToRgb(double m1, double m2, double h);

// The same in single precision with the hue in degrees (the honeycomb's colours).
COLORREF HslToRgbDegrees(float hue, float luminance, float saturation);
// One channel as a byte.
int HueToRgbDegrees(float m1, float m2, float h);

// Pulls a channel within `tolerance` of 0, 128, 192 or 255 onto that value.
int SnapColorChannel(int value, int tolerance);
COLORREF SnapColor(COLORREF color, int tolerance);

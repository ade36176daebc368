// Device-pixel values of the drawing ports: integer points, rectangles and sizes, the 0x00BBGGRR
// colour value and the rounding every model-to-device conversion uses.
#pragma once

#include <cstdint>

using COLORREF = uint32_t;
using DWORD = uint32_t;
using BYTE = uint8_t;

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
  int32_t cx = 0;
  int32_t cy = 0;
  friend bool operator==(const SIZE&, const SIZE&) = default;
};

// Device coordinates saturate at the int32 range (NaN gives 0), so a damaged or huge model
// value cannot overflow the conversion.
inline int32_t SaturateToInt32(double v) {
  if (v != v) return 0;
  if (v <= -2147483648.0) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

// Halves go away from zero with a step just over 0.5, so 2.49999995 becomes 3.
inline int32_t RoundToDevice(double v) {
  return SaturateToInt32(v >= 0 ? v + 0.5000001 : v - 0.5000001);
}

// A document's shadow offset (model units) as device pixels at a view's fixed scale; halves go
// away from zero with the step RoundToDevice uses.
struct KVDeviceOffset {
  int32_t x = 0;
  int32_t y = 0;
};
inline KVDeviceOffset ShadowDeviceOffset(double offsetX, double offsetY, double fixedScaleX,
                                         double fixedScaleY) {
  auto round = [](double value) {
    return static_cast<int32_t>(value >= 0 ? value + 0.5000001 : value - 0.5000001);
  };
  return {round(offsetX * fixedScaleX), round(offsetY * fixedScaleY)};
}

// Raster operations of the ports.
inline constexpr DWORD kRopSrcCopy = 0x00CC0020;
inline constexpr DWORD kRopSrcAnd = 0x008800C6;
inline constexpr DWORD kRopSrcPaint = 0x00EE0086;
inline constexpr DWORD kRopSrcInvert = 0x00660046;

// Background modes.
inline constexpr int kBkTransparent = 1;
inline constexpr int kBkOpaque = 2;

// Clip combination modes.
inline constexpr int kRgnAnd = 1;
inline constexpr int kRgnOr = 2;
inline constexpr int kRgnXor = 3;
inline constexpr int kRgnDiff = 4;
inline constexpr int kRgnCopy = 5;

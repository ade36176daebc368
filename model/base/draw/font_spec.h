// The font description selected into a drawing port and the metrics the port answers for it.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/draw/device_types.h"

// Model units (1/10 mm) in a typographic point.
inline constexpr double kModelPerPoint = 254.0 / 72.0;

struct FontSpec {
  static constexpr uint8_t kBold = 1;
  static constexpr uint8_t kItalic = 2;
  static constexpr uint8_t kUnderline = 4;
  static constexpr uint8_t kStrikeOut = 8;
  static constexpr int32_t kUseFaceName = -2;

  // Sets the face name and asks for it to be used instead of a face index; nothing for null.
  void SetFaceName(const char16_t* face) {
    if (face == nullptr) return;
    faceName = face;
    faceIndex = kUseFaceName;
  }

  std::u16string faceName;
  COLORREF color = 0;
  double angle = 0.0;  // radians; positive turns the text clockwise on the device
  int32_t size = 0;    // character height in device pixels
  uint8_t style = 0;
  uint8_t charSet = 0;
  uint8_t scriptPosition = 0;  // 0 normal, 1 superscript, 2 subscript
  uint8_t transparency = 0;    // percent
  int32_t faceIndex = kUseFaceName;
};

struct KVFontMetrics {
  int16_t ascent = 0;
  int16_t descent = 0;
  int16_t externalLeading = 0;
  int16_t underlineOffset = 0;  // from the top of the cell
  int16_t underlineThickness = 0;
  int16_t strikeOutOffset = 0;  // from the top of the cell
  int16_t strikeOutThickness = 0;
};

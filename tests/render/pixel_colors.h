// Opaque pixel values the image tests compare against.
#pragma once

#include <QRgb>

inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kButtonFace = 0xFFF0F0F0;  // the system button colour

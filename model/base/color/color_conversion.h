// Conversions between the packed CMYK value of a colour word and an RGB COLORREF (0x00BBGGRR).
// Their truncations are part of the colour model: RGB to CMYK and back is not always lossless.
#pragma once

#include <cstdint>

// Four 7-bit percentages (cyan bits 0-6, magenta 7-13, yellow 14-20, black 21-27) to RGB.
uint32_t CmykToRgb(uint32_t cmyk);
// RGB to the packed CMYK value, without the CMYK kind bit.
uint32_t RgbToCmyk(uint32_t rgb);

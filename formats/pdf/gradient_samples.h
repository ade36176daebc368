// The sample grid of a gradient shading: its side (2, 3 or 31) and its RGB samples, three bytes
// each, the first index (along x, left to right) varying fastest, then the second (top to
// bottom). The PDF and EPS writers share it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "formats/pdf/export_records.h"

// 2 for the patterns 50 to 53, 3 for 54 and 55, 31 for 56 to 69; 0 for any other number.
int GradientGridSide(int32_t pattern);
// Red, green and blue from 0 to 255 of a gradient colour; a CMYK colour is converted as the
// drawing converts colour words.
std::array<double, 3> GradientRgb(const ExportColor& color);
// Empty for a pattern that is no gradient.
std::vector<uint8_t> GradientSamples(const GradientEntry& gradient);

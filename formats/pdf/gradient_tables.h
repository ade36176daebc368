// The blend tables of the gradient fill patterns 56 to 69: five 31 x 31 tables of blend factors
// (0 the first colour, 255 the second), row after row, which the PDF and EPS shadings sample.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kGradientTableSide = 31;
using GradientTable = std::array<uint8_t, kGradientTableSide * kGradientTableSide>;

// 'A' an angular sweep about the centre, 'B' a square ring, 'C' the larger of row and column,
// 'D' the distance from near the first corner, 'E' the distance from the centre. Any other
// letter answers table A.
const GradientTable& GradientBlendTable(char table);
inline uint8_t GradientBlend(const GradientTable& table, int row, int column) {
  return table[static_cast<size_t>(row * kGradientTableSide + column)];
}

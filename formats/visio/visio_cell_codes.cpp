/*
 * Translates Visio's codes into the program's: patterns and line ends through tables, end sizes by
 * scaling, and the rest by switches. Each result depends on the argument alone. The table
 * functions replace an unknown code with a default, while the line jump functions return nothing.
 */
#include "formats/visio/visio_cell_codes.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr std::array<int32_t, 24> kLinePatterns = {0,  1, 11, 8, 12, 13, 6,  3,  4, 5, 8, 12,
                                                   13, 6, 3,  2, 7,  8,  12, 13, 6, 3, 9, 10};
constexpr std::array<int32_t, 46> kLineEnds = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 14, 16, 17, 18, 19, 20, 21, 22, 23, 13, 15, 27,
    31, 33, 34, 35, 36, 37, 47, 49, 53, 55, 57, 59, 54, 56, 58, 60, 38, 39, 13, 12, 40, 41, 42};
constexpr std::array<int32_t, 41> kFillPatterns = {
    0,  1,  5, 6, 7,  4,  2,  3,  11, 11, 9,  9,  38, 22, 23, 24, 25, 27, 8,  30, 31,
    32, 33, 6, 7, 50, 54, 51, 52, 55, 53, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65};

template <size_t N>
int32_t FromTable(const std::array<int32_t, N>& table, int32_t visio, int32_t outside) {
  // The Visio code is itself the index, so table entries must stay in code order: line pattern 2
  // gives 11, and 24 is past the end and gives `outside`.
  if (visio < 0 || static_cast<size_t>(visio) >= N) return outside;
  return table[static_cast<size_t>(visio)];
}

}  // namespace

int32_t VisioLinePattern(int32_t visio) { return FromTable(kLinePatterns, visio, 1); }

int32_t VisioLineEnd(int32_t visio) { return FromTable(kLineEnds, visio, 1); }

int32_t VisioLineEndSize(int32_t visio) {
  // Visio's sizes 0 to 6 spread over the program's 0 to 4.
  const int32_t size = static_cast<int32_t>(std::floor(visio * 0.7142857142857142));
  // Rounding down comes before the limits: 3 gives 2.14 and so 2, 6 gives 4.28 and so 4, and 9
  // gives 6, which is cut to 4.
  return size < 0 ? 0 : (size > 4 ? 4 : size);
}

int32_t VisioFillPattern(int32_t visio) { return FromTable(kFillPatterns, visio, 1); }

int32_t VisioCustomPropType(int32_t visio) {
  switch (visio) {
    case 1: return 2;  // fixed list
    case 2: return 1;  // number
    case 3: return 4;  // boolean
    case 4: return 3;  // variable list
    default: return 0;
  }
}

std::optional<int32_t> VisioLineJumpCode(int32_t visio) {
  switch (visio) {
    case 0: return 0;
    case 1: return 2;
    case 2: return 1;
    default: return std::nullopt;
  }
}

std::optional<int32_t> VisioLineJumpStyle(int32_t visio) {
  switch (visio) {
    case 1:
    // Five Visio styles share one program style, so the mapping cannot be turned back.
    case 6:
    case 7:
    case 8:
    case 9: return 2;
    case 2: return 5;
    case 3: return 1;
    case 4: return 3;
    case 5: return 4;
    default: return std::nullopt;
  }
}

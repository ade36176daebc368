/*
 * Holds the constant dash, fill and gradient tables and the conversions that lead to them. Pen
 * styles, hatch styles and 8-byte cells are turned into pattern numbers, which the caller then
 * uses to look up a row. The numbering differs between tables: dash rows begin at line pattern 2,
 * fill patterns count from 1, and the fill and gradient lookups take an index from 0. The tables
 * are never written, so calls need no particular order.
 */
#include "model/base/draw/drawing_tables.h"

#include <bit>
#include <cstddef>
#include <cstdint>

#include "model/base/geometry/plane_geometry.h"

namespace {

// Row r belongs to line pattern r + 2. Shorter sequences are repeated to fill the 12 entries: 40,
// 30, 10, 30 stands three times, 40, 10, 10, 10, 10, 10 twice.
constexpr std::array<std::array<int32_t, 12>, 15> kDashRows = {{
    {80, 30, 80, 30, 80, 30, 80, 30, 80, 30, 80, 30},
    {40, 30, 10, 30, 40, 30, 10, 30, 40, 30, 10, 30},
    {40, 10, 10, 10, 10, 10, 40, 10, 10, 10, 10, 10},
    {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
    {40, 10, 40, 10, 10, 10, 40, 10, 40, 10, 10, 10},
    {50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50},
    {5, 20, 5, 20, 5, 20, 5, 20, 5, 20, 5, 20},
    {100, 20, 20, 20, 20, 20, 100, 20, 20, 20, 20, 20},
    {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    {30, 20, 30, 20, 30, 20, 30, 20, 30, 20, 30, 20},
    {50, 20, 5, 20, 50, 20, 5, 20, 50, 20, 5, 20},
    {50, 10, 5, 10, 5, 10, 50, 10, 5, 10, 5, 10},
    {100, 10, 100, 10, 100, 10, 100, 10, 100, 10, 100, 10},
    {5, 40, 5, 40, 5, 40, 5, 40, 5, 40, 5, 40},
    {100, 20, 5, 20, 100, 20, 5, 20, 100, 20, 5, 20},
}};

// Fill pattern p is entry p - 1. The order also settles ties in MatchFillPattern, where the lower
// number wins.
constexpr std::array<std::array<uint8_t, 8>, 38> kFillBits = {{
    {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff},
    {0xff, 0xff, 0xff, 0x00, 0xff, 0xff, 0xff, 0xff},
    {0xef, 0xef, 0xef, 0xef, 0xef, 0xef, 0xef, 0xef},
    {0x7f, 0xbf, 0xdf, 0xef, 0xf7, 0xfb, 0xfd, 0xfe},
    {0xfe, 0xfd, 0xfb, 0xf7, 0xef, 0xdf, 0xbf, 0x7f},
    {0xef, 0xef, 0xef, 0x00, 0xef, 0xef, 0xef, 0xef},
    {0x7e, 0xbd, 0xdb, 0xe7, 0xe7, 0xdb, 0xbd, 0x7e},
    {0xcc, 0x33, 0xcc, 0x33, 0xcc, 0x33, 0xcc, 0x33},
    {0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb, 0xee, 0xbb},
    {0xef, 0xfe, 0xef, 0xfe, 0xef, 0xfe, 0xef, 0xfe},
    {0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55},
    {0xff, 0xff, 0xff, 0xe7, 0xe7, 0xff, 0xff, 0xff},
    {0x00, 0xfe, 0xfe, 0xfe, 0x00, 0xef, 0xef, 0xef},
    {0x72, 0xf3, 0x3f, 0x27, 0xe4, 0xfc, 0xcf, 0x4e},
    {0xfe, 0xfd, 0xfb, 0xf7, 0x7f, 0xbf, 0xdf, 0xef},
    {0xdf, 0xdf, 0xec, 0xfb, 0xdf, 0x37, 0xfb, 0xfb},
    {0xeb, 0xf7, 0xff, 0x7e, 0xbd, 0x7e, 0xf7, 0xeb},
    {0x7f, 0x7f, 0xbe, 0xc3, 0xf7, 0xf7, 0xeb, 0x3c},
    {0xe6, 0xe0, 0xe0, 0x11, 0x66, 0x0e, 0x0e, 0x11},
    {0x7e, 0xbd, 0xc3, 0xdb, 0xdb, 0xc3, 0xbd, 0x7e},
    {0xf0, 0xec, 0xe6, 0xf1, 0x8f, 0x37, 0x67, 0x8f},
    {0xff, 0xff, 0x00, 0x00, 0xff, 0xff, 0x00, 0x00},
    {0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc, 0xcc},
    {0x33, 0x99, 0xcc, 0x66, 0x33, 0x99, 0xcc, 0x66},
    {0xcc, 0x99, 0x33, 0x66, 0xcc, 0x99, 0x33, 0x66},
    {0xff, 0xff, 0xc3, 0xc3, 0xc3, 0xc3, 0xff, 0xff},
    {0xcc, 0xcc, 0x33, 0x33, 0xcc, 0xcc, 0x33, 0x33},
    {0xe7, 0xe7, 0xe7, 0x00, 0x00, 0xe7, 0xe7, 0xe7},
    {0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55},
    {0x00, 0xff, 0xff, 0xff, 0x00, 0xff, 0xff, 0xff},
    {0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77},
    {0xdd, 0xee, 0x77, 0xbb, 0xdd, 0xee, 0x77, 0xbb},
    {0xbb, 0x77, 0xee, 0xdd, 0xbb, 0x77, 0xee, 0xdd},
    {0xdd, 0xee, 0x77, 0xee, 0xdd, 0xee, 0x77, 0xee},
    {0xdd, 0xaa, 0x77, 0xff, 0xdd, 0xaa, 0x77, 0xff},
    {0xf8, 0x74, 0x22, 0x47, 0x8f, 0x17, 0x22, 0x71},
    {0xfe, 0x02, 0xfa, 0x8a, 0xba, 0xa2, 0xbe, 0x80},
    {0xdf, 0xff, 0xfd, 0xff, 0xdf, 0xff, 0xfd, 0xff},
}};

// 3π/2 as the program computes it from its own π, not the full-precision value.
constexpr double kThreeHalfPi = KV_PI * 1.5;

constexpr std::array<KV_GRADIENT, 20> kGradients = {{
    {0, 0, 0, 0, 0, 0, 1},
    {0, 1, 0, 0, 0, 0, 1},
    {0, 0, 0, kHalfPi, 0, 0, 1},
    {0, 1, 0, kHalfPi, 0, 0, 1},
    {0, 1, 0, 0, 0, 0, 2},
    {0, 1, 0, kHalfPi, 0, 0, 2},
    {2, 0, 0, 0, 0.2, 0.2, 1},
    {2, 0, 0, kHalfPi, 0.2, 0.2, 1},
    {2, 0, 0, kThreeHalfPi, 0.2, 0.2, 1},
    {2, 0, 0, KV_PI, 0.2, 0.2, 1},
    {2, 0.5, 0.5, 0, 0.2, 0.2, 1},
    {3, 0, 0, 0, 0.2, 0.2, 1},
    {3, 1, 0, 0, 0.2, 0.2, 1},
    {3, 0, 1, 0, 0.2, 0.2, 1},
    {3, 1, 1, 0, 0.2, 0.2, 1},
    {3, 0.5, 0.5, 0, 0.1, 0.1, 1},
    {1, 0.5, 0.5, KV_PI, 0.25, 0.25, 2},
    {1, 0.5, 0.5, kHalfPi, 0.25, 0.25, 2},
    {1, 0.5, 0.5, kThreeHalfPi, 0.25, 0.25, 2},
    {1, 0.5, 0.5, 0, 0.25, 0.25, 2},
}};

}  // namespace

// Null means there is no dash row, which covers both 0 (no line) and 1 (solid), so the caller has
// to tell those apart by the number. Otherwise the pointer leads to 12 entries with no end mark;
// pattern 5 gives row 3, all tens.
const int32_t* GetLineDashPattern(int32_t linePattern) {
  if (linePattern < 2 || linePattern > 16) return nullptr;
  return kDashRows[static_cast<std::size_t>(linePattern - 2)].data();
}

int32_t PenStyleToLinePattern(uint32_t penStyle) {
  // The mask drops the flags above the low four bits, so 0x10202 counts as style 2 and gives
  // pattern 5. Style 0 and the values from 6 to 15 become solid.
  switch (penStyle & 0x0F) {
    case 1: return 2;  // dash
    case 2: return 5;  // dot
    case 3: return 3;  // dash-dot
    case 4: return 4;  // dash-dot-dot
    case 5: return 0;  // null
    default: return 1;
  }
}

int32_t HatchStyleToPattern(uint32_t hatchStyle) {
  const uint32_t style = hatchStyle & 0x0F;
  // Styles 0 to 5 map to fill patterns 2 to 7, and 6 to 15 give 0.
  return style <= 5 ? static_cast<int32_t>(style) + 2 : 0;
}

int32_t MatchFillPattern(const uint8_t rows[8]) {
  bool allOnes = true;
  bool allZeros = true;
  for (int i = 0; i < 8; ++i) {
    allOnes = allOnes && rows[i] == 0xFF;
    allZeros = allZeros && rows[i] == 0x00;
  }
  // Both uniform cells are settled before the search, which starts at pattern 2; all zeros has the
  // result -1, which is no pattern number.
  if (allOnes) return 1;
  if (allZeros) return -1;
  int32_t nearest = 0;
  // Distances count differing bits, 0 to 64, so 65 and -1 lie outside the range and the first
  // pattern compared replaces both.
  int32_t nearestDistance = 65;
  int32_t farthest = 0;
  int32_t farthestDistance = -1;
  for (int32_t pattern = 2; pattern <= kBuiltInFillCount; ++pattern) {
    const std::array<uint8_t, 8>& bits = kFillBits[static_cast<std::size_t>(pattern - 1)];
    int32_t distance = 0;
    for (std::size_t i = 0; i < 8; ++i) distance += std::popcount(static_cast<uint8_t>(rows[i] ^ bits[i]));
    if (distance == 0) return pattern;
    if (distance < nearestDistance) nearestDistance = distance, nearest = pattern;
    if (distance > farthestDistance) farthestDistance = distance, farthest = pattern;
  }
  // Far from every pattern but near an inverse: the cell marks its foreground with 1 bits.
  return nearestDistance < 64 - farthestDistance ? nearest : farthest;
}

// Takes a pattern number less one. An index out of range gets the first entry, so the reference is
// always valid.
const std::array<uint8_t, 8>& BuiltInFillBits(int32_t index) {
  if (index < 0 || index >= kBuiltInFillCount) return kFillBits[0];
  return kFillBits[index];
}

const KV_GRADIENT& BuiltInGradient(int32_t index) {
  // An index out of range falls back to the first gradient.
  if (index < 0 || index >= kBuiltInGradientCount) return kGradients[0];
  return kGradients[index];
}

uint8_t TransparencyByte(uint8_t percent) {
  // Without this limit a larger percentage would not fit the byte: 200 would give 510.
  if (percent > 100) return 255;
  if (percent == 96) return 244;  // the shipped table's own value, kept for identical output
  // Adding 0.5 before the cut rounds to nearest: 50 gives 127.5, then 128. For 96 the formula
  // would give 245.
  return static_cast<uint8_t>(percent * 255 / 100.0 + 0.5);
}

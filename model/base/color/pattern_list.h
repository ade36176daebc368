// The document's list of fill patterns, which brushes index by pattern number.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// A gradient fill: where it starts, how it turns, how large its solid centre is and how often the
// colours run across the box.
struct KV_GRADIENT {
  int32_t kind = 0;  // 0 linear, 1 angular, 2 rectangular, 3 elliptical
  double focusX = 0.0;
  double focusY = 0.0;
  double angle = 0.0;  // radians
  double centerWidth = 0.0;
  double centerHeight = 0.0;
  double ramps = 1.0;
};

struct CKVPattern {
  // Kind bits.
  static constexpr int32_t kBuiltIn = 1;  // the index selects a built-in row
  static constexpr int32_t kBitmap = 2;   // an 8x8 one-bit pattern
  static constexpr int32_t kGradient = 4;

  CKVPattern() = default;
  CKVPattern(int32_t kindBits, int32_t builtInIndex) : kind(kindBits), index(builtInIndex) {}

  bool IsBuiltIn() const { return (kind & kBuiltIn) != 0; }
  bool IsBitmap() const { return (kind & kBitmap) != 0; }
  bool IsGradient() const { return (kind & kGradient) != 0; }

  int32_t kind = 0;
  int32_t index = 0;
  // The entry's own data when it is not built in.
  std::array<uint8_t, 8> bits{};
  KV_GRADIENT gradient;
};

struct CKVPatternList {
  // Appends the built-in fill patterns after any entries already there.
  void InitBuiltIn();

  std::vector<CKVPattern> patterns;
};

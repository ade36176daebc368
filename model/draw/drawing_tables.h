// The constant tables every port shares: line patterns, built-in 8x8 fills, built-in gradients
// and the percent-to-alpha table.
#pragma once

#include <array>
#include <cstdint>

#include "model/pattern_list.h"

// Lengths in dash-table units of the 12 steps of pen patterns 2..16 (even steps drawn).
const std::array<int32_t, 12>* DashRow(int32_t penPattern);
// The software dasher breaks only patterns 2..14; 15 and 16 stay solid there.
inline bool IsSoftwareDashed(int32_t penPattern) { return penPattern >= 2 && penPattern <= 14; }

// Row n (0..37) of the built-in fills, top row first, most significant bit leftmost; a 1 bit
// shows the back colour. Row 0 is all ones; an index outside the table answers row 0.
const std::array<uint8_t, 8>& BuiltInFillBits(int32_t index);
inline constexpr int32_t kBuiltInFillCount = 38;

// Row 0..19 of the built-in gradients; an index outside the table answers row 0.
const KV_GRADIENT& BuiltInGradient(int32_t index);
inline constexpr int32_t kBuiltInGradientCount = 20;

// Byte of the transparency table for a percent (0..255); alpha = 255 - entry.
uint8_t TransparencyByte(uint8_t percent);
inline uint8_t AlphaOfTransparency(uint8_t percent) { return 255 - TransparencyByte(percent); }

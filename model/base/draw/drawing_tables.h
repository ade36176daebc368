// The constant tables every port shares: line patterns, built-in 8x8 fills, built-in gradients
// and the percent-to-alpha table.
#pragma once

#include <array>
#include <cstdint>

#include "model/base/color/pattern_list.h"

// The 12 dash and gap lengths (dash first) of line patterns 2..16; null for any other pattern.
const int32_t* GetLineDashPattern(int32_t linePattern);
inline constexpr int32_t kDashSteps = 12;
// The software dasher breaks only patterns 2..14; 15 and 16 stay solid there.
inline bool IsSoftwareDashed(int32_t penPattern) { return penPattern >= 2 && penPattern <= 14; }

// Row n (0..37) of the built-in fills, top row first, most significant bit leftmost; a 1 bit
// shows the back colour. Row 0 is all ones; an index outside the table answers row 0.
const std::array<uint8_t, 8>& BuiltInFillBits(int32_t index);
inline constexpr int32_t kBuiltInFillCount = 38;

// Row 0..19 of the built-in gradients; an index outside the table answers row 0.
const KV_GRADIENT& BuiltInGradient(int32_t index);
inline constexpr int32_t kBuiltInGradientCount = 20;

// The line pattern of a Windows pen style (its low four bits): dash 2, dot 5, dash-dot 3,
// dash-dot-dot 4, null 0, anything else solid 1.
int32_t PenStyleToLinePattern(uint32_t penStyle);
// The fill pattern of a Windows hatch style (its low four bits): horizontal 2, vertical 3,
// forward diagonal 4, backward diagonal 5, cross 6, diagonal cross 7; anything else 0.
int32_t HatchStyleToPattern(uint32_t hatchStyle);
// The built-in fill pattern nearest to an 8x8 cell (one byte per row): 1 for all ones, -1 for all
// zeros, else the nearest pattern 2..38, or the pattern whose inverse is nearer still.
int32_t MatchFillPattern(const uint8_t rows[8]);

// Byte of the transparency table for a percent (0..255); alpha = 255 - entry.
uint8_t TransparencyByte(uint8_t percent);
inline uint8_t AlphaOfTransparency(uint8_t percent) { return 255 - TransparencyByte(percent); }

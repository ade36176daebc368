// Bit tests of a view's input-state word (the modifier state of a drag or resize request).
#pragma once

#include <cstdint>

inline bool TestViewFlagBits01(uint32_t word) { return (word & 0x3u) != 0; }
inline bool TestViewFlagBit0(uint32_t word) { return (word & 0x1u) != 0; }
inline bool TestViewFlagBit1(uint32_t word) { return (word & 0x2u) != 0; }
inline bool TestViewFlagBit2(uint32_t word) { return (word & 0x4u) != 0; }
inline bool TestViewFlagBit3(uint32_t word) { return (word & 0x8u) != 0; }

// Stacking order of drawables across containers, the view's selection put in stacking order, and
// the bit tests of a view's input-state word.
#pragma once

#include <cstdint>

class CKVPaint;
class CKVView;

// Whether a is drawn before b. Drawables in different containers are compared by the members of
// the innermost container holding both that hold them; false when no container holds both.
bool IsBehind(CKVPaint* a, CKVPaint* b);
// Sorts the view's selection by each object's position in its own container, bottom first; entries
// of equal position keep their order (objects outside a container count as the bottom).
void SortSelectionByZOrder(CKVView& view);

// The view's input-state word: bit 0 or bit 1, and each of the bits 0 to 3.
inline bool TestViewFlagBits01(uint32_t word) { return (word & 0x3u) != 0; }
inline bool TestViewFlagBit0(uint32_t word) { return (word & 0x1u) != 0; }
inline bool TestViewFlagBit1(uint32_t word) { return (word & 0x2u) != 0; }
inline bool TestViewFlagBit2(uint32_t word) { return (word & 0x4u) != 0; }
inline bool TestViewFlagBit3(uint32_t word) { return (word & 0x8u) != 0; }

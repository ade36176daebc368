// The clipping masks of the effects: the rectangles each mask kind shows at a step, and the
// DefineShape that draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/flash/geometry/flash_shape_records.h"

class FDTDefineShape;
class FMovie;

// A move to (x, y) and, when drawn, the rectangle of w by h twips from there.
struct FlashMaskCell {
  int64_t x = 0;
  int64_t y = 0;
  int64_t w = 0;
  int64_t h = 0;
  bool drawn = true;
  bool operator==(const FlashMaskCell&) const = default;
};

// Kinds 11, 12 and 17 to 26 with g and s (step + 1 and steps - step for an appearance, exchanged
// for a disappearance) of m steps; none for another kind or m of 0.
std::vector<FlashMaskCell> FlashRectangleMask(int32_t kind, const CFlashTwipsRect& bounds, int64_t g, int64_t s,
                                              int64_t m);
// Kind 9: a move for each of the 10 x 10 cells, column by column, drawn where the flag is set.
std::vector<FlashMaskCell> FlashCellMask(const std::vector<bool>& cells, const CFlashTwipsRect& bounds);
// Kinds 13 (columns) and 14 (rows): a rectangle for every run of set strips.
std::vector<FlashMaskCell> FlashBarMask(const std::vector<bool>& strips, const CFlashTwipsRect& bounds, bool columns,
                                        int64_t stripWidth);
// Strips are 20 twips; past this many they widen so that a side holds no more.
inline constexpr int64_t kFlashMaxMaskStrips = 4096;
int64_t FlashMaskStripWidth(int64_t side);
// Kinds 27 (across) and 28 (down) at the percentage; empty when the object is too small for a
// cell. Cells are about 500 twips, larger past this many on a side.
inline constexpr int64_t kFlashMaxCheckerCells = 64;
std::vector<FlashMaskCell> FlashCheckerMask(int32_t kind, const CFlashTwipsRect& bounds, int64_t percent);
// A shape of the object's bounds drawing the cells in one black fill.
std::unique_ptr<FDTDefineShape> FlashMaskShape(FMovie& movie, const CFlashTwipsRect& bounds,
                                               const std::vector<FlashMaskCell>& cells);

/*
 * Works out, in whole twips, which rectangles of an object's bounds a mask covers at one step, and
 * turns such a list into a shape. The mask functions share no state: each builds its list from its
 * arguments alone, so steps can be computed in any order. FlashMaskShape takes any of these lists
 * and writes the cells in list order under a single fill. Divisions truncate, so sizes are
 * multiplied before they are divided by the step count.
 */
#include "formats/flash/effects/flash_effect_masks.h"

#include <algorithm>

#include "formats/flash/flash_swf_shapes.h"
#include "formats/flash/swf/swf_shape.h"
#include "formats/flash/swf/swf_shape_records.h"

namespace {

// Widened before subtracting, so bounds at opposite ends of the int32_t range do not overflow.
int64_t FlashMaskWidth(const CFlashTwipsRect& b) { return int64_t{b.xmax} - b.xmin; }
int64_t FlashMaskHeight(const CFlashTwipsRect& b) { return int64_t{b.ymax} - b.ymin; }

}  // namespace

// g over m is the part shown and s over m the part still to go. Growing rectangles use g; kinds
// 18, 25 and 26 list the full bounds and then an inner rectangle sized by s.
std::vector<FlashMaskCell> FlashRectangleMask(int32_t kind, const CFlashTwipsRect& b, int64_t g, int64_t s,
                                              int64_t m) {
  // Also keeps every division by m below away from zero.
  if (m <= 0) return {};
  const int64_t x = b.xmin, y = b.ymin, W = FlashMaskWidth(b), H = FlashMaskHeight(b);
  std::vector<FlashMaskCell> cells;
  switch (kind) {
    case 11:
      // Twelve columns, each opening from its own left edge: with W 1200, g 5 and m 10 the columns
      // start 100 apart and are 50 wide.
      for (int64_t j = 0; j < 12; ++j) cells.push_back({x + j * (W / 12), y, g * (W / 12) / m, H});
      break;
    case 12:
      for (int64_t j = 0; j < 12; ++j) cells.push_back({x, y + j * (H / 12), W, g * (H / 12) / m});
      break;
    case 17: {
      const int64_t w = W * g / m, h = H * g / m;
      // Halving W and w separately keeps the rectangle centred: W 1000 and w 400 start it at x +
      // 300.
      cells.push_back({x + W / 2 - w / 2, y + H / 2 - h / 2, w, h});
      break;
    }
    case 18: {
      // The inner rectangle shrinks towards the centre and has no size once s is 0.
      const int64_t w = W * s / m, h = H * s / m;
      cells.push_back({x, y, W, H});
      cells.push_back({x + W / 2 - w / 2, y + H / 2 - h / 2, w, h});
      break;
    }
    case 19: cells.push_back({x, y, W, H * g / m}); break;
    case 20: {
      const int64_t h = g * H / m;
      // Anchored at the bottom edge: H 1000, g 3 and m 10 give h 300, starting at y + 700.
      cells.push_back({x, y + H - h, W, h});
      break;
    }
    case 21: {
      const int64_t w = g * W / m;
      cells.push_back({x + W - w, y, w, H});
      break;
    }
    case 22: cells.push_back({x, y, g * W / m, H}); break;
    case 23: {
      const int64_t w = g * W / m;
      cells.push_back({x + W / 2 - w / 2, y, w, H});
      break;
    }
    case 24: {
      const int64_t h = g * H / m;
      cells.push_back({x, y + H / 2 - h / 2, W, h});
      break;
    }
    case 25: {
      const int64_t v = s * W / m;
      cells.push_back({x, y, W, H});
      cells.push_back({x + W / 2 - v / 2, y, v, H});
      break;
    }
    case 26: {
      const int64_t v = s * H / m;
      cells.push_back({x, y, W, H});
      cells.push_back({x, y + H / 2 - v / 2, W, v});
      break;
    }
    default: break;
  }
  return cells;
}

// Returns 100 entries whatever the number of flags; a missing flag counts as not set.
std::vector<FlashMaskCell> FlashCellMask(const std::vector<bool>& cells, const CFlashTwipsRect& b) {
  const int64_t cw = FlashMaskWidth(b) / 10, ch = FlashMaskHeight(b) / 10;
  std::vector<FlashMaskCell> out;
  for (int64_t i = 0; i < 10; ++i)
    for (int64_t j = 0; j < 10; ++j) {
      // The flags lie row by row although the cells are emitted column by column: column 2 of row
      // 3 reads flag 32.
      const size_t index = static_cast<size_t>(i + 10 * j);
      out.push_back({b.xmin + i * cw, b.ymin + j * ch, cw, ch, index < cells.size() && cells[index]});
    }
  return out;
}

// Rounds side / 4096 up, with 20 as the least. A side of 81920 still gets 20; a side of 100000
// gets 25. A negative side counts as 0.
int64_t FlashMaskStripWidth(int64_t side) {
  return std::max<int64_t>(20, (std::max<int64_t>(side, 0) + kFlashMaxMaskStrips - 1) / kFlashMaxMaskStrips);
}

std::vector<FlashMaskCell> FlashBarMask(const std::vector<bool>& strips, const CFlashTwipsRect& b, bool columns,
                                        int64_t stripWidth) {
  std::vector<FlashMaskCell> out;
  const size_t n = strips.size();
  for (size_t i = 0; i < n;) {
    if (!strips[i]) {
      ++i;
      continue;
    }
    // Neighbouring set strips become one rectangle: flags 0 1 1 0 1 at width 20 give one at 20 of
    // length 40 and one at 80 of length 20. The run is at least 1 here, so the loop always moves
    // on.
    size_t run = 0;
    while (i + run < n && strips[i + run]) ++run;
    const int64_t at = stripWidth * static_cast<int64_t>(i), length = stripWidth * static_cast<int64_t>(run);
    if (columns) out.push_back({b.xmin + at, b.ymin, length, FlashMaskHeight(b)});
    else out.push_back({b.xmin, b.ymin + at, FlashMaskWidth(b), length});
    i += run;
  }
  return out;
}

std::vector<FlashMaskCell> FlashCheckerMask(int32_t kind, const CFlashTwipsRect& b, int64_t percent) {
  const int64_t W = FlashMaskWidth(b), H = FlashMaskHeight(b);
  // A side of 1300 gives 2 cells of 650; a side under 500 gives none, which also guards the
  // divisions below.
  const int64_t C = std::min(W / 500, kFlashMaxCheckerCells), R = std::min(H / 500, kFlashMaxCheckerCells);
  if (C <= 0 || R <= 0) return {};
  const int64_t cw = W / C, ch = H / R;
  std::vector<FlashMaskCell> out;
  if (kind == 27) {
    // A drawn cell grows from one cell width at 0 percent to two at 100, when it also covers the
    // undrawn neighbour after it. The loop therefore starts one cell before the left edge, so that
    // the first cell of every other row gets covered too.
    const int64_t w = cw + percent * cw / 100;
    for (int64_t i = 0; i <= C; ++i)
      for (int64_t j = 0; j < R; ++j) out.push_back({b.xmin - cw + i * cw, b.ymin + j * ch, w, ch, (i + j) % 2 == 1});
  } else {
    const int64_t h = ch + percent * ch / 100;
    for (int64_t i = 0; i < C; ++i)
      for (int64_t j = 0; j <= R; ++j) out.push_back({b.xmin + i * cw, b.ymin - ch + j * ch, cw, h, (i + j) % 2 == 1});
  }
  return out;
}

std::unique_ptr<FDTDefineShape> FlashMaskShape(FMovie& movie, const CFlashTwipsRect& bounds,
                                               const std::vector<FlashMaskCell>& cells) {
  // Styles go in before any record, as SWF stores the style arrays ahead of the shape records.
  auto shape = std::make_unique<FDTDefineShape>(movie, FlashSwfRect(bounds));
  // The line style is there for the players that want one; no edge selects it.
  shape->AddLineStyle(20, FColor(0, 0, 0));
  const int fill = shape->AddSolidFillStyle(FColor(0, 0, 0));
  shape->FinishStyles();
  for (const FlashMaskCell& c : cells) {
    // Undrawn cells still leave their move record, so the record list follows the cell list. The
    // edges after it are relative: down, right, up and left, adding up to zero and so closing the
    // rectangle.
    shape->AddShapeRecord(std::make_unique<FShapeRecChange>(true, true, false, true, c.x, c.y, 0, fill, 0));
    if (!c.drawn) continue;
    shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, c.h));
    shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(c.w, 0));
    shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(0, -c.h));
    shape->AddShapeRecord(std::make_unique<FShapeRecEdgeStraight>(-c.w, 0));
  }
  shape->AddShapeRecord(std::make_unique<FShapeRecEnd>());
  return shape;
}

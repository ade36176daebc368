// A flip is two frame-handle resizes: the first collapses the stamp onto its anchor corner, the
// second grows it again on the other side. Both are free resizes: a mirror keeps the proportions
// by itself, and a proportional resize could not grow again from the zero size between them.
#include "view/tools/glue/stamp_quadrants.h"

#include <cmath>
#include <numbers>

#include "model/placed/place_object.h"

namespace {

// One flip: the handles of the two resizes and the offset both take, in widths and heights.
struct KVStampFlip {
  int32_t from;
  int32_t to;
  int32_t firstHandle;
  int32_t secondHandle;
  double widths;
  double heights;
};

constexpr KVStampFlip kStampFlips[] = {
    {0, 2, 7, 3, 1.0, 0.0},   {0, 6, 1, 5, 0.0, 1.0},  {0, 4, 0, 4, 1.0, 1.0},    {2, 0, 3, 7, -1.0, 0.0},
    {2, 4, 1, 5, 0.0, 1.0},   {2, 6, 2, 6, -1.0, 1.0}, {4, 6, 3, 7, -1.0, 0.0},   {4, 2, 5, 1, 0.0, -1.0},
    {4, 0, 4, 0, -1.0, -1.0}, {6, 4, 7, 3, 1.0, 0.0},  {6, 2, 6, 2, 1.0, -1.0},   {6, 0, 5, 1, 0.0, -1.0},
};

}  // namespace

int32_t StampQuadrantOfReturn(KV_DPOINT pointerToPress) {
  constexpr double kPi = std::numbers::pi;
  double angle = std::atan2(pointerToPress.y, pointerToPress.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  if (angle > 0.0 && angle <= kPi / 2) return kStampQuadrantUpLeft;
  if (angle > kPi / 2 && angle <= kPi) return kStampQuadrantUpRight;
  if (angle > kPi && angle <= 3 * kPi / 2) return kStampQuadrantDownRight;
  return kStampQuadrantDownLeft;
}

int32_t StampQuadrantOfDelta(KV_DPOINT pressToPointer) {
  if (pressToPointer.y < 0.0) return pressToPointer.x < 0.0 ? kStampQuadrantUpLeft : kStampQuadrantUpRight;
  return pressToPointer.x < 0.0 ? kStampQuadrantDownLeft : kStampQuadrantDownRight;
}

int32_t StampQuadrantAfterCollapse(int32_t quadrant, double width, double height, KV_DPOINT delta) {
  // Collapsed both ways (the pointer crossed the press point diagonally in one step): the stamp
  // grows again towards the pointer, wherever its quadrant was.
  if (width == 0.0 && height == 0.0) return StampQuadrantOfDelta(delta);
  const double dx = delta.x;
  const double dy = delta.y;
  const bool flatX = width == 0.0;
  const bool flatY = height == 0.0;
  if (dx >= 0.0 && dy > 0.0) {
    if ((flatX && quadrant == 6) || (flatY && quadrant == 2)) return 4;
  } else if (dx <= 0.0 && dy >= 0.0) {
    if ((flatX && quadrant == 4) || (flatY && quadrant == 0)) return 6;
  } else if (dx >= 0.0 && dy <= 0.0) {
    if ((flatX && quadrant == 0) || (flatY && quadrant == 4)) return 2;
  } else {
    if ((flatX && quadrant == 2) || (flatY && quadrant == 6)) return 0;
  }
  return quadrant;
}

KV_DPOINT StampCornerOffset(int32_t quadrant, double width, double height) {
  switch (quadrant) {
    case kStampQuadrantUpLeft: return {-width, -height};
    case kStampQuadrantUpRight: return {width, -height};
    case kStampQuadrantDownLeft: return {-width, height};
    default: return {width, height};
  }
}

bool FlipStampQuadrant(CKVPlaceObject& stamp, int32_t from, int32_t to) {
  for (const KVStampFlip& flip : kStampFlips) {
    if (flip.from != from || flip.to != to) continue;
    const KV_DPOINT offset{flip.widths * stamp.GetWidthCell().GetDouble(),
                           flip.heights * stamp.GetHeightCell().GetDouble()};
    stamp.ResizeByHandle(flip.firstHandle, offset, false, nullptr);
    stamp.ResizeByHandle(flip.secondHandle, offset, false, nullptr);
    return true;
  }
  return false;
}

// The sizing quadrants of a two-dimensional stamp: the stamp lies on one side of the press point,
// named by its corner handle that follows the pointer (0 top-left, 2 top-right, 4 bottom-right,
// 6 bottom-left) while the opposite corner stays on the press point.
#pragma once

#include <cstdint>

#include "model/base/geometry/plane_geometry.h"

class CKVPlaceObject;

inline constexpr int32_t kStampQuadrantUpLeft = 0;
inline constexpr int32_t kStampQuadrantUpRight = 2;
inline constexpr int32_t kStampQuadrantDownRight = 4;
inline constexpr int32_t kStampQuadrantDownLeft = 6;

// The quadrant the pointer lies in, from the way back from the pointer to the press point
// (model axes, y down); a way of length 0 counts as pointing right.
int32_t StampQuadrantOfReturn(KV_DPOINT pointerToPress);

// The quadrant the way from the press point to the pointer points into.
int32_t StampQuadrantOfDelta(KV_DPOINT pressToPointer);

// The quadrant after a free sizing step: it only changes when the stamp has collapsed to zero
// width or height on the side the pointer went past (`delta`: press point to pointer).
int32_t StampQuadrantAfterCollapse(int32_t quadrant, double width, double height, KV_DPOINT delta);

// The offset of the quadrant's corner from the opposite corner for a stamp of that size.
KV_DPOINT StampCornerOffset(int32_t quadrant, double width, double height);

// Mirrors the stamp about its anchor corner from one quadrant into another, keeping its size; no
// undo is recorded. False, changing nothing, for a pair of quadrants that is no flip.
bool FlipStampQuadrant(CKVPlaceObject& stamp, int32_t from, int32_t to);

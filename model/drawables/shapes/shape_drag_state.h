// What a shape keeps while the drawing tools or the vertex editor drag it, and what one drag step
// hands it.
#pragma once

#include <vector>

#include "model/drawables/rows/geometry_row.h"

// The input of one step, in world coordinates. Modes 11, 12, 13 and 20 read `point`; 14, 19, 21
// and 26 read `vector` (the pointer's move since the step before); the box tools 15-17 read
// `point` and `corner`. `entries` is the view's selection of points on the shape and
// `secondPoint` the selection pair's optional second point.
struct KVShapeDragInput {
  KV_DPOINT point;
  KV_DPOINT corner;
  KV_DPOINT vector;
  const KVPointSelectionList* entries = nullptr;
  const KV_DPOINT* secondPoint = nullptr;
};

struct KVShapeDragState {
  // The rows' extent when the drag began (local coordinates), kept aligned with the rows as
  // the frame follows them.
  KV_DPOINT extentMin;
  KV_DPOINT extentMax;
  // Mode 26: one record per dragged point with the rows that follow it.
  std::vector<KVHandleHit> movingPoints;
};

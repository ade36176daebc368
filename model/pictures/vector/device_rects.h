// Device rectangles the picture drawers clip against.
#pragma once

#include "model/base/draw/device_types.h"

class CKVTool;

// The bounding box of the view's visible area on the device: left and top truncated toward
// zero, right and bottom rounded half away from zero.
RECT VisibleDeviceRect(const CKVTool& view);
// The common part of two rectangles (empty when they do not meet).
RECT IntersectDeviceRects(const RECT& a, const RECT& b);
// The bounding box of points.
RECT DeviceBoundsOf(const POINT* points, int count);

// Shift while a line's end is dragged keeps the line at 0, 45 or 90 degrees from its other end.
#pragma once

#include "model/base/geometry/plane_geometry.h"

class CKVPlaceObject;

// The step that puts the dragged begin (or end) of the line on the constrained place of the
// pointer, measured from its other end; no step for an object that is no line.
KV_DPOINT ConstrainedEndDelta(CKVPlaceObject* line, bool begin, KV_DPOINT pointer);

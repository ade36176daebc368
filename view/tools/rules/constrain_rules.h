// Shift keeps a dragged point on one of the eight directions (0, 45 or 90 degrees) from its
// anchor; a rule without a window so it can be checked on its own.
#pragma once

#include "model/base/geometry/plane_geometry.h"

// The point on the nearest of the eight directions from the anchor: horizontal or vertical
// within 22.5 degrees of the axis, otherwise the diagonal reached by the larger offset.
KV_DPOINT ConstrainToEightDirections(KV_DPOINT anchor, KV_DPOINT point);

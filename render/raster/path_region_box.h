// The box of the pixels a path covers when the Qt ports turn it into a region, found without
// building the region.
#pragma once

#include "model/base/draw/device_types.h"

class QPainterPath;

// The box that building the path's region (its fill polygon, filled by alternate filling) and
// taking the region's box gives: empty for a path that covers no pixel centre.
RECT PathRegionBox(const QPainterPath& path);

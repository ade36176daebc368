// The box of the pixels a path covers when filled as the Qt ports fill paths into regions,
// found without building the region where the path's outermost points show it.
#pragma once

#include "model/draw/device_types.h"

class QPainterPath;

// The box that building the path's region (its fill polygon, filled by alternate filling) and
// taking the region's box gives: empty for a path that covers no pixel centre.
RECT PathRegionBox(const QPainterPath& path);

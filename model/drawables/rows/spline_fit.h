// Fitting a spline run to a freehand path: the last knot follows the path while it stays nearly
// straight, a new knot starts where it bends. One pass over the points, so time and memory grow
// linearly with the path.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

class CKVGeometry;

// Appends Start, SplineStart and the knots fitted to `points` (model units, local coordinates)
// to the section. Repeated points are skipped, so no piece has a zero-length chord; fewer than
// two distinct points add a start row only.
void FitSplineToPoints(CKVGeometry& section, const std::vector<KV_DPOINT>& points,
                       int32_t percent, double scale);

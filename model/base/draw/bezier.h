// Sampling of cubic Bezier curves into line steps.
#pragma once

#include <vector>

#include "model/base/geometry/plane_geometry.h"

// Appends p0, then the curve at t = k/32 for k = 0..32, each by repeated linear interpolation.
void SampleCubicBezier(std::vector<KV_DPOINT>& out, const KV_DPOINT& p0, const KV_DPOINT& p1,
                       const KV_DPOINT& p2, const KV_DPOINT& p3);

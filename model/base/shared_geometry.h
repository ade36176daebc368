// Fitting one rectangle into another and flattening a cubic Bezier curve.
#pragma once

#include <cstdint>
#include <vector>

#include "model/base/geometry/plane_geometry.h"

// max(source width / destination width, source height / destination height); 0 when the
// destination has no width or no height.
double ScaleToFit(const KV_DRECT& source, const KV_DRECT& destination);
// The source scaled by 1 / ScaleToFit and centred in the destination. When there is no scale (an
// empty source or destination) the result is the destination's centre point, of no size.
void FitRect(KV_DRECT& out, const KV_DRECT& source, const KV_DRECT& destination);
// FitRect on integer rectangles, each side rounded with halves away from zero.
void FitRectCentred(KVIntRect& out, int32_t sourceLeft, int32_t sourceTop, int32_t sourceRight,
                    int32_t sourceBottom, int32_t destinationLeft, int32_t destinationTop,
                    int32_t destinationRight, int32_t destinationBottom);
// Appends the first control point, then the 33 points of the curve at t = k / 32 (k = 0..32), so
// the start point comes twice.
void FlattenCubicBezier(std::vector<KV_DPOINT>& points, const KV_DPOINT (&control)[4]);

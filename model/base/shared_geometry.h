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
void FitRectCentred(KVIntRect& out, int32_t source_left, int32_t source_top, int32_t source_right,
                    int32_t source_bottom, int32_t destination_left, int32_t destination_top,
                    int32_t destination_right, int32_t destination_bottom);
// Appends the first control point, then the 33 points of the curve at t = k / 32 (k = 0..32), so
// the start point comes twice.
void FlattenCubicBezier(std::vector<KV_DPOINT>& points, const KV_DPOINT (&control)[4]);

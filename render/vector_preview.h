// A vector list (a converted metafile) drawn as a square preview picture, for the stored previews
// of foreign drawings.
#pragma once

#include <cstdint>
#include <memory>

#include "model/base/draw/device_types.h"

class CKVVectorFormat;
struct KVPreviewBitmap;

// Where a picture of that width and height goes in a square of side pixels: centred, its longer
// side filling the square.
RECT PreviewSquareTarget(double width, double height, int32_t side);

// The list centred in a square of side pixels on the button face, its longer side filling the
// square; null for a list without a size or shapes.
std::unique_ptr<KVPreviewBitmap> RenderVectorListPreview(const CKVVectorFormat& list, int32_t side);

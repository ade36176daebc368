// What an image export draws once its extent is known: the page with its background page, or a
// view's selection over the background page, moved so the extent's corner is the picture's.
#pragma once

#include <cstdint>

#include "formats/export/image_export_options.h"
#include "model/base/geometry/plane_geometry.h"

class CKVDocument;
class CKVTool;
class CKVView;

// Rounds to the nearest whole number, halves away from zero (a hair over a half, so that values
// a rounding error under a half still round up).
int32_t RoundHalfAwayFromZero(double value);

// Draws into the tool's port; the tool's origin is put back afterwards.
void DrawExportContent(CKVDocument& document, CKVTool& tool, const KV_DRECT& extent,
                       const KVImageSizeRecord& record, CKVView* view);

// A vector list (a converted metafile) drawn as a square preview picture, for the stored previews
// of foreign drawings.
#pragma once

#include <cstdint>
#include <memory>

class CKVVectorFormat;
struct KVPreviewBitmap;

// The list centred in a square of side pixels on the button face, its longer side filling the
// square; null for a list without a size or shapes.
std::unique_ptr<KVPreviewBitmap> RenderVectorListPreview(const CKVVectorFormat& list, int32_t side);

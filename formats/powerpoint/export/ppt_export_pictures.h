// Pictures of the exported slides, made in memory: JPEG bytes of raster pictures and of rendered
// background pages (transparency on white, quality 75), the metafile bytes of metafile pictures
// and the cached presentation of embedded objects.
#pragma once

#include <cstdint>
#include <vector>

class CKVDocument;
class CKVPage;
class CKVPaint;

// The blip bytes of a picture paint and their blip type; empty when it has none.
std::vector<uint8_t> GetPptPictureBlipData(CKVPaint& paint, uint8_t& type);
// JPEG bytes of the page drawn whole on white; empty when it cannot be drawn or encoded.
std::vector<uint8_t> RenderPptPageJpeg(CKVDocument& document, CKVPage& page);
// JPEG bytes of 32-bit rows (blue, green, red, alpha; top row first), laid on white first. Each
// row takes 4 x width bytes of rowSize.
std::vector<uint8_t> EncodePptJpeg(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize);

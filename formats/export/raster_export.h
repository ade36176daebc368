// Pages exported as raster pictures: the page, its objects or a view's selection drawn off-screen
// at the record's size, then written through the raster codec in the format the extension names,
// at the asked colour depth and quality. Every failure tells the user why ("Error writing file"
// with the path and the cause) and leaves no partly written picture behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/export/image_export_options.h"
#include "model/base/draw/device_types.h"

class CKVDocument;
class CKVExtensionInfo;
class CKVTool;
class CKVView;

// The paper behind the drawing of every exported picture.
inline constexpr COLORREF kExportBackground = 0xFFFFFF;

// A rendered picture: its pixels and the resolution at which it shows the paper at its real size.
struct KVExportBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rows;  // top row first, 4 bytes a pixel: blue, green, red, 255
  double dotsPerInchX = 0.0;
  double dotsPerInchY = 0.0;
};

// Draws the record's range into a new bitmap. With a preview box, the picture is fitted into the
// box (aspect kept, never enlarged) and the box receives the picture's full-size device rectangle.
// With a caller's tool, that tool is used and its device origin left at the extent's corner. False
// with the cause when there is nothing to draw or the bitmap cannot be made. The paper is
// `background` (0x00BBGGRR).
bool RenderPageBitmap(CKVDocument& document, KVImageSizeRecord& record, RECT* previewBox,
                      CKVTool* tool, CKVView* view, KVExportBitmap& out, std::u16string* cause,
                      COLORREF background = kExportBackground);

// Writes the bitmap through the raster codec: the format is the extension row's, else the text
// after the path's last full stop. False with the cause when nothing (or only part) was written.
bool SaveBitmapWithRasterLib(const KVExportBitmap& bitmap, const std::u16string& path,
                             int16_t depth, const KVImageSizeRecord& record,
                             const CKVExtensionInfo* extensionRow, std::u16string& cause);

// The whole export: renders, writes, and on failure shows the user why. True once the file holds
// the picture.
bool ExportRasterImage(CKVDocument& document, KVImageSizeRecord& record, const std::u16string& path,
                       int16_t depth, const CKVExtensionInfo* extensionRow, CKVTool* tool,
                       CKVView* view);

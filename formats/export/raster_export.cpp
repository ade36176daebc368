/*
 * Draws a page, or part of it, into an off-screen bitmap and encodes that bitmap into a picture
 * file. Data runs from the size record to a model extent, then to device pixels, through the
 * raster codec into memory and last to disk. The export chains rendering and saving and stops at
 * the first that fails. Both return false with a cause, which the export puts into the message the
 * user sees. The resolution found while drawing travels inside the bitmap to the encoder.
 */
#include "formats/export/raster_export.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "formats/export/export_content.h"
#include "formats/export/export_extent.h"
#include "formats/export/export_file.h"
#include "formats/export/export_messages.h"
#include "formats/export/wide_text_search.h"
#include "formats/registry/format_info.h"
#include "model/base/draw/tool.h"
#include "model/base/file_failure.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_lib.h"
#include "platform/text_encoding.h"
#include "render/export_bitmap.h"

namespace {

// A scale of 0.5 pixels per model unit therefore becomes 0.5 * 254 = 127 dots per inch.
constexpr double kModelUnitsInInch = 254.0;

// The extent's size in whole device pixels.
POINT ExtentDeviceSize(const CKVTool& tool, const KV_DRECT& extent) {
  return {RoundHalfAwayFromZero(tool.ModelToDeviceX(extent.right - extent.left)),
          RoundHalfAwayFromZero(tool.ModelToDeviceY(extent.bottom - extent.top))};
}

// The picture's size fitted into the box, its aspect kept and never enlarged.
POINT FitIntoBox(POINT picture, const RECT& box) {
  const double width = picture.x;
  const double height = picture.y;
  // A zero width would divide by zero, so it takes an aspect of 1. For 800 by 600 in a box of 400
  // by 300 the aspect is 0.75, the height is cut to 300 and the width follows as 300 / 0.75 = 400.
  const double aspect = width > 0 ? height / width : 1.0;
  const double boxWidth = static_cast<double>(box.right) - box.left;
  const double boxHeight = static_cast<double>(box.bottom) - box.top;
  if (boxWidth > boxHeight) {
    const double fittedHeight = std::trunc(std::min(height, boxHeight));
    return {static_cast<int32_t>(aspect > 0 ? std::trunc(fittedHeight / aspect) : 0),
            static_cast<int32_t>(fittedHeight)};
  }
  const double fittedWidth = std::trunc(std::min(width, boxWidth));
  return {static_cast<int32_t>(fittedWidth), static_cast<int32_t>(std::trunc(aspect * fittedWidth))};
}

std::u16string ExtensionOf(const std::u16string& path, const CKVExtensionInfo* extensionRow) {
  if (extensionRow != nullptr) return kvplatform::Utf8ToUtf16String(extensionRow->GetExtension());
  // A path ending in a full stop gives an empty extension, which the save refuses; one without a
  // full stop is returned whole.
  const int32_t dot = ReverseFindChar(u'.', path);
  return dot < 0 ? path : path.substr(static_cast<size_t>(dot) + 1);
}

}  // namespace

bool RenderPageBitmap(CKVDocument& document, KVImageSizeRecord& record, RECT* previewBox,
                      CKVTool* tool, CKVView* view, KVExportBitmap& out, std::u16string* cause,
                      COLORREF background) {
  const auto fail = [&](const char16_t* why) {
    if (cause != nullptr) *cause = why;
    return false;
  };
  // The page chosen here is stored in the caller's record and stays there after the call.
  if (record.page == nullptr) {
    record.page = document.GetActivePage() != nullptr ? document.GetActivePage() : document.GetPageAt(0);
  }
  CKVTool localTool;
  CKVTool& transform = tool != nullptr ? *tool : localTool;
  KV_DRECT extent = EmptyExportExtent();
  if (!ComputeExportExtent(document, transform, extent, record, view, true, record.sizeMode == 2)) {
    return fail(kExportNothingToShow);
  }
  POINT size = ExtentDeviceSize(transform, extent);
  CKVTool* drawTool = &transform;
  KV_DRECT drawExtent = extent;
  CKVTool previewTool;
  if (previewBox != nullptr) {
    const POINT fitted = FitIntoBox(size, *previewBox);
    // The second extent is computed by lending the record the fitted size. The old mode and size
    // are put back before the result is tested, so a failed preview leaves them as they were too.
    const KVImageSizeRecord kept = record;
    record.sizeMode = 2;
    record.width = fitted.x;
    record.height = fitted.y;
    const bool found = ComputeExportExtent(document, previewTool, drawExtent, record, view, true, true);
    record.sizeMode = kept.sizeMode;
    record.width = kept.width;
    record.height = kept.height;
    if (!found) return fail(kExportNothingToShow);
    *previewBox = {0, 0, size.x, size.y};
    drawTool = &previewTool;
    // Replaces the full size only after the caller's box has received it; from here on the size is
    // that of the bitmap to draw.
    size = ExtentDeviceSize(previewTool, drawExtent);
  }
  KVImageRecord pixels;
  const bool drawn = DrawIntoImageRecord(
      &document, size.x, size.y, background,
      [&](CKVMetaDC& port) {
        drawTool->AttachPort(&port);
        const RECT visible{0, 0, size.x, size.y};
        drawTool->SetVisibleArea(visible, false);
        drawTool->AddDirtyRect(visible, false);
        DrawExportContent(document, *drawTool, drawExtent, record, view);
        // The port is handed over for this callback only, while a caller's tool lives on, so the
        // tool must not keep pointing to it.
        drawTool->AttachPort(nullptr);
      },
      pixels);
  if (!drawn) return fail(kExportPictureTooLarge);
  // The origin comes from the full-size extent and the caller's tool, even when a preview was
  // drawn with its own tool. A left edge at device 120 gives an origin of -120.
  if (tool != nullptr) {
    tool->SetDeviceOrigin(-RoundHalfAwayFromZero(tool->ModelToDeviceX(extent.left)),
                          -RoundHalfAwayFromZero(tool->ModelToDeviceY(extent.top)));
  }
  out.width = pixels.width;
  out.height = pixels.height;
  out.rows = std::move(pixels.rows);
  // The paper's pixels per inch: the picture prints at the size it shows.
  out.dotsPerInchX = drawTool->m_fixedScaleX * kModelUnitsInInch;
  out.dotsPerInchY = drawTool->m_fixedScaleY * kModelUnitsInInch;
  return true;
}

bool SaveBitmapWithRasterLib(const KVExportBitmap& bitmap, const std::u16string& path,
                             int16_t depth, const KVImageSizeRecord& record,
                             const CKVExtensionInfo* extensionRow, std::u16string& cause) {
  const int64_t rowSize = int64_t{bitmap.width} * 4;
  // The encoder is given a bare pointer, so a buffer shorter than the stated size must be refused
  // here. A bitmap of 100 by 50 needs 400 * 50 = 20,000 bytes.
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.rows.size() < static_cast<size_t>(rowSize * bitmap.height)) {
    cause = kExportPictureTooLarge;
    return false;
  }
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr) {
    cause = kExportNoRasterWriter;
    return false;
  }
  const std::u16string extension = ExtensionOf(path, extensionRow);
  const std::string extensionText = kvplatform::Utf16ToUtf8String(extension);
  if (extension.empty() || !library->CanEncodeExtension(extensionText.c_str())) {
    cause = FormatWithArgument(kExportUnknownExtension, extension);
    return false;
  }
  KVRasterFileEncoding encoding;
  // Points into the local string, which has to stay unchanged until both encoding calls are done.
  encoding.extension = extensionText.c_str();
  encoding.depth = depth;
  encoding.quality = record.quality;
  encoding.dotsPerInchX = bitmap.dotsPerInchX;
  encoding.dotsPerInchY = bitmap.dotsPerInchY;
  const auto rowBytes = static_cast<int32_t>(rowSize);
  // The first call has no buffer and only yields the encoded size. The second fills a buffer of
  // that size and must report the same number; any other result counts as a failed encoding.
  const int32_t size = library->EncodeRasterFile(bitmap.rows.data(), bitmap.width, bitmap.height,
                                                 rowBytes, encoding, nullptr, 0);
  std::vector<uint8_t> bytes;
  if (size > 0) bytes.resize(static_cast<size_t>(size));
  if (size <= 0 || library->EncodeRasterFile(bitmap.rows.data(), bitmap.width, bitmap.height,
                                             rowBytes, encoding, bytes.data(), size) != size) {
    cause = kExportEncodingFailed;
    return false;
  }
  // The path is first touched here, with the whole picture already encoded, so the failures above
  // leave an existing file as it was.
  return WriteExportFile(path, bytes.data(), bytes.size(), cause);
}

bool ExportRasterImage(CKVDocument& document, KVImageSizeRecord& record, const std::u16string& path,
                       int16_t depth, const CKVExtensionInfo* extensionRow, CKVTool* tool,
                       CKVView* view) {
  std::u16string cause;
  // A picture too large for memory is a failure the user is told of, like any other.
  const bool written = RunFileStep(
      [&]() {
        KVExportBitmap bitmap;
        // Without a preview box the picture is drawn at the record's own size; a failed rendering
        // skips the save and keeps its cause.
        return RenderPageBitmap(document, record, nullptr, tool, view, bitmap, &cause) &&
               SaveBitmapWithRasterLib(bitmap, path, depth, record, extensionRow, cause);
      },
      cause);
  if (!written) MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
  return written;
}

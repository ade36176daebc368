/*
 * Records the drawing through a metafile port, turns the recorded display list into enhanced
 * metafile bytes and writes them to the path. The extent is found before recording starts, because
 * the picture's size, its frame and the visible area all follow from it. Each step that fails
 * leaves its reason in cause, which ExportMetafile then shows to the user.
 */
#include "formats/export/metafile_export.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "formats/export/emf_writer.h"
#include "formats/export/export_content.h"
#include "formats/export/export_extent.h"
#include "formats/export/export_file.h"
#include "formats/export/export_messages.h"
#include "model/base/draw/measure_port.h"
#include "model/base/draw/tool.h"
#include "model/base/file_failure.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/pictures/vector/vector_format.h"
#include "render/ports/metafile_dc.h"

namespace {

constexpr double kHundredthsOfMmPerInch = 2540.0;

// Always returns false, so a failing step can set the cause and leave in one statement.
bool MetafileFailure(std::u16string& cause, const char16_t* why) {
  cause = why;
  return false;
}


// The export's steps; false with the cause.
bool WriteMetafile(CKVDocument& document, const KVImageSizeRecord& asked, const std::u16string& path,
                   CKVView* view, std::u16string& cause) {
  // Works on a copy, because the page and the pixel size are changed below and the caller's record
  // must keep its screen values.
  KVImageSizeRecord record = asked;
  if (record.page == nullptr) {
    record.page = document.GetActivePage() != nullptr ? document.GetActivePage() : document.GetPageAt(0);
  }
  // The asked pixel size is the screen's; the metafile draws at its own finer resolution.
  // The screen's pixels are square: one resolution serves both axes.
  const double screen = std::max(1, GetScreenDpiX());
  // 800 pixels on a 96 dpi screen become 800 * 600 / 96 = 5000.
  record.width = RoundHalfAwayFromZero(record.width * kMetafileDotsPerInch / screen);
  record.height = RoundHalfAwayFromZero(record.height * kMetafileDotsPerInch / screen);
  // No port yet: the tool first serves to measure, and the recording port is attached once the
  // size is known.
  CKVTool tool(kMetafileDotsPerInch, kMetafileDotsPerInch, nullptr);
  KV_DRECT extent = EmptyExportExtent();
  if (!ComputeExportExtent(document, tool, extent, record, view, true, record.sizeMode == 2)) {
    return MetafileFailure(cause, kExportNothingToShow);
  }
  const int32_t width = RoundHalfAwayFromZero(tool.ModelToDeviceX(extent.right - extent.left));
  const int32_t height = RoundHalfAwayFromZero(tool.ModelToDeviceY(extent.bottom - extent.top));
  KVEmfPicture picture;
  picture.widthPixels = width;
  picture.heightPixels = height;
  picture.dotsPerInch = kMetafileDotsPerInch;
  picture.penScale = tool.m_fixedScaleX;
  picture.fontPixelsPerPoint = kMetafileDotsPerInch / 72.0;
  // Left and top stay 0. A width of 5000 gives 5000 * 2540 / 600 = 21166.67, rounded to 21167, or
  // about 211.67 mm.
  picture.frame[2] = RoundHalfAwayFromZero(width * kHundredthsOfMmPerInch / kMetafileDotsPerInch);
  picture.frame[3] = RoundHalfAwayFromZero(height * kHundredthsOfMmPerInch / kMetafileDotsPerInch);

  CKVEmfPlusDC port(&document);
  const int unitsPerInch = kMetafileDotsPerInch;
  const KV_DRECT frame{0.0, 0.0, static_cast<double>(picture.frame[2]), static_cast<double>(picture.frame[3])};
  if (!port.BeginRecording(&unitsPerInch, &frame, path.c_str())) {
    return MetafileFailure(cause, kExportPictureTooLarge);
  }
  tool.AttachPort(&port);
  const RECT visible{0, 0, width, height};
  tool.SetVisibleArea(visible, false);
  tool.AddDirtyRect(visible, false);
  DrawExportContent(document, tool, extent, record, view);
  // Detached before the recording ends. The port is also destroyed before the tool, being declared
  // later, so the tool must not keep pointing to it.
  tool.AttachPort(nullptr);
  const std::unique_ptr<CKVVectorFormat> list = port.EndRecording();
  if (list == nullptr) return MetafileFailure(cause, kExportPictureTooLarge);
  const std::vector<uint8_t> bytes = WriteEnhancedMetafile(*list, picture);
  return WriteExportFile(path, bytes.data(), bytes.size(), cause);
}

}  // namespace

bool ExportMetafile(CKVDocument& document, const KVImageSizeRecord& record, const std::u16string& path,
                    CKVView* view) {
  std::u16string cause;
  if (RunFileStep([&]() { return WriteMetafile(document, record, path, view, cause); }, cause)) return true;
  MessageHost().ShowMessage(FileMessageWithCause(kAppStringErrorWriting, path, cause));
  return false;
}

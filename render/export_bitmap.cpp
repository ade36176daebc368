/*
 * Draws through an off-screen port, then copies the finished image into a record whose rows are
 * packed without padding, four bytes a pixel.
 */
#include "render/export_bitmap.h"

#include <QImage>
#include <cstring>

#include "model/pictures/resource/image_record.h"
#include "render/ports/gdiplus_dc.h"

bool DrawIntoImageRecord(CKVDocument* document, int32_t width, int32_t height, COLORREF background,
                         const std::function<void(CKVMetaDC& port)>& draw, KVImageRecord& out) {
  if (width <= 0 || height <= 0) return false;
  const RECT size{0, 0, width, height};
  CKVBmpDC port(document, &size);
  if (port.GetImage() == nullptr) return false;
  port.FillSolidRect(0, 0, width, height, background);
  if (draw) draw(port);
  const QImage image = port.TakeImage().convertToFormat(QImage::Format_RGB32);
  if (image.isNull()) return false;
  // Filled apart from `out`, which is assigned only after the last step that can return false.
  KVImageRecord record;
  record.width = image.width();
  record.height = image.height();
  record.rowSize = record.width * 4;
  record.rows.resize(static_cast<size_t>(record.height) * static_cast<size_t>(record.rowSize));
  // Goes row by row through constScanLine, so the copy does not depend on the image's own stride.
  for (int y = 0; y < record.height; ++y) {
    std::memcpy(record.rows.data() + static_cast<size_t>(y) * record.rowSize, image.constScanLine(y),
                static_cast<size_t>(record.rowSize));
  }
  out = std::move(record);
  return true;
}

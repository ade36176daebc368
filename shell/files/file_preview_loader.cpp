/*
 * Joins the preview search to Qt: it binds the raster library afresh for each call, asks for the
 * file's bitmap and converts that to a QImage, or gives a null image when there is none.
 */
#include "shell/files/file_preview_loader.h"

#include "shell/files/file_preview_bitmap.h"
#include "storage/preview_block.h"

namespace {

// The stored bytes are blue, green, red and an unused byte a pixel, rows top down.
QImage ImageOfPreviewBitmap(const KVPreviewBitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  // QImage is null when its size is not usable or its memory cannot be had, and then has no lines
  // to write.
  if (image.isNull()) return image;
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.RowBytes());
    // The bytes are picked in reverse order: 10, 20, 30 in the row become qRgb(30, 20, 10).
    for (int x = 0; x < bitmap.width; ++x) line[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
  return image;
}

}  // namespace

QImage LoadFilePreview(const std::u16string& path) {
  const KVRasterFormatBinding binding = BindRasterLibrary();
  std::unique_ptr<KVPreviewBitmap> bitmap = MakeFilePreviewBitmap(path, &binding);
  return bitmap != nullptr ? ImageOfPreviewBitmap(*bitmap) : QImage();
}

#include "app/files/file_preview_loader.h"

#include <filesystem>
#include <new>

#include "storage/bin_arch.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"

namespace {

// The stored bytes are blue, green, red and an unused byte a pixel, rows top down.
QImage ImageOfPreviewBitmap(const KVPreviewBitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  if (image.isNull()) return image;
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap.RowBytes());
    for (int x = 0; x < bitmap.width; ++x) line[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
  return image;
}

}  // namespace

QImage LoadFilePreview(const std::u16string& path) {
  if (path.empty()) return {};
  // A folder has no picture, and a pipe or device under the cursor must not block the dialog.
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) return {};
  CKVBinArch archive;
  if (!archive.ConstructOnFile(path, kArchiveLoad, nullptr)) return {};
  KVFileHeader header;
  KVPreviewBlock preview;
  try {
    if (!ReadDocumentPrologue(archive, header, preview)) return {};
  } catch (const KVArchiveException&) {
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
  const KVPreviewBitmap* bitmap = preview.GetPreviewBitmap();
  if (bitmap == nullptr || preview.WasDamaged()) return {};
  if (bitmap->pixels.size() < static_cast<size_t>(bitmap->RowBytes()) * static_cast<size_t>(bitmap->height)) return {};
  return ImageOfPreviewBitmap(*bitmap);
}

/*
 * Finds the preview picture of a file by trying one source after another. A path that is no
 * regular file is refused first, then a bound raster library gets the files registered as raster
 * pictures, and the rest are sorted by their detected kind to the reader for it. The raster route
 * reads the file into an image block, parses that as an image record and copies its rows into a
 * preview bitmap. Failures along the way end in a null pointer.
 */
#include "shell/files/file_preview_bitmap.h"

#include <QFile>

#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "formats/formats_context.h"
#include "formats/registry/format_registry.h"
#include "formats/visio/visio_preview_reader.h"
#include "formats/xml/xml_arch.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_lib.h"
#include "storage/file_header.h"
#include "storage/native_document.h"
#include "storage/preview_block.h"

namespace {

// The kinds a preview is looked for in: documents, templates, metafiles, native and foreign XML.
constexpr int32_t kPreviewKindMask = 0x810811;

std::unique_ptr<KVPreviewBitmap> BitmapOfImageBlock(const std::vector<uint8_t>& block) {
  KVImageRecord record;
  if (!ReadImageRecord(block.data(), block.size(), record)) return nullptr;
  std::unique_ptr<KVPreviewBitmap> bitmap = KVPreviewBitmap::Create(record.width, record.height);
  // A source row shorter than the bitmap's would make the copy below read beyond it, so such a
  // record is refused.
  if (bitmap == nullptr || record.rowSize < bitmap->RowBytes()) return nullptr;
  // Source and target rows can differ in length, so each is copied by itself: with 48 bytes a row
  // in the record and 40 in the bitmap, row 2 goes from byte 96 to byte 80 and the last 8 bytes
  // are left out.
  for (int32_t y = 0; y < record.height; ++y) {
    std::memcpy(bitmap->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(bitmap->RowBytes()),
                record.rows.data() + static_cast<size_t>(y) * static_cast<size_t>(record.rowSize),
                static_cast<size_t>(bitmap->RowBytes()));
  }
  return bitmap;
}

std::unique_ptr<KVPreviewBitmap> ReadRasterPreview(const std::u16string& path, const KVRasterFormatBinding& binding) {
  // The first call only asks for the size, which is checked against the header and the limit
  // before anything is allocated; the second call fills the block.
  const int32_t size = binding.readRasterImage(path, nullptr, 0);
  if (size <= KVImageRecord::kHeaderSize || size > kMaxPreviewBlockBytes) return nullptr;
  std::vector<uint8_t> block(static_cast<size_t>(size));
  // The bound reader opens the file anew for each call, so the file may have changed in between; a
  // different count makes the block unusable.
  if (binding.readRasterImage(path, block.data(), size) != size) return nullptr;
  return BitmapOfImageBlock(block);
}

std::unique_ptr<KVPreviewBitmap> ReadNativeXmlPreview(const std::u16string& path) {
  CKVXmlArch archive;
  std::unique_ptr<KVPreviewBitmap> bitmap = archive.ReadFileProperties(path);
  // Later code steps through all rows without checking the pixel count, so a bitmap with fewer
  // bytes than its rows need is dropped here. The product is formed in size_t to avoid int
  // overflow.
  if (bitmap == nullptr ||
      bitmap->pixels.size() < static_cast<size_t>(bitmap->RowBytes()) * static_cast<size_t>(bitmap->height)) {
    return nullptr;
  }
  return bitmap;
}

}  // namespace

KVRasterFormatBinding BindRasterLibrary() {
  KVRasterFormatBinding binding;
  // Leaving both functions empty makes IsBound false, which sends the caller past the raster step.
  if (RasterContext().library == nullptr) return binding;
  binding.testRasterFormat = [](const std::u16string& path) {
    return FindFormatFlagByPath(static_cast<int32_t>(kFormatRaster), path);
  };
  binding.readRasterImage = [](const std::u16string& path, uint8_t* block, int32_t size) -> int32_t {
    // The library is looked up at each call, not captured, so a binding that outlives the
    // library's loading answers 0.
    KVRasterLib* library = RasterContext().library;
    QFile file(QString::fromStdU16String(path));
    // The size limit also makes the later cast of the byte count to int32 lossless.
    if (library == nullptr || !file.open(QIODevice::ReadOnly) || file.size() <= 0 || file.size() > kMaxPreviewFileBytes) {
      return 0;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size()) return 0;
    KVRasterFormat format;
    return library->ReadRasterImageFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                              static_cast<int32_t>(bytes.size()), block, size, &format);
  };
  return binding;
}

std::unique_ptr<KVPreviewBitmap> MakeFilePreviewBitmap(const std::u16string& path, const KVRasterFormatBinding* binding) {
  // A folder has no picture, and a pipe or device must not block the dialog.
  std::error_code error;
  // With the error code passed in, a missing or unreachable file gives false where the other
  // overload would throw.
  if (path.empty() || !std::filesystem::is_regular_file(std::filesystem::path(path), error)) return nullptr;
  // Picture sizes depend on the file, so running out of memory counts as having no preview.
  try {
    if (binding != nullptr && binding->IsBound() &&
        binding->testRasterFormat(path) == static_cast<int32_t>(kFormatRaster)) {
      return ReadRasterPreview(path, *binding);
    }
    // The registry itself, not whichever finder is installed: the dialog may come before any file
    // was opened.
    switch (DetectNativeFileKind(FindFormatFlagByPath, kPreviewKindMask, path)) {
      case kFileKindDocument:
      case kFileKindTemplate: return ReadDocumentPreview(path);
      case static_cast<int32_t>(kFormatNativeXml): return ReadNativeXmlPreview(path);
      case static_cast<int32_t>(kFormatVisioXml): return ReadVisioXmlPreview(std::filesystem::path(path)).bitmap;
      // Metafiles keep no picture this program reads yet.
      default: return nullptr;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

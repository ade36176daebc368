/*
 * Wraps the installed raster library so that callers get finished records or byte vectors. Each
 * wrapper asks for a size, checks it against a limit, allocates, calls again to fill the buffer,
 * and hands the result over only when the second answer holds up. RecordFromBuffer does that last
 * check wherever an image comes back. The library pointer and the preview limit come from the one
 * shared RasterContext, and without a library the wrappers report failure.
 */
#include "model/pictures/resource/raster_calls.h"

#include <string>

#include "model/base/draw/meta_dc.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_lib.h"
#include "platform/text_encoding.h"

namespace {

// The largest image record or encoded block a library may ask a buffer for.
constexpr int64_t kMaxImageBytes =
    KVImageRecord::kHeaderSize + CKVMetaDC::kMaxRasterPixels * 4 + CKVMetaDC::kMaxRasterSide * 4;
// 256 MiB, which also keeps encoded counts within int32_t.
constexpr int64_t kMaxEncodedBytes = int64_t{1} << 28;

// Zero, the library's failure answer, is refused together with negative and oversized counts, so
// the vectors made from a checked size are never empty.
bool SizeIsSound(int64_t size, int64_t limit) { return size > 0 && size <= limit; }

// The filled buffer as a record, when the second call agreed with the first and the record's
// rows are all present.
std::unique_ptr<KVImageRecord> RecordFromBuffer(const std::vector<uint8_t>& buffer,
                                                int32_t second) {
  // A second call that fails answers 0 and is caught here too, since the buffer has at least one
  // byte.
  if (second != static_cast<int64_t>(buffer.size())) return nullptr;
  auto record = std::make_unique<KVImageRecord>();
  if (!ReadImageRecord(buffer.data(), buffer.size(), *record)) return nullptr;
  return record;
}

}  // namespace

int32_t DecodeRasterImage(const uint8_t* bytes, int32_t length, std::unique_ptr<KVImageRecord>& out,
                          int32_t* format) {
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr || bytes == nullptr || length <= 0) return 0;
  // The caller's format goes in as the starting value, 0 when none is given; the library's answer
  // goes back only after the image has been accepted.
  KVRasterFormat record{format != nullptr ? *format : 0, 0};
  const int32_t size = library->ReadRasterImageFromMemory(bytes, length, nullptr, 0, &record);
  if (!SizeIsSound(size, kMaxImageBytes)) return 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  const int32_t second =
      library->ReadRasterImageFromMemory(bytes, length, buffer.data(), size, &record);
  std::unique_ptr<KVImageRecord> image = RecordFromBuffer(buffer, second);
  if (image == nullptr) return 0;
  if (format != nullptr) *format = record.format;
  out = std::move(image);
  // The count covers the 12-byte header as well as the rows.
  return size;
}

int32_t EncodeRasterImage(const KVImageRecord& image, std::vector<uint8_t>& out,
                          const char* formatName) {
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr || formatName == nullptr) return 0;
  // The library takes the image as one flat record, so it is serialized once and the same bytes
  // serve both calls.
  const std::vector<uint8_t> record = image.ToBytes();
  const auto recordSize = static_cast<int32_t>(record.size());
  const int32_t size =
      library->WriteRasterImageToMemory(record.data(), recordSize, nullptr, 0, formatName);
  if (!SizeIsSound(size, kMaxEncodedBytes)) return 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  // Any answer other than the first size is a failure, and out keeps its old content.
  if (library->WriteRasterImageToMemory(record.data(), recordSize, buffer.data(), size,
                                        formatName) != size) {
    return 0;
  }
  out = std::move(buffer);
  return size;
}

bool ResizeImageRecord(std::unique_ptr<KVImageRecord>& image, int32_t newWidth, int32_t newHeight) {
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr || image == nullptr ||
      !ImageShapeIsSound(newWidth, newHeight, int64_t{newWidth} * 4, INT64_MAX)) {
    return false;
  }
  // Refers into the current image, so it is valid only until the move at the end replaces that
  // image.
  const KVImageRecord& old = *image;
  const int32_t size = library->ResizeRasterImage(old.rows.data(), old.width, old.height,
                                                  old.rowSize, nullptr, newWidth, newHeight, 0, 1);
  if (!SizeIsSound(size, kMaxImageBytes)) return false;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  const int32_t second =
      library->ResizeRasterImage(old.rows.data(), old.width, old.height, old.rowSize, buffer.data(),
                                 newWidth, newHeight, size, 1);
  std::unique_ptr<KVImageRecord> resized = RecordFromBuffer(buffer, second);
  // A well-formed record of another size is refused as well, so success means exactly the
  // requested width and height.
  if (resized == nullptr || resized->width != newWidth || resized->height != newHeight) {
    return false;
  }
  image = std::move(resized);
  return true;
}

int32_t RasterFormatFromName(const char* name) {
  if (name == nullptr) return 0;
  std::string upper(name);
  // Folds only the ASCII letters, independent of the locale: "jpg" becomes "JPG" and gives the
  // JPEG code.
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (upper == "PNG") return kRasterFormatPng;
  if (upper == "JPEG" || upper == "JPG") return kRasterFormatJpeg;
  if (upper == "BMP") return kRasterFormatBmp;
  if (upper == "GIF") return kRasterFormatGif;
  return 0;
}

namespace kvraster {

bool ReadPreviewFromFile(const std::u16string& path, FileImage& out) {
  KVRasterLib* library = RasterContext().library;
  if (library == nullptr) return false;
  const std::string name = kvplatform::Utf16ToUtf8String(path);
  // These hold the preview limit on the way in and the picture's full size on the way out; the
  // preview's own size is in the record.
  int32_t width = RasterContext().previewWidth;
  int32_t height = RasterContext().previewHeight;
  int32_t format = 0;
  int32_t encodedSize = 0;
  const int32_t size =
      library->ReadLQRasterImage(name, nullptr, 0, &width, &height, &format, nullptr, &encodedSize);
  if (!SizeIsSound(size, kMaxImageBytes)) return false;
  // Unlike the image size, an encoded size of 0 is accepted; the second call then gets a null
  // pointer and the encoded bytes stay empty.
  if (encodedSize < 0 || encodedSize > kMaxEncodedBytes) return false;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  std::vector<uint8_t> encoded(static_cast<size_t>(encodedSize));
  // A separate variable, so the count the second call reports can be compared with what was
  // allocated.
  int32_t filled = encodedSize;
  const int32_t second =
      library->ReadLQRasterImage(name, buffer.data(), size, &width, &height, &format,
                                 encoded.empty() ? nullptr : encoded.data(), &filled);
  std::unique_ptr<KVImageRecord> image = RecordFromBuffer(buffer, second);
  if (image == nullptr || filled < 0 || filled > encodedSize) return false;
  // The second call may deliver fewer bytes than announced: 1000 announced and 900 filled leaves
  // 900.
  encoded.resize(static_cast<size_t>(filled));
  // Nothing in out changes before this point, so a failed read leaves it as it was.
  out.image = std::move(image);
  out.encoded = std::move(encoded);
  out.format = format;
  out.fullWidth = width;
  out.fullHeight = height;
  return true;
}

std::unique_ptr<KVImageRecord> ReadPreviewFromMemory(const std::vector<uint8_t>& bytes,
                                                     int32_t format, int32_t* fullWidth,
                                                     int32_t* fullHeight) {
  KVRasterLib* library = RasterContext().library;
  // An unknown format (0) is refused rather than left to the library to detect. The size limit
  // makes the narrowing to int32_t below exact.
  if (library == nullptr || bytes.empty() || format == 0 ||
      bytes.size() > static_cast<size_t>(kMaxEncodedBytes)) {
    return nullptr;
  }
  const auto length = static_cast<int32_t>(bytes.size());
  KVRasterFormat record{format, 0};
  int32_t width = RasterContext().previewWidth;
  int32_t height = RasterContext().previewHeight;
  const int32_t size = library->ReadLQRasterImageFromMemory(bytes.data(), length, nullptr, 0,
                                                            &record, &width, &height);
  if (!SizeIsSound(size, kMaxImageBytes)) return nullptr;
  std::vector<uint8_t> buffer(static_cast<size_t>(size));
  const int32_t second = library->ReadLQRasterImageFromMemory(bytes.data(), length, buffer.data(),
                                                              size, &record, &width, &height);
  std::unique_ptr<KVImageRecord> image = RecordFromBuffer(buffer, second);
  // The full size is written only with a usable image; on failure the caller's two values stay
  // untouched.
  if (image != nullptr) {
    *fullWidth = width;
    *fullHeight = height;
  }
  return image;
}

}  // namespace kvraster

// Created on first use and shared by the whole program. The reference is writable, so setting its
// library pointer is what installs a library.
KVRasterContext& RasterContext() {
  static KVRasterContext context;
  return context;
}

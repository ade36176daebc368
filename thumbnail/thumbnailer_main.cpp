// The freedesktop thumbnailer of native documents and templates:
//   thumbnailer -s SIZE INPUT OUTPUT.png
// writes the preview picture stored in INPUT as a PNG, scaled down to fit SIZE pixels when it is
// larger, or the fixed picture of a file without a usable preview. Exit status 0 when the PNG was
// written, 1 when it could not be (the input is not a regular file, the output cannot be written;
// a message says which), 2 for a wrong command line. The PNG replaces OUTPUT whole or not at all.
#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_system.h"
#include "platform/text_encoding.h"
#include "storage/atomic_save.h"
#include "storage/bin_arch.h"
#include "storage/preview_block.h"
#include "thumbnail/preview_extractor.h"

namespace {

struct ThumbnailRequest {
  int size = 0;
  const char* input = nullptr;
  const char* output = nullptr;
};

bool ParseCommandLine(int argc, char** argv, ThumbnailRequest& request) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-s") == 0 && i + 1 < argc) {
      char* end = nullptr;
      long size = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || size <= 0 || size > 4096) return false;
      request.size = static_cast<int>(size);
    } else if (request.input == nullptr) {
      request.input = argv[i];
    } else if (request.output == nullptr) {
      request.output = argv[i];
    } else {
      return false;
    }
  }
  return request.size > 0 && request.input != nullptr && request.output != nullptr;
}

// The stored bytes are blue, green, red and an unused byte: the memory order of an opaque RGB32
// pixel once the unused byte is 0xFF.
QImage PreviewImage(const KVPreviewBitmap& bitmap) {
  QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
  for (int y = 0; y < bitmap.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const uint8_t* row = bitmap.pixels.data() + static_cast<size_t>(y) * bitmap.RowBytes();
    for (int x = 0; x < bitmap.width; ++x) line[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
  return image;
}

// A blank page with a folded corner, for files without a usable preview.
QImage FallbackImage() {
  constexpr int kSide = 96, kLeft = 16, kTop = 8, kRight = 79, kBottom = 87, kFold = 20;
  QImage image(kSide, kSide, QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  const QRgb edge = qRgb(128, 128, 128);
  for (int x = kLeft; x <= kRight; ++x) {
    if (x <= kRight - kFold) image.setPixel(x, kTop, edge);
    image.setPixel(x, kBottom, edge);
  }
  for (int y = kTop; y <= kBottom; ++y) {
    image.setPixel(kLeft, y, edge);
    if (y >= kTop + kFold) image.setPixel(kRight, y, edge);
  }
  for (int i = 0; i <= kFold; ++i) image.setPixel(kRight - kFold + i, kTop + i, edge);
  return image;
}

// Only a regular file is read: a FIFO or a device would block the read, or never end it. A file
// that does not exist or cannot be looked at is left to the reader, which gives the fixed picture.
bool InputIsReadable(const char* path) {
  const auto status = kvplatform::StatusOfPath(path);
  if (!status || status->isRegular) return true;
  std::fprintf(stderr, "thumbnailer: %s: not a regular file\n", path);
  return false;
}

bool WritePng(const QImage& image, const char* path) {
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    std::fprintf(stderr, "thumbnailer: %s: the picture could not be encoded as PNG\n", path);
    return false;
  }
  std::string failure;
  const bool saved = SaveBytesAtomically(kvplatform::Utf8ToUtf16String(path), png.constData(),
                                         static_cast<size_t>(png.size()), &failure);
  if (!saved) std::fprintf(stderr, "thumbnailer: %s: cannot write: %s\n", path, failure.c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  ThumbnailRequest request;
  if (!ParseCommandLine(argc, argv, request)) {
    std::fprintf(stderr, "usage: %s -s SIZE INPUT OUTPUT.png\n", argc > 0 ? argv[0] : "thumbnailer");
    return 2;
  }
  if (!InputIsReadable(request.input)) return 1;
  std::unique_ptr<KVPreviewBitmap> preview = ExtractPreview(kvplatform::Utf8ToUtf16String(request.input));
  QImage image = preview != nullptr ? PreviewImage(*preview) : FallbackImage();
  // The size asked is the longest side, for a small preview as for a large one.
  if (std::max(image.width(), image.height()) != request.size)
    image = image.scaled(request.size, request.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return WritePng(image, request.output) ? 0 : 1;
}

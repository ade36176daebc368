#include "render/raster_lib_qt.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "model/base/draw/meta_dc.h"
#include "model/pictures/resource/image_record.h"
#include "render/gif_encoder.h"
#include "render/png_encoder.h"
#include "render/ports/port_dc.h"

namespace {

// Encoded inputs larger than this are not decoded.
constexpr qint64 kMaxEncodedBytes = qint64{1} << 28;
// The most pixels one encoded byte can carry: a one-bit image through deflate's best ratio (about
// 1032 to 1). A header claiming more than its bytes could hold is damaged and refused before the
// decoder allocates the pixels; small images (spacers, a frame on a wide canvas) always pass.
constexpr int64_t kMaxPixelsPerEncodedByte = 8 * 1032;
constexpr int64_t kPixelsAlwaysAccepted = int64_t{1} << 20;

int32_t FormatCode(const QByteArray& name) {
  const QByteArray lower = name.toLower();
  if (lower == "png") return kRasterFormatPng;
  if (lower == "jpeg" || lower == "jpg") return kRasterFormatJpeg;
  if (lower == "bmp") return kRasterFormatBmp;
  if (lower == "gif") return kRasterFormatGif;
  return 0;
}

struct DecodedImage {
  QImage image;  // ARGB32: bytes blue, green, red, alpha
  int32_t fullWidth = 0;
  int32_t fullHeight = 0;
  int32_t format = 0;
};

// Decodes bytes no larger than the limit (none when maxWidth is 0); a null image on failure or
// for a source past the ports' raster limits.
DecodedImage Decode(const QByteArray& bytes, int32_t maxWidth, int32_t maxHeight) {
  DecodedImage out;
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > CKVMetaDC::kMaxRasterSide ||
      size.height() > CKVMetaDC::kMaxRasterSide ||
      int64_t{size.width()} * size.height() > CKVMetaDC::kMaxRasterPixels ||
      int64_t{size.width()} * size.height() >
          std::max<int64_t>(kPixelsAlwaysAccepted, bytes.size() * kMaxPixelsPerEncodedByte)) {
    return out;
  }
  out.format = FormatCode(reader.format());
  out.fullWidth = size.width();
  out.fullHeight = size.height();
  if (maxWidth > 0 && maxHeight > 0 && (size.width() > maxWidth || size.height() > maxHeight)) {
    reader.setScaledSize(size.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio).expandedTo({1, 1}));
  }
  QImage image;
  if (!reader.read(&image)) return out;
  out.image = image.convertToFormat(QImage::Format_ARGB32);
  return out;
}

int64_t RecordSize(const QImage& image) {
  return KVImageRecord::kHeaderSize + int64_t{image.height()} * image.width() * 4;
}

// Writes the image as a record into a buffer of at least its size.
void FillRecord(const QImage& image, uint8_t* out) {
  KVImageRecord record;
  record.width = image.width();
  record.height = image.height();
  record.rowSize = image.width() * 4;
  record.rows.resize(static_cast<size_t>(record.height) * static_cast<size_t>(record.rowSize));
  for (int y = 0; y < record.height; ++y) {
    std::memcpy(record.rows.data() + static_cast<size_t>(y) * record.rowSize,
                image.constScanLine(y), static_cast<size_t>(record.rowSize));
  }
  const std::vector<uint8_t> bytes = record.ToBytes();
  std::memcpy(out, bytes.data(), bytes.size());
}

// The answer of a read call: the record size, with the record filled when a buffer is given
// (0 when the buffer is too small).
int32_t Answer(const QImage& image, uint8_t* out, int32_t outSize) {
  if (image.isNull()) return 0;
  const int64_t size = RecordSize(image);
  if (size > INT32_MAX) return 0;
  if (out == nullptr) return static_cast<int32_t>(size);
  if (outSize < size) return 0;
  FillRecord(image, out);
  return static_cast<int32_t>(size);
}

QImage ImageOfRows(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize) {
  if (rows == nullptr || !ImageShapeIsSound(width, height, rowSize, INT64_MAX) || width == 0 ||
      height == 0) {
    return QImage();
  }
  // A deep copy: the rows belong to the caller.
  return QImage(rows, width, height, rowSize, QImage::Format_ARGB32).copy();
}

// The writer's format name for a file extension; empty for a format this library does not write.
QByteArray WrittenFormatOfExtension(const char* extension) {
  if (extension == nullptr) return QByteArray();
  const QByteArray lower = QByteArray(extension).toLower();
  if (lower == "png") return "png";
  if (lower == "jpg" || lower == "jpeg" || lower == "jpe") return "jpeg";
  if (lower == "bmp" || lower == "dib") return "bmp";
  return QByteArray();
}

// GIF goes through giflib's encoder: Qt has no GIF writer.
bool IsGifExtension(const char* extension) {
  return extension != nullptr && QByteArray(extension).toLower() == "gif";
}

// The opaque picture reduced to the colour depth; line drawings stay crisp in black and white
// because the threshold, not a dither, decides each pixel.
QImage ReducedToDepth(const QImage& picture, int32_t depth) {
  switch (depth) {
    case kRasterDepthBlackWhite:
      return picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    case kRasterDepthGrayscale:
      return picture.convertToFormat(QImage::Format_Grayscale8);
    case kRasterDepthIndexed:
      return picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    default:
      return picture.convertToFormat(QImage::Format_RGB32);
  }
}

QByteArray BytesOf(const uint8_t* bytes, int32_t length) {
  if (bytes == nullptr || length <= 0 || length > kMaxEncodedBytes) return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace

int32_t KVQtRasterLib::ReadLQRasterImage(const std::string& path, uint8_t* image, int32_t imageSize,
                                         int32_t* width, int32_t* height, int32_t* format,
                                         uint8_t* encoded, int32_t* encodedSize) {
  if (width == nullptr || height == nullptr || encodedSize == nullptr) return 0;
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxEncodedBytes) return 0;
  const QByteArray bytes = file.readAll();
  const DecodedImage decoded = Decode(bytes, *width, *height);
  const int32_t answer = Answer(decoded.image, image, imageSize);
  if (answer == 0) return 0;
  if (image == nullptr) {
    *encodedSize = static_cast<int32_t>(bytes.size());
    return answer;
  }
  if (encoded != nullptr && *encodedSize >= bytes.size()) {
    std::memcpy(encoded, bytes.constData(), static_cast<size_t>(bytes.size()));
    *encodedSize = static_cast<int32_t>(bytes.size());
  } else {
    *encodedSize = 0;
  }
  *width = decoded.fullWidth;
  *height = decoded.fullHeight;
  if (format != nullptr) *format = decoded.format;
  return answer;
}

int32_t KVQtRasterLib::ReadLQRasterImageFromMemory(const uint8_t* bytes, int32_t length,
                                                   uint8_t* image, int32_t imageSize,
                                                   KVRasterFormat* format, int32_t* width,
                                                   int32_t* height) {
  if (width == nullptr || height == nullptr) return 0;
  const DecodedImage decoded = Decode(BytesOf(bytes, length), *width, *height);
  const int32_t answer = Answer(decoded.image, image, imageSize);
  if (answer != 0 && image != nullptr) {
    *width = decoded.fullWidth;
    *height = decoded.fullHeight;
    if (format != nullptr) format->format = decoded.format;
  }
  return answer;
}

int32_t KVQtRasterLib::ReadRasterImageFromMemory(const uint8_t* bytes, int32_t length,
                                                 uint8_t* image, int32_t imageSize,
                                                 KVRasterFormat* format) {
  const DecodedImage decoded = Decode(BytesOf(bytes, length), 0, 0);
  const int32_t answer = Answer(decoded.image, image, imageSize);
  if (answer != 0 && image != nullptr && format != nullptr) format->format = decoded.format;
  return answer;
}

int32_t KVQtRasterLib::WriteRasterImageToMemory(const uint8_t* image, int32_t imageSize,
                                                uint8_t* out, int32_t outSize,
                                                const char* formatName) {
  KVImageRecord record;
  if (image == nullptr || imageSize < 0 || formatName == nullptr ||
      !ReadImageRecord(image, static_cast<size_t>(imageSize), record)) {
    return 0;
  }
  const QImage picture =
      ImageOfRows(record.rows.data(), record.width, record.height, record.rowSize);
  if (picture.isNull()) return 0;
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, formatName) || encoded.size() > kMaxEncodedBytes) return 0;
  if (out == nullptr) return static_cast<int32_t>(encoded.size());
  if (outSize < encoded.size()) return 0;
  std::memcpy(out, encoded.constData(), static_cast<size_t>(encoded.size()));
  return static_cast<int32_t>(encoded.size());
}

bool KVQtRasterLib::CanEncodeExtension(const char* extension) {
  return IsGifExtension(extension) || !WrittenFormatOfExtension(extension).isEmpty();
}

namespace {

// The size of an encoded file when `out` is null, else the file copied there; 0 when it is too
// large to answer or does not fit.
int32_t AnswerEncodedFile(const std::vector<uint8_t>& file, uint8_t* out, int32_t outSize) {
  if (static_cast<qint64>(file.size()) > kMaxEncodedBytes) return 0;
  if (out == nullptr) return static_cast<int32_t>(file.size());
  if (outSize < static_cast<int64_t>(file.size())) return 0;
  std::memcpy(out, file.data(), file.size());
  return static_cast<int32_t>(file.size());
}

}  // namespace

int32_t KVQtRasterLib::EncodeRasterFile(const uint8_t* rows, int32_t width, int32_t height,
                                        int32_t rowSize, const KVRasterFileEncoding& encoding,
                                        uint8_t* out, int32_t outSize) {
  if (IsGifExtension(encoding.extension)) {
    std::vector<uint8_t> gif;
    if (!EncodeGifFile(rows, width, height, rowSize, encoding.depth, gif)) return 0;
    return AnswerEncodedFile(gif, out, outSize);
  }
  const QByteArray format = WrittenFormatOfExtension(encoding.extension);
  if (format.isEmpty()) return 0;
  QImage source = ImageOfRows(rows, width, height, rowSize);
  // The exported pixels are opaque: their fourth byte is not an alpha.
  if (source.isNull() || !source.reinterpretAsFormat(QImage::Format_RGB32)) return 0;
  QImage picture = ReducedToDepth(source, encoding.depth);
  if (picture.isNull()) return 0;
  const auto storable = [](double dotsPerInch) { return dotsPerInch > 0 && dotsPerInch < 1e6; };
  if (storable(encoding.dotsPerInchX) && storable(encoding.dotsPerInchY)) {
    picture.setDotsPerMeterX(static_cast<int>(std::lround(encoding.dotsPerInchX / 0.0254)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(encoding.dotsPerInchY / 0.0254)));
  }
  // Truecolour PNG files go through the fast encoder unless a compression was asked for.
  const bool truecolour = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  if (format == "png" && truecolour && !(encoding.quality > 0 && encoding.quality <= 100)) {
    std::vector<uint8_t> png;
    if (!EncodePngImage(picture, png)) return 0;
    return AnswerEncodedFile(png, out, outSize);
  }
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (encoding.quality > 0 && encoding.quality <= 100) writer.setQuality(encoding.quality);
  if (!writer.write(picture) || encoded.size() > kMaxEncodedBytes) return 0;
  if (out == nullptr) return static_cast<int32_t>(encoded.size());
  if (outSize < encoded.size()) return 0;
  std::memcpy(out, encoded.constData(), static_cast<size_t>(encoded.size()));
  return static_cast<int32_t>(encoded.size());
}

int32_t KVQtRasterLib::ResizeRasterImage(const uint8_t* rows, int32_t width, int32_t height,
                                         int32_t rowSize, uint8_t* out, int32_t newWidth,
                                         int32_t newHeight, int32_t outSize, int32_t) {
  if (!ImageShapeIsSound(newWidth, newHeight, int64_t{newWidth} * 4, INT64_MAX) || newWidth == 0 ||
      newHeight == 0) {
    return 0;
  }
  const QImage source = ImageOfRows(rows, width, height, rowSize);
  if (source.isNull()) return 0;
  const QImage scaled =
      source.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return Answer(scaled.convertToFormat(QImage::Format_ARGB32), out, outSize);
}

void InstallRasterLib() {
  static KVQtRasterLib library;
  KVRasterContext& context = RasterContext();
  if (context.library == &library) return;
  context.library = &library;
  EnsureGuiApplication();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize size = screen != nullptr ? screen->size() : QSize();
  context.previewWidth = std::max(640, size.width());
  context.previewHeight = std::max(480, size.height());
}

/*
 * Converts between an image record of 4-byte pixels, top row first, and a DIB in memory: a header,
 * then pixel rows, usually bottom row first. EncodeDibImage writes one fixed form, while
 * DecodeDibImage also takes 24-bit pixels, top-down rows and longer headers. Both test their input
 * before producing anything: a bad record encodes to an empty vector, and bad bytes decode to
 * false with the output record untouched.
 */
#include "model/pictures/resource/dib_image.h"

#include <cstring>

#include "model/pictures/resource/image_record.h"

namespace {

constexpr int32_t kDibHeaderSize = 40;
constexpr int32_t kDibRgb = 0;
constexpr int32_t kDibBitFields = 3;

// Lowest byte first whatever the host's order: 0x1234 in 2 bytes appends 0x34, then 0x12.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLe(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
  return value;
}

}  // namespace

std::vector<uint8_t> EncodeDibImage(const KVImageRecord& image) {
  std::vector<uint8_t> out;
  const int64_t width = image.width, height = image.height;
  if (width <= 0 || height <= 0 || image.rowSize < width * 4 ||
      static_cast<int64_t>(image.rows.size()) < height * image.rowSize)
    return out;
  const uint32_t rowBytes = static_cast<uint32_t>(width * 4);
  PutLe(out, kDibHeaderSize, 4);
  PutLe(out, static_cast<uint32_t>(width), 4);
  PutLe(out, static_cast<uint32_t>(height), 4);
  PutLe(out, 1, 2);   // planes
  PutLe(out, 32, 2);  // bits per pixel
  PutLe(out, kDibRgb, 4);
  PutLe(out, static_cast<uint32_t>(rowBytes * height), 4);
  for (int i = 0; i < 4; ++i) PutLe(out, 0, 4);  // resolution and colour counts
  // The positive height written above means bottom row first. Row padding beyond width * 4 is left
  // out.
  for (int64_t y = height - 1; y >= 0; --y) {
    const uint8_t* row = image.rows.data() + y * image.rowSize;
    out.insert(out.end(), row, row + rowBytes);
  }
  return out;
}

bool DecodeDibImage(const uint8_t* bytes, size_t size, KVImageRecord& out) {
  if (bytes == nullptr || size < static_cast<size_t>(kDibHeaderSize)) return false;
  const uint32_t headerSize = GetLe(bytes, 4);
  const int64_t width = static_cast<int32_t>(GetLe(bytes + 4, 4));
  const int64_t storedHeight = static_cast<int32_t>(GetLe(bytes + 8, 4));
  const uint32_t planes = GetLe(bytes + 12, 2);
  const uint32_t bits = GetLe(bytes + 14, 2);
  const uint32_t compression = GetLe(bytes + 16, 4);
  if (headerSize < static_cast<uint32_t>(kDibHeaderSize) || headerSize > size || planes != 1) return false;
  if (!(bits == 24 && compression == kDibRgb) && !(bits == 32 && (compression == kDibRgb || compression == kDibBitFields)))
    return false;
  size_t offset = headerSize;
  // After a 40-byte header the three 4-byte masks come separately, so the pixels start at byte 52.
  if (compression == kDibBitFields && headerSize == static_cast<uint32_t>(kDibHeaderSize)) offset += 12;  // the masks
  const bool topDown = storedHeight < 0;
  const int64_t height = topDown ? -storedHeight : storedHeight;
  if (width <= 0 || height <= 0 || !ImageShapeIsSound(width, height, width * 4, INT64_MAX)) return false;
  // Stored rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, so the stride is 12.
  const int64_t stride = (width * bits / 8 + 3) / 4 * 4;
  // The offset is tested first because the unsigned subtraction would wrap; dividing by the stride
  // avoids a product that could overflow.
  if (offset > size || static_cast<int64_t>(size - offset) / stride < height) return false;
  out.width = static_cast<int32_t>(width);
  out.height = static_cast<int32_t>(height);
  out.rowSize = static_cast<int32_t>(width * 4);
  out.rows.assign(static_cast<size_t>(height * out.rowSize), 0);
  for (int64_t y = 0; y < height; ++y) {
    const uint8_t* source = bytes + offset + (topDown ? y : height - 1 - y) * stride;
    uint8_t* target = out.rows.data() + y * out.rowSize;
    for (int64_t x = 0; x < width; ++x) {
      const uint8_t* pixel = source + x * (bits / 8);
      target[4 * x] = pixel[0];
      target[4 * x + 1] = pixel[1];
      target[4 * x + 2] = pixel[2];
      target[4 * x + 3] = 0xFF;
    }
  }
  return true;
}

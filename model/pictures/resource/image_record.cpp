/*
 * Converts between a KVImageRecord and its flat byte form, and builds records from loose pixels.
 * ReadImageRecord and MakeImageRecord both pass their sizes through ImageShapeIsSound before they
 * allocate rows or touch the output, so a false answer leaves the caller's record as it was.
 * ToBytes does the reverse without any check and copies the fields and rows as they stand.
 */
#include "model/pictures/resource/image_record.h"

#include <algorithm>
#include <cstring>

#include "model/base/draw/meta_dc.h"

namespace {

// Writes the low byte first whatever the machine's byte order: 640 (0x280) becomes 128, 2, 0, 0.
// The caller must have sized the buffer to at least at + 4.
void PutInt32(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const auto word = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(word >> (8 * i));
}

int32_t GetInt32(const uint8_t* bytes) {
  uint32_t word = 0;
  // Each byte is widened to unsigned before the shift, so a high byte of 0x80 or more does not
  // overflow a signed int.
  for (int i = 0; i < 4; ++i) word |= uint32_t{bytes[i]} << (8 * i);
  return static_cast<int32_t>(word);
}

}  // namespace

std::vector<uint8_t> KVImageRecord::ToBytes() const {
  std::vector<uint8_t> out(static_cast<size_t>(kHeaderSize) + rows.size());
  PutInt32(out, 0, width);
  PutInt32(out, 4, height);
  PutInt32(out, 8, rowSize);
  if (!rows.empty()) std::memcpy(out.data() + kHeaderSize, rows.data(), rows.size());
  return out;
}

// Takes 64-bit values so that the products are formed without 32-bit overflow. Zero sides pass;
// negative ones do not. The row limit also caps the width: 8191 pixels need 32764 bytes and fit,
// while 8192 need 32768 and are refused.
bool ImageShapeIsSound(int64_t width, int64_t height, int64_t rowSize, int64_t available) {
  if (width < 0 || height < 0 || width > CKVMetaDC::kMaxRasterSide ||
      height > CKVMetaDC::kMaxRasterSide || width * height > CKVMetaDC::kMaxRasterPixels) {
    return false;
  }
  // Rows hold 32-bit pixels; a stride must fit the 16-bit row length the ports take.
  if (rowSize < width * 4 || rowSize > INT16_MAX) return false;
  return height * rowSize <= available;
}

bool ReadImageRecord(const uint8_t* bytes, size_t size, KVImageRecord& out) {
  if (bytes == nullptr || size < static_cast<size_t>(KVImageRecord::kHeaderSize)) return false;
  const int32_t width = GetInt32(bytes);
  const int32_t height = GetInt32(bytes + 4);
  const int32_t rowSize = GetInt32(bytes + 8);
  const int64_t available = static_cast<int64_t>(size) - KVImageRecord::kHeaderSize;
  if (!ImageShapeIsSound(width, height, rowSize, available)) return false;
  // Bytes beyond the last row are ignored. A 2 x 2 image with 8-byte rows uses 12 + 16 = 28 bytes,
  // however long the input is.
  const size_t length = static_cast<size_t>(int64_t{height} * rowSize);
  out.width = width;
  out.height = height;
  out.rowSize = rowSize;
  out.rows.assign(bytes + KVImageRecord::kHeaderSize, bytes + KVImageRecord::kHeaderSize + length);
  return true;
}

bool MakeImageRecord(const uint8_t* pixels, int64_t length, int32_t width, int32_t height,
                     int32_t rowSize, KVImageRecord& out) {
  const int64_t total = int64_t{height} * rowSize;
  // Passing the total as the available count makes the last test hold by itself, so only the
  // limits on sides and stride decide here.
  if (!ImageShapeIsSound(width, height, rowSize, total)) return false;
  out.width = width;
  out.height = height;
  out.rowSize = rowSize;
  // Rows are zeroed first, so pixels that are null or too short leave the remainder zero. A
  // negative length copies nothing.
  out.rows.assign(static_cast<size_t>(total), 0);
  const int64_t copied = pixels != nullptr ? std::clamp<int64_t>(length, 0, total) : 0;
  if (copied > 0) std::memcpy(out.rows.data(), pixels, static_cast<size_t>(copied));
  return true;
}

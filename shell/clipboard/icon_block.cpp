/*
 * Writes an icon as a 12-byte header followed by its pixel rows, and reads such a block back only
 * after checking the header against fixed limits and against the number of bytes present.
 */
#include "shell/clipboard/icon_block.h"

#include "model/document/containers/library.h"

namespace {

constexpr size_t kIconHeaderBytes = 12;

int32_t IconBlockInt32(const uint8_t* bytes) {
  uint32_t bits = 0;
  for (size_t i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

void AppendIconBlockInt32(std::vector<uint8_t>& bytes, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeIconBlock(const KVImageBlock& icon) {
  std::vector<uint8_t> bytes;
  bytes.reserve(kIconHeaderBytes + icon.pixels.size());
  AppendIconBlockInt32(bytes, icon.bitsPerPixel);
  AppendIconBlockInt32(bytes, icon.rowCount);
  AppendIconBlockInt32(bytes, icon.bytesPerRow);
  bytes.insert(bytes.end(), icon.pixels.begin(), icon.pixels.end());
  return bytes;
}

bool DecodeIconBlock(const std::vector<uint8_t>& bytes, KVImageBlock& icon) {
  if (bytes.size() < kIconHeaderBytes) return false;
  const int32_t bitsPerPixel = IconBlockInt32(bytes.data());
  const int32_t rows = IconBlockInt32(bytes.data() + 4);
  const int32_t bytesPerRow = IconBlockInt32(bytes.data() + 8);
  // The limits come before the multiplication below, so the product is at most 256 * 1024 = 262144
  // bytes and cannot overflow. A row must hold whole 4-byte pixels.
  if (bitsPerPixel != 32 || rows <= 0 || rows > kMaxDroppedIconSide || bytesPerRow < 4 ||
      bytesPerRow > kMaxDroppedIconSide * 4 || bytesPerRow % 4 != 0) {
    return false;
  }
  const size_t pixels = static_cast<size_t>(rows) * static_cast<size_t>(bytesPerRow);
  // The subtraction cannot wrap, since the header size was tested first. A 32 x 32 icon needs 32 *
  // 128 = 4096 bytes after the header; surplus bytes are accepted and dropped.
  if (bytes.size() - kIconHeaderBytes < pixels) return false;
  icon.bitsPerPixel = bitsPerPixel;
  icon.rowCount = rows;
  icon.bytesPerRow = bytesPerRow;
  icon.pixels.assign(bytes.begin() + kIconHeaderBytes, bytes.begin() + kIconHeaderBytes + pixels);
  return true;
}


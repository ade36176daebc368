// The decoded image exchanged with the raster library, the drawing ports and the stored form:
// int32 width, int32 height, int32 row size in bytes, then height rows of row-size bytes of
// 32-bit pixels (bytes blue, green, red, alpha).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct KVImageRecord {
  static constexpr int32_t kHeaderSize = 12;

  int32_t width = 0;
  int32_t height = 0;
  int32_t rowSize = 0;
  std::vector<uint8_t> rows;  // height * rowSize bytes

  // The whole record as bytes: header then rows.
  std::vector<uint8_t> ToBytes() const;
};

// Whether a width, height and row size describe rows of 32-bit pixels within the raster limits
// of the drawing ports, with height * rowSize bytes not above `available`.
bool ImageShapeIsSound(int64_t width, int64_t height, int64_t rowSize, int64_t available);

// Reads a record from bytes; false (out untouched) when the header is damaged or the rows are
// not all present.
bool ReadImageRecord(const uint8_t* bytes, size_t size, KVImageRecord& out);

// A record of the given size whose rows receive the first min(length, height * rowSize) bytes
// of the pixels; false when the size is not sound.
bool MakeImageRecord(const uint8_t* pixels, int64_t length, int32_t width, int32_t height,
                     int32_t rowSize, KVImageRecord& out);

// The PICT bitmap and pixel-map opcodes: their headers, colour tables and packed rows, turned
// into raster records. Every length is checked against the picture and every image bounded.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/base/draw/meta_dc.h"
#include "model/pictures/vector/pict_converter.h"
#include "model/pictures/vector/vector_format.h"

namespace {

constexpr size_t kPixMapFields = 36;
constexpr size_t kImageRects = 18;  // source and destination rectangles, transfer mode

// Expands PackBits data of unitSize-byte units into out (its size fixed by the caller); false
// when the packed bytes run out in the middle of a run.
bool UnpackBits(const uint8_t* packed, size_t length, size_t unitSize, std::vector<uint8_t>& out) {
  size_t in = 0;
  size_t written = 0;
  while (in < length && written < out.size()) {
    const auto flag = static_cast<int8_t>(packed[in++]);
    if (flag == -128) continue;
    if (flag >= 0) {
      const size_t bytes = (static_cast<size_t>(flag) + 1) * unitSize;
      if (bytes > length - in) return false;
      for (size_t i = 0; i < bytes && written < out.size(); ++i) out[written++] = packed[in + i];
      in += bytes;
    } else {
      if (unitSize > length - in) return false;
      const size_t repeat = 1 - static_cast<int>(flag);
      for (size_t r = 0; r < repeat; ++r) {
        for (size_t i = 0; i < unitSize && written < out.size(); ++i)
          out[written++] = packed[in + i];
      }
      in += unitSize;
    }
  }
  return true;
}

}  // namespace

int64_t CKVPictConverter::PlayImage(uint32_t opcode, size_t data) {
  const bool direct = opcode == 0x9A || opcode == 0x9B;
  const bool withRegion = (opcode & 1) != 0;
  const bool packedForm = opcode >= 0x98;
  size_t at = data + (direct ? 4 : 0);
  const uint16_t rowBytesField = U16(at);
  const bool pixMap = direct || (rowBytesField & 0x8000) != 0;
  const size_t rowBytes = rowBytesField & 0x3FFF;
  const int32_t width = I16(at + 8) - I16(at + 4);
  const int32_t height = I16(at + 6) - I16(at + 2);
  if (width <= 0 || height <= 0 || width > CKVMetaDC::kMaxRasterSide ||
      height > CKVMetaDC::kMaxRasterSide) {
    return kPictStop;
  }
  at += 10;
  uint16_t packType = 0;
  uint16_t pixelSize = 1;
  uint16_t components = 1;
  if (pixMap) {
    packType = U16(at + 2);
    pixelSize = U16(at + 18);
    components = U16(at + 20);
    at += kPixMapFields;
  }
  size_t table = 0;
  size_t tableEntries = 0;
  if (pixMap && !direct) {
    tableEntries = size_t{U16(at + 6)} + 1;
    table = at + 8;
    at = table + tableEntries * 8;
  }
  const KV_DRECT destination = RectAt(at + 8);
  at += kImageRects;
  if (withRegion) at += U16(at);
  if (at > m_length) return kPictStop;
  if (pixelSize != 1 && pixelSize != 2 && pixelSize != 4 && pixelSize != 8 && pixelSize != 16 &&
      pixelSize != 32) {
    return kPictStop;
  }
  const auto columns = static_cast<size_t>(width);
  const auto rows = static_cast<size_t>(height);
  if (static_cast<int64_t>(columns * rows) > m_pixelBudget) return kPictStop;
  // Bytes a decoded row holds: planes for pack type 4, red-green-blue triples for type 2.
  size_t decodedRow = rowBytes;
  if (pixelSize == 32 && packType == 4) decodedRow = columns * (components == 4 ? 4 : 3);
  if (pixelSize == 32 && packType == 2) decodedRow = columns * 3;
  if (decodedRow == 0 || (pixelSize != 32 && columns * pixelSize > rowBytes * 8)) return kPictStop;
  if (pixelSize == 32 && packType != 2 && packType != 4 && rowBytes < columns * 4) return kPictStop;

  const bool unpacked =
      !packedForm || rowBytes < 8 || packType == 1 || (packType == 2 && pixelSize == 32);
  // The rows must fit in what is left before the raster is made: an unpacked row takes its own
  // bytes, a packed one its count and at least the runs (128 units each at most) that fill it.
  const size_t unit = packType == 3 ? 2 : 1;
  const size_t countSize = rowBytes > 250 ? 2 : 1;
  const size_t runs = (decodedRow + 128 * unit - 1) / (128 * unit);
  const size_t leastRow = unpacked ? decodedRow : countSize + runs * (1 + unit);
  if (rows * leastRow > m_length - at) return kPictStop;
  auto raster = std::make_unique<VF_RASTER>();
  raster->topLeft = {destination.left, destination.top};
  raster->bottomRight = {destination.right, destination.bottom};
  raster->width = width;
  raster->height = height;
  raster->pixels.resize(columns * rows);
  std::vector<uint8_t> row(decodedRow);
  size_t consumed = 0;
  const auto tableWord = [&](size_t index) -> uint32_t {
    if (!pixMap) return index != 0 ? 0x000000 : 0xFFFFFF;  // a plain bitmap: 1 bits are black
    if (index >= tableEntries) return 0;
    const size_t entry = table + index * 8;
    return (uint32_t{U8(entry + 2)} << 16) | (uint32_t{U8(entry + 4)} << 8) | U8(entry + 6);
  };
  for (size_t y = 0; y < rows; ++y) {
    const size_t rowStart = at + consumed;
    if (unpacked) {
      if (rowStart > m_length || decodedRow > m_length - rowStart) return kPictStop;
      row.assign(m_bytes + rowStart, m_bytes + rowStart + decodedRow);
      consumed += decodedRow;
    } else {
      const size_t count = countSize == 2 ? U16(rowStart) : U8(rowStart);
      if (rowStart > m_length || countSize + count > m_length - rowStart) return kPictStop;
      std::fill(row.begin(), row.end(), 0);
      if (!UnpackBits(m_bytes + rowStart + countSize, count, unit, row)) return kPictStop;
      consumed += countSize + count;
    }
    uint32_t* out = raster->pixels.data() + y * columns;
    for (size_t x = 0; x < columns; ++x) {
      switch (pixelSize) {
        case 16: {
          const uint32_t v = (uint32_t{row[x * 2]} << 8) | row[x * 2 + 1];
          out[x] = (((v >> 10) & 31) << 19) | (((v >> 5) & 31) << 11) | ((v & 31) << 3);
          break;
        }
        case 32:
          if (packType == 4) {
            const size_t plane = components == 4 ? columns : 0;  // the first of four is skipped
            out[x] = (uint32_t{row[plane + x]} << 16) | (uint32_t{row[plane + columns + x]} << 8) |
                     row[plane + 2 * columns + x];
          } else if (packType == 2) {
            out[x] =
                (uint32_t{row[x * 3]} << 16) | (uint32_t{row[x * 3 + 1]} << 8) | row[x * 3 + 2];
          } else {
            out[x] = (uint32_t{row[x * 4]} << 24) | (uint32_t{row[x * 4 + 1]} << 16) |
                     (uint32_t{row[x * 4 + 2]} << 8) | row[x * 4 + 3];
          }
          break;
        default: {
          const size_t bit = x * pixelSize;
          const uint32_t mask = (1U << pixelSize) - 1;
          const size_t index = (row[bit / 8] >> (8 - pixelSize - bit % 8)) & mask;
          out[x] = tableWord(index);
          break;
        }
      }
    }
  }
  m_pixelBudget -= static_cast<int64_t>(columns * rows);
  m_list.DrawRaster(std::move(raster));
  return static_cast<int64_t>(at - data + consumed);
}

/*
 * Turns 32-bit rows into a one-image GIF held in a byte vector. The pixels are first reduced to
 * one palette index each: by luma for the two grey depths, otherwise by an exact palette, with
 * giflib's quantiser as the fallback past 256 colours. Only then is the encoder opened, and giflib
 * hands its bytes to a callback that appends them to the caller's vector. A failure at any stage
 * leaves that vector empty.
 */
#include "render/gif_encoder.h"

#include <gif_lib.h>

#include <unordered_map>

#include "model/pictures/resource/raster_lib.h"

namespace {

// GIF sizes are 16-bit fields.
constexpr int32_t kGifMaxSide = 65535;

// giflib's output callback: UserData is the vector passed to EGifOpen, and a return other than the
// length asked counts as a write error.
int GifWriteToVector(GifFileType* file, const GifByteType* bytes, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(file->UserData);
  if (length <= 0) return 0;
  out->insert(out->end(), bytes, bytes + length);
  return length;
}

// The weights add up to 256, so the shift divides them out and white stays in range: 255 * 256 +
// 128 = 65408, which gives 255.
uint8_t GifGreyOf(const uint8_t* pixel) {
  // Rec. 601 weights on blue, green, red bytes.
  return static_cast<uint8_t>((pixel[0] * 29 + pixel[1] * 150 + pixel[2] * 77 + 128) >> 8);
}

// A picture of at most 256 colours (most drawings) keeps them exactly; the quantiser would
// round every colour to 5 bits a channel.
bool GifExactPalette(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                     std::vector<GifByteType>& indices, std::vector<GifColorType>& palette) {
  std::unordered_map<uint32_t, GifByteType> seen;
  palette.clear();
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(rowSize);
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + x * 4;
      const uint32_t key = uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
      auto found = seen.find(key);
      if (found == seen.end()) {
        // A 257th colour ends the attempt, with indices partly filled; the caller must then
        // overwrite both outputs.
        if (seen.size() == 256) return false;
        found = seen.emplace(key, static_cast<GifByteType>(seen.size())).first;
        palette.push_back({p[2], p[1], p[0]});
      }
      indices[static_cast<size_t>(y) * width + x] = found->second;
    }
  }
  // A colour map holds a power of two entries, at least two.
  size_t entries = 2;
  while (entries < palette.size()) entries *= 2;
  // Five colours get eight entries, the last three black and used by no pixel. GifMakeMapObject
  // returns null for a count that is not a power of two.
  palette.resize(entries, GifColorType{0, 0, 0});
  return true;
}

// One index a pixel and the palette they index, at the depth asked.
bool GifIndexPixels(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                    int32_t depth, std::vector<GifByteType>& indices,
                    std::vector<GifColorType>& palette) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Sized here once, because the branches below store by position.
  indices.assign(count, 0);
  if (depth == kRasterDepthBlackWhite || depth == kRasterDepthGrayscale) {
    const bool mono = depth == kRasterDepthBlackWhite;
    palette.resize(mono ? 2 : 256);
    for (size_t i = 0; i < palette.size(); ++i) {
      // Black and white get levels 0 and 255; in the grey palette an entry's level equals its
      // index, so the grey value itself serves as the index.
      const auto level = static_cast<GifByteType>(mono ? i * 255 : i);
      palette[i] = {level, level, level};
    }
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(rowSize);
      for (int32_t x = 0; x < width; ++x) {
        const uint8_t grey = GifGreyOf(row + x * 4);
        indices[static_cast<size_t>(y) * width + x] = mono ? (grey >= 128 ? 1 : 0) : grey;
      }
    }
    return true;
  }
  // On failure the quantiser replaces every index and the palette is assigned afresh, so nothing
  // of the attempt remains.
  if (GifExactPalette(rows, width, height, rowSize, indices, palette)) return true;
  // The quantiser takes one plane for each channel, not interleaved pixels.
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = rows + static_cast<size_t>(y) * static_cast<size_t>(rowSize);
    for (int32_t x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      blue[i] = row[x * 4];
      green[i] = row[x * 4 + 1];
      red[i] = row[x * 4 + 2];
    }
  }
  int colours = 256;
  // Stays at 256 entries even if the quantiser reports fewer colours, which keeps the size a power
  // of two.
  palette.assign(256, GifColorType{0, 0, 0});
  if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours,
                        red.data(), green.data(), blue.data(), indices.data(),
                        palette.data()) != GIF_OK) {
    return false;
  }
  return true;
}

}  // namespace

bool EncodeGifFile(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                   int32_t depth, std::vector<uint8_t>& out) {
  out.clear();
  if (rows == nullptr || width <= 0 || height <= 0 || width > kGifMaxSide ||
      height > kGifMaxSide || rowSize < width * 4) {
    return false;
  }
  std::vector<GifByteType> indices;
  std::vector<GifColorType> palette;
  if (!GifIndexPixels(rows, width, height, rowSize, depth, indices, palette)) return false;
  int error = 0;
  GifFileType* file = EGifOpen(&out, GifWriteToVector, &error);
  if (file == nullptr) return false;
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
  // The screen descriptor must come before the image descriptor; the null map there makes the
  // image use the global palette.
  bool written = map != nullptr &&
                 EGifPutScreenDesc(file, width, height, map->BitsPerPixel, 0, map) == GIF_OK &&
                 EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
  for (int32_t y = 0; written && y < height; ++y) {
    written = EGifPutLine(file, indices.data() + static_cast<size_t>(y) * width, width) == GIF_OK;
  }
  if (map != nullptr) GifFreeMapObject(map);
  // Closing writes the trailer through the callback and frees the file, so it runs after a failure
  // too, and out can be cleared only afterwards.
  if (EGifCloseFile(file, &error) != GIF_OK) written = false;
  if (!written) out.clear();
  return written;
}

// DefineBitsLossless: a colour-mapped (format 3), 15-bit (4) or 32-bit (5) bitmap, deflated once
// when it is built; the compressed bytes are written straight from the tag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "formats/flash/swf/swf_tag.h"

inline constexpr int kSwfTagDefineBitsLossless = 20;
inline constexpr int kSwfBitmapColourMapped = 3;
inline constexpr int kSwfBitmapRgb15 = 4;
inline constexpr int kSwfBitmapRgb32 = 5;
// Width and height are 16-bit fields; callers scale larger pictures down to this.
inline constexpr int kSwfLargestBitmapSide = 65535;

class FDTDefineBitsLosslessBase : public FDT {
 public:
  int Format() const { return format_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<uint8_t>& CompressedData() const { return compressed_; }
  // Empty unless the bitmap could not be built; the movie then refuses to be written.
  const std::string& Failure() const { return failure_; }

 protected:
  using FDT::FDT;

  int format_ = 0;
  int width_ = 0;
  int height_ = 0;
  int tableEntries_ = 0;
  std::vector<uint8_t> compressed_;
  std::string failure_;
};

class FDTDefineBitsLossless : public FDTDefineBitsLosslessBase {
 public:
  // colourTable holds 3 bytes (RGB) an entry, for format 3 only; pixels hold the rows one after
  // another, unpadded (8, 16 or 32 bits a pixel). Rows are padded to 32 bits here, as the format
  // asks. Wrong sizes or a failed compression leave the tag failed, never a damaged bitmap.
  FDTDefineBitsLossless(FMovie& movie, int format, int width, int height, int tableEntries,
                        const std::vector<uint8_t>& colourTable, const std::vector<uint8_t>& pixels);

  void Write(FBitStream& stream) override;
};

// The bytes of the pixel rows a format and width need, unpadded.
size_t SwfBitmapRowBytes(int format, int width);

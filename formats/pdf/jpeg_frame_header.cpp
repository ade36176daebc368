#include "formats/pdf/jpeg_frame_header.h"

#include <cstring>

namespace {

constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kAdobeApp = 0xEE;

uint32_t Word(const uint8_t* at) { return static_cast<uint32_t>(at[0]) << 8 | at[1]; }

// The frame markers of the DCT processes PDF readers decode; C4 (Huffman tables), C8 and CC
// (arithmetic conditioning) share the range but start no frame, and lossless or arithmetic
// frames are left to the decoder.
bool IsDctFrame(uint8_t marker) { return marker == 0xC0 || marker == 0xC1 || marker == 0xC2; }

// Markers that stand alone, without a length.
bool HasNoLength(uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

bool ReadJpegFrameHeader(const uint8_t* data, size_t size, JpegFrameHeader& header) {
  header = JpegFrameHeader();
  if (data == nullptr || size < 4 || data[0] != 0xFF || data[1] != kStartOfImage) return false;
  bool framed = false;
  size_t at = 2;
  while (at < size) {
    if (data[at] != 0xFF) return false;
    while (at < size && data[at] == 0xFF) ++at;  // fill bytes before a marker
    if (at >= size) return false;
    const uint8_t marker = data[at++];
    if (HasNoLength(marker)) continue;
    if (marker == kStartOfScan) return framed;
    if (marker == kEndOfImage || marker == kStartOfImage || at + 2 > size) return false;
    const size_t length = Word(data + at);
    if (length < 2 || length > size - at) return false;
    const uint8_t* segment = data + at + 2;
    const size_t body = length - 2;
    if (IsDctFrame(marker)) {
      if (framed || body < 6) return false;
      const int32_t precision = segment[0];
      header.height = static_cast<int32_t>(Word(segment + 1));
      header.width = static_cast<int32_t>(Word(segment + 3));
      header.components = segment[5];
      if (precision != 8 || header.width == 0 || header.height == 0 || body < 6 + 3 * size_t{segment[5]} ||
          (header.components != 1 && header.components != 3 && header.components != 4))
        return false;
      framed = true;
    } else if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      return false;  // a frame no PDF reader decodes
    } else if (marker == kAdobeApp && body >= 5 && std::memcmp(segment, "Adobe", 5) == 0) {
      header.adobe = true;
    }
    at += length;
  }
  return false;
}

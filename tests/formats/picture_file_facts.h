// What a written picture file says about itself, read straight from its bytes (so the checks do
// not trust the codec that wrote it): size, bits per pixel, colour channels and resolution.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

struct PictureFileFacts {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerChannel = 0;  // PNG bit depth, JPEG sample precision, BMP bits per pixel
  int32_t channels = 0;        // PNG: 1 grey, 1 palette (with palette set), 3 colour; JPEG components
  bool palette = false;
  // Both resolutions stay 0 when the file gives none, or gives only an aspect ratio without a
  // physical unit.
  double dotsPerInchX = 0.0;
  double dotsPerInchY = 0.0;
};

// A file that cannot be opened gives an empty vector, which the readers below turn down by their
// size checks. Binary mode keeps line-end bytes unchanged.
inline std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The caller must make sure that four bytes exist from `at`; nothing is checked here. The first
// byte is widened before the shift because a plain int could not hold a high byte moved up by 24
// bits.
inline uint32_t BigEndian32(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}
inline uint32_t BigEndian16(const std::vector<uint8_t>& b, size_t at) {
  return (uint32_t{b[at]} << 8) | b[at + 1];
}
// Signed, because a BMP height may be negative.
inline int32_t LittleEndian32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) |
                              (uint32_t{b[at + 2]} << 16) | (uint32_t{b[at + 3]} << 24));
}

inline std::optional<PictureFileFacts> ReadPngFacts(const std::vector<uint8_t>& b) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the 8 of the signature and the 25 of a full IHDR chunk: length, type, 13 data
  // bytes and checksum.
  if (b.size() < 33 || !std::equal(kSignature, kSignature + 8, b.begin())) return std::nullopt;
  PictureFileFacts facts;
  // A chunk takes at least 12 bytes besides its data: 4 each for length, type and checksum. Fewer
  // bytes left over end the walk.
  for (size_t at = 8; at + 12 <= b.size();) {
    const uint32_t length = BigEndian32(b, at);
    const std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
    const size_t data = at + 8;
    if (data + length + 4 > b.size()) return std::nullopt;
    if (type == "IHDR") {
      facts.width = static_cast<int32_t>(BigEndian32(b, data));
      facts.height = static_cast<int32_t>(BigEndian32(b, data + 4));
      facts.bitsPerChannel = b[data + 8];
      const uint8_t colourType = b[data + 9];
      facts.palette = colourType == 3;
      // Alpha is not counted: colour with alpha (type 6) gives 3, grey with alpha (type 4) gives
      // 1.
      facts.channels = colourType == 2 || colourType == 6 ? 3 : 1;
    } else if (type == "pHYs" && b[data + 8] == 1) {
      // The unit byte 1 means pixels per metre, and an inch is 0.0254 m: 11811 becomes 299.9994,
      // so compare with a tolerance.
      facts.dotsPerInchX = BigEndian32(b, data) * 0.0254;
      facts.dotsPerInchY = BigEndian32(b, data + 4) * 0.0254;
    }
    // Steps over the data and the checksum, which is not verified.
    at = data + length + 4;
  }
  return facts;
}

inline std::optional<PictureFileFacts> ReadBmpFacts(const std::vector<uint8_t>& b) {
  // 54 bytes are the 14-byte file header and the 40-byte info header; the fixed offsets below
  // count from the start of the file.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  PictureFileFacts facts;
  facts.width = LittleEndian32(b, 18);
  // A negative height marks rows stored from the top down; the picture is as high either way.
  facts.height = std::abs(LittleEndian32(b, 22));
  facts.bitsPerChannel = b[28] | (b[29] << 8);
  facts.palette = facts.bitsPerChannel <= 8;
  facts.channels = facts.palette ? 1 : 3;
  facts.dotsPerInchX = LittleEndian32(b, 38) * 0.0254;
  facts.dotsPerInchY = LittleEndian32(b, 42) * 0.0254;
  return facts;
}

inline std::optional<PictureFileFacts> ReadJpegFacts(const std::vector<uint8_t>& b) {
  if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
  PictureFileFacts facts;
  bool frame = false;
  // The walk stops at the first frame header, so a JFIF resolution counts only if its segment
  // comes earlier.
  for (size_t at = 2; at + 4 <= b.size() && !frame;) {
    if (b[at] != 0xFF) return std::nullopt;
    const uint8_t marker = b[at + 1];
    // The stored length includes its own two bytes, hence the "- 2" wherever the end of a segment
    // is worked out.
    const size_t length = BigEndian16(b, at + 2);
    const size_t data = at + 4;
    if (data + length - 2 > b.size()) return std::nullopt;
    if (marker == 0xE0 && length >= 16 && std::string(b.begin() + static_cast<long>(data),
                                                      b.begin() + static_cast<long>(data) + 4) == "JFIF") {
      // Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 with unit 2 gives 299.72.
      // Other units carry no physical size and give 0.
      const double perInch = b[data + 7] == 1 ? 1.0 : b[data + 7] == 2 ? 2.54 : 0.0;
      facts.dotsPerInchX = BigEndian16(b, data + 8) * perInch;
      facts.dotsPerInchY = BigEndian16(b, data + 10) * perInch;
    } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      facts.bitsPerChannel = b[data];
      // In a frame header the height comes before the width.
      facts.height = static_cast<int32_t>(BigEndian16(b, data + 1));
      facts.width = static_cast<int32_t>(BigEndian16(b, data + 3));
      facts.channels = b[data + 5];
      frame = true;
    }
    at = data + length - 2;
  }
  // Without a frame header there is no size to report, even if a resolution was found.
  if (!frame) return std::nullopt;
  return facts;
}

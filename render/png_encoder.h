// PNG files of large page pictures, written directly with zlib. Qt's writer lets libpng try every
// row filter on every row and deflates at the default level on one thread, which costs far more
// than drawing the page; a drawing is mostly flat colour, so one filter (each row against the row
// above) and a fast level lose little size, and the rows are deflated in bands on several threads
// that join into the one zlib stream a PNG holds.
#pragma once

#include <cstdint>
#include <vector>

class QImage;

struct KVPngRows {
  // Top row first, 4 bytes a pixel in memory order blue, green, red, alpha (Qt's 32-bit formats on
  // a little-endian machine); `withAlpha` false ignores the fourth byte.
  const uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t rowSize = 0;
  bool withAlpha = false;
  // Pixels per metre for the pHYs chunk; none is written when either is not positive.
  int32_t dotsPerMeterX = 0;
  int32_t dotsPerMeterY = 0;
};

// Appends the whole file to `out`. `threads` 0 takes the machine's processors (at most 8). False,
// with `out` as it was, when the rows are unsound or zlib fails.
bool EncodePngFile(const KVPngRows& rows, std::vector<uint8_t>& out, unsigned threads = 0);

// The same for a Qt picture in any format: opaque pictures as truecolour, others with alpha, at the
// picture's resolution.
bool EncodePngImage(const QImage& image, std::vector<uint8_t>& out, unsigned threads = 0);

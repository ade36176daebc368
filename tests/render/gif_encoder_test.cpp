// GIF files from giflib, read back by Qt's GIF reader: each depth keeps what it must (exact
// colours when they fit a palette, grey levels, black and white), and unsound shapes are refused.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

#include "model/pictures/resource/raster_lib.h"
#include "render/gif_encoder.h"

namespace {

// A 40 x 30 picture of `colours` distinct values; past a palette's 256, a smooth gradient of
// every pixel its own colour, as in a picture's shading.
std::vector<uint8_t> GifTestRows(int32_t colours) {
  std::vector<uint8_t> rows(40 * 30 * 4);
  for (int32_t i = 0; i < 40 * 30; ++i) {
    const auto v = colours > 256 ? static_cast<uint32_t>((i % 40) * 6) << 16 | static_cast<uint32_t>((i / 40) * 8) << 8 | 0x80u
                                 : static_cast<uint32_t>(i % colours) * 0x010307u;
    rows[i * 4] = static_cast<uint8_t>(v);
    rows[i * 4 + 1] = static_cast<uint8_t>(v >> 8);
    rows[i * 4 + 2] = static_cast<uint8_t>(v >> 16);
    rows[i * 4 + 3] = 255;
  }
  return rows;
}

QImage GifDecoded(const std::vector<uint8_t>& gif) {
  return QImage::fromData(QByteArray(reinterpret_cast<const char*>(gif.data()), static_cast<int>(gif.size())), "GIF")
      .convertToFormat(QImage::Format_RGB32);
}

TEST(GifEncoder, EachDepthReadsBack) {
  const struct {
    const char* label;
    int32_t colours;
    int32_t depth;
    bool exact;  // every pixel as given
    bool grey;
    bool blackWhite;
  } cases[] = {
      {"three colours", 3, kRasterDepthTrueColour, true, false, false},
      {"256 colours", 256, kRasterDepthIndexed, true, false, false},
      {"more colours than a palette", 1201, kRasterDepthTrueColour, false, false, false},
      {"grey", 1200, kRasterDepthGrayscale, false, true, false},
      {"black and white", 1200, kRasterDepthBlackWhite, false, true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.label);
    const std::vector<uint8_t> rows = GifTestRows(k.colours);
    std::vector<uint8_t> gif;
    ASSERT_TRUE(EncodeGifFile(rows.data(), 40, 30, 160, k.depth, gif));
    const QImage image = GifDecoded(gif);
    ASSERT_EQ(image.width(), 40);
    ASSERT_EQ(image.height(), 30);
    int32_t far = 0;
    for (int32_t i = 0; i < 40 * 30; ++i) {
      const QRgb got = image.pixel(i % 40, i / 40);
      const int want[3] = {rows[i * 4 + 2], rows[i * 4 + 1], rows[i * 4]};
      if (k.exact) {
        ASSERT_EQ(got & 0xFFFFFF, (uint32_t(want[0]) << 16 | uint32_t(want[1]) << 8 | uint32_t(want[2]))) << i;
      }
      if (k.grey) ASSERT_TRUE(qRed(got) == qGreen(got) && qGreen(got) == qBlue(got)) << i;
      if (k.blackWhite) ASSERT_TRUE(qRed(got) == 0 || qRed(got) == 255) << i;
      if (!k.grey && (std::abs(qRed(got) - want[0]) > 40 || std::abs(qGreen(got) - want[1]) > 40 ||
                      std::abs(qBlue(got) - want[2]) > 40)) {
        ++far;
      }
    }
    // The quantised picture stays close to the original (giflib's median cut works on 5 bits a
    // channel and averages whole boxes).
    EXPECT_LT(far, 40 * 30 / 20);
  }
}

TEST(GifEncoder, UnsoundShapesAreRefused) {
  const std::vector<uint8_t> rows = GifTestRows(2);
  const struct {
    const uint8_t* rows;
    int32_t width, height, rowSize;
  } cases[] = {{nullptr, 40, 30, 160}, {rows.data(), 0, 30, 160}, {rows.data(), 40, -1, 160},
               {rows.data(), 40, 30, 100}, {rows.data(), 70000, 1, 280000}};
  for (const auto& k : cases) {
    std::vector<uint8_t> gif{1, 2, 3};
    EXPECT_FALSE(EncodeGifFile(k.rows, k.width, k.height, k.rowSize, kRasterDepthTrueColour, gif));
    EXPECT_TRUE(gif.empty());
  }
}

}  // namespace

/*
 * Encodes generated pictures to PNG in memory, reads them back through Qt and compares size,
 * alpha, resolution and pixels. Picture sizes and thread counts come from a parameter table, so a
 * new case needs just a new entry. A second test passes the encoder damaged row descriptions and
 * checks that it returns false with the output bytes untouched.
 */
#include "render/png_encoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <vector>

namespace {

// Flat areas, edges and noise, so every filter difference and band seam carries something.
QImage PngPatternImage(int width, int height, bool alpha) {
  QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // A fixed seed gives the same picture on each run, so a failure can be repeated. The channels
  // take bits 16 to 31, as the low bits of such a generator repeat after a few steps.
  uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise = noise * 1103515245u + 12345u;
      const int flat = (x / 7 + y / 5) % 2 == 0 ? 255 : 40;
      const int a = alpha ? static_cast<int>((noise >> 24) & 0xFF) : 255;
      image.setPixel(x, y, qRgba(flat, (x * 3 + y) & 0xFF, static_cast<int>((noise >> 16) & 0xFF), a));
    }
  }
  // 3780 dots a metre is about 96 an inch. PNG stores its resolution per metre, so the reader can
  // give back the exact number.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return image;
}

struct PngEncodeCase {
  const char* name;
  int width;
  int height;
  bool alpha;
  unsigned threads;
};

class PngEncoderRoundTrip : public ::testing::TestWithParam<PngEncodeCase> {};

// Qt's reader (libpng) and the picture it gets must agree pixel for pixel with what was encoded,
// across band seams, short pictures and thread counts.
TEST_P(PngEncoderRoundTrip, ReadsBackTheSamePixels) {
  const PngEncodeCase& c = GetParam();
  const QImage image = PngPatternImage(c.width, c.height, c.alpha);
  std::vector<uint8_t> png;
  ASSERT_TRUE(EncodePngImage(image, png, c.threads));
  QImage read;
  ASSERT_TRUE(read.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
  ASSERT_EQ(read.size(), image.size());
  EXPECT_EQ(read.hasAlphaChannel(), c.alpha);
  EXPECT_EQ(read.dotsPerMeterX(), 3780);
  const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
  const QImage actual = read.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PngEncoderRoundTrip,
    ::testing::Values(PngEncodeCase{"one_pixel", 1, 1, false, 0}, PngEncodeCase{"one_row_wide", 300, 1, false, 4},
                      PngEncodeCase{"fewer_rows_than_a_band", 40, 63, false, 8},
                      PngEncodeCase{"bands_unequal", 33, 301, false, 3}, PngEncodeCase{"single_thread", 70, 200, false, 1},
                      PngEncodeCase{"alpha_in_bands", 50, 260, true, 4},
                      PngEncodeCase{"more_threads_than_rows_allow", 9, 130, true, 16}),
    [](const ::testing::TestParamInfo<PngEncodeCase>& info) { return std::string(info.param.name); });

TEST(PngEncoder, RefusesUnsoundRowsAndLeavesTheOutputAlone) {
  const std::vector<uint8_t> pixels(64 * 4, 0xFF);
  KVPngRows sound;
  sound.pixels = pixels.data();
  sound.width = 8;
  sound.height = 8;
  sound.rowSize = 32;
  struct Unsound {
    const char* name;
    KVPngRows rows;
  };
  KVPngRows noPixels = sound;
  noPixels.pixels = nullptr;
  KVPngRows noWidth = sound;
  noWidth.width = 0;
  KVPngRows negativeHeight = sound;
  negativeHeight.height = -1;
  KVPngRows shortRows = sound;
  // A row of 8 pixels at 4 bytes needs 32 bytes, so 31 is one too few.
  shortRows.rowSize = 31;
  KVPngRows hugeWidth = sound;
  // 2^30 pixels at 4 bytes make 2^32, which is 0 when cut to 32 bits; a check on the cut value
  // would let the 32-byte rows pass.
  hugeWidth.width = 1 << 30;
  for (const Unsound& c : {Unsound{"no pixels", noPixels}, Unsound{"no width", noWidth},
                           Unsound{"negative height", negativeHeight}, Unsound{"rows shorter than the width", shortRows},
                           Unsound{"width past the counts", hugeWidth}}) {
    // The output starts filled, so a refusal that first cleared it or appended to it would show.
    std::vector<uint8_t> out{1, 2, 3};
    EXPECT_FALSE(EncodePngFile(c.rows, out)) << c.name;
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3})) << c.name;
  }
  std::vector<uint8_t> out;
  EXPECT_TRUE(EncodePngFile(sound, out));
  EXPECT_FALSE(EncodePngImage(QImage(), out));
}

}  // namespace

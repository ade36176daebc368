// Coverage blends written into the pixels, against QPainter drawing the same over the same
// background.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstdint>
#include <string>

#include "render/raster/pixel_blend.h"
#include "tests/render/pixel_colors.h"

namespace {

constexpr int kBlendSide = 16;

// A background with every channel varying, so a blend that drops or swaps one shows.
QImage BlendBackground(QImage::Format format) {
  QImage image(kBlendSide, kBlendSide, format);
  for (int y = 0; y < kBlendSide; ++y) {
    for (int x = 0; x < kBlendSide; ++x) {
      image.setPixel(x, y, qRgb(x * 16, y * 16, 255 - x * 8));
    }
  }
  return image;
}

struct SolidBlendCase {
  const char* name;
  QImage::Format format;
  QRgb colour;  // straight, not premultiplied
  int coverage;
  QRect clip;
};

TEST(PixelBlendTest, SolidCoverageMatchesPainterFill) {
  const QRect whole(0, 0, kBlendSide, kBlendSide);
  const std::array<SolidBlendCase, 6> cases{{
      {"opaque whole", QImage::Format_RGB32, qRgba(200, 40, 10, 255), 255, whole},
      {"opaque partly", QImage::Format_RGB32, qRgba(200, 40, 10, 255), 90, whole},
      {"translucent whole", QImage::Format_RGB32, qRgba(10, 120, 250, 128), 255, whole},
      {"translucent partly", QImage::Format_ARGB32_Premultiplied, qRgba(10, 120, 250, 77), 200,
       whole},
      {"clipped", QImage::Format_RGB32, qRgba(0, 0, 0, 255), 255, QRect(4, 5, 3, 2)},
      {"no coverage", QImage::Format_RGB32, qRgba(0, 0, 0, 255), 0, whole},
  }};
  for (const SolidBlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The mask starts left of and above the image: only its overlap is blended.
    std::array<uint8_t, 20 * 20> bits;
    bits.fill(static_cast<uint8_t>(c.coverage));
    const KVCoverageMask mask{bits.data(), 20, -2, -3, 20, 20};
    QImage blended = BlendBackground(c.format);
    BlendSolidCoverage(blended, mask, qPremultiply(c.colour), c.clip);

    QImage painted = BlendBackground(c.format);
    QPainter painter(&painted);
    QColor colour = QColor::fromRgba(c.colour);
    colour.setAlpha(colour.alpha() * c.coverage / 255);
    painter.fillRect(c.clip & QRect(-2, -3, 20, 20), colour);
    painter.end();
    EXPECT_LE(WorstChannelGap(blended, painted), 2);
    if (c.clip != whole) { EXPECT_EQ(blended.pixel(0, 0), BlendBackground(c.format).pixel(0, 0)); }
  }
}

// Coverage that changes from pixel to pixel (as along a glyph's edge), over widths that leave
// pixels after the last group of four: each pixel takes its own coverage, none its neighbour's.
TEST(PixelBlendTest, VaryingCoverageBlendsEachPixelByItsOwn) {
  for (const int width : {13, 16}) {
    for (const QRgb colour : {qRgba(200, 40, 10, 255), qRgba(10, 120, 250, 100)}) {
      SCOPED_TRACE(std::to_string(width) + (qAlpha(colour) == 255 ? " opaque" : " translucent"));
      std::array<uint8_t, 16 * 16> bits{};
      for (int y = 0; y < kBlendSide; ++y) {
        for (int x = 0; x < width; ++x) {
          // Runs of 0 and 255 beside partial values, in every position within a group of four.
          const int pick = (x * 7 + y * 3) % 11;
          bits[static_cast<size_t>(y * 16 + x)] =
              static_cast<uint8_t>(pick < 3 ? 0 : pick < 6 ? 255 : pick * 23);
        }
      }
      const KVCoverageMask mask{bits.data(), 16, 1, 0, width, kBlendSide};
      QImage blended = BlendBackground(QImage::Format_RGB32);
      BlendSolidCoverage(blended, mask, qPremultiply(colour), blended.rect());

      QImage painted = BlendBackground(QImage::Format_RGB32);
      QPainter painter(&painted);
      for (int y = 0; y < kBlendSide; ++y) {
        for (int x = 0; x < width && x + 1 < kBlendSide; ++x) {
          QColor shade = QColor::fromRgba(colour);
          shade.setAlpha(qAlpha(colour) * bits[static_cast<size_t>(y * 16 + x)] / 255);
          painter.fillRect(QRect(x + 1, y, 1, 1), shade);
        }
      }
      painter.end();
      EXPECT_LE(WorstChannelGap(blended, painted), 2);
    }
  }
}

TEST(PixelBlendTest, RefusesImagesItCannotWrite) {
  QImage image(4, 4, QImage::Format_ARGB32);  // straight alpha
  image.fill(Qt::white);
  const uint8_t full[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                            255, 255, 255, 255, 255, 255, 255, 255};
  BlendSolidCoverage(image, KVCoverageMask{full, 4, 0, 0, 4, 4}, 0xFF000000u, image.rect());
  EXPECT_EQ(image.pixel(1, 1), kWhite);
  EXPECT_FALSE(CanBlendInto(image));
  EXPECT_TRUE(CanBlendInto(QImage(2, 2, QImage::Format_RGB32)));
}

}  // namespace

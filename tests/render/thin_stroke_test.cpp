// The one-pixel line's runs for segments square to the axes against the coverage masks it sends
// for every other segment: the same pixels, bit for bit.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <vector>

#include "render/raster/coverage_raster.h"
#include "render/raster/pixel_blend.h"
#include "render/raster/thin_stroke.h"

namespace {

// At 32 pixels a side the background's gradient stays within a byte: x * 8 peaks at 248 and 255 -
// (x + y) * 4 bottoms out at 255 - 62 * 4 = 7. A larger side would make channels wrap.
constexpr int kHairlineSide = 32;

// Every channel varying, so a blend that drops one or lands a pixel off shows.
QImage HairlineBackground() {
  QImage image(kHairlineSide, kHairlineSide, QImage::Format_RGB32);
  for (int y = 0; y < kHairlineSide; ++y) {
    for (int x = 0; x < kHairlineSide; ++x) {
      image.setPixel(x, y, qRgb(x * 8, y * 8, 255 - (x + y) * 4));
    }
  }
  return image;
}

// Travels through DrawHairline as the untyped context and is cast back in both callbacks, so it
// has to outlive the call. The colour is filled in premultiplied.
struct HairlineBlendTarget {
  KVPixelSurface surface;
  uint32_t colour;
  RECT clip;
};

void BlendTestPiece(const KVCoverageMask& mask, void* context) {
  const auto* target = static_cast<const HairlineBlendTarget*>(context);
  BlendSolidCoverage(target->surface, mask, target->colour, target->clip);
}

void BlendTestRun(const KVCoverageRun& run, void* context) {
  const auto* target = static_cast<const HairlineBlendTarget*>(context);
  BlendSolidRun(target->surface, run, target->colour, target->clip);
}

struct HairlineRunCase {
  const char* name;
  std::vector<KVRasterPoint> points;
  bool closed;
  bool caps;
  RECT clip;
};

// Draws each case twice over the same background, once with no run callback, so that everything
// arrives as masks, and once with both callbacks, then compares pixel by pixel.
TEST(ThinStrokeTest, StraightRunsBlendAsTheMasks) {
  const RECT whole{0, 0, kHairlineSide, kHairlineSide};
  const std::vector<HairlineRunCase> cases{
      {"across on whole pixels, capped", {{4, 10}, {20, 10}}, false, true, whole},
      {"across between pixels, capped", {{3.3f, 7.6f}, {17.8f, 7.6f}}, false, true, whole},
      {"across right to left, flat", {{20.5f, 5.25f}, {2.25f, 5.25f}}, false, false, whole},
      {"down on whole pixels, capped", {{8, 2}, {8, 25}}, false, true, whole},
      {"down between pixels, flat", {{12.7f, 3.4f}, {12.7f, 28.9f}}, false, false, whole},
      {"a pixel long", {{10, 12}, {11, 12}, {11, 13}}, false, true, whole},
      {"less than a pixel", {{10.4f, 20}, {10.9f, 20}}, false, true, whole},
      {"rectangle", {{5, 5}, {25, 5}, {25, 20}, {5, 20}, {5, 5}}, true, false, whole},
      {"rectangle clipped", {{5, 5}, {25, 5}, {25, 20}, {5, 20}, {5, 5}}, true, false,
       RECT{7, 5, 25, 18}},
      {"past the image's edges", {{-5, 3}, {40, 3}, {40, 31.5f}, {31.5f, 31.5f}, {31.5f, -4}},
       false, true, whole},
      {"with slanted segments", {{2, 2}, {20, 2}, {25, 12}, {25, 28}, {3, 27}}, false, true,
       whole},
  };
  const QImage background = HairlineBackground();
  for (const HairlineRunCase& c : cases) {
    // The translucent colour is the stricter check: a pixel blended twice, say at a corner two
    // segments share, shows at alpha 90 but can go unnoticed at 255.
    for (const QRgb colour : {qRgba(200, 40, 10, 255), qRgba(10, 120, 250, 90)}) {
      SCOPED_TRACE(testing::Message() << c.name << ", alpha " << qAlpha(colour));
      QImage byMasks = background;
      QImage byRuns = background;
      // qPremultiply scales the channels by alpha, so (10, 120, 250) at alpha 90 becomes about (4,
      // 42, 88).
      HairlineBlendTarget maskTarget{PixelSurfaceOf(byMasks), qPremultiply(colour), c.clip};
      HairlineBlendTarget runTarget{PixelSurfaceOf(byRuns), qPremultiply(colour), c.clip};
      const int count = static_cast<int>(c.points.size());
      ASSERT_TRUE(DrawHairline(c.points.data(), count, c.closed, c.caps, c.clip, &BlendTestPiece,
                               nullptr, &maskTarget));
      ASSERT_TRUE(DrawHairline(c.points.data(), count, c.closed, c.caps, c.clip, &BlendTestPiece,
                               &BlendTestRun, &runTarget));
      // Without this, a pair of calls that both drew nothing would pass the comparison below.
      EXPECT_NE(byMasks, background);
      for (int y = 0; y < kHairlineSide; ++y) {
        for (int x = 0; x < kHairlineSide; ++x) {
          // ASSERT ends the test at the first differing pixel, so one misplaced line doesn't flood
          // the log with failures.
          ASSERT_EQ(byRuns.pixel(x, y), byMasks.pixel(x, y)) << "at " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace

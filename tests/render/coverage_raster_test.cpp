// Coverage of polygons against their exact areas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/raster/coverage_raster.h"

namespace {

// The mask's coverage at an image pixel; 0 outside the rows it holds.
int CoverageAt(const KVCoverageMask& mask, int x, int y) {
  // Null bits are tested before the other fields, as a refused block resolves to a mask without
  // any.
  if (mask.bits == nullptr || x < mask.left || y < mask.top || x >= mask.left + mask.width ||
      y >= mask.top + mask.height) {
    return 0;
  }
  // Image coordinates are made relative to the mask: with left 100 and top 52, pixel (120, 60) is
  // 8 strides and 20 bytes in.
  return mask.bits[(y - mask.top) * mask.stride + (x - mask.left)];
}

struct ExpectedCoverage {
  int x;
  int y;
  // The covered share times 256, capped at 255: a half is 128, a quarter 64, and the sliver's
  // tenth gives 25.6, which the tolerance of 1 accepts as 25.
  int coverage;
};

// The polygons of a case form one shape, and the rule decides how their overlaps count.
struct RasterCase {
  const char* name;
  std::vector<std::vector<KVRasterPoint>> polygons;
  KVFillRule rule;
  std::vector<ExpectedCoverage> expected;
};

// Every box winds the same way. A box inside another therefore raises the winding to 2, which
// non-zero fills and odd-even leaves empty; opposite directions would cancel to 0 under both
// rules.
std::vector<KVRasterPoint> Box(float left, float top, float right, float bottom) {
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

}  // namespace

TEST(CoverageRaster, PixelsGetTheShareOfTheirAreaCovered) {
  // Several shapes reach outside the 10 by 10 block. An edge to the left of it must still count
  // for the rows it spans: the one from (-50, 0) to (-80, 10) never enters the block, yet columns
  // 0 to 3 are fully covered.
  const RasterCase cases[] = {
      {"pixel-aligned square", {Box(2, 2, 5, 5)}, KVFillRule::kOddEven,
       {{2, 2, 255}, {4, 4, 255}, {3, 2, 255}, {1, 2, 0}, {5, 4, 0}, {2, 5, 0}, {2, 1, 0}}},
      {"half-covered pixel", {Box(1, 1, 1.5f, 2)}, KVFillRule::kOddEven,
       {{1, 1, 128}, {0, 1, 0}, {2, 1, 0}}},
      {"diagonal halves a pixel", {{{3, 3}, {4, 3}, {4, 4}}}, KVFillRule::kOddEven,
       {{3, 3, 128}, {2, 3, 0}, {4, 3, 0}}},
      {"quarter in a corner", {Box(6.5f, 6.5f, 8, 8)}, KVFillRule::kOddEven,
       {{6, 6, 64}, {7, 6, 128}, {6, 7, 128}, {7, 7, 255}}},
      {"thin sliver", {Box(0, 3.25f, 9, 3.35f)}, KVFillRule::kOddEven,
       {{0, 3, 25}, {5, 3, 25}, {8, 3, 25}, {5, 2, 0}, {5, 4, 0}}},
      {"odd-even hole", {Box(1, 1, 7, 7), Box(3, 3, 5, 5)}, KVFillRule::kOddEven,
       {{1, 1, 255}, {2, 3, 255}, {3, 3, 0}, {4, 4, 0}, {5, 4, 255}}},
      {"non-zero fills the hole", {Box(1, 1, 7, 7), Box(3, 3, 5, 5)}, KVFillRule::kNonZero,
       {{3, 3, 255}, {4, 4, 255}, {7, 7, 0}}},
      {"overlap counts once under non-zero", {Box(1, 1, 5, 2), Box(3, 1, 8, 2)},
       KVFillRule::kNonZero, {{2, 1, 255}, {3, 1, 255}, {4, 1, 255}, {7, 1, 255}}},
      {"coordinates far outside", {Box(-1e6f, -1e6f, 1e6f, 1e6f)}, KVFillRule::kOddEven,
       {{0, 0, 255}, {9, 9, 255}, {5, 0, 255}}},
      {"edges left of the block cover the row", {{{-50, 0}, {4, 0}, {4, 10}, {-80, 10}}},
       KVFillRule::kOddEven, {{0, 0, 255}, {3, 9, 255}, {4, 5, 0}}},
      {"edges right of and beyond the block", {Box(8.5f, -3, 300, 400)}, KVFillRule::kOddEven,
       {{8, 0, 128}, {9, 9, 255}, {7, 5, 0}}},
  };
  for (const RasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    KVCoverageRaster raster;
    ASSERT_TRUE(raster.Begin(0, 0, 10, 10));
    for (const auto& polygon : c.polygons) {
      // Polygons added between Begin and Resolve accumulate, so the hole cases need both boxes in
      // before the rule is applied.
      raster.AddPolygon(polygon.data(), static_cast<int>(polygon.size()));
    }
    const KVCoverageMask mask = raster.Resolve(c.rule);
    for (const ExpectedCoverage& e : c.expected) {
      EXPECT_NEAR(CoverageAt(mask, e.x, e.y), e.coverage, 1) << "at " << e.x << "," << e.y;
    }
  }
}

TEST(CoverageRaster, ATurnedSquareCoversItsAreaInAnOffsetBlock) {
  // A square of side 10 turned by 30 degrees, in a block away from the image's origin.
  const double turn = 0.5235987755982988;
  std::vector<KVRasterPoint> square;
  for (int k = 0; k < 4; ++k) {
    // Corners lie a quarter turn apart at 7.0710678 from the centre, half the diagonal of a side
    // of 10. The first is near (126.12, 63.54).
    const double a = turn + k * 1.5707963267948966;
    square.push_back({static_cast<float>(120 + 7.0710678 * std::cos(a)),
                      static_cast<float>(60 + 7.0710678 * std::sin(a))});
  }
  KVCoverageRaster raster;
  ASSERT_TRUE(raster.Begin(100, 40, 40, 40));
  raster.AddPolygon(square.data(), 4);
  const KVCoverageMask mask = raster.Resolve(KVFillRule::kOddEven);
  double covered = 0.0;
  for (int y = 0; y < mask.height; ++y) {
    // A full pixel holds 255 and counts as 255/256, so about 100 of them fall short by roughly
    // 0.4, which the tolerance of 0.5 below takes in.
    for (int x = 0; x < mask.width; ++x) covered += mask.bits[y * mask.stride + x] / 256.0;
  }
  EXPECT_NEAR(covered, 100.0, 0.5);
  EXPECT_EQ(CoverageAt(mask, 120, 60), 255);
  EXPECT_EQ(CoverageAt(mask, 100, 40), 0);
  // The mask holds the rows the square reaches and no more.
  EXPECT_GE(mask.top, 52);
  // The corners reach from y 53.88 to 66.12, rows 53 to 66, so a mask holding all 40 rows of the
  // block would fail here.
  EXPECT_LE(mask.top + mask.height, 69);
}

TEST(CoverageRaster, EmptyAndDegenerateInputDrawsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Besides shapes without area, the list has a NaN, which compares false with every number, and
  // values of 1e30, far beyond the range of int, where a direct conversion would be undefined.
  const std::vector<std::vector<KVRasterPoint>> shapes = {
      {},
      {{1, 1}, {5, 5}},
      {{1, 1}, {3, 3}, {5, 5}},  // no area
      {{1, 1}, {5, 1}, {5, 1}, {1, 1}},
      {{1, 1}, {nan, 4}, {5, 5}},
      Box(-1e30f, -1e30f, -1e29f, 1e30f),  // far left of the block: its edges cancel
      Box(0, -1e30f, 8, -5),              // above the block
  };
  // One raster serves all the shapes, so anything left behind by one would also show in the next.
  KVCoverageRaster raster;
  for (const auto& shape : shapes) {
    ASSERT_TRUE(raster.Begin(0, 0, 8, 8));
    raster.AddPolygon(shape.data(), static_cast<int>(shape.size()));
    const KVCoverageMask mask = raster.Resolve(KVFillRule::kNonZero);
    for (int y = 0; y < 8; ++y) {
      // Reading through CoverageAt lets a mask without bits pass as well as one filled with zeros.
      for (int x = 0; x < 8; ++x) EXPECT_EQ(CoverageAt(mask, x, y), 0);
    }
  }
  // Blocks that are empty or too large are refused, and what is added then is ignored.
  EXPECT_FALSE(raster.Begin(0, 0, 0, 5));
  EXPECT_FALSE(raster.Begin(0, 0, 5, -1));
  EXPECT_FALSE(raster.Begin(0, 0, KVCoverageRaster::kMaxSide + 1, 1));
  EXPECT_FALSE(raster.Begin(0, 0, 2048, 2048));
  const auto box = Box(0, 0, 4, 4);
  raster.AddPolygon(box.data(), 4);
  // The raster had accepted blocks before, so this also shows that a refused Begin does not leave
  // the previous block open for adding.
  EXPECT_EQ(raster.Resolve(KVFillRule::kNonZero).bits, nullptr);
}

TEST(CoverageRaster, ABlockStartsClearAfterAnUnresolvedShape) {
  KVCoverageRaster raster;
  ASSERT_TRUE(raster.Begin(0, 0, 6, 6));
  const auto first = Box(0, 0, 6, 6);
  raster.AddPolygon(first.data(), 4);
  // Begun again without resolving, at another width: nothing of the first shape remains.
  ASSERT_TRUE(raster.Begin(0, 0, 9, 4));
  const auto second = Box(7, 1, 8, 2);
  raster.AddPolygon(second.data(), 4);
  const KVCoverageMask mask = raster.Resolve(KVFillRule::kNonZero);
  for (int y = 0; y < 4; ++y) {
    // The box covers exactly one pixel, so the values are compared without tolerance.
    for (int x = 0; x < 9; ++x) EXPECT_EQ(CoverageAt(mask, x, y), x == 7 && y == 1 ? 255 : 0);
  }
}

/*
 * Checks the calculations behind previews: cutting an endless line to a rectangle, crossing a line
 * with one edge, and turning a model rectangle into device pixels. The clipping cases run from a
 * table, with y growing downwards, so a positive angle descends to the right. Bad input must be
 * refused through the return value.
 */
#include "model/drawables/paint/preview_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "model/base/draw/device_types.h"
#include "model/base/draw/tool.h"

namespace {

// Pi is cut after ten decimals, so 90 degrees falls about 4.5e-11 short of vertical. Over the 50
// units of the rectangle's height that shifts x by about 2e-9, far below the 1e-6 the checks
// allow.
constexpr double kDegree = 3.1415926535 / 180.0;

struct ClipLineCase {
  const char* name;
  KV_DPOINT point;
  double degrees;
  std::optional<KV_DPOINT> a;  // none: the line misses
  // Read only when a is present. The order of the two ends is part of the result: along the bottom
  // edge, a is the right end and b the left.
  KV_DPOINT b;
};

// A line that meets the rectangle in a single corner counts as a miss, yet one running along an
// edge is kept. In the slanted case tan(10 degrees) * 50 is about 8.82, so the line enters at y =
// 16.18 and leaves at y = 33.82.
TEST(ClipLineToRectTest, WorkedCasesOnAWideRectangle) {
  const KV_DRECT rect{0, 0, 100, 50};
  const ClipLineCase cases[] = {
      {"diagonal from the corner", {0, 0}, 45, KV_DPOINT{0, 0}, {50, 50}},
      {"touches one corner only", {0, 0}, -45, std::nullopt, {}},
      {"from the lower-left corner up", {0, 50}, -45, KV_DPOINT{0, 50}, {50, 0}},
      {"along the bottom edge", {50, 50}, 0, KV_DPOINT{100, 50}, {0, 50}},
      {"horizontal guide inside", {30, 20}, 0, KV_DPOINT{0, 20}, {100, 20}},
      {"vertical guide inside", {30, 20}, 90, KV_DPOINT{30, 0}, {30, 50}},
      {"horizontal guide outside", {30, 80}, 0, std::nullopt, {}},
      {"vertical guide outside", {-5, 20}, 90, std::nullopt, {}},
      {"slanted through the middle", {50, 25}, 10, KV_DPOINT{0, 25 - 50 * std::tan(10 * kDegree)},
       {100, 25 + 50 * std::tan(10 * kDegree)}},
  };
  for (const ClipLineCase& test : cases) {
    SCOPED_TRACE(test.name);
    // Marker values outside every expected result, which show whether a miss wrote to the outputs.
    KV_DPOINT a{-999, -999};
    KV_DPOINT b{-999, -999};
    const bool clipped = ClipLineToRect(test.point, test.degrees * kDegree, &rect, &a, &b);
    // This has to be an ASSERT: going on after a mismatch could read through an empty optional
    // below.
    ASSERT_EQ(clipped, test.a.has_value());
    if (!clipped) {
      EXPECT_EQ(a.x, -999);  // left alone
      EXPECT_EQ(b.y, -999);
      continue;
    }
    EXPECT_NEAR(a.x, test.a->x, 1e-6);
    EXPECT_NEAR(a.y, test.a->y, 1e-6);
    EXPECT_NEAR(b.x, test.b.x, 1e-6);
    EXPECT_NEAR(b.y, test.b.y, 1e-6);
  }
}

TEST(ClipLineToRectTest, NoLineOrNoRectangleIsRefused) {
  const KV_DRECT rect{0, 0, 100, 50};
  KV_DPOINT a;
  KV_DPOINT b;
  EXPECT_FALSE(ClipLineToRect({10, 10}, std::numeric_limits<double>::infinity(), &rect, &a, &b));
  EXPECT_FALSE(ClipLineToRect({10, 10}, std::nan(""), &rect, &a, &b));
  EXPECT_FALSE(ClipLineToRect({10, 10}, 0, nullptr, &a, &b));
  EXPECT_FALSE(ClipLineToRect({10, 10}, 0, &rect, nullptr, &b));
}

TEST(IntersectLineWithEdgeTest, CornerVerticalAndHorizontalEdges) {
  KV_DPOINT out;
  IntersectLineWithEdge(1, 0, {5, 5}, {5, 5}, &out);  // a corner on the line
  EXPECT_EQ(out.x, 5);
  EXPECT_EQ(out.y, 5);
  // The line is y = 2x + 1: the vertical edge x = 3 gives y = 7, and the horizontal edge y = 9
  // gives x = (9 - 1) / 2 = 4.
  IntersectLineWithEdge(2, 1, {3, 0}, {3, 100}, &out);
  EXPECT_EQ(out.x, 3);
  EXPECT_EQ(out.y, 7);
  IntersectLineWithEdge(2, 1, {0, 9}, {100, 9}, &out);
  EXPECT_EQ(out.x, 4);
  EXPECT_EQ(out.y, 9);
}

TEST(ModelRectToDeviceRectAtOriginTest, TheTopLeftLandsOnTheOriginAndNearPixelsSnap) {
  CKVTool tool(254, 254, nullptr);  // one model unit a pixel
  RECT out;
  // The width is 50.9999999, which plain truncation would turn into 50. Being within 1e-6 of a
  // whole pixel it becomes 51, while the height of 60.5 is too far off and drops to 60.
  const KV_DRECT nearWhole{100, 200, 150.9999999, 260.5};
  ASSERT_TRUE(ModelRectToDeviceRectAtOrigin(&nearWhole, &out, &tool));
  EXPECT_EQ(out.left, 0);
  EXPECT_EQ(out.top, 0);
  EXPECT_EQ(out.right, 51);   // within 1e-6 of 51
  EXPECT_EQ(out.bottom, 60);  // truncated
  // The tool's own origin still applies, and is given back after.
  tool.SetModelOrigin(7, 9);
  ASSERT_TRUE(ModelRectToDeviceRectAtOrigin(&nearWhole, &out, &tool));
  EXPECT_EQ(out.left, -7);
  EXPECT_EQ(out.top, -9);
  EXPECT_EQ(tool.m_modelOriginX, 7);
  EXPECT_EQ(tool.m_modelOriginY, 9);
  EXPECT_FALSE(ModelRectToDeviceRectAtOrigin(&nearWhole, &out, nullptr));
}

}  // namespace

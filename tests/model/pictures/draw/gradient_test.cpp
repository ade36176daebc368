/*
 * Checks gradient and pattern fills by the bands they leave in a recording port. The brush
 * supplies both end colours, a KV_GRADIENT the shape, and FillGradient paints a box as a run of
 * solid polygons or ellipses. FillPolygon goes one step further back: it looks up the brush's
 * pattern number in the tables given to SetTables and then chooses between a device fill, a
 * clipped gradient and nothing. Bands and ColorOf reduce the recorded calls to what the tests
 * compare.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/base/draw/drawing_tables.h"
#include "model/base/color/pattern_list.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

struct GradientFixture : ::testing::Test {
  GradientFixture() {
    brush.SetPatternRGB(kRed);  // fore
    brush.SetFillRGB(kBlue);    // back
    port.SelectBrush(&brush);
  }
  // Leaves out other calls such as "Clip", so the size is the number of bands.
  std::vector<std::string> Bands() const {
    std::vector<std::string> bands;
    for (const std::string& call : port.calls) {
      if (call.rfind("Polygon", 0) == 0 || call.rfind("Ellipse", 0) == 0) bands.push_back(call);
    }
    return bands;
  }
  static std::string ColorOf(const std::string& band) { return band.substr(band.find(' ') + 1, 6); }

  RecordingPort port;
  CKVBrush brush;
};

// The first box has no width (10..10), the second no height (5..5).
TEST_F(GradientFixture, EmptyBoxDrawsNothingAndKeepsTheBrush) {
  const KV_GRADIENT& g = BuiltInGradient(0);
  port.FillGradient(&g, 10, 0, 10, 50);
  port.FillGradient(&g, 0, 5, 50, 5);
  EXPECT_TRUE(port.calls.empty());
  EXPECT_EQ(brush.GetFillColor().GetWord(), KV_COLOR::FromRgb(kBlue).GetWord());
}

TEST_F(GradientFixture, LinearRunsFromForeToBackAndRestoresTheBrush) {
  port.FillGradient(&BuiltInGradient(0), 0, 0, 640, 10);
  const auto bands = Bands();
  ASSERT_EQ(bands.size(), 64u);
  EXPECT_EQ(ColorOf(bands.front()), "0000FF");
  // Band 63 of 64 has gone 255 x 63 / 64 = 251 (FB) towards blue and has 3 left of red; the
  // colours are in COLORREF order, blue first.
  EXPECT_EQ(ColorOf(bands.back()), "FB0003");  // one step short of the back colour
  // A band is 640 / 64 = 10 pixels wide, but the polygon reaches 5 pixels past 0..10 on both sides
  // and so overlaps its neighbour.
  EXPECT_EQ(bands.front(), "Polygon 0000FF -5,0 15,0 15,10 -5,10");
  EXPECT_EQ(brush.GetFillColor().GetWord(), KV_COLOR::FromRgb(kBlue).GetWord());
  EXPECT_EQ(brush.GetPatternColor().GetWord(), KV_COLOR::FromRgb(kRed).GetWord());
}

TEST_F(GradientFixture, FocusAtTheFarCornerStartsWithTheBackColour) {
  port.FillGradient(&BuiltInGradient(1), 0, 0, 640, 10);
  EXPECT_EQ(ColorOf(Bands().front()), "FF0000");
}

TEST_F(GradientFixture, RotatedLinearAddsAClosingBand) {
  port.FillGradient(&BuiltInGradient(2), 0, 0, 640, 10);
  EXPECT_EQ(Bands().size(), 65u);
}

TEST_F(GradientFixture, EveryBuiltInGradientStaysWithinSixtyFiveBands) {
  for (int32_t i = 0; i < kBuiltInGradientCount; ++i) {
    SCOPED_TRACE(i);
    port.calls.clear();
    port.FillGradient(&BuiltInGradient(i), 0, 0, 300, 200);
    EXPECT_GT(Bands().size(), 0u);
    EXPECT_LE(Bands().size(), 65u);
  }
}

// With the centre filling the whole box there is no room for steps around it, so a single band is
// left.
TEST_F(GradientFixture, CentreAsLargeAsTheBoxDrawsOneBand) {
  for (int32_t kind : {2, 3}) {
    SCOPED_TRACE(kind);
    port.calls.clear();
    KV_GRADIENT g;
    g.kind = kind;
    g.centerWidth = 1.0;
    g.centerHeight = 1.0;
    port.FillGradient(&g, 0, 0, 100, 100);
    EXPECT_EQ(Bands().size(), 1u);
  }
}

// The same bad value goes into the ramps, the centre width and the focus at once. Drawing no band
// is acceptable here; the limit of 65 shows that neither a huge count nor a NaN drives the loop.
TEST_F(GradientFixture, DamagedDescriptionsEndQuickly) {
  const double bad[] = {0.0, -3.0, 1e300, std::numeric_limits<double>::quiet_NaN()};
  for (int32_t kind = 0; kind < 4; ++kind) {
    for (double ramps : bad) {
      port.calls.clear();
      KV_GRADIENT g;
      g.kind = kind;
      g.ramps = ramps;
      g.centerWidth = ramps;
      g.focusX = ramps;
      port.FillGradient(&g, 0, 0, 100, 100);
      EXPECT_LE(Bands().size(), 65u);
    }
  }
}

TEST_F(GradientFixture, PolygonFillClipsToThePolygonAndRestoresTheClipBox) {
  CKVPatternList list;
  CKVPattern entry;
  entry.kind = CKVPattern::kBuiltIn | CKVPattern::kGradient;
  entry.index = 0;
  list.patterns.push_back(entry);
  port.SetTables({nullptr, &list, nullptr});
  // Pattern numbers count from 1, so this selects list.patterns[0]. The port holds a pointer to
  // the brush and sees the change without a new SelectBrush.
  brush.SetPattern(1);
  // A clip box with its own values makes the final comparison show that it was put back.
  port.clip = RECT{0, 0, 500, 400};
  const POINT triangle[3] = {{10, 10}, {200, 10}, {10, 100}};
  port.FillPolygon(triangle, 3);
  ASSERT_FALSE(port.calls.empty());
  EXPECT_EQ(port.calls.front(), "Clip 1 region");
  EXPECT_EQ(port.calls.back(), "Clip 5 region");
  EXPECT_EQ(port.clip, (RECT{0, 0, 500, 400}));
  // The box of the polygon: 64 bands of 190 / 64 pixels starting at x = 10.
  EXPECT_EQ(Bands().size(), 64u);
}

TEST(GradientSteps, PerStepIncrementsOfBothColours) {
  RecordingPort port;
  CKVBrush brush;
  brush.SetPatternRGB(0x402010);
  brush.SetFillRGB(0x804020);
  port.SelectBrush(&brush);
  float fore[3];
  float back[3];
  // Each increment is channel x ramps / 64, in the order red, green, blue: for red of the fore
  // colour 0x10 x 2 / 64 = 0.5. The two colours are stepped separately, not as a difference.
  port.ComputeGradientSteps(2.0f, fore, back);
  EXPECT_FLOAT_EQ(fore[0], 0x10 / 32.0f);
  EXPECT_FLOAT_EQ(fore[2], 0x40 / 32.0f);
  EXPECT_FLOAT_EQ(back[1], 0x40 / 32.0f);
}

TEST(TransparencyTable, RoundsPercentToBytesWithTheOneException) {
  EXPECT_EQ(TransparencyByte(0), 0);
  EXPECT_EQ(TransparencyByte(50), 128);
  // 95 % is 242.25 and rounds to 242, but 96 % is 244.8 and still gives 244: the exception. Values
  // above 100 stay at 255.
  EXPECT_EQ(TransparencyByte(95), 242);
  EXPECT_EQ(TransparencyByte(96), 244);
  EXPECT_EQ(TransparencyByte(100), 255);
  EXPECT_EQ(TransparencyByte(200), 255);
  EXPECT_EQ(AlphaOfTransparency(0), 255);
}

}  // namespace

namespace {

TEST(PolygonFill, EntriesDecideBetweenDeviceFillAndGradient) {
  RecordingPort port;
  CKVBrush brush;
  port.SelectBrush(&brush);
  CKVPatternList list;
  list.patterns = {CKVPattern(CKVPattern::kBuiltIn | CKVPattern::kBitmap, 3), CKVPattern(0, 0)};
  port.SetTables({nullptr, &list, nullptr});
  const POINT triangle[3] = {{0, 0}, {10, 0}, {0, 10}};
  brush.SetPattern(1);  // bitmap: the device fills
  port.FillPolygon(triangle, 3);
  ASSERT_EQ(port.calls.size(), 1u);
  EXPECT_EQ(port.calls[0].rfind("Polygon", 0), 0u);
  port.calls.clear();
  brush.SetPattern(2);  // neither bitmap nor gradient: nothing to draw
  port.FillPolygon(triangle, 3);
  const int counts[1] = {3};
  port.FillPolyPolygon(triangle, counts, 1);
  EXPECT_TRUE(port.calls.empty());
}

}  // namespace

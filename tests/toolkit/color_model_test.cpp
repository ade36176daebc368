// The colour model's conversions, byte for byte: their truncations are what users see.
#include <limits>

#include <gtest/gtest.h>

#include "toolkit/colors/color_model.h"

namespace {

// Hue, saturation and luminance are fractions of 1, hue being the share of a full turn: green is
// 1/3, blue 2/3.
struct HslCase {
  const char* name;
  COLORREF rgb;
  double hue, saturation, luminance;
};

// Luminance is the largest plus the smallest channel over 510, so pink gives (255 + 128) / 510.
// Magenta's hue would be -1/6 counted from red and must come back as 5/6.
TEST(ColorModel, RgbToHslFindsHueSaturationAndLuminance) {
  const HslCase cases[] = {
      {"red", MakeColorRef(255, 0, 0), 0, 1, 0.5},
      {"green", MakeColorRef(0, 255, 0), 1.0 / 3, 1, 0.5},
      {"blue", MakeColorRef(0, 0, 255), 2.0 / 3, 1, 0.5},
      {"magenta wraps below zero", MakeColorRef(255, 0, 255), 5.0 / 6, 1, 0.5},
      {"dark red, below half luminance", MakeColorRef(128, 0, 0), 0, 1, 128 / 510.0},
      {"pink, above half luminance", MakeColorRef(255, 128, 128), 0, 1, 383 / 510.0},
      {"grey", MakeColorRef(77, 77, 77), 0, 0, 77 / 255.0},
      {"white", MakeColorRef(255, 255, 255), 0, 0, 1},
      {"black", 0, 0, 0, 0},
  };
  for (const HslCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at -1 makes an output left unwritten fail, even for black, where all three results
    // are 0.
    double h = -1, s = -1, l = -1;
    RgbToHsl(c.rgb, &h, &s, &l);
    EXPECT_NEAR(h, c.hue, 1e-12);
    EXPECT_NEAR(s, c.saturation, 1e-12);
    EXPECT_NEAR(l, c.luminance, 1e-12);
  }
}

// Luminance stands before saturation, as in HslToRgb's arguments; RgbToHsl and HslCase have them
// the other way round.
struct RgbCase {
  double hue, luminance, saturation;
  COLORREF rgb;
};

// Channels are cut, not rounded: hue 0.25, luminance 0.3, saturation 0.6 give 76.5, 122.4 and
// 30.6, stored as 76, 122 and 30.
TEST(ColorModel, HslToRgbTruncatesEachChannel) {
  const RgbCase cases[] = {
      {0, 0.5, 1, MakeColorRef(255, 0, 0)},
      {2.0 / 3, 0.5, 1, MakeColorRef(0, 0, 255)},
      // The stored two-thirds constant leaves cyan's green just short of 255.
      {0.5, 0.5, 1, MakeColorRef(0, 254, 255)},
      {1.0 / 6, 0.5, 1, MakeColorRef(254, 255, 0)},
      {0, 0.75, 1, MakeColorRef(255, 127, 127)},
      {0.25, 0.3, 0.6, MakeColorRef(76, 122, 30)},
      {0.9, 0.8, 0.5, MakeColorRef(229, 178, 209)},
      // No saturation: the grey of the luminance whatever the hue.
      {0.7, 0.5, 0, MakeColorRef(127, 127, 127)},
      {0.1, 1, 0, MakeColorRef(255, 255, 255)},
  };
  for (const RgbCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hue << " " << c.luminance << " " << c.saturation);
    EXPECT_EQ(HslToRgb(c.hue, c.luminance, c.saturation), c.rgb);
  }
}

// The first two arguments are the low and high levels. Hues -0.9 and 1.1 both become 0.1; 0.3 lies
// on the high plateau, 0.9 on the low one.
TEST(ColorModel, HueToRgbWrapsTheHueOnce) {
  EXPECT_DOUBLE_EQ(HueToRgb(0.2, 0.8, -0.9), HueToRgb(0.2, 0.8, 0.1));
  EXPECT_DOUBLE_EQ(HueToRgb(0.2, 0.8, 1.1), HueToRgb(0.2, 0.8, 0.1));
  EXPECT_DOUBLE_EQ(HueToRgb(0.2, 0.8, 0.3), 0.8);
  EXPECT_DOUBLE_EQ(HueToRgb(0.2, 0.8, 0.9), 0.2);
}

// RgbCase's hue holds degrees here. -90 must act as 270, and 60 must reach a full 255 in red,
// where the fraction 1/6 above stops at 254.
TEST(ColorModel, DegreeFormTurnsHueInDegrees) {
  const RgbCase cases[] = {
      {0, 0.5f, 1, MakeColorRef(255, 0, 0)},
      {240, 0.5f, 1, MakeColorRef(0, 0, 255)},
      {60, 0.5f, 1, MakeColorRef(255, 255, 0)},
      {30, 0.5f, 1, MakeColorRef(255, 127, 0)},
      {-90, 0.5f, 1, MakeColorRef(127, 0, 255)},
      {200, 0.3f, 0, MakeColorRef(76, 76, 76)},
  };
  for (const RgbCase& c : cases) {
    SCOPED_TRACE(c.hue);
    EXPECT_EQ(HslToRgbDegrees(static_cast<float>(c.hue), static_cast<float>(c.luminance),
                              static_cast<float>(c.saturation)),
              c.rgb);
  }
}

// The distance must be less than the tolerance: 240 is 15 from 255 and moves, 239 is 16 away and
// stays. Tolerance 0 therefore moves nothing.
TEST(ColorModel, SnappingPullsNearValuesOntoRoundOnes) {
  struct SnapCase {
    int value, tolerance, expected;
  };
  const SnapCase cases[] = {
      {5, 0, 5},       {15, 16, 0},    {16, 16, 16},   {240, 16, 255}, {239, 16, 239},
      {140, 16, 128},  {144, 16, 144}, {180, 16, 192}, {176, 16, 176}, {207, 16, 192},
      {195, 7, 192},   {135, 7, 135},  {121, 7, 121},  {250, 7, 255},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " within " << c.tolerance);
    EXPECT_EQ(SnapColorChannel(c.value, c.tolerance), c.expected);
  }
  EXPECT_EQ(SnapColor(MakeColorRef(250, 130, 20), 16), MakeColorRef(255, 128, 20));
}

// Saturation 0 makes luminance the grey level itself, so these show levels above 1 held at white,
// and negative or NaN levels giving black.
TEST(ColorModel, BadLevelsGiveTheNearestByte) {
  EXPECT_EQ(HslToRgb(0, 7.5, 0), MakeColorRef(255, 255, 255));
  EXPECT_EQ(HslToRgb(0, -3, 0), 0u);
  EXPECT_EQ(HslToRgb(0, std::numeric_limits<double>::quiet_NaN(), 0), 0u);
}

}  // namespace

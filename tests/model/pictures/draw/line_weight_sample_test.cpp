// Line-weight list items painted into a recording port.
#include "model/base/draw/line_weight_sample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Notes the brush and font in use when the bar is filled.
class SamplePort : public RecordingPort {
 public:
  // The brush must be noted during the call, because the sample leaves no brush selected once it
  // returns.
  void FillSolidRectR(const RECT& r, COLORREF c) override {
    RecordingPort::FillSolidRectR(r, c);
    const CKVBrush* brush = GetBrush();
    barBrush = brush != nullptr ? std::to_string(brush->GetPattern()) + " " +
                                      Hex(ResolveColor(brush->GetPatternColor())) + " " +
                                      Hex(ResolveColor(brush->GetFillColor()))
                                : "none";
  }
  void DrawText(const std::u16string& text, const RECT& r, unsigned flags) override {
    RecordingPort::DrawText(text, r, flags);
    fontSizes.push_back(GetFont() != nullptr ? GetFont()->size : -1);
  }
  std::string barBrush;
  std::vector<int> fontSizes;
};

// Each digit after the first adds 6 pixels: 12345 has four more, so 24. Negative numbers count as
// one digit.
TEST(LineWeightSampleTest, DigitWidths) {
  const int32_t cases[][2] = {{-5, 0}, {0, 0}, {9, 0}, {10, 6}, {28, 6}, {100, 12}, {12345, 24}};
  for (const auto& c : cases) EXPECT_EQ(LineWeightDigitWidth(c[0]), c[1]) << c[0];
}

// The number's box ends at 11 plus the digit width, and the bar starts one pixel further on: 28
// gives 11 + 6 = 17 and 18. The bar is weight / 2 + 1 pixels high in whole numbers, starting
// weight / 4 above the middle at y = 10. So 28 gives 15 pixels from 3 to 18, and weight 0 still
// shows one pixel.
TEST(LineWeightSampleTest, WeightsShowNumberAndBar) {
  struct Case {
    int32_t index;
    const char* text;
    const char* bar;
  };
  // Item 0,0-120,20: h = 20.
  const Case cases[] = {
      {1, "Text 000000 1,0,11,20 36 0:", "Fill 000000 12,10,120,11"},
      {2, "Text 000000 1,0,11,20 36 1:", "Fill 000000 12,10,120,11"},
      {3, "Text 000000 1,0,11,20 36 4:", "Fill 000000 12,9,120,12"},
      {5, "Text 000000 1,0,17,20 36 12:", "Fill 000000 18,7,120,14"},
      {9, "Text 000000 1,0,17,20 36 28:", "Fill 000000 18,3,120,18"},
  };
  for (const Case& c : cases) {
    SamplePort port;
    // Items with a weight show the number instead of the label passed in, so this text must not
    // turn up in the calls.
    DrawLineWeightSample(CKVStyleSample{&port, RECT{0, 0, 120, 20}, c.index}, u"ignored");
    EXPECT_EQ(port.calls, (std::vector<std::string>{c.text, c.bar})) << c.index;
    EXPECT_EQ(port.barBrush, "1 000000 FFFFFF");
    EXPECT_EQ(port.GetBrush(), nullptr);
    EXPECT_EQ(port.fontSizes, std::vector<int>{9});
    EXPECT_EQ(port.GetFont(), nullptr);  // the previous font is back
  }
}

// Indexes 0, 10 and -3 have no weight of their own and draw no bar, which leaves barBrush empty.
// Setting a number adds its box in front and moves the label from 1 to 19, two pixels past the
// box's end at 17. An empty label is still sent to the port.
TEST(LineWeightSampleTest, OtherIndexesShowTheLabel) {
  SamplePort port;
  DrawLineWeightSample(CKVStyleSample{&port, RECT{0, 0, 120, 20}, 0}, u"No Line");
  DrawLineWeightSample(CKVStyleSample{&port, RECT{0, 0, 120, 20}, 10}, u"More Line Weights...");
  CKVStyleSample custom{&port, RECT{0, 0, 120, 20}, 10};
  custom.number = 24;
  DrawLineWeightSample(custom, u"Custom...");
  DrawLineWeightSample(CKVStyleSample{&port, RECT{0, 0, 120, 20}, -3}, u"");
  const std::vector<std::string> expected = {
      "Text 000000 1,0,118,20 37 No Line",
      "Text 000000 1,0,118,20 37 More Line Weights...",
      "Text 000000 1,0,17,20 36 24:",
      "Text 000000 19,0,118,20 37 Custom...",
      "Text 000000 1,0,118,20 37 ",
  };
  EXPECT_EQ(port.calls, expected);
  EXPECT_EQ(port.barBrush, "");
}

}  // namespace

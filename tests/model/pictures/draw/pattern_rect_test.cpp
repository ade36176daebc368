// A port without a pattern fill of its own fills a patterned box as a polygon in the brush given,
// and gives back the brush it had.
#include <gtest/gtest.h>

#include "model/base/color/pattern_list.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

TEST(PatternRectTest, ABoxGoesThroughThePolygonFillWithTheBrushGiven) {
  CKVPatternList list;
  list.InitBuiltIn();
  struct Case {
    const char* what;
    const CKVPatternList* patterns;
    int32_t pattern;
    const char* call;
  };
  const Case cases[] = {
      {"a bitmap pattern", &list, 3, "Polygon 0000FF 10,2 40,2 40,18 10,18"},
      {"without a pattern list", nullptr, 3, "Polygon 0000FF 10,2 40,2 40,18 10,18"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingPort port;
    port.SetTables({nullptr, c.patterns, nullptr});
    CKVBrush held;
    port.SelectBrush(&held);
    CKVBrush brush;
    brush.SetPattern(c.pattern);
    brush.SetPatternRGB(0x00FF00);
    brush.SetFillRGB(0x0000FF);
    port.FillRectWithPattern(RECT{10, 2, 40, 18}, &brush);
    EXPECT_EQ(port.calls, (std::vector<std::string>{c.call}));
    EXPECT_EQ(port.GetBrush(), &held);
  }
  RecordingPort port;
  port.FillRectWithPattern(RECT{10, 2, 40, 18}, nullptr);
  EXPECT_TRUE(port.calls.empty());
}

}  // namespace

/*
 * Checks how a line-end code picks an arrow head, and how drawing a polyline with heads trims the
 * line to make room for them. The fixture installs a built-in list through SetBuiltInArrows and
 * keeps a second list of its own, with distinct widths so that a width proves which entry was
 * chosen. The drawing tests pass that second list to a RecordingPort through SetTables, then
 * compare the recorded calls or the trimmed points.
 */
#include <gtest/gtest.h>

#include "model/draw/arrow.h"
#include "tests/model/draw/recording_port.h"

namespace {

// A head whose width tells which row it came from: a filled triangle back along the line.
CKVArrow Head(int32_t width) {
  CKVArrow head;
  head.width = width;
  head.height = 0;
  head.figures.push_back({true, {{0, 0}, {double(width), -3}, {double(width), 3}}});
  return head;
}

struct LineEndFixture : ::testing::Test {
  void SetUp() override {
    std::vector<CKVArrow> builtIn;
    for (int32_t i = 0; i < kBuiltInArrowCount; ++i) builtIn.push_back(Head(100 + i));
    SetBuiltInArrows(std::move(builtIn));
    own = {Head(7), Head(8)};
  }
  void TearDown() override { SetBuiltInArrows({}); }
  std::vector<CKVArrow> own;
};

TEST_F(LineEndFixture, CodesSelectHeads) {
  struct Case {
    int32_t code;
    int32_t width;  // 0: no head
  };
  // Codes from 1 index the built-in heads, so 60 gives 100 + 59 = 159. Codes from 62 index the
  // caller's list, and a nonzero code that fits neither falls back to the first built-in head.
  const Case cases[] = {{0, 0},    {1, 100},  {60, 159}, {61, 100}, {62, 7},
                        {63, 8},   {64, 100}, {-5, 100}, {9999, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const CKVArrow* head = LineEndHead(c.code, &own);
    if (c.width == 0) {
      EXPECT_EQ(head, nullptr);
    } else {
      ASSERT_NE(head, nullptr);
      EXPECT_EQ(head->width, c.width);
    }
  }
  EXPECT_EQ(LineEndHead(62, nullptr)->width, 100);
}

TEST_F(LineEndFixture, WithoutBuiltInHeadsNothingIsRead) {
  SetBuiltInArrows({});
  EXPECT_EQ(LineEndHead(61, nullptr), nullptr);
  EXPECT_EQ(LineEndHead(1, nullptr), nullptr);
}

TEST_F(LineEndFixture, HeadsShortenThePolylineAndDrawSolid) {
  RecordingPort port;  // width scale 1: head units are pixels
  port.SetTables({nullptr, nullptr, &own});
  CKVPen pen;
  pen.SetPattern(2);
  pen.SetColorRGB(0x00FF00);
  port.SelectPen(&pen);
  KV_DPOINT points[3] = {{0, 0}, {50, 0}, {200, 0}};
  port.PolylineWithEnds(points, 3, 62, 63, 2, 0.0);
  // Begin head of 7 units, end head of 8: the line runs 7..192, dashed.
  ASSERT_GE(port.calls.size(), 3u);
  EXPECT_EQ(port.calls[0], "Polygon 00FF00 0,0 7,-3 7,3");
  EXPECT_EQ(port.calls[1], "Polygon 00FF00 200,0 192,3 192,-3");
  EXPECT_EQ(port.calls[2], "M 7,0");
  EXPECT_EQ(port.calls.back(), "L 192,0");
  EXPECT_EQ(port.GetPen(), &pen);
}

TEST_F(LineEndFixture, BeginTrimThatRemovesPointsKeepsTheEndIndexRight) {
  RecordingPort port;
  port.SetTables({nullptr, nullptr, &own});
  // The 7-unit begin head swallows the points at 3 and 5, so four points shrink to two. The end
  // head must then trim the new last point: 100 - 8 = 92.
  KV_DPOINT points[4] = {{0, 0}, {3, 0}, {5, 0}, {100, 0}};
  int count = 4;
  port.DrawLineEnds(points, &count, 62, 63, 2, 0.0);
  ASSERT_EQ(count, 2);
  EXPECT_DOUBLE_EQ(points[0].x, 7);
  EXPECT_DOUBLE_EQ(points[1].x, 92);
}

TEST_F(LineEndFixture, ZeroLengthEndSegmentUsesTheDefaultAngle) {
  RecordingPort port;
  port.SetTables({nullptr, nullptr, &own});
  // Coinciding points give no direction, so the passed angle applies: a quarter turn takes the
  // head's corner (7, -3) to (3, 7), drawn at 53,57.
  KV_DPOINT points[2] = {{50, 50}, {50, 50}};
  int count = 2;
  port.DrawLineEnds(points, &count, 0, 62, 2, KV_PI / 2);
  // Body turned to +y from the tip.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"Polygon FFFFFFFF 50,50 53,57 47,57"}));
}

TEST_F(LineEndFixture, DamagedCountsDrawNothing) {
  RecordingPort port;
  CKVPen pen;
  port.SelectPen(&pen);
  KV_DPOINT points[2] = {{0, 0}, {10, 0}};
  port.PolylineWithEnds(points, -1, 1, 1, 2, 0.0);
  port.PolylineWithEnds(points, CKVMetaDC::kMaxPoints + 1, 1, 1, 2, 0.0);
  EXPECT_TRUE(port.calls.empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "model/base/draw/arrow.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// A head whose length tells which one was drawn: a filled triangle back along the line.
CKVArrow Head(int32_t length) {
  CKVArrow head;
  head.attach = {length, 0};
  head.bounds = {0, -3, length, 3};
  ArrowPoly figure;
  figure.filled = 1;
  figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(length, -3));
  figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(length, 3));
  head.figures.push_back(std::move(figure));
  return head;
}

struct LineEndFixture : ::testing::Test {
  void SetUp() override {
    own.push_back(Head(7));
    own.push_back(Head(8));
  }
  std::vector<CKVArrow> own;
};

TEST_F(LineEndFixture, CodesSelectHeads) {
  const std::vector<CKVArrow>& builtIn = BuiltInArrows();
  ASSERT_EQ(builtIn.size(), 60u);
  struct Case {
    int32_t code;
    const CKVArrow* head;
  };
  const Case cases[] = {{0, nullptr},      {1, &builtIn[0]},  {60, &builtIn[59]},
                        {61, &builtIn[0]}, {62, &own[0]},     {63, &own[1]},
                        {64, &builtIn[0]}, {-5, &builtIn[0]}, {9999, &builtIn[0]}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(LineEndHead(c.code, &own), c.head);
  }
  EXPECT_EQ(LineEndHead(62, nullptr), &builtIn[0]);
}

TEST_F(LineEndFixture, HeadsShortenThePolylineAndDrawSolid) {
  RecordingPort port;  // width scale 1: head units are pixels
  port.SetTables({nullptr, nullptr, &own});
  CKVPen pen;
  pen.SetPattern(2);
  pen.SetRGB(0x00FF00);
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
  KV_DPOINT points[2] = {{50, 50}, {50, 50}};
  int count = 2;
  port.DrawLineEnds(points, &count, 0, 62, 2, KV_PI / 2);
  // Body turned to +y from the tip.
  EXPECT_EQ(port.calls, (std::vector<std::string>{"Polygon FFFFFFFF 50,50 53,57 47,57"}));
}

// Records the points of each open figure a head draws.
class FigurePointsPort : public RecordingPort {
 public:
  void Polyline(const POINT* points, int count) override {
    figures.emplace_back(points, points + count);
  }
  std::vector<std::vector<POINT>> figures;
};

// The open circle head samples its ellipse at 180 points; drawn small, most of them fall on the
// pixel of the point before, and those add nothing to the figure.
TEST_F(LineEndFixture, CircleHeadLeavesOutPointsOnThePixelBefore) {
  struct CircleHeadCase {
    double widthScale;
    bool everyPoint;
  };
  for (const CircleHeadCase& c : {CircleHeadCase{0.1, false}, CircleHeadCase{10.0, true}}) {
    SCOPED_TRACE(c.widthScale);
    FigurePointsPort port;
    port.ExchangeWidthScale(c.widthScale);
    KV_DPOINT points[2] = {{0, 0}, {1000, 0}};
    int count = 2;
    port.DrawLineEnds(points, &count, 13, 0, 2, 0.0);  // 13: the open circle
    ASSERT_EQ(port.figures.size(), 1u);
    const std::vector<POINT>& figure = port.figures[0];
    ASSERT_GE(figure.size(), 4u);
    EXPECT_EQ(figure.size() == 181, c.everyPoint) << figure.size();
    for (size_t i = 1; i < figure.size(); ++i) EXPECT_FALSE(figure[i] == figure[i - 1]) << i;
    // Still a closed circle about the line's tip.
    EXPECT_TRUE(figure.front() == figure.back());
    const double radius = 15 * c.widthScale;
    for (const POINT& p : figure) {
      EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1.0) << p.x << "," << p.y;
    }
  }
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

/*
 * Checks how the port turns lines, arcs and curves into device calls by comparing the strings that
 * RecordingPort collects. Dash tests select a pen through UsePattern, then send MoveTo and LineTo;
 * "L" is a drawn step and "M" a skipped one. The place in the pattern carries over from one LineTo
 * to the next, and clearing port.calls does not reset it. The flattening tests select no pen and
 * look at the points themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/base/draw/tool.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

using Calls = std::vector<std::string>;

struct DashFixture : ::testing::Test {
  void UsePattern(int32_t pattern, int32_t weight = 0) {
    pen.SetPattern(pattern);
    pen.SetWeight(weight);
    port.SelectPen(&pen);
  }
  // Pixels of the x axis covered by drawn (not moved) steps of a horizontal line.
  std::set<int> InkedColumns() const {
    // Half-open intervals count the pixel where two steps meet once. stoi stops at the comma, so
    // only x is read and the line must be horizontal.
    std::set<int> inked;
    int x = 0;
    for (const std::string& call : port.calls) {
      const int to = std::stoi(call.substr(2));
      if (call[0] == 'L') {
        for (int i = std::min(x, to); i < std::max(x, to); ++i) inked.insert(i);
      }
      x = to;
    }
    return inked;
  }
  RecordingPort port;
  CKVPen pen;
};

// 80 pixels are drawn and 30 skipped in turn. The second gap would run from 190 to 220, so it is
// cut at the target, 200.
TEST_F(DashFixture, LongDashPatternAlternatesDrawnAndMovedSteps) {
  UsePattern(2);
  port.MoveTo(0, 0);
  port.LineTo(200, 0);
  EXPECT_EQ(port.calls, (Calls{"M 0,0", "L 80,0", "M 110,0", "L 190,0", "M 200,0"}));
}

TEST_F(DashFixture, PenWeightLengthensEveryStepUnscaled) {
  port.ExchangeWidthScale(0.5);
  UsePattern(5, 3);  // steps of 10 table units: 3 + 10 x 0.5 = 8 pixels
  port.MoveTo(0, 0);
  port.LineTo(20, 0);
  EXPECT_EQ(port.calls, (Calls{"M 0,0", "L 8,0", "M 16,0", "L 20,0"}));
}

TEST_F(DashFixture, ManyShortStepsDashLikeOneLongLine) {
  UsePattern(3);
  port.MoveTo(0, 0);
  port.LineTo(300, 0);
  const std::set<int> once = InkedColumns();
  port.calls.clear();
  port.MoveTo(0, 0);
  for (int x = 7; x <= 300; x += 7) port.LineTo(x, 0);
  port.LineTo(300, 0);
  EXPECT_EQ(InkedColumns(), once);
}

// The first line stops 20 pixels into the gap 80..110. Without a restart the second line would
// begin with a move.
TEST_F(DashFixture, MoveToRestartsThePattern) {
  UsePattern(2);
  port.MoveTo(0, 0);
  port.LineTo(100, 0);
  port.calls.clear();
  port.MoveTo(0, 10);
  port.LineTo(50, 10);
  EXPECT_EQ(port.calls, (Calls{"M 0,10", "L 50,10"}));
}

// Reaching 80 uses up the dash but does not yet switch to the gap, so the next line first emits an
// empty step to 80.
TEST_F(DashFixture, StepEndingExactlyAtTheTargetAdvancesOnTheNextLine) {
  UsePattern(2);
  port.MoveTo(0, 0);
  port.LineTo(80, 0);
  port.LineTo(100, 0);
  EXPECT_EQ(port.calls, (Calls{"M 0,0", "L 80,0", "L 80,0", "M 100,0"}));
}

TEST_F(DashFixture, LineToTheCurrentPosition) {
  UsePattern(1);
  port.MoveTo(5, 5);
  port.LineTo(5, 5);
  EXPECT_EQ(port.calls, (Calls{"M 5,5"}));

  UsePattern(2);
  port.MoveTo(0, 0);
  port.LineTo(90, 0);  // ends inside the first gap
  port.calls.clear();
  port.LineTo(90, 0);
  EXPECT_EQ(port.calls, (Calls{"M 90,0"}));
}

TEST_F(DashFixture, PatternsOutsideTheDasherDrawSolid) {
  for (int32_t pattern : {0, 1, 15, 16}) {
    SCOPED_TRACE(pattern);
    port.calls.clear();
    UsePattern(pattern);
    port.MoveTo(0, 0);
    port.LineTo(300, 0);
    EXPECT_EQ(port.calls, (Calls{"M 0,0", "L 300,0"}));
  }
}

// Weight 0 and scale 0 make every step 0 pixels long, which never gets nearer to x = 10; the loop
// must end all the same.
TEST_F(DashFixture, ZeroWidthScaleDoesNotSpin) {
  port.ExchangeWidthScale(0.0);
  UsePattern(4, 0);
  port.MoveTo(0, 0);
  port.LineTo(10, 0);
  EXPECT_FALSE(port.calls.empty());
}

TEST_F(DashFixture, OutlinesCloseThroughTheDashedLine) {
  UsePattern(1);
  const POINT square[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const int counts[2] = {4, 3};
  port.FramePolyPolygon(square, counts, 1);
  EXPECT_EQ(port.calls,
            (Calls{"M 0,0", "L 10,0", "L 10,10", "L 0,10", "L 0,0"}));
  port.calls.clear();
  const int damaged[1] = {-4};
  port.FramePolyPolygon(square, damaged, 1);
  port.PolyPolyline(square, damaged, 1);
  EXPECT_TRUE(port.calls.empty());
}

}  // namespace

namespace {

// The step count is the angle x 17.999856, truncated: 0.055556 stays just below 1 and draws
// nothing, while 0.0556 gives one step, hence two points.
TEST(Flattening, ArcStepsAndTheShortestArc) {
  RecordingPort port;
  port.ArcTo(0, 0, 100, 100, 0, 0.055556, 0, nullptr, nullptr, nullptr);
  EXPECT_TRUE(port.calls.empty());
  port.ArcTo(0, 0, 100, 100, 0, 0.0556, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"L 100,0", "L 100,6"}));
  port.calls.clear();
  port.ArcTo(0, 0, 100, 50, 0, KV_PI, 0, nullptr, nullptr, nullptr);
  EXPECT_EQ(port.calls.size(), 57u);  // truncate(pi x 17.999856) + 1 points
  EXPECT_EQ(port.calls.back(), "L -100,0");
  port.calls.clear();
  port.ArcTo(0, 0, 1, 1, 0, 1e300, 0, nullptr, nullptr, nullptr);  // damaged: bounded
  EXPECT_LE(port.calls.size(), 65537u);
}

TEST(Flattening, BezierSamplesAndModelPointsThroughTheTool) {
  RecordingPort port;
  port.BezierTo({0, 0}, {0, 0}, {64, 64}, {64, 64}, nullptr, nullptr, nullptr);
  // The first control point, then 33 samples; equal neighbours draw nothing.
  EXPECT_EQ(port.calls.back(), "L 64,64");
  EXPECT_LE(port.calls.size(), 34u);

  port.calls.clear();
  CKVTool tool(96, 96, nullptr);
  const double scale[2] = {2.0, 1.0};
  // 127 x 2 = 254 model units are 96 pixels at 96 per inch; the next call has no scale, so 508
  // units give 192.
  port.MoveToModel(127, 254, &tool, nullptr, scale);
  port.LineToModel(508, 254, &tool, nullptr, nullptr);
  EXPECT_EQ(port.calls, (std::vector<std::string>{"M 96,96", "L 192,96"}));
}

}  // namespace

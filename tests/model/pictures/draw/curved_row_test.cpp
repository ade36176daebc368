#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/placed/transformer.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Keeps the device points of path lines, before any dashing or merging.
class PathPointPort : public RecordingPort {
 public:
  void PathLineTo(int x, int y) override { points.push_back(Pt({x, y})); }
  std::vector<std::string> points;
};

// Start(100, 0) -> ArcTo(-100, 0) through (0, 100): a half circle of radius 100.
struct HalfCircleRow : ::testing::Test {
  HalfCircleRow() {
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{100, 0}));
    auto row = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{-100, 0});
    arc = row.get();
    section.AppendRow(std::move(row));
    arc->GetACell()->SetDouble(0);
    arc->GetBCell()->SetDouble(100);
  }
  CKVGeometry section;
  CKVLineSegment* arc = nullptr;
  PathPointPort port;
};

TEST_F(HalfCircleRow, RowWithoutPointsDrawsNothing) {
  port.EllipticalArcTo(arc, nullptr, nullptr, 0);
  port.EllipticalArcTo(nullptr, nullptr, nullptr, 0);
  EXPECT_TRUE(port.points.empty());
}

TEST_F(HalfCircleRow, SamplesEveryPointWhenOneDegreeIsLongEnough) {
  arc->Flatten();
  const std::vector<KV_DPOINT>& points = arc->GetPoints();
  ASSERT_GT(points.size(), 2u);
  CKVTool tool(254, 254, nullptr);  // a degree of radius 100 is 1.75 pixels: step 1
  port.EllipticalArcTo(arc, &tool, nullptr, 5.0);  // the given step is not the base's
  ASSERT_EQ(port.points.size(), points.size());
  EXPECT_EQ(port.points.back(), "-100,0");
}

TEST_F(HalfCircleRow, SmallViewsSkipPointsAndEndOnTheLastOne) {
  arc->Flatten();
  const size_t n = arc->GetPoints().size();
  // At 1 % a degree is 0.0175 pixels: the row asks for one point in 0.1 / 0.0175 = 5.73.
  CKVTool tool(2.54, 2.54, nullptr);
  const double step = 0.1 / (0.01 * KV_PI * 100 / 180);
  ASSERT_NEAR(arc->GetSmoothnessScale(tool.ModelToDeviceX(1.0)), step, 1e-9);
  port.EllipticalArcTo(arc, &tool, nullptr, 0);
  EXPECT_EQ(port.points.size(), static_cast<size_t>(std::ceil(n / step)) + 1);
  EXPECT_EQ(port.points.back(), "-1,0");
}

TEST_F(HalfCircleRow, PointsGoThroughThePlacedObject) {
  struct Shifted : CKVIdentityTransformer {
    void LocalToWorld(KV_DPOINT& p) override { p.x += 1000; }
  } shifted;
  arc->Flatten();
  CKVTool tool(254, 254, nullptr);
  port.EllipticalArcTo(arc, &tool, &shifted, 0);
  ASSERT_EQ(port.points.size(), arc->GetPoints().size());
  EXPECT_EQ(port.points.front().rfind("1100,", 0), 0u);  // the first step off the start
  EXPECT_EQ(port.points.back(), "900,0");
}

}  // namespace

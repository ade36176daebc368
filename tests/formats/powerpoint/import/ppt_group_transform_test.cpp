#include <gtest/gtest.h>

#include "formats/powerpoint/import/shapes/ppt_group_transform.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

constexpr double kPptGroupTestK = 254.0 / 576.0;

TEST(PptGroupTransformTest, QuarterTurns) {
  const std::pair<int, bool> cases[] = {{0, false}, {44, false}, {45, true}, {90, true}, {134, true}, {135, false},
                                        {224, false}, {225, true}, {270, true}, {314, true}, {315, false}};
  for (const auto& [degrees, turned] : cases) EXPECT_EQ(PptIsQuarterTurned(degrees), turned) << degrees;
  // A 90-degree rectangle anchored at (0, 0)-(576, 288) master units keeps its centre and
  // exchanges width and height.
  const PptShapeAnchor turned = PptTurnQuarter({0, 0, 254, 127});
  EXPECT_DOUBLE_EQ(turned.right - turned.left, 127);
  EXPECT_DOUBLE_EQ(turned.bottom - turned.top, 254);
  EXPECT_DOUBLE_EQ(turned.left + turned.right, 254);
  EXPECT_DOUBLE_EQ(turned.top + turned.bottom, 127);
}

TEST(PptGroupTransformTest, GroupsScaleTheirChildren) {
  // A group of FSPGR (0, 0, 1000, 1000) anchored 576 x 576 master units on the page.
  const PptBytes body = PptLe32({0, 0, 1000, 1000});
  CPptStream stream(body);
  PptGroupRect rect;
  ASSERT_TRUE(PptReadGroupRect(stream, 16, rect));
  EXPECT_EQ(rect.right, 440);  // 440.97 truncated
  const PptGroupTransform page;
  const PptGroupTransform group = PptEnterGroup(page, 254, 254, rect, false);
  EXPECT_DOUBLE_EQ(group.scaleX, 254.0 / 440);
  // A child at (1000, 1000)-(2000, 2000) of the group's units.
  const double at = 1000 * kPptGroupTestK;
  const PptShapeAnchor child = PptMapChildAnchor({at, at, 2 * at, 2 * at}, false, group);
  EXPECT_DOUBLE_EQ(child.left, at * 254.0 / 440);
  EXPECT_DOUBLE_EQ(child.right - child.left, at * 254.0 / 440);

  // An empty group rectangle scales by 1 instead of dividing by zero.
  const PptGroupTransform empty = PptEnterGroup({0, 0, 2.0, 3.0, false}, 254, 127, PptGroupRect{}, false);
  EXPECT_DOUBLE_EQ(empty.scaleX, 2.0);
  EXPECT_DOUBLE_EQ(empty.scaleY, 3.0);
  // A quarter-turned group takes its parent's scales exchanged.
  const PptGroupTransform inner = PptEnterGroup({0, 0, 2.0, 3.0, true}, 100, 100, {0, 0, 100, 100}, true);
  EXPECT_DOUBLE_EQ(inner.scaleX, 3.0);
  EXPECT_DOUBLE_EQ(inner.scaleY, 2.0);
  CPptStream cut(PptLe32({1, 2}));
  EXPECT_FALSE(PptReadGroupRect(cut, 16, rect));
}

TEST(PptGroupTransformTest, QuarterTurnedChildrenMapInTheirStoredOrientation) {
  const PptGroupTransform group{10, 20, 2.0, 0.5, true};
  const PptShapeAnchor child = PptMapChildAnchor({10, 20, 30, 60}, true, group);
  // Stored as 40 wide and 20 high about (20, 40): mapped to 80 x 10, then turned back to 10 x 80.
  EXPECT_DOUBLE_EQ(child.right - child.left, 10);
  EXPECT_DOUBLE_EQ(child.bottom - child.top, 80);
}

}  // namespace

// The sizing quadrants of a two-dimensional stamp: which quadrant the pointer lies in, when a
// free drag hands on to the neighbouring quadrant, and the flips that mirror a stamp about the
// corner it keeps on the press point.
#include <gtest/gtest.h>

#include "tests/view/support/view_fixture.h"
#include "view/tools/glue/stamp_quadrants.h"

namespace {

// Three groups of checks cover the quadrant helpers of a stamp. Two are plain tables that call a
// function on numbers alone, with no view or document. The third adds real boxes through the view
// fixture, flips each from one quadrant to another and reads the resulting frame back from its
// cells. That frame is compared with one built directly for the target quadrant around the same
// anchor.
TEST(StampQuadrantsTest, TheWayBackToThePressNamesThePointersQuadrant) {
  const struct {
    KV_DPOINT back;  // pointer to press, model axes (y down)
    int32_t quadrant;
  } cases[] = {
      {{1.0, 1.0}, kStampQuadrantUpLeft},       {{0.0, 1.0}, kStampQuadrantUpLeft},
      {{-1.0, 1.0}, kStampQuadrantUpRight},     {{-1.0, 0.0}, kStampQuadrantUpRight},
      {{-1.0, -1.0}, kStampQuadrantDownRight},  {{0.0, -1.0}, kStampQuadrantDownRight},
      {{1.0, -1.0}, kStampQuadrantDownLeft},    {{1.0, 0.0}, kStampQuadrantDownLeft},
      {{0.0, 0.0}, kStampQuadrantDownLeft},
  };
  // Directions on an axis belong to one neighbour each: (0, 1) counts as up-left but (0, -1) as
  // down-right. A zero way back falls to down-left.
  for (const auto& c : cases) {
    EXPECT_EQ(StampQuadrantOfReturn(c.back), c.quadrant) << c.back.x << ", " << c.back.y;
  }
}

TEST(StampQuadrantsTest, AFreeDragHandsOnOnlyWhenTheStampCollapsedOnTheSideThePointerPassed) {
  const struct {
    const char* what;
    int32_t quadrant;
    double width;
    double height;
    KV_DPOINT delta;  // press point to pointer
    int32_t expected;
  } cases[] = {
      {"down-right, no width, past the left", 4, 0.0, 50.0, {-10.0, 20.0}, 6},
      {"down-right, no height, past the top", 4, 100.0, 0.0, {10.0, -20.0}, 2},
      {"down-left, no width, past the right", 6, 0.0, 50.0, {10.0, 20.0}, 4},
      {"up-right, no height, past the bottom", 2, 100.0, 0.0, {10.0, 20.0}, 4},
      {"up-left, no width, past the right", 0, 0.0, 50.0, {10.0, -20.0}, 2},
      {"up-left, no height, past the bottom", 0, 100.0, 0.0, {-10.0, 20.0}, 6},
      {"up-right, no width, past the left", 2, 0.0, 50.0, {-10.0, -20.0}, 0},
      {"down-left, no height, past the top", 6, 100.0, 0.0, {-10.0, -20.0}, 0},
      {"sized: the quadrant stays whatever the pointer does", 4, 100.0, 50.0, {-10.0, -20.0}, 4},
      {"collapsed, the pointer still on its side", 4, 0.0, 50.0, {10.0, 20.0}, 4},
      {"collapsed both ways: towards the pointer", 0, 0.0, 0.0, {10.0, 20.0}, 4},
  };
  for (const auto& c : cases) {
    // Only a side of zero length can hand on. From 4 with width 0 and delta x -10 the pointer is
    // past the left, so the result is 6; the height of 50 keeps the vertical half.
    EXPECT_EQ(StampQuadrantAfterCollapse(c.quadrant, c.width, c.height, c.delta), c.expected) << c.what;
  }
}

class StampFlipTest : public ViewTest {};

// The frame of a stamp of 200 x 100 in the quadrant of the anchor point (1000, 1000).
KV_DRECT StampFrameInQuadrant(int32_t quadrant) {
  // The offset may be negative, so min and max put the edges in order: an offset of (-200, -100)
  // gives the frame 800, 900, 1000, 1000.
  const KV_DPOINT corner = StampCornerOffset(quadrant, 200.0, 100.0);
  return {std::min(1000.0, 1000.0 + corner.x), std::min(1000.0, 1000.0 + corner.y),
          std::max(1000.0, 1000.0 + corner.x), std::max(1000.0, 1000.0 + corner.y)};
}

KV_DRECT FlippedFrameOf(CKVPlaceObject* object) {
  // The pin less the local pin is the top left corner, which holds for a box that is not rotated.
  const double x = object->GetPinXCell().GetDouble() - object->GetLocPinXCell().GetDouble();
  const double y = object->GetPinYCell().GetDouble() - object->GetLocPinYCell().GetDouble();
  return {x, y, x + object->GetWidthCell().GetDouble(), y + object->GetHeightCell().GetDouble()};
}

TEST_F(StampFlipTest, EachFlipMirrorsTheStampAboutTheCornerOnThePressPointKeepingItsSize) {
  const int32_t quadrants[] = {0, 2, 4, 6};
  for (int32_t from : quadrants) {
    for (int32_t to : quadrants) {
      SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
      const KV_DRECT start = StampFrameInQuadrant(from);
      CKVShape* stamp = AddBox(start);
      // A flip to the same quadrant reports false, and the frame checks below then prove that the
      // box stayed where it was.
      EXPECT_EQ(FlipStampQuadrant(*stamp, from, to), from != to);
      const KV_DRECT frame = FlippedFrameOf(stamp);
      const KV_DRECT expected = StampFrameInQuadrant(to);
      EXPECT_NEAR(frame.left, expected.left, 1e-6);
      EXPECT_NEAR(frame.top, expected.top, 1e-6);
      EXPECT_NEAR(frame.right, expected.right, 1e-6);
      EXPECT_NEAR(frame.bottom, expected.bottom, 1e-6);
    }
  }
  CKVShape* other = AddBox(StampFrameInQuadrant(4));
  EXPECT_FALSE(FlipStampQuadrant(*other, 1, 4)) << "no quadrant";
}

}  // namespace

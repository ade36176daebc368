/*
 * Checks how a CKVTool maps between model units and device pixels, gathers the areas to repaint,
 * picks ruler steps and draws handle glyphs. Many cases use 254 dots per inch, where one pixel
 * equals one model unit, so expected numbers can be read straight from the input. Mapping tests
 * set the tool's public fields and then call SetZoom before they convert, while the dirty-area
 * tests feed rectangles in and look at the tool's lists. Drawing is observed through a recording
 * port attached to the tool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/base/draw/region.h"
#include "model/base/draw/tool.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

TEST(ViewTransform, DefaultStateAt96DpiMapsAnInchToNinetySixPixels) {
  CKVTool tool(96, 96, nullptr);
  // An inch is 254 model units, so 254 x 96 / 254 gives 96 pixels.
  EXPECT_EQ(tool.ModelToDevicePoint({254, 254}, true), (POINT{96, 96}));
  const KV_DPOINT back = tool.DeviceToModelPoint({96, 96}, true);
  EXPECT_NEAR(back.x, 254, 1e-9);
}

TEST(ViewTransform, RoundingOfPointsAndRectangles) {
  CKVTool tool(254, 254, nullptr);  // one pixel per model unit
  struct Case {
    double v;
    int32_t point;
    int32_t rect;
  };
  // A point and a rectangle edge at the same place may land on different pixels: 7.5 becomes 8 as
  // a point and 7 as an edge. The first value lies just under a half and still goes up to 3 as a
  // point, so point rounding has a small tolerance.
  const Case cases[] = {{2.49999995, 3, 2}, {-0.5, -1, 0}, {-0.49, 0, 0}, {7.5, 8, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(tool.ModelToDevicePoint({c.v, 0}, false).x, c.point);
    EXPECT_EQ(tool.ModelToDeviceRect({c.v, 0, c.v, 0}, false).left, c.rect);
  }
}

TEST(ViewTransform, FixedScaleIgnoresTheDrawingScaleOneWayOnly) {
  CKVTool tool(254, 254, nullptr);
  tool.m_fixedScale = 1;
  // This zoom would normally turn 10 units into 5 pixels. With the fixed scale on, 10 stays 10 on
  // the way out, yet the way back still doubles it, so the two calls are not inverses here.
  tool.SetZoom(2.0, 1.0);
  KV_DPOINT p{10, 0};
  tool.ModelToDevice(p, false);
  EXPECT_DOUBLE_EQ(p.x, 10);  // pixels per unit x the denominator
  tool.DeviceToModel(p, false);
  EXPECT_DOUBLE_EQ(p.x, 20);  // the normal factor 2 / pixels per unit
}

TEST(ViewTransform, FlipAndRotationRoundTrip) {
  CKVTool tool(96, 96, nullptr);
  tool.m_flipX = 1;
  tool.m_angle = KV_PI / 2;
  tool.SetZoom(1.5, 2.0);
  tool.SetDeviceOrigin(30, -12);
  tool.SetModelOrigin(100, 200);
  tool.SetScrollOffset(7, 9);
  // The scroll flag has to be the same in both directions for the point to return to where it
  // began.
  for (bool scroll : {false, true}) {
    KV_DPOINT p{123.25, -45.5};
    tool.ModelToDevice(p, scroll);
    tool.DeviceToModel(p, scroll);
    EXPECT_NEAR(p.x, 123.25, 1e-9);
    EXPECT_NEAR(p.y, -45.5, 1e-9);
  }
}

TEST(ViewTransform, ZeroAngleSkipsRotationEvenWithStaleSine) {
  CKVTool tool(254, 254, nullptr);
  tool.m_angle = 1.0;
  // SetZoom is what takes the angle into the sine and cosine; assigning m_angle alone leaves them
  // as they were.
  tool.SetZoom(1, 1);
  tool.m_angle = 0.0;  // sine and cosine still those of 1 rad
  EXPECT_EQ(tool.ModelToDevicePoint({10, 0}, false), (POINT{10, 0}));
}

TEST(ViewTransform, ScrollOffsetIsScaledWithTheModel) {
  CKVTool tool(254, 254, nullptr);
  tool.SetZoom(1, 2);  // two pixels per unit
  tool.SetScrollOffset(5, 0);
  // The offset is added before scaling: (10 + 5) x 2 = 30. Added in pixels it would give 25.
  EXPECT_EQ(tool.ModelToDevicePoint({10, 0}, true).x, 30);
  EXPECT_EQ(tool.ModelToDevicePoint({10, 0}, false).x, 20);
}

TEST(ViewTransform, DeviceLengthAlongAnAngle) {
  CKVTool tool(254, 254, nullptr);
  EXPECT_DOUBLE_EQ(tool.ModelToDeviceLength(10, 0.3), 10);
  tool.m_pixelsPerUnitY = 2;
  tool.SetZoom(1, 1);
  EXPECT_DOUBLE_EQ(tool.ModelToDeviceLength(10, KV_PI / 2), 20);
  EXPECT_DOUBLE_EQ(tool.ModelToDeviceLength(10, 0), 10);
  // The length is split along the axes before scaling: 7.07 across stays as it is, 7.07 down
  // doubles to 14.14, and together they make about 15.81.
  EXPECT_NEAR(tool.ModelToDeviceLength(10, KV_PI / 4), std::hypot(7.0710678, 14.1421356), 1e-6);
}

TEST(ViewTransform, AttachingAPortGivesItTheFixedScale) {
  CKVTool tool(254, 254, nullptr);
  tool.SetZoom(3, 1);
  RecordingPort port;
  port.ExchangeWidthScale(0.4);
  tool.AttachPort(&port);
  // The recording port keeps the base's empty SetWidthScale; the tool stores the port.
  EXPECT_EQ(tool.m_port, &port);
  EXPECT_DOUBLE_EQ(tool.m_fixedScaleX, 1.0);
}

TEST(DirtyAreas, NothingIntersectsBeforeTheVisibleAreaIsSet) {
  CKVTool tool(254, 254, nullptr);
  tool.AddDirtyRect({0, 0, 100, 100}, false);
  EXPECT_FALSE(tool.IntersectsDirtyArea(KV_DQUAD::FromRect(10, 10, 20, 20)));
  tool.SetVisibleArea({0, 0, 500, 500}, false);
  EXPECT_TRUE(tool.IntersectsDirtyArea(KV_DQUAD::FromRect(10, 10, 20, 20)));
  // This quad lies inside the visible area but outside the dirty rectangle, so the dirty list
  // alone rules it out.
  EXPECT_FALSE(tool.IntersectsDirtyArea(KV_DQUAD::FromRect(200, 200, 220, 220)));
}

TEST(DirtyAreas, HoldKeepsRectanglesOutOfTheAccumulatedList) {
  CKVTool tool(254, 254, nullptr);
  tool.m_hold = 1;
  tool.AddDirtyRect({0, 0, 10, 10}, false);
  EXPECT_EQ(tool.m_current.Quads().size(), 1u);
  EXPECT_TRUE(tool.m_accumulated.Quads().empty());
  tool.m_hold = 0;
  tool.AddDirtyRect({20, 0, 30, 10}, false);
  // The count is one and not two: the rectangle added during the hold is not brought in when the
  // hold ends.
  EXPECT_EQ(tool.m_accumulated.Quads().size(), 1u);
}

TEST(DirtyAreas, ResetMovesTheCurrentListToThePreviousOne) {
  CKVTool tool(254, 254, nullptr);
  tool.AddDirtyRect({0, 0, 10, 10}, false);
  tool.Reset();
  EXPECT_TRUE(tool.m_current.Quads().empty());
  EXPECT_EQ(tool.m_previous.Quads().size(), 1u);
  // The current list is empty by now, so these bounds come from the previous one.
  EXPECT_EQ(tool.GetDirtyBounds(), (RECT{0, 0, 10, 10}));
}

TEST(DirtyAreas, EmptyListsMakeNoRegion) {
  CKVTool tool(254, 254, nullptr);
  CRgn region;
  EXPECT_FALSE(tool.DirtyAreaToRegion(region, true, true));
  EXPECT_EQ(tool.GetDirtyBounds(), RECT{});
}

TEST(RulerSteps, BandsOfTheWorkedExamples) {
  EXPECT_DOUBLE_EQ(RulerStepForZoom(1.0, 8), 10);
  EXPECT_DOUBLE_EQ(RulerStepForZoom(2.0, 8), 10);
  // A band includes its upper limit. At 0.14 the multiple is 5 and the step about 12.80; just
  // above, the multiple drops to 2.5 and the step to about 6.40.
  EXPECT_DOUBLE_EQ(RulerStepForZoom(0.14, 0), 18.288 * 5 * 0.14);
  EXPECT_DOUBLE_EQ(RulerStepForZoom(0.140001, 0), 18.288 * 2.5 * 0.140001);
  EXPECT_DOUBLE_EQ(RulerStepForZoom(100, 4), 25.4 * 0.03125 * 100);
  EXPECT_DOUBLE_EQ(RulerStepForZoom(0.5, 13), 0.5);
}

class GlyphPort : public RecordingPort {
 public:
  void BitBltFrom(int x, int y, int, int, CKVMetaDC*, int sx, int sy, DWORD rop) override {
    calls.push_back("Blt " + Pt({x, y}) + " from " + Pt({sx, sy}) + " " + Hex(rop));
  }
};

TEST(HandleGlyphs, CellOfKindAndState) {
  CKVTool tool(254, 254, nullptr);
  GlyphPort port;
  RecordingPort strip;
  tool.DrawHandleGlyph({50, 50}, 1, 7, false);  // no ports yet: nothing
  tool.AttachPort(&port);
  tool.SetGlyphPort(&strip);
  tool.DrawHandleGlyph({50, 50}, 1, 7, false);
  tool.DrawHandleGlyph({50, 50}, 4, 7, false);
  // A glyph is centred on its point, so 50 less 5 gives the corner at 45. Two copies are made from
  // the same row of the strip, first from column 0 and then from column 11; changing the second
  // argument from 1 to 4 moves only the row, from 99 to 22.
  EXPECT_EQ(port.calls, (std::vector<std::string>{
                            "Blt 45,45 from 0,99 8800C6", "Blt 45,45 from 11,99 EE0086",
                            "Blt 45,45 from 0,22 8800C6", "Blt 45,45 from 11,22 EE0086"}));
}

}  // namespace

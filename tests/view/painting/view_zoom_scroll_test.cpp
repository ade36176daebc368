// Zoom and scroll of the view: the commands and their limits, which point stays put, presets,
// scroll steps and the scroll range that widens past the page.
#include <QTest>
#include <cmath>
#include <climits>
#include <string>

#include "tests/view/support/view_fixture.h"

namespace {

class ViewZoomTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_box = AddBox({400, 400, 800, 700});
  }
  CKVShape* m_box = nullptr;
};

struct ZoomCommandCase {
  const char* what;
  double start;
  uint32_t command;
  double expected;
};

TEST_F(ViewZoomTest, ZoomCommandsStepAndStopAtTheLimits) {
  const ZoomCommandCase cases[] = {
      {"400 %", 1.0, 35214, 4.0},
      {"50 %", 1.0, 35220, 0.5},
      {"actual size", 2.0, 35222, 1.0},
      {"zoom in from 1.1", 1.1, 35211, 1.25},
      {"zoom in from 16 ends at the ceiling", 16.0, 35211, 25.0},
      {"zoom out from 0.02", 0.02, 35212, 0.01},
      {"zoom out at the floor stays", 0.01, 35212, 0.01},
  };
  CKalvenView& view = OpenView();
  for (const ZoomCommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ZoomTo(c.start);
    ASSERT_DOUBLE_EQ(view.GetZoom(), c.start);
    EXPECT_TRUE(view.OnCmdMsg(c.command, false));
    EXPECT_DOUBLE_EQ(view.GetZoom(), c.expected);
  }
  view.ZoomTo(0.01);
  EXPECT_FALSE(view.CanZoomTo(view.NextZoomStep(false))) << "Zoom Out is disabled at the floor";
  EXPECT_TRUE(view.CanZoomTo(view.NextZoomStep(true)));
}

TEST_F(ViewZoomTest, PreviousZoomChangesOnlyWhenTheZoomDoes) {
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.ZoomTo(2.0);
  EXPECT_DOUBLE_EQ(view.GetPreviousZoom(), 1.0);
  view.OnCmdMsg(35221, false);  // previous zoom
  EXPECT_DOUBLE_EQ(view.GetZoom(), 1.0);
  EXPECT_DOUBLE_EQ(view.GetPreviousZoom(), 2.0);
}

TEST_F(ViewZoomTest, NothingOverflowsAtTheZoomLimitOfALargePage) {
  // A page of 20 m: its limit is far below 25.
  m_document.SetCustomPaper(u"20000 mm", u"20000 mm", false);
  ASSERT_GT(m_document.GetPageWidth(), 100000.0);
  CKalvenView& view = OpenView();
  view.ZoomTo(1000.0);
  const double limit = view.GetZoom();
  EXPECT_LT(limit, 1.0);
  EXPECT_GE(limit, 0.01);
  const KV_DPOINT size = view.GetPageSizeDevice();
  EXPECT_LE((m_document.GetPageWidth() + 200) * size.x / m_document.GetPageWidth(), 32767.0);
  // Both corners of the page and the far corner scrolled to still land on whole pixels.
  view.ScrollToPageBottom();
  const RECT page = view.GetPageRectDevice();
  EXPECT_LT(page.right - page.left, 32767);
  EXPECT_LT(page.bottom - page.top, 32767);
  EXPECT_EQ(page.bottom, view.height() - 5) << "the bottom shows 5 pixels above the window's";
  // The page still paints: its fill reaches the window's bottom-left corner region.
  view.InvalidateAll();
  EXPECT_EQ(view.GetBackBuffer().pixel(page.left + 3, page.bottom - 3), 0xFFFFFFFFu);
}

TEST_F(ViewZoomTest, ZoomKeepsAVisibleSelectionInPlaceAndCentresAHiddenOne) {
  CKalvenView& view = OpenView();
  const KV_DPOINT pin = m_box->GetWorldPin();
  // Nothing selected: the model point under the window's centre stays there.
  const KV_DPOINT centre = view.DeviceToModel({400, 300});
  view.ZoomTo(2.0);
  const POINT centreAfter = view.ModelToDevice(centre);
  EXPECT_NEAR(centreAfter.x, 400, 1);
  EXPECT_NEAR(centreAfter.y, 300, 1);
  // A visible selection keeps its screen place.
  view.ZoomTo(1.0);
  view.Select(m_box);
  const POINT before = view.ModelToDevice(pin);
  view.ZoomTo(1.5);
  const POINT after = view.ModelToDevice(pin);
  EXPECT_NEAR(after.x, before.x, 1);
  EXPECT_NEAR(after.y, before.y, 1);
  // A selection out of sight comes to the centre.
  view.SetScrollPositions(view.GetScrollPositions().x + 1500, view.GetScrollPositions().y, true);
  const POINT hidden = view.ModelToDevice(pin);
  ASSERT_TRUE(hidden.x < 0 || hidden.x >= view.width());
  view.ZoomTo(2.0);
  const POINT centred = view.ModelToDevice(pin);
  EXPECT_NEAR(centred.x, 400, 1);
  EXPECT_NEAR(centred.y, 300, 1);
}

struct PresetCase {
  std::u16string text;
  double expected;  // 0: the zoom does not change
};

TEST_F(ViewZoomTest, PresetTextsComputeTheirZoom) {
  CKalvenView& view = OpenView();
  const double scale = 96.0 / 254.0;
  // The page fits into the window less 3 pixels on each side, where its border and shadow lie.
  const double pageFit = std::min((800 - 6) / (m_document.GetPageWidth() + 4) / scale,
                                  (600 - 6) / (m_document.GetPageHeight() + 4) / scale);
  const double widthFit = (800 - 6) / (m_document.GetPageWidth() + 4) / scale;
  const PresetCase cases[] = {
      {u"150%", 1.5},
      {u"150", 1.5},
      {u"Zoom", 0.0},
      {u"Page", pageFit},
      {u"Width", widthFit},
      // The box with 4 units around it is 408 x 308 units: it fits at over 100 %, Size stops there.
      {u"Size", 1.0},
  };
  for (const PresetCase& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    view.ZoomTo(0.75);
    view.ApplyZoomText(c.text);
    const double expected = c.expected == 0.0 ? 0.75 : std::floor(c.expected * 1e9) / 1e9;
    EXPECT_NEAR(view.GetZoom(), expected, 1e-6);
  }
}

TEST_F(ViewZoomTest, PageUpAtTheTopScrollsIntoEmptySpaceAndWidensTheRange) {
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.ScrollToPageTop();
  const int32_t maximum = view.GetVerticalBar().GetMaximum();
  view.SetScrollPositions(view.GetScrollPositions().x, 0, true);
  const int32_t originBefore = view.GetTool().GetDeviceOriginY();
  view.PageUp();
  EXPECT_EQ(view.GetTool().GetDeviceOriginY() - originBefore, view.GetPageSteps().y);
  EXPECT_GE(view.GetVerticalBar().GetMaximum(), maximum);
  view.PageDown();
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), originBefore);
}

TEST_F(ViewZoomTest, ScrollStepsFollowTheWindowSize) {
  CKalvenView& view = OpenView(800, 600);
  EXPECT_EQ(view.GetLineSteps().x, 40);
  EXPECT_EQ(view.GetLineSteps().y, 30);
  EXPECT_EQ(view.GetPageSteps().x, 720);
  EXPECT_EQ(view.GetPageSteps().y, 540);
  const int32_t y = view.GetTool().GetDeviceOriginY();
  view.ScrollByLines(false, -2);  // the wheel turned towards the user: down by two lines
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), y - 60);
  view.ScrollByLines(false, 1);
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), y - 30);
}

TEST_F(ViewZoomTest, ScrollingMovesTheBufferAndDrawsTheUncoveredStrip) {
  CKalvenView& view = OpenView();
  view.ZoomTo(1.0);
  view.InvalidateAll();
  const QImage before = view.GetBackBuffer().copy();
  view.ScrollBy(0, 50);
  // The content moved up by 50 pixels, exactly as a full repaint would draw it.
  const QImage scrolled = view.GetBackBuffer().copy();
  view.InvalidateAll();
  const QImage repainted = view.GetBackBuffer();
  EXPECT_EQ(scrolled.copy(0, 0, 800, 540), before.copy(0, 50, 800, 540));
  EXPECT_EQ(scrolled, repainted);
  const int32_t origin = view.GetTool().GetDeviceOriginY();
  view.ScrollBy(0, 0);
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), origin);
}

TEST_F(ViewZoomTest, ScrollRectIntoViewLeavesAVisibleCentreAlone) {
  CKalvenView& view = OpenView();
  const int32_t x = view.GetTool().GetDeviceOriginX();
  // Mode 1 with the centre visible: nothing moves although the rectangle sticks out.
  EXPECT_FALSE(view.ScrollRectIntoView(RECT{650, 100, 850, 200}, 1, nullptr));
  EXPECT_EQ(view.GetTool().GetDeviceOriginX(), x);
  // Mode 2 brings the sticking-out part in, 10 pixels from the edge.
  const int32_t y = view.GetTool().GetDeviceOriginY();
  EXPECT_TRUE(view.ScrollRectIntoView(RECT{650, 100, 850, 200}, 2, nullptr));
  EXPECT_EQ(view.GetTool().GetDeviceOriginX(), x - (750 - (800 - 100 - 10)));
  EXPECT_EQ(view.GetTool().GetDeviceOriginY(), y);
}

TEST_F(ViewZoomTest, AViewRecordBringsBackZoomScrollAndTool) {
  CKalvenView& view = OpenView();
  view.ZoomTo(2.0);
  view.SetScrollPositions(view.GetScrollPositions().x + 120, view.GetScrollPositions().y + 80, true);
  view.SetTool(kToolRectangle);
  KVViewState record;
  view.CaptureViewRecord(record);
  EXPECT_EQ(record.kind, KVViewState::kPageView);
  EXPECT_EQ(record.mode, kToolRectangle);
  const KV_DPOINT centre{view.GetCenterX(), view.GetCenterY()};

  CKalvenView other;
  other.resize(800, 600);
  other.SetDocument(&m_document);
  other.ApplyViewRecord(record);
  EXPECT_DOUBLE_EQ(other.GetZoom(), 2.0);
  EXPECT_EQ(other.GetToolId(), kToolRectangle);
  EXPECT_EQ(other.GetScrollPositions().x, record.scrollX);
  EXPECT_EQ(other.GetScrollPositions().y, record.scrollY);
  EXPECT_NEAR(other.GetCenterX(), centre.x, 1.0);
  EXPECT_NEAR(other.GetCenterY(), centre.y, 1.0);

  // A damaged zoom is limited, never applied as it stands.
  record.zoom = 1e300;
  other.ApplyViewRecord(record);
  EXPECT_LE(other.GetZoom(), 25.0);
  // Scroll positions at the ends of the number range scroll far, without overflowing.
  for (const int32_t position : {INT32_MIN, INT32_MAX}) {
    record.scrollX = position;
    record.scrollY = position / -2;
    other.ApplyViewRecord(record);
    EXPECT_EQ(other.GetZoom(), 25.0);
  }
  // A script may centre the view on any point.
  for (const KV_DPOINT point : {KV_DPOINT{1e300, -1e300}, KV_DPOINT{std::nan(""), 5.0}}) {
    other.CenterOnPoint(point);
    EXPECT_LE(std::abs(other.GetTool().GetDeviceOriginX()), 1 << 29);
  }
}

}  // namespace

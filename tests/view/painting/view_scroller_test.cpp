// The scroller on its own, through a host without a window: both axes go the one path, each
// with its own bar and steps, and neither touches the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/document/containers/containers.h"
#include "view/interaction/scroll_host.h"
#include "view/interaction/view_scroller.h"

namespace {

// An 800 x 600 window over a 1000 x 2000 pixel page without objects: the two axes differ in
// every extent, so a step taken from the wrong axis shows.
class FakeScrollHost : public KVScrollHost {
 public:
  CKVTool& GetTool() override { return m_tool; }
  CKVPage* GetShownPage() const override { return &m_page; }
  RECT GetClientRectDevice() const override { return {0, 0, 800, 600}; }
  POINT ModelToDevice(KV_DPOINT point) const override {
    return {static_cast<int32_t>(point.x), static_cast<int32_t>(point.y)};
  }
  KV_DPOINT GetPageSizeDevice() const override { return {1000.0, 2000.0}; }
  RECT GetPageRectDevice() const override {
    const int32_t x = m_tool.GetDeviceOriginX();
    const int32_t y = m_tool.GetDeviceOriginY();
    return {x, y, x + 1000, y + 2000};
  }
  bool GetClipRectDevice(RECT&) const override { return false; }
  void ScrollContentBy(int32_t dx, int32_t dy) override { m_contentMoves.push_back({dx, dy}); }
  void InvalidateAll() override { ++m_invalidations; }

  CKVTool m_tool;
  mutable CKVPage m_page;
  std::vector<POINT> m_contentMoves;
  int m_invalidations = 0;
};

class ViewScrollerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_scroller.CenterPageInWindow();
    m_host.m_contentMoves.clear();
  }
  POINT Origin() const { return {m_host.m_tool.GetDeviceOriginX(), m_host.m_tool.GetDeviceOriginY()}; }
  static int32_t Along(POINT p, bool horizontal) { return horizontal ? p.x : p.y; }

  FakeScrollHost m_host;
  CKVViewScroller m_scroller{m_host};
};

TEST_F(ViewScrollerTest, StepsAndBarsComeFromTheirOwnAxis) {
  EXPECT_EQ(m_scroller.GetLineSteps().x, 40);
  EXPECT_EQ(m_scroller.GetLineSteps().y, 30);
  EXPECT_EQ(m_scroller.GetPageSteps().x, 720);
  EXPECT_EQ(m_scroller.GetPageSteps().y, 540);
  // The page is wider than the window by 200 pixels and taller by 1400: the bars' pages differ.
  EXPECT_EQ(m_scroller.Bar(true).GetPage(), 799);
  EXPECT_EQ(m_scroller.Bar(false).GetPage(), 599);
  EXPECT_LT(m_scroller.Bar(true).GetMaximum(), m_scroller.Bar(false).GetMaximum());
}

struct AxisCase {
  const char* what;
  bool horizontal;
  // The scroll-bar code of the moved axis; the other axis gets 255 (no change).
  uint32_t code;
  // How far the bar moves (the origin moves back as far); 0: to the bar's limit.
  int32_t barMove;
};

TEST_F(ViewScrollerTest, ScrollCodesMoveOnlyTheirAxis) {
  const AxisCase cases[] = {
      {"line right", true, 1, 40},  {"line down", false, 1, 30},  {"line left", true, 0, -40},
      {"line up", false, 0, -30},   {"page down", false, 3, 540},
      // The page is only 200 pixels wider than the window: a page step stops at the bar's end.
      {"page right", true, 3, 0},
  };
  for (const AxisCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_scroller.CenterPageInWindow();
    m_scroller.SetScrollPositions(100, 100, false);
    const POINT origin = Origin();
    const POINT positions = m_scroller.GetScrollPositions();
    const int32_t barMove =
        c.barMove != 0 ? c.barMove : m_scroller.Bar(c.horizontal).GetLimit() - Along(positions, c.horizontal);
    ASSERT_NE(barMove, 0);
    const uint32_t codes = c.horizontal ? (c.code | 0xFF00u) : (0xFFu | (c.code << 8));
    m_host.m_contentMoves.clear();
    m_scroller.ScrollByCode(codes, 0);
    const POINT moved{Origin().x - origin.x, Origin().y - origin.y};
    EXPECT_EQ(Along(moved, c.horizontal), -barMove);
    EXPECT_EQ(Along(moved, !c.horizontal), 0);
    const POINT now = m_scroller.GetScrollPositions();
    EXPECT_EQ(Along(now, c.horizontal) - Along(positions, c.horizontal), barMove);
    EXPECT_EQ(Along(now, !c.horizontal), Along(positions, !c.horizontal));
    // The window's pixels follow the origin, once.
    ASSERT_EQ(m_host.m_contentMoves.size(), 1u);
    EXPECT_EQ(m_host.m_contentMoves[0], moved);
  }
}

TEST_F(ViewScrollerTest, LinesScrollTheirAxisByItsOwnStep) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    m_scroller.CenterPageInWindow();
    const POINT origin = Origin();
    m_scroller.ScrollByLines(horizontal, -2);  // towards the user: right or down
    const POINT moved{Origin().x - origin.x, Origin().y - origin.y};
    EXPECT_EQ(Along(moved, horizontal), -2 * m_scroller.LineStep(horizontal));
    EXPECT_EQ(Along(moved, !horizontal), 0);
  }
}

TEST_F(ViewScrollerTest, ABarWidensRatherThanStoppingTheScroll) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    m_scroller.CenterPageInWindow();
    m_scroller.SetScrollPositions(0, 0, false);
    CKVViewScrollBar& bar = m_scroller.Bar(horizontal);
    const int32_t maximum = bar.GetMaximum();
    const int32_t origin = Along(Origin(), horizontal);
    // Back past the bar's start: the origin still moves, the bar stays at 0 and grows.
    EXPECT_TRUE(m_scroller.ScrollAxisBy(horizontal, -50));
    EXPECT_EQ(Along(Origin(), horizontal), origin + 50);
    EXPECT_EQ(bar.GetPosition(), 0);
    EXPECT_EQ(bar.GetMaximum(), maximum + 50);
  }
}

TEST_F(ViewScrollerTest, TheOriginStopsAtItsLimitOnEitherAxis) {
  constexpr int32_t kLimit = int32_t{1} << 29;
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    m_host.m_tool.SetDeviceOrigin(kLimit - 10, kLimit - 10);
    const POINT other = m_scroller.GetScrollPositions();
    // Twenty pixels asked for, ten left before the limit.
    EXPECT_TRUE(m_scroller.ScrollAxisBy(horizontal, -20));
    EXPECT_EQ(Along(Origin(), horizontal), kLimit);
    EXPECT_EQ(Along(Origin(), !horizontal), kLimit - 10);
    EXPECT_FALSE(m_scroller.ScrollAxisBy(horizontal, -20)) << "nothing left to move";
    EXPECT_EQ(Along(m_scroller.GetScrollPositions(), !horizontal), Along(other, !horizontal));
  }
}

TEST_F(ViewScrollerTest, ARectangleComesJustInsideTheWindowEdgeItCrossed) {
  struct RectCase {
    const char* what;
    RECT rect;
    int32_t mode;
    bool moves;
    POINT centreAfter;  // where the rectangle's centre lands
  };
  const RectCase cases[] = {
      {"visible centre, mode 1", {600, 400, 800, 600}, 1, false, {700, 500}},
      {"past the right edge, mode 2", {700, 200, 900, 260}, 2, true, {690, 230}},
      {"past the bottom edge, mode 2", {100, 550, 160, 650}, 2, true, {130, 540}},
      {"anywhere, mode 0: centred", {0, 0, 20, 20}, 0, true, {400, 300}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.what);
    m_scroller.CenterPageInWindow();
    const POINT origin = Origin();
    EXPECT_EQ(m_scroller.ScrollRectIntoView(c.rect, c.mode, nullptr), c.moves);
    const POINT centre{(c.rect.left + c.rect.right) / 2, (c.rect.top + c.rect.bottom) / 2};
    EXPECT_EQ(centre.x + Origin().x - origin.x, c.centreAfter.x);
    EXPECT_EQ(centre.y + Origin().y - origin.y, c.centreAfter.y);
  }
}

}  // namespace

// A drag whose frames take 50 ms or more draws less: the dragged box as its selection outline,
// then without handles; a pointer resting 650 ms gets one whole frame, and the release draws
// everything whole again. The frame clock is the test's, so "slow" is exact.
#include <QTest>

#include "tests/view/support/view_fixture.h"

namespace {

class ViewRedrawLevelsTest : public ViewTest {
 protected:
  // Every reading of the clock is `frameMs` later than the one before.
  void UseSlowClock(int64_t frameMs) {
    m_view->SetFrameClock([this, frameMs] { return m_now += frameMs; });
  }
  QRgb PixelAt(KV_DPOINT model) const { return m_view->GetBackBuffer().pixel(At(model)); }

  int64_t m_now = 0;
};

TEST_F(ViewRedrawLevelsTest, SlowFramesDrawTheDraggedBoxAsItsOutlineUntilThePointerRestsOrLetsGo) {
  AddBox({300, 300, 700, 600});
  CKalvenView& view = OpenView();
  const QRgb fill = PixelAt({500, 450});
  const QRgb page = PixelAt({1500, 1500});
  ASSERT_NE(fill, page);
  UseSlowClock(30);  // a frame reads the clock twice: 30 ms apart makes each frame last 30 ms
  view.Select(m_page->GetPaintAt(0));
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, At({500, 450}));
  QTest::mouseMove(&view, At({600, 450}));
  QTest::mouseMove(&view, At({700, 450}));
  EXPECT_TRUE(view.IsFullRedraw()) << "frames within the budget keep the whole drawing";
  EXPECT_EQ(PixelAt({700, 450}), fill);

  UseSlowClock(60);
  QTest::mouseMove(&view, At({800, 450}));
  EXPECT_FALSE(view.IsFullRedraw()) << "one slow frame lowers the next ones";
  EXPECT_TRUE(view.IsSelectionRedraw());
  QTest::mouseMove(&view, At({900, 450}));
  EXPECT_EQ(PixelAt({900, 450}), page) << "the dragged box shows as its outline only";
  EXPECT_FALSE(view.IsSelectionRedraw()) << "a second slow frame lowers the feedback too";

  // Resting: one whole frame after 650 ms, the levels stay where they were.
  EXPECT_TRUE(QTest::qWaitFor([&] { return PixelAt({900, 450}) == fill; }, 2000));
  EXPECT_FALSE(view.IsFullRedraw());

  QTest::mouseMove(&view, At({1000, 450}));
  EXPECT_EQ(PixelAt({1000, 450}), page);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, At({1000, 450}));
  EXPECT_TRUE(view.IsFullRedraw());
  EXPECT_TRUE(view.IsSelectionRedraw());
  EXPECT_EQ(PixelAt({1000, 450}), fill) << "the release draws the box whole at its place";
}

TEST_F(ViewRedrawLevelsTest, RedrawModeCodesRaiseAndLowerTheLevels) {
  OpenView();
  struct RedrawModeStep {
    int32_t code;
    bool full;
    bool selection;
  };
  const RedrawModeStep steps[] = {
      {1, false, true}, {1, false, false}, {2, false, true}, {2, true, true},
      {5, false, false}, {4, false, true}, {3, true, true},
  };
  for (const RedrawModeStep& step : steps) {
    SCOPED_TRACE(step.code);
    m_view->SetRedrawMode(step.code);
    EXPECT_EQ(m_view->IsFullRedraw(), step.full);
    EXPECT_EQ(m_view->IsSelectionRedraw(), step.selection);
  }
}

}  // namespace

// The stack of section grids: where each grid lies, the content extent, the scroll bars and their
// limits, and the wheel.
#include <QWheelEvent>

#include "tests/objtable/table_fixture.h"

namespace {

// The extent the stack rule gives for the visible grids: 5 around and between them; the width
// grows by 5 after each grid.
QSize ExpectedExtent(const CGridView& view) {
  // Starts with the margin before the first grid. With no visible grid nothing is added, and the
  // result is 5 by 5.
  int height = kTableMargin;
  int width = kTableMargin;
  for (const auto& grid : view.GetSections()) {
    if (!grid->IsVisible()) continue;
    height += grid->GetHeight() + kTableMargin;
    // The margin is added after every visible grid and not once at the end, so the width depends
    // on the number of grids and their order. Two grids 100 wide give max(5, 100) + 5 = 105, then
    // max(105, 100) + 5 = 110.
    width = std::max(width, grid->GetWidth()) + kTableMargin;
  }
  return {width, height};
}

TEST_F(ObjectTableTest, GridsStackFiveApartAndCollapsedOrHiddenOnesGiveUpTheirRoom) {
  auto view = MakeView({400, 300});
  ASSERT_GE(view->GetSectionCount(), 4);
  EXPECT_EQ(view->GetSectionRect(0).topLeft(), QPoint(5, 5));
  // QRect::bottom() is the last row inside the rectangle, so the 1 leads to the first row below
  // it, and the margin follows from there.
  const int second = view->GetSectionRect(0).bottom() + 1 + kTableMargin;
  EXPECT_EQ(view->GetSectionRect(1).top(), second);

  view->GetSection(1)->SetCollapsed(true);
  view->GetSection(2)->SetVisible(false);
  view->RecalcLayout();
  EXPECT_EQ(view->GetSectionRect(1).height(), kGridRowHeight);
  // A hidden grid has an empty rectangle, unlike a collapsed one, which keeps its title row.
  EXPECT_TRUE(view->GetSectionRect(2).isEmpty());
  // The grid after the hidden one follows the collapsed caption directly.
  EXPECT_EQ(view->GetSectionRect(3).top(), second + kGridRowHeight + kTableMargin);
  EXPECT_EQ(QSize(view->GetContentWidth(), view->GetContentHeight()), ExpectedExtent(*view));
}

TEST_F(ObjectTableTest, EveryGridHiddenLeavesFiveByFiveAndNoScrollBar) {
  auto view = MakeView({120, 80});
  // The vertical bar has to be there at first, or finding it hidden later would show nothing.
  // isHidden() is used because isVisible() is false for every child of a view that is not shown.
  ASSERT_FALSE(view->GetScrollBar(false)->isHidden());
  for (const auto& grid : view->GetSections()) grid->SetVisible(false);
  view->RecalcLayout();
  EXPECT_EQ(view->GetContentWidth(), 5);
  EXPECT_EQ(view->GetContentHeight(), 5);
  EXPECT_TRUE(view->GetScrollBar(false)->isHidden());
  EXPECT_TRUE(view->GetScrollBar(true)->isHidden());
  int32_t section = 0;
  int32_t row = 0;
  int32_t column = 0;
  // The point lies just inside the place where the first grid starts when it is visible.
  EXPECT_EQ(view->HitTest({10, 10}, section, row, column), kTableHitNone);
}

TEST_F(ObjectTableTest, AnOwnerWithoutSectionsShowsNoBarsAndNoFocus) {
  CGridView view;
  view.resize(300, 200);
  view.BindOwner(nullptr);
  EXPECT_EQ(view.GetFocusedSection(), -1);
  EXPECT_TRUE(view.GetScrollBar(false)->isHidden());
  // A key press with no grid to move in must be harmless and leave the focus at -1.
  view.HandleKey(Qt::Key_Down, Qt::NoModifier, {});
  EXPECT_EQ(view.GetFocusedSection(), -1);
}

TEST_F(ObjectTableTest, ScrollBarsShowOnlyForContentBeyondTheViewLessBothBars) {
  auto view = MakeView({200, 150});
  // The room is counted as the view less one bar's thickness in each direction, even when no bar
  // shows. A view of exactly content plus thickness needs no bar, and one pixel less in a
  // direction brings up the bar for that direction alone.
  const int thickness = view->GetScrollBar(false)->width();
  const QSize extent(view->GetContentWidth(), view->GetContentHeight());
  struct Case {
    QSize size;
    bool vertical;
    bool horizontal;
  };
  const Case cases[] = {
      {{extent.width() + thickness, extent.height() + thickness}, false, false},
      {{extent.width() + thickness - 1, extent.height() + thickness}, false, true},
      {{extent.width() + thickness, extent.height() + thickness - 1}, true, false},
      {{100, 100}, true, true},
  };
  for (const Case& c : cases) {
    view->resize(c.size);
    // The view is not shown, and Qt holds back the resize event of a hidden widget, so the layout
    // has to be asked for here.
    view->RecalcLayout();
    EXPECT_EQ(!view->GetScrollBar(false)->isHidden(), c.vertical) << c.size.width() << "x" << c.size.height();
    EXPECT_EQ(!view->GetScrollBar(true)->isHidden(), c.horizontal) << c.size.width() << "x" << c.size.height();
  }
}

TEST_F(ObjectTableTest, StepsFollowTheClientAndScrollingStopsAtTheLastPosition) {
  auto view = MakeView({300, 200});
  // Shown, so that the later resize calls reach the view at once and no RecalcLayout is needed
  // after them.
  view->show();
  const QRect client = view->ClientRect();
  // A line is a tenth of the client height and a page nine tenths, in whole pixels: a height of
  // 185 gives 18 and 166.
  EXPECT_EQ(view->GetLineStep(false), client.height() / 10);
  EXPECT_EQ(view->GetPageStep(false), client.height() * 9 / 10);
  const int last = view->GetContentHeight() - client.height();
  ASSERT_GT(last, 0);

  // Far more than the content in both directions, so the offset has to stop at its limits, last
  // and 0.
  view->ScrollBy(false, 100000);
  EXPECT_EQ(view->GetVerticalOffset(), last);
  view->ScrollBy(false, -100000);
  EXPECT_EQ(view->GetVerticalOffset(), 0);
  view->OnScrollAction(false, QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(view->GetVerticalOffset(), last);
  view->OnScrollAction(false, QAbstractSlider::SliderSingleStepAdd);
  // A step at the end stays there.
  EXPECT_EQ(view->GetVerticalOffset(), last);
  view->OnScrollAction(false, QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(view->GetVerticalOffset(), last - view->GetPageStep(false));

  // A taller view lowers the limit: the position comes back within it.
  view->ScrollBy(false, 100000);
  view->resize(300, 400);
  const int shorter = view->GetContentHeight() - view->ClientRect().height();
  // The limit is the content height less the new client height, and 0 once the content fits.
  EXPECT_EQ(view->GetVerticalOffset(), std::max(shorter, 0));
  // A view that needs no bar any more starts at the top.
  view->resize(view->GetContentWidth() + 40, view->GetContentHeight() + 40);
  EXPECT_EQ(view->GetVerticalOffset(), 0);
  EXPECT_EQ(view->GetHorizontalOffset(), 0);
}

TEST_F(ObjectTableTest, AWheelNotchUpScrollsOneLineAndDownTwo) {
  auto view = MakeView({300, 120});
  view->show();
  const int line = view->GetLineStep(false);
  // With a step of 0 the expected changes would all be 0 and the cases could pass without any
  // scrolling.
  ASSERT_GT(line, 0);
  struct Case {
    int delta;
    Qt::KeyboardModifiers modifiers;
    int verticalChange;
    int horizontalChange;
  };
  // A delta of 120 is one notch of a common wheel. A positive delta is a turn upwards and makes
  // the offset smaller. With Shift the same turn moves the view sideways.
  const Case cases[] = {
      {120, Qt::NoModifier, -line, 0},
      {-120, Qt::NoModifier, 2 * line, 0},
      {-120, Qt::ShiftModifier, 0, 2 * view->GetLineStep(true)},
  };
  for (const Case& c : cases) {
    // Puts the view five lines down and 50 pixels to the right before each case, so that one line
    // up or two down are not cut short by a limit.
    view->ScrollBy(false, 5 * line - view->GetVerticalOffset());
    view->ScrollBy(true, 50 - view->GetHorizontalOffset());
    const int top = view->GetVerticalOffset();
    const int left = view->GetHorizontalOffset();
    const QPointF at(50, 50);
    // The turn is in the vertical part of the angle delta even for the Shift case, so it is the
    // view that has to make it horizontal.
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, c.delta), Qt::NoButton, c.modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    EXPECT_EQ(view->GetVerticalOffset() - top, c.verticalChange) << c.delta;
    // Both directions are checked each time, so a notch that also moved the other one would fail.
    EXPECT_EQ(view->GetHorizontalOffset() - left, c.horizontalChange) << c.delta;
  }
}

}  // namespace

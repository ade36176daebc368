// Dragging a panel's tab with the mouse: within its holder it changes the tab order, onto another
// container's strip or below its last holder it moves there, anywhere else it floats.
#include <gtest/gtest.h>

#include "panels/holders/drag_tabs_control.h"
#include "tests/app/support/panel_holder_fixture.h"

namespace {

using PanelTabDragTest = PanelHolderTest;

constexpr int kFormA = kTestFormA, kFormB = kTestFormB, kFormC = kTestFormC, kFormD = kTestFormD;
const QSize kWide(600, 400);

QPoint ScreenTabCentre(const CPanelDpHolder* holder, int tab) {
  return holder->Sheet()->mapToGlobal(TabCentre(holder, tab));
}

// Right of the holder's last tab, on the tabs' row.
QPoint ScreenRightOfLastTab(const CPanelDpHolder* holder) {
  const RECT& last = holder->Sheet()->Tab(holder->GetFormCount() - 1).rect;
  return holder->Sheet()->mapToGlobal(QPoint(last.right + 40, (last.top + last.bottom) / 2));
}

TEST_F(PanelTabDragTest, DroppingATabInItsOwnHolderReordersTheTabs) {
  StartWithDocument();
  struct Case {
    const char* what;
    int dragged;
    int onto;  // a tab index, or -1 for right of the last tab
    std::vector<int> order;
    int active;  // the dragged form's tab afterwards
  };
  const Case cases[] = {
      {"B onto C", 1, 2, {kFormA, kFormC, kFormB, kFormD}, 2},
      {"D onto B", 3, 1, {kFormA, kFormD, kFormB, kFormC}, 1},
      {"B right of D", 1, -1, {kFormA, kFormC, kFormD, kFormB}, 3},
      {"A onto D", 0, 3, {kFormB, kFormC, kFormD, kFormA}, 3},
      {"B onto itself", 1, 1, {kFormA, kFormB, kFormC, kFormD}, 1},
      {"D, the last, right of itself", 3, -1, {kFormA, kFormB, kFormC, kFormD}, 3},
  };
  CDragDlg* container = FloatingContainer({kTestFormA, kTestFormB, kTestFormC, kTestFormD}, {40, 40}, kWide);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPanelDpHolder* holder = container->GetHolder(0);
    // Back to A B C D.
    while (holder->GetFormCount() > 0) holder->RemoveForm(0);
    for (int id : {kFormA, kFormB, kFormC, kFormD}) holder->AddForm(id);
    QApplication::processEvents();
    QPoint target = c.onto < 0 ? ScreenRightOfLastTab(holder) : ScreenTabCentre(holder, c.onto);
    // Onto itself: far enough sideways to drag, still over the tab.
    if (c.onto == c.dragged) target += QPoint(kTabDragThreshold + 2, 0);
    DragTab(holder, c.dragged, target);
    EXPECT_EQ(TabForms(container->GetHolder(0)), c.order);
    EXPECT_EQ(container->GetHolderCount(), 1);
    EXPECT_EQ(PanelContainerList().size(), 2u);  // the default one and this
    EXPECT_EQ(container->GetHolder(0)->GetActiveTab(), c.active);
  }
}

TEST_F(PanelTabDragTest, ADragStartsOnlyPastFivePixelsSideways) {
  StartWithDocument();
  CDragDlg* container = FloatingContainer({kTestFormA, kTestFormB}, {40, 40}, kWide);
  CPanelDpHolder* holder = container->GetHolder(0);
  const struct {
    QPoint move;
    bool drags;
  } cases[] = {{{5, 0}, false}, {{-5, 0}, false}, {{6, 0}, true}, {{-6, 0}, true}, {{0, 60}, false}, {{3, 40}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.move.x() << "," << c.move.y());
    const QPoint start = TabCentre(holder, 1);
    QTest::mousePress(holder->Sheet(), Qt::LeftButton, {}, start);
    QTest::mouseMove(holder->Sheet(), start + c.move);
    EXPECT_EQ(holder->TabStrip()->DragState() == CDragTabsControl::State::Dragging, c.drags);
    EXPECT_EQ(!holder->TabStrip()->Outline().isEmpty(), c.drags);
    QTest::mouseRelease(holder->Sheet(), Qt::LeftButton, {}, start + c.move);
    QApplication::processEvents();
    EXPECT_EQ(holder->TabStrip()->DragState(), CDragTabsControl::State::Idle);
    EXPECT_TRUE(holder->TabStrip()->Outline().isEmpty());
    EXPECT_EQ(TabForms(holder), (std::vector<int>{kFormA, kFormB}));
  }
}

TEST_F(PanelTabDragTest, DroppingATabOnAnotherContainerMovesItThere) {
  StartWithDocument();
  CDragDlg* source = FloatingContainer({kTestFormA, kTestFormB}, {40, 40}, kWide);
  CDragDlg* target = FloatingContainer({kTestFormC}, {40, 500}, kWide);
  CPanelDpHolder* targetHolder = target->GetHolder(0);

  // Right of the target's last tab: appended to its holder.
  DragTab(source->GetHolder(0), 1, ScreenRightOfLastTab(targetHolder));
  EXPECT_EQ(TabForms(source->GetHolder(0)), (std::vector<int>{kFormA}));
  EXPECT_EQ(TabForms(targetHolder), (std::vector<int>{kFormC, kFormB}));
  EXPECT_EQ(targetHolder->GetActiveTab(), 1);

  // Below the target's last holder: a new holder there.
  const QPoint below = targetHolder->mapToGlobal(QPoint(20, targetHolder->height() + 30));
  ASSERT_TRUE(target->ScreenRect().contains(below));
  ASSERT_EQ(targetHolder->GetFormCount(), 2);
  DragTab(targetHolder, 1, below);
  ASSERT_EQ(target->GetHolderCount(), 2);
  EXPECT_EQ(TabForms(target->GetHolder(0)), (std::vector<int>{kFormC}));
  EXPECT_EQ(TabForms(target->GetHolder(1)), (std::vector<int>{kFormB}));

  // On a holder's body, not its strip: a new floating container; the emptied holder goes.
  const QPoint body = targetHolder->mapToGlobal(QPoint(100, targetHolder->height() - 30));
  DragTab(target->GetHolder(1), 0, body);
  ASSERT_EQ(PanelContainerList().size(), 4u);
  CDragDlg* made = PanelContainerList().back();
  EXPECT_TRUE(made->IsFloating());
  EXPECT_TRUE(made->isVisible());
  EXPECT_EQ(TabForms(made->GetHolder(0)), (std::vector<int>{kFormB}));
  EXPECT_EQ(target->GetHolderCount(), 1);
  EXPECT_EQ(TabForms(target->GetHolder(0)), (std::vector<int>{kFormC}));
  EXPECT_EQ(TabForms(source->GetHolder(0)), (std::vector<int>{kFormA}));
  // The new container is the frame's: docking the one it came from leaves it alone.
  QPointer<CDragDlg> guard(made);
  target->DockRight();
  MainWindowTest::Drain();
  ASSERT_TRUE(guard);
  EXPECT_EQ(TabForms(made->GetHolder(0)), (std::vector<int>{kFormB}));
}

TEST_F(PanelTabDragTest, TheOnlyTabDroppedOutsideEveryContainerFloatsItsOwnContainer) {
  StartWithDocument();
  CDragDlg* lone = FloatingContainer({kTestFormA}, {40, 40}, kWide);
  PanelContainerList().front()->Hide();  // the default container is out of the way
  const QPoint drop = lone->ScreenRect().bottomRight() + QPoint(150, 120);
  DragTab(lone->GetHolder(0), 0, drop);
  EXPECT_EQ(PanelContainerList().size(), 2u);
  EXPECT_EQ(TabForms(lone->GetHolder(0)), (std::vector<int>{kFormA}));
  EXPECT_TRUE(lone->IsFloating());
  // It went where the tab was dropped, not where it was.
  EXPECT_GT(lone->ScreenRect().top(), 40 + kWide.height());
}

}  // namespace

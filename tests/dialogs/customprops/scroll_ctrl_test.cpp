// The row panel: which bars a content size shows and their ranges, and how far each scroll
// request moves the rows (line 5, page 20, whatever the page's size), clamped to the limit.
#include <QLabel>
#include <QScrollBar>

#include "custom_prop_fixture.h"
#include "dialogs/customprops/scroll_ctrl.h"

namespace {

// Drives a scrolling panel the way its window does and checks that three things stay in step: the
// panel's position, the bar's value and where a row really lies. The fixture makes a 350 by 215
// panel with both bars and puts one label into its client area. A test then calls SetContentSize,
// which decides the bars and their ranges, and after that sends scroll requests either to the
// panel or to the bars themselves. SetContentSize has to come first, because the limits depend on
// it.
class ScrollCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.resize(400, 300);
    ASSERT_TRUE(panel->Create(kScrollCtrlVertical | kScrollCtrlHorizontal, QRect(5, 5, 350, 215),
                              &parent, 1088));
    // The client area while both bars are there, as the window is made.
    made = panel->GetClientSize();
    // The label is a child of the client area, not of the panel, so it moves with the rows. Its
    // start of (110, 100) is what the tests subtract the positions from.
    row = new QLabel(QStringLiteral("row"), panel->GetClient());
    row->setGeometry(110, 100, 200, 18);
  }

  DialogTestScope scope;
  QWidget parent;
  KVScrollCtrl* panel = new KVScrollCtrl();  // a child of parent once made
  QLabel* row = nullptr;
  QSize made;
};

TEST_F(ScrollCtrlTest, ContentSizeShowsOnlyTheBarsItNeeds) {
  struct Case {
    int width, height;
    bool vertical, horizontal;
  } cases[] = {
      {325, 213, true, false},  // ten rows: taller than the client area beside the lower bar
      {325, 100, false, false},
      {600, 100, false, true},
      {600, 400, true, true},
  };
  for (const Case& c : cases) {
    QWidget holder;
    KVScrollCtrl other;  // leaves the holder before the holder goes
    ASSERT_TRUE(other.Create(kScrollCtrlVertical | kScrollCtrlHorizontal, QRect(5, 5, 350, 215),
                             &holder, 1088));
    // Taken before SetContentSize, while both bars still use up room. The first case hides the
    // lower bar, yet its vertical page is expected to equal this smaller height: the page comes
    // from the client area as it was when the call began.
    const QSize client = other.GetClientSize();
    other.SetContentSize(c.width, c.height);
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    EXPECT_EQ(other.IsVerticalShown(), c.vertical);
    EXPECT_EQ(other.IsHorizontalShown(), c.horizontal);
    // The holder is never shown, so isVisible would be false for both bars; isVisibleTo asks only
    // whether the bar itself is hidden within the panel.
    EXPECT_EQ(other.GetVerticalBar()->isVisibleTo(&other), c.vertical);
    EXPECT_EQ(other.GetHorizontalBar()->isVisibleTo(&other), c.horizontal);
    if (c.vertical) {
      // The two ranges differ: a height of 213 gives a maximum of 222, while a width of 600 gives
      // 599.
      EXPECT_EQ(other.GetVerticalMax(), c.height + 9);
      EXPECT_EQ(other.GetVerticalPage(), client.height());
      EXPECT_EQ(other.GetVerticalPos(), 0);
    }
    if (c.horizontal) {
      EXPECT_EQ(other.GetHorizontalMax(), c.width - 1);
      EXPECT_EQ(other.GetHorizontalPage(), client.width());
    }
    EXPECT_TRUE(other.isVisibleTo(&holder));
  }
}

TEST_F(ScrollCtrlTest, TenRowsInA215PixelPanelShowTheVerticalBar) {
  // Rows lie 22 apart from 5 on, so the tenth starts at 5 + 198 = 203; the content is 213 high and
  // the maximum 222.
  const int lastTop = 5 + 22 * 9;
  panel->SetContentSize(325, lastTop + 10);
  EXPECT_TRUE(panel->IsVerticalShown());
  EXPECT_EQ(panel->GetVerticalMax(), lastTop + 10 + 9);
  EXPECT_FALSE(panel->IsHorizontalShown());
}

TEST_F(ScrollCtrlTest, EachRequestMovesByItsStepWithinTheLimit) {
  panel->SetContentSize(325, 400);
  // The last position at which the page still ends within the range: with a height of 400 the
  // maximum is 409, so the limit is 410 less the page.
  const int limit = panel->GetVerticalMax() - panel->GetVerticalPage() + 1;
  // The steps run on one panel and each starts where the one before ended: 0, 5, 25, 20. Moving a
  // row of the table changes what the later ones must expect.
  struct Step {
    KVScrollCode code;
    int track;
    int expected;
  } steps[] = {
      {kScrollLineDown, 0, 5},
      {kScrollPageDown, 0, 25},
      {kScrollLineUp, 0, 20},
      {kScrollThumbPosition, 300, 20},  // changes nothing
      {kScrollEnd, 0, 20},
      {kScrollThumbTrack, 150, 150},
      {kScrollThumbTrack, 5000, limit},
      {kScrollPageDown, 0, limit},
      {kScrollTop, 0, 0},
      {kScrollPageUp, 0, 0},
      {kScrollLineUp, 0, 0},
      {kScrollBottom, 0, limit},
      {kScrollThumbTrack, -40, 0},
  };
  for (const Step& s : steps) {
    panel->OnVScroll(s.code, s.track);
    SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(s.code));
    EXPECT_EQ(panel->GetVerticalPos(), s.expected);
    // The rows move with the client area.
    EXPECT_EQ(row->y(), 100 - s.expected);
    EXPECT_EQ(row->x(), 110);
    EXPECT_EQ(panel->GetVerticalBar()->value(), s.expected);
  }
}

TEST_F(ScrollCtrlTest, AHiddenBarDoesNotMove) {
  panel->SetContentSize(325, 400);
  ASSERT_FALSE(panel->IsHorizontalShown());
  for (KVScrollCode code : {kScrollLineDown, kScrollPageDown, kScrollBottom}) {
    panel->OnHScroll(code, 0);
    EXPECT_EQ(panel->GetHorizontalPos(), 0);
    EXPECT_EQ(row->x(), 110);
  }
  // A tracked position is ignored too, not only the relative steps.
  panel->OnHScroll(kScrollThumbTrack, 40);
  EXPECT_EQ(row->x(), 110);
}

TEST_F(ScrollCtrlTest, TheBarsOwnInputUsesThePanelsSteps) {
  panel->SetContentSize(600, 400);
  QScrollBar* vertical = panel->GetVerticalBar();
  QScrollBar* horizontal = panel->GetHorizontalBar();
  // Both positions carry over from row to row, so each row also shows that the other bar stayed
  // put: the lower bar goes 0, 20, 15 while the vertical one holds 25.
  const struct {
    QScrollBar* bar;
    QAbstractSlider::SliderAction action;
    int expectedY, expectedX;
  } cases[] = {
      {vertical, QAbstractSlider::SliderSingleStepAdd, 5, 0},
      {vertical, QAbstractSlider::SliderPageStepAdd, 25, 0},  // 20, not the page's height
      {horizontal, QAbstractSlider::SliderPageStepAdd, 25, 20},
      {horizontal, QAbstractSlider::SliderSingleStepSub, 25, 15},
      {vertical, QAbstractSlider::SliderToMinimum, 0, 15},
  };
  for (const auto& c : cases) {
    c.bar->triggerAction(c.action);
    EXPECT_EQ(panel->GetVerticalPos(), c.expectedY);
    EXPECT_EQ(panel->GetHorizontalPos(), c.expectedX);
    EXPECT_EQ(row->pos(), QPoint(110 - c.expectedX, 100 - c.expectedY));
    EXPECT_EQ(c.bar->value(), c.bar == vertical ? c.expectedY : c.expectedX);
  }
}

TEST_F(ScrollCtrlTest, ANewContentSizeStartsAtTheTop) {
  panel->SetContentSize(325, 400);
  panel->OnVScroll(kScrollPageDown);
  panel->SetContentSize(325, 500);
  EXPECT_EQ(panel->GetVerticalPos(), 0);
  EXPECT_EQ(panel->GetVerticalBar()->value(), 0);
  // Without the lower bar the client area is the window's whole height.
  EXPECT_EQ(panel->GetVerticalPage(), 215);
  // Both bars were there at first and took height away, so a page of 215 can't be left over from
  // that time.
  EXPECT_LT(made.height(), 215);
}

}  // namespace

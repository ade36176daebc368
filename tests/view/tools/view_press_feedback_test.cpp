// What a press takes on a shape smaller on screen than its handles, and the status bar's size and
// angle while and after a drag: the values of the step just made.
#include <QTest>
#include <cmath>
#include <string>

#include "tests/view/support/view_fixture.h"

namespace {

class ViewPressFeedbackTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    m_document.SetOptionFlag(0x1, false, false);
  }
};

TEST_F(ViewPressFeedbackTest, APressInsideAShapeTooSmallForItsHandlesMovesIt) {
  // A few pixels on each side: its handles' areas cover all of it.
  CKVShape* box = AddBox({600, 600, 620, 616});
  CKalvenView& view = OpenView();
  view.SetTool(kToolSelect);
  const double width = box->GetWidthCell().GetDouble();
  const double height = box->GetHeightCell().GetDouble();
  const QPoint inside = At({610, 608});
  for (int step : {0, 1, 30}) {
    SCOPED_TRACE(testing::Message() << "moved by " << step << " pixels");
    view.ClearSelection();
    view.Select(box);
    const KV_DPOINT pin = box->GetWorldPin();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, inside);
    if (step > 0) QTest::mouseMove(&view, inside + QPoint(step, step));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, inside + QPoint(step, step));
    EXPECT_DOUBLE_EQ(box->GetWidthCell().GetDouble(), width);
    EXPECT_DOUBLE_EQ(box->GetHeightCell().GetDouble(), height);
    EXPECT_TRUE(view.IsObjectSelected(box));
    if (step == 30) EXPECT_GT(box->GetWorldPin().x, pin.x + 50) << "the press moved it";
  }
  // Its handles still take a press just outside it.
  view.ClearSelection();
  view.Select(box);
  KV_DPOINT corner = box->GetHandlePoint(0);
  box->LocalToWorld(corner);
  view.HitTestAtPointer({corner.x - 3, corner.y - 3});
  EXPECT_EQ(view.GetCurrentPoint().hitKind, kHitHandle);
}

TEST_F(ViewPressFeedbackTest, TheStatusBarShowsTheAngleAndSizeOfTheStepJustMade) {
  CKVShape* box = AddBox({600, 600, 1000, 900});
  CKalvenView& view = OpenView();
  view.Select(box);
  view.SetTool(kToolRotate);
  KV_DPOINT corner = box->GetHandlePoint(2);
  box->LocalToWorld(corner);
  const QPoint press = At(corner);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, press);
  for (const QPoint& to : {press + QPoint(-10, 20), press + QPoint(-40, 60), press + QPoint(-80, 90)}) {
    QTest::mouseMove(&view, to);
    const std::u16string shown = view.GetShownStatusTexts().object;
    const std::u16string now = view.ComposeStatusTexts(nullptr).object;
    EXPECT_EQ(std::string(shown.begin(), shown.end()), std::string(now.begin(), now.end()));
  }
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, press + QPoint(-80, 90));
  ASSERT_NE(box->GetAngleCell().GetDouble(), 0.0);
  const std::u16string shown = view.GetShownStatusTexts().object;
  const std::u16string now = view.ComposeStatusTexts(nullptr).object;
  EXPECT_EQ(std::string(shown.begin(), shown.end()), std::string(now.begin(), now.end()));
}

}  // namespace

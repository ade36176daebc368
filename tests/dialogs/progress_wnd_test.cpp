// The progress window as a reader drives it: a status text, a bar that starts at 0..1000 and
// moves only when the work steps it, and no way to cancel the work half-way.
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/base/progress_wnd.h"

namespace {

class ProgressWindowTest : public ::testing::Test {
 protected:
  QProgressBar* Bar() const { return qobject_cast<QProgressBar*>(window.GetDlgItem(kProgressBarItem)); }
  QString Status() const { return qobject_cast<QLabel*>(window.GetDlgItem(kProgressStatusItem))->text(); }

  DialogTestScope scope;
  CProgressWnd window{nullptr};
};

TEST_F(ProgressWindowTest, StartsHiddenAtZeroOfAThousandWithStepOne) {
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(Status(), QStringLiteral("Processing..."));
  EXPECT_EQ(window.GetUpperLimit(), 1000);
  EXPECT_EQ(window.GetPos(), 0);
  window.StepIt();
  EXPECT_EQ(Bar()->value(), 1);
  EXPECT_FALSE(window.Show());
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Show());
  EXPECT_TRUE(window.Hide());
  EXPECT_FALSE(window.Hide());
}

TEST_F(ProgressWindowTest, AReaderStepsTheBarToTheEndOfItsShare) {
  window.SetText(u"Opening file: /tmp/plan.kvd");
  window.Show();
  EXPECT_EQ(Status(), QStringLiteral("Opening file: /tmp/plan.kvd"));
  // The caller shows 5 % at once and lets the reader spread the rest over its work.
  window.SetPos(window.GetUpperLimit() / 20);
  window.fraction = 0.95;
  CKVProgressInterface& progress = window;
  progress.BeginSteps(4);
  std::vector<int> shown;
  for (int step = 0; step < 4; ++step) {
    progress.Step();
    shown.push_back(Bar()->value());
  }
  EXPECT_EQ(shown, (std::vector<int>{287, 525, 762, 1000}));
  EXPECT_EQ(progress.EndSteps(), 1000);
}

TEST_F(ProgressWindowTest, RangeAndStepAreTheCallers) {
  window.SetRange(0, 10);
  window.SetStep(4);
  window.StepIt();
  window.StepIt();
  EXPECT_EQ(window.GetPos(), 8);
  window.StepIt();  // past the end the bar starts again
  EXPECT_EQ(window.GetPos(), 0);
  EXPECT_EQ(window.GetUpperLimit(), 10);
}

TEST_F(ProgressWindowTest, EscapeClosingAndHelpLeaveTheWorkOnScreen) {
  window.Show();
  window.StepIt();
  window.activateWindow();
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  window.close();
  EXPECT_TRUE(window.isVisible());
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_TRUE(scope.helpViewer.pages.empty());
  window.StepIt();
  EXPECT_EQ(window.GetPos(), 2);
}

TEST_F(ProgressWindowTest, AWindowWithoutItsItemsAnswersZeroAndIgnoresSteps) {
  window.DestroyWindow();
  EXPECT_EQ(window.GetPos(), 0);
  EXPECT_EQ(window.GetUpperLimit(), 0);
  window.StepIt();
  window.SetPos(10);
  window.SetRange(0, 5);
  window.SetText(u"ignored");
  EXPECT_EQ(window.GetPos(), 0);
}

}  // namespace

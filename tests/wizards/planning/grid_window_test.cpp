// The grid's Qt window: the keys it turns into the grid's codes, and its scroll bars' clicks
// turned into the grid's line, page and thumb scrolling.
#include "wizards/planning/grid_window.h"

#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include "tests/dialogs/dialog_test_support.h"
#include "wizards/planning/grid_cross.h"

namespace kvwiz {
namespace {

// Checks the two ways a user reaches the grid through its Qt window. Keys are tested through
// static functions, which need no widget: a Qt key and its text go in, one grid code comes out.
// Scrolling needs a real window in a host widget, filled until both bars have a range. The bars
// are then triggered, and both the bar's value and the grid's first visible cell are compared.
TEST(PlanningGridWindowTest, KeysBecomeTheGridsCodes) {
  const struct {
    int key;
    const char16_t* text;
    int code;
  } keys[] = {
      {Qt::Key_Return, u"\r", 13}, {Qt::Key_Enter, u"\r", 13}, {Qt::Key_Escape, u"\x1b", 27},
      {Qt::Key_PageUp, u"", 33},   {Qt::Key_PageDown, u"", 34}, {Qt::Key_Left, u"", 37},
      {Qt::Key_Up, u"", 38},       {Qt::Key_Right, u"", 39},    {Qt::Key_Down, u"", 40},
      {Qt::Key_Insert, u"", 45},   {Qt::Key_Delete, u"", 46},   {Qt::Key_A, u"a", u'a'},
      {Qt::Key_5, u"5", u'5'},     {Qt::Key_Minus, u"-", u'-'}, {Qt::Key_Tab, u"\t", 0},
      {Qt::Key_F2, u"", 0},
  };
  // Return and Enter share code 13, a printable key gives its character, and Tab gives 0 although
  // it carries text.
  for (const auto& k : keys) {
    EXPECT_EQ(CPPGridCrossWindow::GridKeyCode(k.key, QString::fromStdU16String(k.text)), k.code) << k.key;
  }
  EXPECT_EQ(CPPGridCrossWindow::GridModifiers(Qt::ShiftModifier | Qt::ControlModifier), kGridShift | kGridCtrl);
  EXPECT_EQ(CPPGridCrossWindow::GridModifiers(Qt::AltModifier), kGridAlt);
}

TEST(PlanningGridWindowTest, ScrollBarClicksScrollTheGrid) {
  // Qt needs an application object before the first QWidget is constructed.
  EnsureWidgetApplication();
  QWidget host;
  host.resize(400, 300);
  CPPGridCrossBuilder builder;
  ASSERT_TRUE(builder.Create(QRect(0, 0, 300, 200), &host));
  CPPGridCross& grid = *builder.GetGrid();
  grid.SetDefaultRowHeight(18);
  grid.AddColumn(200, u"Title");
  grid.AddColumn(200, u"Other");
  // 60 rows of 18 pixels make 1080 against a window 200 high, and two columns make 400 against
  // 300, so both bars have somewhere to go.
  for (int r = 0; r < 60; ++r) grid.AppendRow();
  host.show();
  grid.UpdateScrollBars();
  QScrollBar* bar = builder.GetWindow()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // triggerAction raises actionTriggered as a click does, where setValue would only report a new
  // value.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid.FirstVisibleRow(), 2);  // one row down
  EXPECT_EQ(bar->value(), 18);
  // The page length depends on the viewport, so it is read from the bar and not written as a
  // number.
  const int page = bar->pageStep();
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);  // the trough below the thumb
  EXPECT_EQ(bar->value(), 18 + page);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar->value(), 18);
  bar->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(bar->value(), bar->maximum());
  builder.GetWindow()->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(grid.FirstVisibleCol(), 1);
}

}  // namespace
}  // namespace kvwiz

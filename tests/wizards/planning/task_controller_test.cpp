// The task dialog's commands on the tree, seen through the grid rows they fill.
#include "wizards/planning/task_controller.h"

#include <gtest/gtest.h>

#include "tests/wizards/planning/grid_fake_window.h"
#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_file.h"

namespace kvwiz {
namespace {

struct TaskGridFixture {
  TaskGridFixture() : grid(&window, &window, &window.mouse, &window.keys), controller(&tree, &grid, 1) {
    grid.SetDefaultRowHeight(kTaskRowHeight);
    for (int width : {200, 70, 70, 70, 70}) grid.AddColumn(width, u"");
    ReadTaskText("1\t1\tPhase\t8\t45292\t45301\t0\n2\t0\tDesign\t5\t45292\t45296\t40\n"
                 "2\t0\tBuild\t3\t45299\t45301\t0\n1\t0\tShip\t1\t45302\t45302\t0\n", tree);
    controller.RefreshAll();
  }
  std::vector<std::u16string> Titles() {
    std::vector<std::u16string> titles;
    for (int row = 1; row < grid.GetRowCount(); ++row) titles.push_back(grid.GetCell(row, 0)->text);
    return titles;
  }
  GridFakeWindow window{{0, 0, 500, 300}};
  CPPGridCross grid;
  CPPTaskTree tree;
  CPPTaskPropDlgController controller;
};

TEST(PlanningTaskControllerTest, RowsShowTheTasks) {
  TaskGridFixture f;
  EXPECT_EQ(f.Titles(), (std::vector<std::u16string>{u"Phase", u"   Design", u"   Build", u"Ship"}));
  const struct {
    int row, col;
    const char16_t* text;
    uint32_t align;
    bool readOnly;
  } cells[] = {
      {1, 1, u"8", kCellAlignRight, true},        {1, 2, u"01/01/24", kCellAlignCentre, true},
      {1, 3, u"10/01/24", kCellAlignCentre, true}, {1, 4, u"25.0 %", kCellAlignRight, true},
      {1, 0, u"Phase", kCellAlignLeft, false},    {2, 1, u"5", kCellAlignRight, false},
      {2, 4, u"40.0 %", kCellAlignRight, false},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    const CPPGridCrossCell& cell = *f.grid.GetCell(c.row, c.col);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.flags & kCellHorzMask, c.align);
    EXPECT_EQ((cell.flags & kCellReadOnly) != 0, c.readOnly);
  }
  EXPECT_EQ(f.controller.GetRowTask(0), nullptr);
  EXPECT_EQ(f.controller.GetRowTask(9), nullptr);
  EXPECT_EQ(f.controller.FindRow(f.controller.GetRowTask(3)), 3);
}

TEST(PlanningTaskControllerTest, CommandsKeepTheFocusOnTheirTask) {
  TaskGridFixture f;
  f.grid.SetFocusCell(3, 1, true);  // Build
  EXPECT_TRUE(f.controller.CanMoveUp());
  EXPECT_FALSE(f.controller.CanMoveDown());
  EXPECT_TRUE(f.controller.CanShiftLeft());
  f.controller.MoveUp();
  EXPECT_EQ(f.Titles(), (std::vector<std::u16string>{u"Phase", u"   Build", u"   Design", u"Ship"}));
  EXPECT_EQ(f.grid.GetFocusRow(), 2);
  // Insert before the focus task, at its level; the focus stays on the row.
  f.controller.InsertTask();
  const std::u16string inserted = f.grid.GetCell(2, 0)->text;
  EXPECT_EQ(inserted.substr(0, 8), u"   Task ");
  EXPECT_EQ(f.grid.GetFocusRow(), 2);
  EXPECT_EQ(f.grid.GetRowCount(), 6);
  f.controller.ShiftLeft();
  EXPECT_EQ(f.grid.GetCell(2, 0)->text, inserted.substr(3));
  EXPECT_EQ(f.grid.GetCell(3, 0)->text, u"   Build");  // the siblings after it became its children
  f.grid.SetFocusCell(1, 0, true);
  f.controller.ShiftRight();  // a first child stays
  EXPECT_EQ(f.grid.GetCell(1, 0)->text, u"Phase");
  EXPECT_FALSE(f.controller.CanShiftLeft());
}

TEST(PlanningTaskControllerTest, DeletingASummaryWithItsChildDeletesItOnce) {
  TaskGridFixture f;
  f.grid.SetFocusCell(1, 0, true);
  f.grid.OnKey(kGridKeyDown, kGridShift);  // Phase and Design
  EXPECT_TRUE(f.controller.HasSelection());
  EXPECT_EQ(f.controller.GetSelectedTasks(true).size(), 1u);
  f.controller.DeleteSelected();
  EXPECT_EQ(f.Titles(), (std::vector<std::u16string>{u"Ship"}));
  EXPECT_EQ(f.grid.GetFocusRow(), 1);
  f.controller.DeleteSelected();
  EXPECT_TRUE(f.Titles().empty());
  // With nothing left, Insert makes the first task and focuses it.
  f.controller.InsertTask();
  EXPECT_EQ(f.grid.GetRowCount(), 2);
  int row, col;
  f.grid.GetFocusCell(&row, &col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 0);
}

}  // namespace
}  // namespace kvwiz

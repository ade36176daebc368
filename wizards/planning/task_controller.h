// Between the task tree and the task grid: fills the grid's rows from the tasks and carries out
// the task dialog's commands on the tree, keeping the focus on the task it acted on.
#pragma once

#include <string>
#include <vector>

namespace kvwiz {

class CPPGridCross;
class CPPTask;
class CPPTaskTree;

// The task grid's columns.
inline constexpr int kTaskColumnTitle = 0;
inline constexpr int kTaskColumnDuration = 1;
inline constexpr int kTaskColumnStart = 2;
inline constexpr int kTaskColumnEnd = 3;
inline constexpr int kTaskColumnComplete = 4;
inline constexpr int kTaskRowHeight = 18;

class CPPTaskPropDlgController {
 public:
  // The date order is the short date's (0 month, 1 day, 2 year first).
  CPPTaskPropDlgController(CPPTaskTree* tree, CPPGridCross* grid, int dateOrder);
  virtual ~CPPTaskPropDlgController() = default;
  void SetGrid(CPPGridCross* grid) { m_grid = grid; }

  CPPTask* GetRowTask(int row) const;
  int FindRow(const CPPTask* task) const;
  void FillRow(CPPTask* task, int row);
  void RefreshAll();
  void RefreshTasks(const std::vector<CPPTask*>& tasks);
  void InsertTask();
  void MoveUp();
  void MoveDown();
  void DeleteSelected();
  void ShiftLeft();
  void ShiftRight();
  bool HasSelection() const;
  bool CanMoveUp() const;
  bool CanMoveDown() const;
  bool CanShiftLeft() const;
  std::vector<CPPTask*> GetSelectedTasks(bool removeNested) const;

  // The texts of a task's cells, as the grid shows them.
  std::u16string CellText(const CPPTask& task, int col) const;

 private:
  CPPTask* FocusTask() const;
  void MoveFocus(bool up);
  void Shift(bool left);

  CPPTaskTree* m_tree;
  CPPGridCross* m_grid;
  int m_dateOrder;
};

}  // namespace kvwiz

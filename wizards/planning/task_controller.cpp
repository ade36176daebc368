/*
 * Shows a task tree in a grid and turns grid commands into tree changes. RefreshAll lays the tree
 * out in pre-order from row 1 and leaves a task pointer in each row's userData, through which
 * later lookups get from a row back to its task. Commands commit the open cell edit, read the
 * focus or selection, change the tree and then refill the rows. A change to the tree's shape must
 * be followed by that refill, because until then the rows still point at the old layout.
 */
#include "wizards/planning/task_controller.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_encoding.h"
#include "wizards/planning/grid_cross.h"
#include "wizards/planning/planning_dates.h"
#include "wizards/planning/planning_task.h"

namespace kvwiz {

namespace {

std::u16string TaskNumberText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return kvplatform::Utf8ToUtf16String(text);
}

}  // namespace

CPPTaskPropDlgController::CPPTaskPropDlgController(CPPTaskTree* tree, CPPGridCross* grid, int dateOrder)
    : m_tree(tree), m_grid(grid), m_dateOrder(dateOrder) {}

// A missing row and a header row both give null, which the commands take as no task.
CPPTask* CPPTaskPropDlgController::GetRowTask(int row) const {
  const CPPGridCrossRow* r = m_grid->GetRow(row);
  return r == nullptr || r->header ? nullptr : static_cast<CPPTask*>(r->userData);
}

int CPPTaskPropDlgController::FindRow(const CPPTask* task) const {
  for (int row = 1; row < m_grid->GetRowCount(); ++row) {
    if (GetRowTask(row) == task) return row;
  }
  return -1;
}

std::u16string CPPTaskPropDlgController::CellText(const CPPTask& task, int col) const {
  switch (col) {
    case kTaskColumnTitle:
      // Three blanks for each level below the top: level 1 gets none, level 3 gets six. The root
      // is level 0, and without the max its -1 would turn into a huge length in the cast.
      return std::u16string(static_cast<size_t>(3 * std::max(0, task.GetLevel() - 1)), u' ') + task.GetName();
    case kTaskColumnDuration: return TaskNumberText("%.0f", task.GetDuration());
    case kTaskColumnStart: return FormatPlanningDate(task.GetStart(), m_dateOrder);
    case kTaskColumnEnd: return FormatPlanningDate(task.GetFinish(), m_dateOrder);
    case kTaskColumnComplete: return TaskNumberText("%.1f %%", task.GetComplete());
    default: return {};
  }
}

void CPPTaskPropDlgController::FillRow(CPPTask* task, int row) {
  CPPGridCrossRow* r = m_grid->GetRow(row);
  if (r == nullptr || r->header || task == nullptr) return;
  static constexpr uint32_t kAlign[] = {kCellAlignLeft, kCellAlignRight, kCellAlignCentre, kCellAlignCentre,
                                        kCellAlignRight};
  const bool summary = task->IsSummary();
  for (int col = 0; col < std::min(5, m_grid->GetColumnCount()); ++col) {
    // Selection and focus bits are carried into the new flags, so a refill does not clear them.
    const uint32_t kept = m_grid->GetCell(row, col)->flags & (kCellSelected | kCellFocus);
    // A summary's figures come from its children, so just its title stays editable.
    const bool readOnly = col != kTaskColumnTitle && summary;
    m_grid->SetCellFlags(row, col, kept | kAlign[col] | kCellVAlignCentre | (readOnly ? kCellReadOnly : 0));
    m_grid->SetCellText(row, col, CellText(*task, col));
  }
  r->userData = task;
  m_grid->RequestRedraw();
}

void CPPTaskPropDlgController::RefreshAll() {
  // Existing rows are reused and the surplus goes from the bottom. With three tasks and six rows,
  // row ends at 4, rows 5 and 4 are deleted, and the header and rows 1 to 3 remain.
  m_grid->BeginUpdate();
  int row = 1;
  for (CPPTask* task : m_tree->PreOrder()) {
    if (row >= m_grid->GetRowCount()) m_grid->AppendRow();
    FillRow(task, row++);
  }
  while (m_grid->GetRowCount() > row) m_grid->DeleteRow(m_grid->GetRowCount() - 1);
  m_grid->EndUpdate();
}

// Rewrites rows in place, which suits changed values but not a changed order of tasks.
void CPPTaskPropDlgController::RefreshTasks(const std::vector<CPPTask*>& tasks) {
  for (int row = 1; row < m_grid->GetRowCount(); ++row) {
    CPPTask* task = GetRowTask(row);
    if (task != nullptr && std::find(tasks.begin(), tasks.end(), task) != tasks.end()) FillRow(task, row);
  }
}

CPPTask* CPPTaskPropDlgController::FocusTask() const { return GetRowTask(m_grid->GetFocusRow()); }

void CPPTaskPropDlgController::InsertTask() {
  m_grid->CommitEdit();
  int row = -1, col = -1;
  m_grid->GetFocusCell(&row, &col);
  CPPTask* focus = GetRowTask(row);
  m_grid->BeginUpdate();
  if (focus != nullptr) {
    // The new task takes the focused one's index and pushes it down, so it appears on the same row
    // number and row needs no change.
    m_tree->CreateTask(focus->GetParent(), focus->IndexInParent());
  } else {
    m_tree->CreateTask(nullptr, 0);
    row = 1;
    col = 0;
  }
  RefreshAll();
  m_grid->SetFocusCell(row, col, true);
  m_grid->EndUpdate();
}

void CPPTaskPropDlgController::MoveFocus(bool up) {
  m_grid->CommitEdit();
  int row = -1, col = -1;
  m_grid->GetFocusCell(&row, &col);
  CPPTask* task = GetRowTask(row);
  // Leaves before BeginUpdate, so a refused move cannot unbalance the update calls.
  if (task == nullptr || !(up ? m_tree->MoveUp(task) : m_tree->MoveDown(task))) return;
  m_grid->BeginUpdate();
  RefreshAll();
  // The row is looked up again because a move can cross a whole subtree: passing a sibling on row
  // 2 that has two children takes a task from row 5 to row 2.
  m_grid->SetFocusCell(FindRow(task), col, true);
  m_grid->EndUpdate();
}

void CPPTaskPropDlgController::MoveUp() { MoveFocus(true); }
void CPPTaskPropDlgController::MoveDown() { MoveFocus(false); }

void CPPTaskPropDlgController::DeleteSelected() {
  m_grid->CommitEdit();
  int row = -1, col = -1;
  m_grid->GetFocusCell(&row, &col);
  m_grid->BeginUpdate();
  const std::vector<CPPTask*> tasks = GetSelectedTasks(true);
  if (!tasks.empty()) {
    for (CPPTask* task : tasks) CPPTaskTree::DeleteTask(task);
    // Until this refill the rows hold pointers to deleted tasks.
    RefreshAll();
  }
  // If the focus was on row 7 and five rows remain, it goes to row 4.
  if (row >= m_grid->GetRowCount()) row = m_grid->GetRowCount() - 1;
  m_grid->SetFocusCell(row, col, true);
  m_grid->EndUpdate();
}

void CPPTaskPropDlgController::Shift(bool left) {
  m_grid->CommitEdit();
  const std::vector<CPPTask*> tasks = GetSelectedTasks(true);
  for (CPPTask* task : tasks) {
    if (left) {
      CPPTaskTree::OutdentTask(task);
    } else {
      CPPTaskTree::IndentTask(task);
    }
  }
  if (!tasks.empty()) RefreshAll();
}

void CPPTaskPropDlgController::ShiftLeft() { Shift(true); }
void CPPTaskPropDlgController::ShiftRight() { Shift(false); }

bool CPPTaskPropDlgController::HasSelection() const { return !GetSelectedTasks(false).empty(); }

bool CPPTaskPropDlgController::CanMoveUp() const {
  const CPPTask* task = FocusTask();
  return task != nullptr && task->IndexInParent() > 0;
}

bool CPPTaskPropDlgController::CanMoveDown() const {
  const CPPTask* task = FocusTask();
  return task != nullptr && task->GetParent() != nullptr &&
         task->IndexInParent() + 1 < static_cast<int>(task->GetParent()->GetChildren().size());
}

bool CPPTaskPropDlgController::CanShiftLeft() const {
  const CPPTask* task = FocusTask();
  return task != nullptr && task->GetParent() != nullptr && task->GetParent() != m_tree->GetRoot();
}

std::vector<CPPTask*> CPPTaskPropDlgController::GetSelectedTasks(bool removeNested) const {
  std::vector<CPPTask*> tasks;
  for (int row : m_grid->GetSelectedRows()) {
    if (CPPTask* task = GetRowTask(row)) tasks.push_back(task);
  }
  if (removeNested) CPPTaskTree::RemoveNested(tasks);
  return tasks;
}

}  // namespace kvwiz

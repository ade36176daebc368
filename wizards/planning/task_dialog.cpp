/*
 * Runs the task grid and its buttons on top of a controller that the dialog uses but does not own.
 * Button clicks and grid keys meet in OnCommand, which passes the work to the controller, then
 * updates the buttons and returns the keyboard focus to the grid. The controller has to be set
 * before OnInitDialog for the grid to be filled there. Grid events come back through the listener
 * methods: a commit redraws the rows whose values may have changed, and a focus change updates the
 * buttons.
 */
#include "wizards/planning/task_dialog.h"

#include <QPushButton>

#include "wizards/planning/grid_cross.h"
#include "wizards/planning/grid_editors.h"
#include "wizards/planning/grid_window.h"
#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_controller.h"

namespace kvwiz {

namespace {

// The static item marks the place where OnInitDialog creates the grid. It ends at 7 + 342 = 349,
// just short of the button column at 352.
KVDialogTemplate TaskPropertiesTemplate() {
  KVDialogTemplate t;
  t.id = kTaskDialogId;
  t.caption = u"Task Properties";
  t.cx = 409;
  t.cy = 212;
  t.items = {
      {KVItemKind::kPushButton, kTaskInsertId, u"Insert Task", 352, 7, 50, 14},
      {KVItemKind::kPushButton, kTaskDeleteId, u"Delete Task(s)", 352, 24, 50, 14},
      {KVItemKind::kPushButton, kTaskUpId, u"Up", 352, 43, 50, 14},
      {KVItemKind::kPushButton, kTaskDownId, u"Down", 352, 62, 50, 14},
      {KVItemKind::kPushButton, kTaskShiftLeftId, u"Shift Left", 352, 81, 50, 14},
      {KVItemKind::kPushButton, kTaskShiftRightId, u"Shift Right", 352, 101, 50, 14},
      {KVItemKind::kPushButton, kTaskCreateId, u"Create", 352, 174, 50, 14},
      {KVItemKind::kPushButton, kIdCancel, u"Cancel", 352, 191, 50, 14},
      {KVItemKind::kStatic, kTaskGridPlaceId, u"Static", 7, 7, 342, 198},
  };
  return t;
}

}  // namespace

CPPTaskPropDlg::CPPTaskPropDlg(QWidget* parent) : CKVDialog(TaskPropertiesTemplate(), parent) {}

CPPTaskPropDlg::~CPPTaskPropDlg() {
  // The grid holds a pointer to this dialog, so it is cleared before the members are destroyed and
  // no late event can reach them.
  if (m_grid != nullptr) m_grid->SetEventsListener(nullptr);
}

bool CPPTaskPropDlg::OnInitDialog() {
  CKVDialog::OnInitDialog();
  for (const int32_t id : {kTaskInsertId, kTaskDeleteId, kTaskUpId, kTaskDownId, kTaskShiftLeftId,
                           kTaskShiftRightId, kTaskCreateId, kIdCancel}) {
    // Enter in the grid edits a cell; no button takes it as the default.
    if (auto* button = qobject_cast<QPushButton*>(GetDlgItem(id))) {
      button->setAutoDefault(false);
      button->setDefault(false);
    }
  }
  // A repeated call keeps the grid and its editors and just refills the rows.
  if (m_grid == nullptr) {
    m_builder = std::make_unique<CPPGridCrossBuilder>();
    if (!m_builder->CreateAtControl(kTaskGridPlaceId, this) || m_builder->GetGrid() == nullptr) {
      // Without its grid the dialog has nothing to edit.
      EndDialog(kIdCancel);
      return false;
    }
    m_grid = m_builder->GetGrid();
    m_grid->SetEventsListener(this);
    m_grid->SetReadOnlyTextColor(GridRGB(127, 127, 127));
    BuildColumns();
  }
  if (m_controller != nullptr) {
    // The controller may hold a different grid from its construction, so it gets this one before
    // RefreshAll writes to it.
    m_controller->SetGrid(m_grid);
    m_controller->RefreshAll();
  }
  UpdateButtons();
  m_builder->GetWindow()->setFocus(Qt::OtherFocusReason);
  return true;
}

void CPPTaskPropDlg::BuildColumns() {
  QWidget* host = m_builder->GetWindow()->viewport();
  auto* duration = new CPPGridCrossEditNumber<CPPTask>(m_grid, host, &CPPTask::GetDuration, &CPPTask::SetDuration);
  duration->Rules().SetNumberKind(false, 0);
  duration->Rules().SetLimits(0, 0);
  // Just the lower limit is switched on; the second 0 above is not a cap on the duration.
  duration->Rules().EnableLimits(true, false);
  auto* title = new CPPGridCrossEditText<CPPTask>(m_grid, host, &CPPTask::GetName, &CPPTask::SetName);
  auto* complete = new CPPGridCrossEditNumber<CPPTask>(m_grid, host, &CPPTask::GetComplete, &CPPTask::SetComplete);
  // Two decimals, as the task file stores them, though the cell shows one: 33.33 appears as "33.3
  // %".
  complete->Rules().SetNumberKind(true, 2);
  complete->Rules().SetLimits(0, 100);
  complete->Rules().EnableLimits(true, true);
  complete->Rules().SetPrefix(u"");
  complete->Rules().SetSuffix(u"%");
  auto* start = new CPPGridCrossEditDate<CPPTask>(m_grid, host, &CPPTask::GetStart, &CPPTask::SetStart);
  auto* finish = new CPPGridCrossEditDate<CPPTask>(m_grid, host, &CPPTask::GetFinish, &CPPTask::SetFinish);
  // The index must equal the kTaskColumn constant of the same field, because FillRow writes the
  // texts by those constants and the loop below attaches editors by index.
  m_editors[0] = title;
  m_editors[1] = duration;
  m_editors[2] = start;
  m_editors[3] = finish;
  m_editors[4] = complete;
  m_grid->SetDefaultRowHeight(kTaskRowHeight);
  static constexpr struct {
    int width;
    const char16_t* title;
  } kColumns[] = {{200, u"Title"}, {70, u"Duration"}, {70, u"Start"}, {70, u"End"}, {70, u"Complete"}};
  for (int col = 0; col < 5; ++col) {
    m_grid->AddColumn(kColumns[col].width, kColumns[col].title);
    m_grid->SetColumnEditor(col, m_editors[col]);
  }
}

void CPPTaskPropDlg::UpdateButtons() {
  if (m_controller == nullptr) return;
  // Delete depends on the selection, the others on the focused task. Shift Right shares the test
  // for Up, since both need a sibling above.
  const struct {
    int32_t id;
    bool enabled;
  } states[] = {
      {kTaskDeleteId, m_controller->HasSelection()},   {kTaskUpId, m_controller->CanMoveUp()},
      {kTaskDownId, m_controller->CanMoveDown()},      {kTaskShiftLeftId, m_controller->CanShiftLeft()},
      {kTaskShiftRightId, m_controller->CanMoveUp()},
  };
  for (const auto& s : states) {
    if (QWidget* button = GetDlgItem(s.id)) button->setEnabled(s.enabled);
  }
}

void CPPTaskPropDlg::OnCommand(int32_t id) {
  if (m_controller == nullptr) return;
  switch (id) {
    case kTaskInsertId: m_controller->InsertTask(); break;
    case kTaskDeleteId: m_controller->DeleteSelected(); break;
    case kTaskUpId: m_controller->MoveUp(); break;
    case kTaskDownId: m_controller->MoveDown(); break;
    case kTaskShiftLeftId: m_controller->ShiftLeft(); break;
    case kTaskShiftRightId: m_controller->ShiftRight(); break;
    case kTaskCreateId:
      // Commits the cell still being edited, so its value is in the task before the dialog closes.
      if (m_grid != nullptr) m_grid->CommitEdit();
      EndDialog(kIdOk);
      return;
    default: return;
  }
  // The command may have changed the focused task or its place among its siblings, and a click
  // moved the keyboard focus to a button.
  UpdateButtons();
  if (m_builder && m_builder->GetWindow() != nullptr) m_builder->GetWindow()->setFocus(Qt::OtherFocusReason);
}

void CPPTaskPropDlg::AfterCommit(CPPGridCross&, int row, int) {
  if (m_controller == nullptr) return;
  std::vector<CPPTask*> tasks;
  // Summary values come from the children, so an edit can change each ancestor too. A level 3 task
  // gives three rows to redraw; the root has no parent and ends the walk.
  for (CPPTask* task = m_controller->GetRowTask(row); task != nullptr && task->GetParent() != nullptr;
       task = task->GetParent()) {
    tasks.push_back(task);
  }
  m_controller->RefreshTasks(tasks);
}

void CPPTaskPropDlg::FocusChanged(CPPGridCross&) { UpdateButtons(); }

bool CPPTaskPropDlg::OnKey(CPPGridCross&, int code, int mods) {
  // These keys do not look at whether the matching button is enabled, so the controller must cope
  // with a command that has nothing to act on. With Ctrl held, Insert is not handled.
  if ((mods & kGridCtrl) != 0) {
    switch (code) {
      case kGridKeyLeft: OnCommand(kTaskShiftLeftId); return true;
      case kGridKeyUp: OnCommand(kTaskUpId); return true;
      case kGridKeyRight: OnCommand(kTaskShiftRightId); return true;
      case kGridKeyDown: OnCommand(kTaskDownId); return true;
      case kGridKeyDelete: OnCommand(kTaskDeleteId); return true;
      default: return false;
    }
  }
  if (code == kGridKeyInsert) {
    OnCommand(kTaskInsertId);
    return true;
  }
  return false;
}

}  // namespace kvwiz

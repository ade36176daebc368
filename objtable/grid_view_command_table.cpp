// The object table's command table: each id the view answers, its handler and its update rule.
#include <algorithm>
#include <iterator>

#include "objtable/grid_view.h"
#include "objtable/table_command_ids.h"

namespace {

using Row = CGridView::CommandRow;

// Maps command ids to member function pairs, so that running a command and updating its menu or
// button state go through the same lookup. FindCommandRow scans the rows, and OnViewCommand and
// OnViewUpdate call the pointers it finds on this view. An id without a row makes both return
// false, which leaves the command unhandled here.
const Row kRows[] = {
    {kCmdTableCancel, &CGridView::OnTableCancel, nullptr},
    {kCmdTableAccept, &CGridView::OnTableAccept, nullptr},
    {kCmdTableEditTextChanged, &CGridView::OnEditTextChanged, nullptr},
    {kCmdTableEditBox, &CGridView::OnEditBox, nullptr},
    {kCmdTableContextCopy, &CGridView::OnContextCopy, &CGridView::OnUpdateContextCopy},
    {kCmdTableEditCopy, &CGridView::OnEditCopy, nullptr},
    {kCmdTableEditCut, &CGridView::OnEditCut, nullptr},
    {kCmdTableEditPaste, &CGridView::OnEditPaste, nullptr},
    {kCmdTableEditUndo, &CGridView::OnEditUndo, &CGridView::OnUpdateEditUndo},
    {kCmdTableEditRedo, &CGridView::OnEditRedo, &CGridView::OnUpdateEditRedo},
    {kCmdTableViewValues, &CGridView::OnViewValues, &CGridView::OnUpdateViewValues},
    {kCmdTableViewFormulas, &CGridView::OnViewFormulas, &CGridView::OnUpdateViewFormulas},
    {kCmdTableInsertSection, &CGridView::OnInsertSection, nullptr},
    {kCmdTableViewSections, &CGridView::OnViewSections, nullptr},
    {kCmdTableAddRow, &CGridView::OnAddRow, &CGridView::OnUpdateAddRow},
    {kCmdTableDeleteRow, &CGridView::OnDeleteRow, &CGridView::OnUpdateDeleteRow},
    {kCmdTableSaveTable, &CGridView::OnSaveTable, nullptr},
    {kCmdTableNewWindow, &CGridView::OnNewWindow, nullptr},
    {kCmdTablePageUp, &CGridView::OnPageUp, nullptr},
    {kCmdTablePageDown, &CGridView::OnPageDown, nullptr},
};

}  // namespace

// A linear search in which the first match wins, so a second row with the same id would have no
// effect. The pointer refers to the static table and is not to be freed.
const CGridView::CommandRow* CGridView::FindCommandRow(uint32_t id) {
  const Row* found = std::find_if(std::begin(kRows), std::end(kRows), [id](const Row& row) { return row.id == id; });
  return found != std::end(kRows) ? found : nullptr;
}

// With `update` set, the answer only says whether the view knows the id, and the handler does not
// run.
bool CGridView::OnViewCommand(uint32_t command, bool update) {
  const Row* row = FindCommandRow(command);
  if (row == nullptr) return false;
  if (!update) (this->*row->handler)();
  return true;
}

bool CGridView::OnViewUpdate(CKVSCmdUI& ui) {
  const Row* row = FindCommandRow(ui.GetID());
  if (row == nullptr) return false;
  if (row->update != nullptr) {
    (this->*row->update)(ui);
  } else {
    // A row without an update rule stays enabled whatever the focus, so its handler must itself
    // cope with a missing cell, model or frame.
    ui.Enable(true);
  }
  return true;
}

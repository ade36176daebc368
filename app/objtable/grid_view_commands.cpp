// The object table's editing commands.
#include "app/objtable/grid_view.h"

#include "model/cells/objects/si_table.h"
#include "toolkit/command_window.h"

// Gives the text an edit of one cell starts from, written in the view's current length and angle
// units.
std::u16string CGridView::GetCellEditText(int32_t section, int32_t row, int32_t column, int) const {
  const CKVSITable* grid = GetSection(section);
  // The section is tested before the cell because the cell is looked up through it. A section
  // without a table and a position without a cell both give empty text, so the caller cannot tell
  // them from a blank cell.
  if (grid == nullptr || grid->GetCell(row, column) == nullptr) return {};
  return grid->GetCellText(row, column, GetLengthUnit(), GetAngleUnit());
}

void CGridView::OnTableCancel() {}
void CGridView::OnTableAccept() {}
void CGridView::OnEditTextChanged() {}
void CGridView::OnContextCopy() {}
void CGridView::OnEditCopy() {}
void CGridView::OnEditCut() {}
void CGridView::OnEditPaste() {}
void CGridView::OnEditUndo() {}
void CGridView::OnEditRedo() {}
void CGridView::OnInsertSection() {}
void CGridView::OnViewSections() {}
void CGridView::OnAddRow() {}
void CGridView::OnDeleteRow() {}
void CGridView::OnSaveTable() {}
void CGridView::OnNewWindow() {}
void CGridView::OnUpdateContextCopy(CKVSCmdUI&) {}
void CGridView::OnUpdateEditUndo(CKVSCmdUI&) {}
void CGridView::OnUpdateEditRedo(CKVSCmdUI&) {}
void CGridView::OnUpdateAddRow(CKVSCmdUI&) {}
void CGridView::OnUpdateDeleteRow(CKVSCmdUI&) {}

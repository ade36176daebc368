// The object table's editing commands: the edit box's accept and cancel, the clipboard, undo,
// the section dialogs, rows added and deleted, Save Table and a second window.
#include "objtable/grid_view_commands.h"

#include <QLineEdit>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/objects/section_dialogs.h"
#include "model/cells/objects/si_table.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "objtable/grid_cell_apply.h"
#include "objtable/grid_cell_text.h"
#include "objtable/grid_frame.h"
#include "objtable/grid_table_file.h"
#include "objtable/grid_view.h"
#include "objtable/table_edit.h"
#include "script/vm/script_machine.h"
#include "shell/app_messages.h"
#include "shell/clipboard/kv_clipboard.h"
#include "shell/framework/base_document.h"
#include "toolkit/command_window.h"

namespace {

// "Compiling Error".
constexpr int32_t kTextCompilingError = 302;
// The documents' hint that every view draws everything again.
constexpr int64_t kTableHintRedrawAll = 1;

// Carries out the editing commands on the focused cell or section, with the edit box holding the
// text in between. Accepting text hands a description of the cell to ApplyTextToCell; row and
// section commands change the drawing between BeginUserAction and EndUserAction. The grids do not
// follow such changes by themselves, so a command marks the rebuild as pending before it calls
// Refresh, or calls Rebind. Grid rows include leading rows that the model does not count, so row
// numbers are shifted before they reach it.
KVTableWindowOpener& TableWindowOpener() {
  static KVTableWindowOpener opener;
  return opener;
}

// Gives null for -1, the index used for no focused section, so callers test one pointer instead of
// the range.
const CKVSITable* SectionAt(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section) {
  if (section < 0 || section >= static_cast<int32_t>(sections.size())) return nullptr;
  return sections[static_cast<size_t>(section)].get();
}

// The geometry component a geometry grid shows: the geometry grids before it in the stack.
int32_t GeometryComponentOf(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section) {
  // Starts at -1 so that the first geometry grid yields component 0. For a stack of one other grid
  // and two geometry grids, section 2 gives 1. Hidden grids count too, because the component
  // number must not depend on what is shown. Without a geometry grid up to `section` the result
  // stays -1.
  int32_t component = -1;
  for (int32_t s = 0; s <= section && s < static_cast<int32_t>(sections.size()); ++s) {
    if (sections[static_cast<size_t>(s)]->GetSectionBit() == kSectionGeometry) ++component;
  }
  return component;
}

// A row command ends: the object is announced, the grids are built again, and every window of
// the drawing shows the change.
void EndRowCommand(CGridView& view, CKVDocument& model, CKVPaint& paint) {
  // The change is announced while the user action is still open. The pending flag must be set
  // before Refresh, which otherwise keeps the old grids and their old row count.
  model.OnObjectChanged(&paint);
  view.SetRebuildPending();
  model.EndUserAction(true);
  view.Refresh();
  if (CBaseDocument* document = view.GetBaseDocument()) document->UpdateAllViews(&view, kTableHintRedrawAll);
}

// An empty text, or a clipboard that can't be opened, leaves the previous clipboard content as it
// was. The text is stored in both an ANSI and a Unicode form, for programs that read only one of
// them.
void PutOnClipboard(QWidget* owner, const std::u16string& text) {
  if (text.empty()) return;
  CKVClipboard clipboard;
  if (!clipboard.Open(owner)) return;
  clipboard.Empty();
  clipboard.SetAnsiText(text, 0);
  clipboard.SetUnicodeText(text);
  clipboard.Close();
}

// The object's centre (half its width and height) in world coordinates.
KV_DPOINT CentreOf(CKVPaint& paint) {
  // Starts from local coordinates: an object 4 wide and 2 high gives (2, 1), which LocalToWorld
  // then converts in place.
  KV_DPOINT centre{paint.GetWidthCell().GetDouble() / 2, paint.GetHeightCell().GetDouble() / 2};
  paint.LocalToWorld(centre);
  return centre;
}

// A new vertex of component `component` after row `index`, halfway to the row after it.
void AddGeometryRowAfter(CKVShape& shape, int32_t component, int32_t index, CKVCommandHistory* history) {
  // Does nothing when the component or row doesn't exist, or the row has no X or Y cell.
  CKVGeometry* geometry = shape.GetGeometry(component);
  CKVSegment* row = geometry != nullptr ? geometry->GetRow(index) : nullptr;
  if (row == nullptr || row->GetXCell() == nullptr || row->GetYCell() == nullptr) return;
  KV_DPOINT point{row->GetXCell()->GetDouble(), row->GetYCell()->GetDouble()};
  // Between rows at (0, 0) and (4, 2) the new vertex lies at (2, 1). After the last row there is
  // no next one, and the point stays on the row's own position.
  if (CKVSegment* next = geometry->GetRow(index + 1); next != nullptr && next->GetXCell() != nullptr &&
                                                       next->GetYCell() != nullptr) {
    point = {(point.x + next->GetXCell()->GetDouble()) / 2, (point.y + next->GetYCell()->GetDouble()) / 2};
  }
  // The cells hold local coordinates, while InsertVertexAtPoint is given a world point, so the
  // conversion comes after the averaging.
  shape.LocalToWorld(point);
  shape.InsertVertexAtPoint(history, component, point, kRowLineTo, index, true);
}

}  // namespace

// Replaces any opener set before. With an empty one, OnNewWindow does nothing.
void SetTableWindowOpener(KVTableWindowOpener opener) { TableWindowOpener() = std::move(opener); }

// Looks only at the section's kind, so a section focused without a cell is enough. OnUpdateAddRow
// and OnAddRow share this test, which keeps the menu state and the command in agreement.
bool CanAddTableRow(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section) {
  const CKVSITable* grid = SectionAt(sections, section);
  if (grid == nullptr) return false;
  switch (grid->GetSectionBit()) {
    case kSectionControls:
    case kSectionGeometry:
    case kSectionConnect:
    case kSectionVariables:
    case kSectionActions:
    case kSectionCustomProperties:
    case kSectionTabs: return true;
    default: return false;
  }
}

// Unlike adding, deleting needs a focused cell. The update rule and OnDeleteRow both ask here, so
// a new deletable kind needs a case here and one in OnDeleteRow's switch.
bool CanDeleteTableRow(const std::vector<std::unique_ptr<CKVSITable>>& sections, int32_t section, int32_t row,
                       int32_t column, CKVSIOwner* owner) {
  const CKVSITable* grid = SectionAt(sections, section);
  if (grid == nullptr || row < 0 || column < 0) return false;
  switch (grid->GetSectionBit()) {
    case kSectionControls:
    case kSectionConnect:
    case kSectionVariables:
    case kSectionActions:
    case kSectionCustomProperties: return true;
    // Tab stops start in grid row 3, so the rows above them can't be deleted.
    case kSectionTabs: return grid->RowCount() >= 3 && row >= 3;
    case kSectionGeometry: {
      // The flags row, the column captions and the Start row stay; so do a section of two rows
      // and the last knot of a three-row spline.
      if (row < 3) return false;
      // An owner that is null or no shape ends in a null geometry, and the answer is then false.
      auto* shape = dynamic_cast<CKVShape*>(owner);
      CKVGeometry* geometry = shape != nullptr ? shape->GetGeometry(GeometryComponentOf(sections, section)) : nullptr;
      // Grid row 3 shows geometry row 0: with row 5 focused, the segment tested is 2, the same
      // index that OnDeleteRow deletes.
      CKVSegment* segment = geometry != nullptr ? geometry->GetRow(row - 3) : nullptr;
      if (segment == nullptr || geometry->RowCount() == 2) return false;
      const uint8_t kind = segment->GetKind();
      return kind != kRowStart && kind != kRowSplineStart && !(kind == kRowSplineKnot && geometry->RowCount() == 3);
    }
    default: return false;
  }
}

std::u16string CGridView::GetCellEditText(int32_t section, int32_t row, int32_t column, int modifiers) const {
  return CellTextForKeys(GetSections(), section, row, column, modifiers, GetLengthUnit(), GetAngleUnit());
}

// ---- the edit box ----

void CGridView::OnTableCancel() {
  // Typed text is dropped by overwriting the box with the cell's own text; the model is not
  // touched.
  setFocus(Qt::OtherFocusReason);
  PutFocusedCellTextInEditBox();
}

// Describes the focused cell to ApplyTextToCell and then brings the grids, the other views and the
// box up to date. An empty box returns early and leaves the cell unchanged, so accepting it does
// not clear a cell.
void CGridView::OnTableAccept() {
  SetEditing(false);
  if (!HasFocusedCell()) return;
  const std::u16string text = GetEditBoxText();
  if (text.empty()) return;
  KVCellEditTarget target;
  target.document = GetModel();
  target.owner = GetOwner();
  // Points at the view's own list of grids, which a rebuild replaces, so the target must not be
  // used after Rebind or Refresh.
  target.sections = &GetSections();
  target.section = GetFocusedSection();
  target.row = GetFocusedRow();
  target.column = GetFocusedColumn();
  target.formulaDisplay = IsFormulaMode();
  target.lengthUnit = GetLengthUnit();
  target.angleUnit = GetAngleUnit();
  const KVCellApply applied = ApplyTextToCell(target, text);
  // Returning here skips the refresh and the move of the keyboard focus, so the rejected text is
  // not overwritten.
  if (applied == KVCellApply::kRefused) {
    // The text stays in the box for the user to mend.
    ShowAppMessageId(kTextCompilingError, kMessageIconHand);
    return;
  }
  // This result asks for the owner to be bound again; Rebind then restores the same section, row
  // and column, so the focus does not jump to the first grid.
  if (applied == KVCellApply::kAppliedRebind) {
    Rebind();
    InvalidateView(true);
  } else {
    // The grids hold the texts they were built with; the edited cell shows its new formula.
    SetRebuildPending();
    Refresh();
  }
  if (CBaseDocument* document = GetBaseDocument()) document->UpdateAllViews(this, kTableHintRedrawAll);
  setFocus(Qt::OtherFocusReason);
  // Comes after the grids were rebuilt, so the box shows the cell's text as it now stands, which
  // may differ from what was typed.
  PutFocusedCellTextInEditBox();
}

// Marks the box as holding typed text; accepting it, or putting the cell's text back, clears the
// flag.
void CGridView::OnEditTextChanged() { SetEditing(true); }

// ---- clipboard ----

void CGridView::OnContextCopy() {
  const CKVSITable* grid = GetFocusedGrid();
  // Gives up only when both row and column are negative. The text then follows the modifier keys
  // held now, whereas OnEditCopy goes by the display mode.
  if (grid == nullptr || (grid->GetCurrentRow() < 0 && grid->GetCurrentColumn() < 0)) return;
  PutOnClipboard(this, GetFocusedCellEditText());
}

void CGridView::OnUpdateContextCopy(CKVSCmdUI& ui) { ui.Enable(GetFocusedGrid() != nullptr); }

void CGridView::OnEditCopy() {
  CGridFrame* frame = GetGridFrame();
  // While the user is typing, Copy belongs to the box and takes its selection; the cell's text is
  // copied only when the box lacks the focus.
  if (EditBoxHasFocus() && frame != nullptr && frame->GetTableEdit() != nullptr) {
    frame->GetTableEdit()->copy();
    return;
  }
  if (!HasFocusedCell()) return;
  const KVCellTextMode mode = IsFormulaMode() ? KVCellTextMode::kFormula : KVCellTextMode::kRawValue;
  PutOnClipboard(this, CellTextInMode(GetSections(), GetFocusedSection(), GetFocusedRow(), GetFocusedColumn(), mode,
                                      GetLengthUnit(), GetAngleUnit()));
}

// Cut works on the box's selection wherever the keyboard focus is; it does not clear a cell.
void CGridView::OnEditCut() {
  CGridFrame* frame = GetGridFrame();
  if (frame != nullptr && frame->GetTableEdit() != nullptr) frame->GetTableEdit()->cut();
}

void CGridView::OnEditPaste() {
  CGridFrame* frame = GetGridFrame();
  CTableEdit* edit = frame != nullptr ? frame->GetTableEdit() : nullptr;
  if (edit == nullptr) return;
  // Pasting into the table replaces the cell's text; into the box, its selection.
  if (!EditBoxHasFocus()) TakeEditBoxFocus(true);
  edit->paste();
  // The selection is kept this time, so the user can go on typing after the pasted text.
  TakeEditBoxFocus(false);
}

// ---- undo ----

void CGridView::OnEditUndo() {
  CKVDocument* model = GetModel();
  // When there was nothing to undo, the document is not marked as modified and no view is redrawn.
  if (model == nullptr || !model->Undo()) return;
  // Undo can add or remove rows, so the grids must be built again and not merely repainted.
  SetRebuildPending();
  if (CBaseDocument* document = GetBaseDocument()) {
    document->SetModifiedFlag(true);
    document->UpdateAllViews(nullptr, kTableHintRedrawAll);
  }
  Refresh();
}

void CGridView::OnEditRedo() {
  CKVDocument* model = GetModel();
  if (model == nullptr || !model->Redo()) return;
  SetRebuildPending();
  if (CBaseDocument* document = GetBaseDocument()) {
    document->SetModifiedFlag(true);
    document->UpdateAllViews(nullptr, kTableHintRedrawAll);
  }
  Refresh();
}

void CGridView::OnUpdateEditUndo(CKVSCmdUI& ui) {
  CKVDocument* model = GetModel();
  ui.Enable(model != nullptr && model->GetHistory().CanUndo());
  // The text is set even when the command is disabled, so the menu item follows the history in
  // both states.
  if (model != nullptr) ui.SetText(model->GetHistory().GetUndoText());
}

void CGridView::OnUpdateEditRedo(CKVSCmdUI& ui) {
  CKVDocument* model = GetModel();
  ui.Enable(model != nullptr && model->GetHistory().CanRedo());
  if (model != nullptr) ui.SetText(model->GetHistory().GetRedoText());
}

// ---- sections ----

void CGridView::OnInsertSection() {
  // Offers the section kinds the object lacks and adds a first row of each one chosen. The dialog
  // runs before BeginUserAction, so cancelling it opens no user action.
  CKVDocument* model = GetModel();
  auto* paint = dynamic_cast<CKVPaint*>(GetOwner());
  if (model == nullptr || paint == nullptr) return;
  CKVDlgInsSection dialog;
  // A box is available only while its section is empty; a section that has rows grows through
  // OnAddRow instead.
  for (size_t i = 0; i < kInsertSectionBoxCount; ++i) dialog.available[i] = paint->IsSectionEmpty(kInsertSectionBoxes[i].kind) ? 1 : 0;
  if (dialog.DoModal() != kIdOk) return;
  auto chosen = [&dialog](int32_t kind) {
    for (size_t i = 0; i < kInsertSectionBoxCount; ++i) {
      // Asks for both flags, so a box that is ticked but unavailable adds nothing. A kind without
      // a box counts as not chosen.
      if (kInsertSectionBoxes[i].kind == kind) return dialog.chosen[i] != 0 && dialog.available[i] != 0;
    }
    return false;
  };
  model->BeginUserAction(true);
  // The history is null while recording is off, and the calls below get that null in place of a
  // history.
  CKVCommandHistory* history = model->GetHistory().IsRecording() ? &model->GetHistory() : nullptr;
  bool added = false;
  if (chosen(kSectionTextField)) {
    paint->EnsureText();
    added = true;
  }
  if (auto* shape = dynamic_cast<CKVShape*>(paint); shape != nullptr && chosen(kSectionGeometry)) {
    shape->InsertDiagonalSection(history);
    // Geometry grids hidden earlier are shown again, so that the new section does not belong to a
    // hidden kind.
    for (const auto& grid : GetSections()) {
      if (grid->GetSectionBit() == kSectionGeometry) grid->SetVisible(true);
    }
    added = true;
  }
  // A negative result means no row was added. `added` therefore tells whether any insertion
  // worked, not whether a box was chosen.
  if (chosen(kSectionConnect)) added |= paint->AddConnectionPoint(history, CentreOf(*paint), 0) >= 0;
  if (chosen(kSectionControls)) added |= paint->AddControlRowAt(history, CentreOf(*paint), 0) >= 0;
  if (chosen(kSectionVariables)) added |= paint->AddVariableRow(history, 0) >= 0;
  if (chosen(kSectionActions)) added |= paint->AddActionRow(history, 0) >= 0;
  if (chosen(kSectionCustomProperties)) added |= paint->AddCustomPropRow(history, 0) >= 0;
  if (added) {
    model->OnObjectChanged(paint);
    SetRebuildPending();
  }
  // Stands outside the test of `added`, because the user action opened above must be closed even
  // when nothing was inserted.
  model->EndUserAction(true);
  SetEditing(false);
  Refresh();
}

void CGridView::OnViewSections() {
  CKVDlgViewSections dialog;
  // Grids of one kind share a box, which is ticked if at least one of them is visible. With one of
  // two geometry grids hidden, pressing OK without a change shows both, since the box's state goes
  // to every grid of its kind.
  for (size_t i = 0; i < kViewSectionsBoxCount; ++i) {
    for (const auto& grid : GetSections()) {
      if (grid->GetSectionBit() != kViewSectionsBoxes[i].kind) continue;
      dialog.present[i] = 1;
      if (grid->IsVisible()) dialog.shown[i] = 1;
    }
  }
  if (dialog.DoModal() != kIdOk) return;
  for (const auto& grid : GetSections()) {
    for (size_t i = 0; i < kViewSectionsBoxCount; ++i) {
      if (kViewSectionsBoxes[i].kind == grid->GetSectionBit()) grid->SetVisible(dialog.shown[i] != 0);
    }
  }
  // Hidden grids take no room in the stack, so the extent and scroll bars are worked out before
  // the focus moves and a cell is brought into view.
  RecalcLayout();
  // The focus leaves a grid that went out of sight for the nearest one still shown.
  const int32_t focused = GetFocusedSection();
  const CKVSITable* grid = GetFocusedGrid();
  int32_t row = -1;
  int32_t column = -1;
  if (grid == nullptr || !grid->IsVisible()) {
    int32_t target = -1;
    // Sections below the focused one are tried first, then those above it from the nearest up:
    // with section 2 of five hidden, the order is 3, 4, 1, 0. Without a focused grid the first
    // loop covers the whole stack and the second is skipped.
    const int32_t start = grid == nullptr ? 0 : focused + 1;
    for (int32_t s = start; s < GetSectionCount() && target < 0; ++s) {
      if (GetSection(s)->FirstEditable(true, row, column)) target = s;
    }
    for (int32_t s = focused - 1; grid != nullptr && s >= 0 && target < 0; --s) {
      if (GetSection(s)->LastEditable(true, row, column)) target = s;
    }
    if (target >= 0) {
      SelectCell(target, row, column);
    } else {
      // No grid has a cell to take the focus, so the view is left without one and editing ends.
      SelectCell(-1, -1, -1);
      SetEditing(false);
    }
  }
  InvalidateView(false);
}

// ---- rows ----

void CGridView::OnUpdateAddRow(CKVSCmdUI& ui) { ui.Enable(CanAddTableRow(GetSections(), GetFocusedSection())); }

void CGridView::OnUpdateDeleteRow(CKVSCmdUI& ui) {
  ui.Enable(CanDeleteTableRow(GetSections(), GetFocusedSection(), GetFocusedRow(), GetFocusedColumn(), GetOwner()));
}

void CGridView::OnAddRow() {
  CKVDocument* model = GetModel();
  auto* paint = dynamic_cast<CKVPaint*>(GetOwner());
  const CKVSITable* grid = GetFocusedGrid();
  // CanAddTableRow refuses a missing grid, so `grid` can be used below without a test of its own.
  if (model == nullptr || paint == nullptr || !CanAddTableRow(GetSections(), GetFocusedSection())) return;
  const int32_t r = GetFocusedRow();
  model->BeginUserAction(true);
  CKVCommandHistory* history = model->GetHistory().IsRecording() ? &model->GetHistory() : nullptr;
  switch (grid->GetSectionBit()) {
    // The focused row is passed unshifted here, while OnDeleteRow passes one less: with row 2
    // focused, Add gives 2 and Delete gives 1.
    case kSectionControls: paint->AddControlRowAt(history, CentreOf(*paint), r); break;
    case kSectionConnect: paint->AddConnectionPoint(history, CentreOf(*paint), r); break;
    case kSectionVariables: paint->AddVariableRow(history, r); break;
    case kSectionActions: paint->AddActionRow(history, r); break;
    case kSectionCustomProperties: paint->AddCustomPropRow(history, r); break;
    case kSectionGeometry:
      // Geometry rows start at grid row 3, so a focus above them, or none, adds no vertex.
      if (auto* shape = dynamic_cast<CKVShape*>(paint); shape != nullptr && r - 3 >= 0) {
        AddGeometryRowAfter(*shape, GeometryComponentOf(GetSections(), GetFocusedSection()), r - 3, history);
      }
      break;
    case kSectionTabs:
      if (CKVText* text = paint->FindTextBlock()) {
        CKVTextBlockFormat& format = text->GetFormat();
        const int32_t count = format.GetTabStopCount();
        CKVTabStop tab;
        // Covers the last stop's row, and also a focus above the stops or no focused cell at all.
        if (r == grid->RowCount() - 1 || r < 3) {
          // A new last stop one default step after the last one.
          const double step = format.m_defTabStop.GetFloat();
          // GetTabStop counts from 1 here, so `count` names the last stop. With the last stop at
          // 2.0 and a step of 0.5 the new one lies at 2.5; without stops it lies at 0.5.
          const double last = count > 0 ? format.GetTabStop(count)->m_pos.GetFloat() : 0.0;
          tab.m_align.SetByte(0);
          tab.m_pos.SetFloat(static_cast<float>(last + step));
          text->InsertTabStop(count, tab, history);
        } else {
          // Halfway between the stop above and the focused one (stop k shows in row k + 3).
          const CKVTabStop* above = format.GetTabStop(r - 3 + 1);
          const CKVTabStop* at = format.GetTabStop(r - 2 + 1);
          // With r = 4 these are the stops numbered 2 and 3. At 1.0 and 2.0 they give a new stop
          // at 1.5, inserted at index 2 with the alignment of the first of the two. If either is
          // missing, nothing is inserted.
          if (above != nullptr && at != nullptr) {
            tab.m_align.SetByte(above->m_align.GetByte());
            tab.m_pos.SetFloat((above->m_pos.GetFloat() + at->m_pos.GetFloat()) / 2);
            text->InsertTabStop(r - 2, tab, history);
          }
        }
      }
      break;
    default: break;
  }
  // Reached from every case, including those that inserted nothing, so the user action is closed
  // on each path.
  EndRowCommand(*this, *model, *paint);
}

void CGridView::OnDeleteRow() {
  CKVDocument* model = GetModel();
  auto* paint = dynamic_cast<CKVPaint*>(GetOwner());
  const CKVSITable* grid = GetFocusedGrid();
  if (model == nullptr || paint == nullptr ||
      !CanDeleteTableRow(GetSections(), GetFocusedSection(), GetFocusedRow(), GetFocusedColumn(), GetOwner())) {
    return;
  }
  // One less than the grid row, for the caption row above the data. Geometry and tab rows subtract
  // 2 more: grid row 5 gives r = 4 and model index 2.
  const int32_t r = GetFocusedRow() - 1;
  model->BeginUserAction(true);
  CKVCommandHistory* history = model->GetHistory().IsRecording() ? &model->GetHistory() : nullptr;
  switch (grid->GetSectionBit()) {
    case kSectionControls: paint->DeleteControlRow(history, r); break;
    case kSectionConnect: paint->DeleteConnectionPoint(history, r); break;
    case kSectionVariables: paint->DeleteVariableRow(history, r); break;
    case kSectionActions: paint->DeleteActionRow(history, r); break;
    case kSectionCustomProperties: paint->DeleteCustomPropRow(history, r); break;
    case kSectionGeometry:
      if (auto* shape = dynamic_cast<CKVShape*>(paint)) {
        // The component is counted from the current grids, so it must be found before
        // EndRowCommand rebuilds them.
        shape->DeleteGeometryRow(history, GeometryComponentOf(GetSections(), GetFocusedSection()), r - 2, true, false);
      }
      break;
    case kSectionTabs:
      if (CKVText* text = paint->FindTextBlock()) text->RemoveTabStop(r - 2, history);
      break;
    default: break;
  }
  EndRowCommand(*this, *model, *paint);
}

// ---- files and windows ----

void CGridView::OnSaveTable() {
  CKVDocument* model = GetModel();
  // The drawing's path is the dialog's starting name; it is empty without a model, and the table
  // can still be saved.
  const std::u16string initial = model != nullptr ? model->GetPathName() : std::u16string();
  SaveTableWithDialog(GetSections(), GetLengthUnit(), GetAngleUnit(), initial, this);
}

void CGridView::OnNewWindow() {
  CBaseDocument* document = GetBaseDocument();
  // Does nothing while the script machine has frames on its stack, or when no opener has been set.
  if (document == nullptr || !GetScriptMachine().frames.empty() || !TableWindowOpener()) return;
  TableWindowOpener()(*document, GetOwner());
}

// Control, variable, action and custom-property rows put into and taken out of a paint's lists,
// each step recorded for undo. Rows are 0-based here and 1-based in cell names.
#include <string>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_commands.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/text/text_block.h"

namespace {

// Value of the double-click cell that DeleteActionRow looks for; when it finds it, the cell is set
// back to 0 through the same history as the row deletion.
constexpr uint8_t kDblClickRunsAction = 9;

// Shared by the four typed inserts, which differ only in list and command number. Returns the
// index the row really got, which can differ from the one asked for, or -1 for a null row, in
// which case nothing is marked or recorded.
template <class Row>
int32_t InsertUserRow(CKVPaint& paint, std::vector<std::unique_ptr<Row>>& rows,
                      CKVCommandHistory* history, std::unique_ptr<Row> row, int32_t index,
                      int32_t commandType) {
  if (!row) return -1;
  if (CKVChangeTracker* tracker = paint.GetChangeTracker()) tracker->InsertChangedOwner(&paint);
  const auto count = static_cast<int32_t>(rows.size());
  // Any index outside the list means append. With three rows, -1, 3 and 9 all become 3, while 1
  // puts the new row second and moves the old rows 1 and 2 to 2 and 3.
  if (index < 0 || index >= count) index = count;
  rows.insert(rows.begin() + index, std::move(row));
  if (history != nullptr) {
    // The row stays in the list, so the command needs only its final position, not a copy. This
    // has to use the corrected index, not the caller's.
    history->AddCommand(MakeInPlaceCommand(commandType, &paint, static_cast<uint32_t>(index)));
  }
  return index;
}

// Counterpart of InsertUserRow. An index out of range returns false before the paint is marked as
// changed, so a failed delete leaves no trace in the tracker or the history.
template <class Row>
bool DeleteUserRow(CKVPaint& paint, std::vector<std::unique_ptr<Row>>& rows,
                   CKVCommandHistory* history, int32_t index, int32_t commandType) {
  if (index < 0 || index >= static_cast<int32_t>(rows.size())) return false;
  if (CKVChangeTracker* tracker = paint.GetChangeTracker()) tracker->InsertChangedOwner(&paint);
  // The row is moved out before the erase, which would otherwise destroy it: its cells must still
  // be alive to be unregistered, and the undo record needs the row itself.
  std::unique_ptr<Row> row = std::move(rows[static_cast<size_t>(index)]);
  rows.erase(rows.begin() + index);
  row->ForEachCell([&](CKVProperty& cell, KVPropertyId) { paint.UnregisterCell(&cell, history); });
  if (history != nullptr) {
    // The record takes over the row together with its old index, so undo has both the cells and
    // the place they came from. Without a history the row is destroyed on return.
    history->AddCommand(
        MakeRecordCommand(commandType, &paint, KVRowDeletedRecord<Row>{std::move(row), index}));
  }
  return true;
}

// Turns a 0-based row index into a cell name, so index 0 with the prefix Controls.X gives
// Controls.X1.
std::u16string ControlCellName(const char16_t* prefix, int32_t index) {
  return prefix + FormatDecimalText(index + 1);
}

}  // namespace

int32_t CKVPaint::InsertControlRow(CKVCommandHistory* history, std::unique_ptr<CKVControlRow> row,
                                   int32_t index) {
  return InsertUserRow(*this, m_controls, history, std::move(row), index, kCmdControlInserted);
}

int32_t CKVPaint::InsertVariableRow(CKVCommandHistory* history,
                                    std::unique_ptr<CKVVariableRow> row, int32_t index) {
  return InsertUserRow(*this, m_variables, history, std::move(row), index, kCmdVariableInserted);
}

int32_t CKVPaint::InsertActionRow(CKVCommandHistory* history, std::unique_ptr<CKVActionRow> row,
                                  int32_t index) {
  return InsertUserRow(*this, m_actions, history, std::move(row), index, kCmdActionInserted);
}

int32_t CKVPaint::InsertCustomPropRow(CKVCommandHistory* history,
                                      std::unique_ptr<CKVCustomProp> row, int32_t index) {
  return InsertUserRow(*this, m_customProps, history, std::move(row), index,
                       kCmdCustomPropInserted);
}

// Adds a control handle at a point given in world coordinates. The point is passed by value, so
// converting it to local coordinates leaves the caller's copy alone.
int32_t CKVPaint::AddControlRowAt(CKVCommandHistory* history, KV_DPOINT worldPoint,
                                  int32_t index) {
  WorldToLocal(worldPoint);
  auto row = std::make_unique<CKVControlRow>();
  row->x.SetDouble(worldPoint.x);
  row->y.SetDouble(worldPoint.y);
  // The raw pointer stays good after the move, because the list holds pointers: when the vector
  // grows or shifts, the row itself does not move in memory.
  CKVControlRow* added = row.get();
  const int32_t at = InsertControlRow(history, std::move(row), index);
  MakeRelativeFormula(&added->x, kPropControlsX, true, nullptr);
  MakeRelativeFormula(&added->y, kPropControlsY, true, nullptr);
  // The dynamic point follows the handle until a formula of the user's says otherwise.
  const std::u16string xText = ControlCellName(u"Controls.X", at);
  // The names are built from the index the insert returned, not the requested one: asking for -1
  // in a list of two rows gives 2, hence Controls.X3 and Controls.Y3.
  const std::u16string yText = ControlCellName(u"Controls.Y", at);
  SetFormula(history, &added->xDyn, kPropControlsXDyn, &xText, true);
  SetFormula(history, &added->yDyn, kPropControlsYDyn, &yText, true);
  added->xDyn.SetDouble(worldPoint.x);
  added->yDyn.SetDouble(worldPoint.y);
  return at;
}

int32_t CKVPaint::AddVariableRow(CKVCommandHistory* history, int32_t index) {
  return InsertVariableRow(history, std::make_unique<CKVVariableRow>(), index);
}

int32_t CKVPaint::AddCustomPropRow(CKVCommandHistory* history, int32_t index) {
  return InsertCustomPropRow(history, std::make_unique<CKVCustomProp>(), index);
}

// The command formula is set only once the row is in the list, so the insertion is already in the
// history when SetFormula receives it.
int32_t CKVPaint::AddActionRow(CKVCommandHistory* history, int32_t index) {
  auto row = std::make_unique<CKVActionRow>();
  CKVActionRow* added = row.get();
  const int32_t at = InsertActionRow(history, std::move(row), index);
  const std::u16string text = u"0.000000";
  SetFormula(history, &added->action, kPropActionsAction, &text, true);
  return at;
}

bool CKVPaint::DeleteControlRow(CKVCommandHistory* history, int32_t index) {
  return DeleteUserRow(*this, m_controls, history, index, kCmdControlDeleted);
}

bool CKVPaint::DeleteVariableRow(CKVCommandHistory* history, int32_t index) {
  return DeleteUserRow(*this, m_variables, history, index, kCmdVariableDeleted);
}

bool CKVPaint::DeleteCustomPropRow(CKVCommandHistory* history, int32_t index) {
  return DeleteUserRow(*this, m_customProps, history, index, kCmdCustomPropDeleted);
}

bool CKVPaint::DeleteActionRow(CKVCommandHistory* history, int32_t index) {
  const bool removed = DeleteUserRow(*this, m_actions, history, index, kCmdActionDeleted);
  if (GetDblClickCell().GetValue() == kDblClickRunsAction) SetDblClickAction(history, 0);
  return removed;
}

// Multiplies the paint's own measures, the positions of connection points and control handles, and
// the text by one factor. Returns false when nothing was scaled.
bool CKVPaint::ScaleRows(double factor, bool respect) {
  constexpr uint8_t kKeepsOriginalScale = 4;
  if (factor == 1.0) return false;
  // Tests one bit, not the whole value: with respect set, a resize behaviour of 4 or 5 blocks the
  // scaling and 3 does not. With respect false the cell is ignored.
  if (respect && (m_resizeBehaviour.GetByte() & kKeepsOriginalScale) != 0) return false;
  ScaleBy(factor);
  auto scale = [factor](CKVDoubleProp& cell) { cell.SetDouble(cell.GetDouble() * factor); };
  for (auto& row : m_connections) scale(row->x), scale(row->y);
  for (auto& row : m_controls) scale(row->x), scale(row->y);
  if (m_text) m_text->ScaleBy(factor);
  return true;
}

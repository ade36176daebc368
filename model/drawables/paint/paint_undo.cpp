// Replay of the commands a paint and its geometry rows record.
#include "model/drawables/paint/paint_undo.h"

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_commands.h"
#include "model/drawables/shapes/shape.h"

// Specific replayers come first: a shape tries its geometry commands and an arrow-drawing paint
// its line ends, and a false from either passes the command on. The general paint replay comes
// next, and its answer is final. A null target ends the replay at once.
bool ReplayDrawableCommand(CKVCommand& command, CKVCommandHistory* history) {
  CKVObject* target = command.GetTarget();
  if (target == nullptr) return false;
  if (CKVShape* shape = target->AsShape(); shape != nullptr && shape->ReplayGeometryCommand(command, history)) {
    return true;
  }
  if (CKVArrowDrawPaint* arrows = target->AsArrowDrawPaint(); arrows != nullptr && arrows->ReplayLineEndCommand(command, history)) {
    return true;
  }
  if (CKVPaint* paint = target->AsPaint()) return paint->ReplayCommand(command, history);
  // Geometry rows are targets in their own right, so they are reached here by a cast that gives
  // null for other kinds of object.
  if (auto* row = dynamic_cast<CKVLineSegment*>(target)) return row->ReplayCommand(command, history);
  return false;
}

namespace {

// Undoes a row removal: the row kept in the record goes back where it was.
template <class Row>
bool ReinsertRow(CKVPaint& paint, CKVCommand& command, CKVCommandHistory* history,
                 int32_t (CKVPaint::*insert)(CKVCommandHistory*, std::unique_ptr<Row>, int32_t)) {
  // The record owns the removed row. Moving it out leaves the record empty, so a second replay of
  // the same command finds no row and answers false instead of inserting twice.
  auto* record = command.GetRecord<KVRowDeletedRecord<Row>>();
  if (record == nullptr || !record->row) return false;
  (paint.*insert)(history, std::move(record->row), record->index);
  return true;
}

}  // namespace

// Each case runs the opposite operation: a deletion is answered by an insertion at the recorded
// index, an insertion by a deletion at the index held in the command's value. With value 2,
// undoing an insertion deletes row 2.
bool CKVPaint::ReplayCommand(CKVCommand& command, CKVCommandHistory* history) {
  switch (command.GetType()) {
    case kCmdConnectionDeleted: {
      auto* record = command.GetRecord<KVConnectionDeletedRecord>();
      if (record == nullptr || !record->row) return false;
      InsertConnectionPoint(history, std::move(record->row), record->index);
      return true;
    }
    case kCmdConnectionInserted:
      return DeleteConnectionPoint(history, static_cast<int32_t>(command.GetValue()));
    // The stored delta is applied with its sign as it is, so the record must already hold the
    // offset that leads back. The point is looked up first, because its index may no longer exist.
    case kCmdConnectionMoved: {
      auto* record = command.GetRecord<KVConnectionMovedRecord>();
      if (record == nullptr || GetConnectionPoint(record->index) == nullptr) return false;
      OffsetConnectionPoint(record->delta, record->index, history);
      return true;
    }
    case kCmdControlDeleted: return ReinsertRow<CKVControlRow>(*this, command, history, &CKVPaint::InsertControlRow);
    case kCmdControlInserted: return DeleteControlRow(history, static_cast<int32_t>(command.GetValue()));
    case kCmdVariableDeleted: return ReinsertRow<CKVVariableRow>(*this, command, history, &CKVPaint::InsertVariableRow);
    case kCmdVariableInserted: return DeleteVariableRow(history, static_cast<int32_t>(command.GetValue()));
    case kCmdActionDeleted: return ReinsertRow<CKVActionRow>(*this, command, history, &CKVPaint::InsertActionRow);
    case kCmdActionInserted: return DeleteActionRow(history, static_cast<int32_t>(command.GetValue()));
    case kCmdCustomPropDeleted:
      return ReinsertRow<CKVCustomProp>(*this, command, history, &CKVPaint::InsertCustomPropRow);
    case kCmdCustomPropInserted:
      return DeleteCustomPropRow(history, static_cast<int32_t>(command.GetValue()));
    // Unlike a connection point, a control comes back to a recorded absolute position, so the
    // result does not depend on where it stands now.
    case kCmdControlMoved: {
      auto* record = command.GetRecord<KVControlMovedRecord>();
      return record != nullptr && RestoreControlPoint(record->index, {record->x, record->y}, history);
    }
    case kCmdCellFormula: return ReplayFormulaCommand(command, history);
    default:
      return false;
  }
}

// Works as a swap: with the handle at (3, 4) and (1, 2) to restore, the history receives (3, 4)
// and the cells receive 1 and 2. Replaying the new command then returns to (3, 4).
bool CKVPaint::RestoreControlPoint(int32_t index, KV_DPOINT localPoint, CKVCommandHistory* history) {
  CKVControlRow* row = GetControl(index);
  if (row == nullptr) return false;
  // The record must be made before the loop below overwrites the two cells.
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(
        kCmdControlMoved, this, KVControlMovedRecord{index, row->x.GetDouble(), row->y.GetDouble()}));
  }
  // Whatever the behaviours say: a drag may have moved an axis MoveControlPoint keeps.
  for (auto [cell, id, value] : {std::tuple{&row->x, kPropControlsX, localPoint.x},
                                 std::tuple{&row->y, kPropControlsY, localPoint.y}}) {
    // The axes are handled separately: a locked x keeps its value while y is still restored.
    if (cell->IsValueLocked()) continue;
    NoteCellChanging(cell);
    cell->SetDouble(value);
    MakeRelativeFormula(cell, id, true, nullptr);
  }
  return true;
}

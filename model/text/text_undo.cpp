// Replay of the undo commands a text block records: each replay performs the operation again
// with the recorded values, which records the way back.
#include "model/cells/objects/commands/command_history.h"
#include "model/text/text_block.h"
#include "model/text/text_records.h"

namespace {

// A value command: the cell takes its recorded value again through the owner's setter.
bool ReplayValue(CKVText& text, CKVCommand& command, CKVCommandHistory* history) {
  // The kind of record, not the command type, picks the setter: GetRecord answers null for a
  // record of another kind, so the tests are tried in turn until one fits.
  const int32_t type = command.GetType();
  if (auto* r = command.GetRecord<KVCellValueRecord<uint8_t>>()) {
    // The comma operator makes the answer true whatever the setter does, so true means that a
    // record was found, not that the value changed.
    return text.SetByteValue(r->cell, 0, r->value, history, type), true;
  }
  if (auto* r = command.GetRecord<KVCellValueRecord<int16_t>>()) {
    return text.SetShortValue(r->cell, 0, r->value, history, type), true;
  }
  if (auto* r = command.GetRecord<KVCellValueRecord<int32_t>>()) {
    return text.SetLongValue(r->cell, 0, r->value, history, type), true;
  }
  if (auto* r = command.GetRecord<KVCellValueRecord<float>>()) {
    return text.SetFloatValue(r->cell, 0, r->value, history, type), true;
  }
  if (auto* r = command.GetRecord<KVCellValueRecord<double>>()) {
    return text.SetDoubleValue(r->cell, 0, r->value, history, type), true;
  }
  if (auto* r = command.GetRecord<KVCellValueRecord<KV_COLOR>>()) {
    return text.SetColorValue(r->cell, 0, r->value, history, type), true;
  }
  // No record of a known value kind: nothing was replayed, and ReplayCommand passes this false on.
  return false;
}

}  // namespace

bool CKVText::ReplayCommand(CKVCommand& command, CKVCommandHistory* history) {
  if (command.GetTarget() != this) return false;
  const int32_t type = command.GetType();
  // Filled further by the three text cases only; the other cases leave it unused.
  KVTextEdit edit;
  edit.history = history;
  edit.kind = type;
  edit.noteChange = true;
  switch (type) {
    case kCmdTextInserted:
    case kCmdTextInsertedRedo: {
      auto* r = command.GetRecord<KVTextInsertedRecord>();
      if (r == nullptr) return false;
      // No inserted text is set, so the edit just takes the range out. Three characters inserted
      // at 5 are recorded as start 5 and end 8.
      edit.start = r->start;
      edit.end = r->end;
      edit.caret = r->caret;
      ApplyTextChange(edit);
      return true;
    }
    case kCmdTextRemoved:
    case kCmdTextRemovedRedo: {
      auto* r = command.GetRecord<KVTextRemovedRecord>();
      if (r == nullptr) return false;
      // Equal ends make an empty range: nothing is removed and the recorded text goes in at start.
      edit.start = edit.end = r->start;
      // The edit borrows the record's characters without copying them here, so the command must
      // outlive the ApplyTextChange call.
      edit.inserted = r->removed.data();
      edit.insertedLength = static_cast<int32_t>(r->removed.size());
      edit.caret = r->caret;
      ApplyTextChange(edit);
      return true;
    }
    case kCmdTextReplaced:
    case kCmdTextReplacedRedo: {
      auto* r = command.GetRecord<KVTextReplacedRecord>();
      if (r == nullptr) return false;
      // The range covers the replacement now in the text, while `removed` holds what stood there
      // before. If three characters replaced two at 5, the range is 5 to 8 and the two come back.
      edit.start = r->start;
      edit.end = r->end;
      edit.inserted = r->removed.data();
      edit.insertedLength = static_cast<int32_t>(r->removed.size());
      edit.caret = r->caret;
      ApplyTextChange(edit);
      return true;
    }
    case kCmdCharRowDeleted: {
      auto* r = command.GetRecord<KVDeletedRowRecord<CKVCharacterRow>>();
      // The row is moved out of the record below, so a command whose row has already gone back is
      // refused here.
      if (r == nullptr || !r->row) return false;
      InsertCharacterRow(r->index, std::move(r->row), history);
      return true;
    }
    case kCmdParaRowDeleted: {
      auto* r = command.GetRecord<KVDeletedRowRecord<CKVParagraphRow>>();
      if (r == nullptr || !r->row) return false;
      InsertParagraphRow(r->index, std::move(r->row), history);
      return true;
    }
    case kCmdTabRemoved: {
      auto* r = command.GetRecord<KVRemovedTabRecord>();
      if (r == nullptr || !r->tab) return false;
      // Unlike the rows, the stop is passed by reference and the record keeps its pointer.
      InsertTabStop(r->index, *r->tab, history);
      return true;
    }
    case kCmdCharRowInserted:
      // An insertion needs no record: the command's value is the index of the row to delete.
      DeleteCharacterRow(static_cast<int32_t>(command.GetValue()), history);
      return true;
    case kCmdParaRowInserted:
      DeleteParagraphRow(static_cast<int32_t>(command.GetValue()), history);
      return true;
    case kCmdTabInserted:
      RemoveTabStop(static_cast<int32_t>(command.GetValue()), history);
      return true;
    case kCmdCellFormula: return ReplayFormulaCommand(command, history);
    // Any type not listed above is taken for a value command and judged by its record.
    default: return ReplayValue(*this, command, history);
  }
}

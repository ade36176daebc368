// The shape's sections and rows added and removed with undo, their replay, and the transforms
// that move every row at once.
#include <utility>

#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_commands.h"
#include "model/drawables/rows/start_row.h"

namespace {

// Takes ownership of the command. Without a history the command is destroyed here, along with any
// row or section moved into its record.
void RecordCommand(CKVCommandHistory* history, std::unique_ptr<CKVCommand> command) {
  if (history != nullptr && command) history->AddCommand(std::move(command));
}

// The formula command keeps the whole cell, value included.
void RecordRowCell(CKVCommandHistory* history, CKVShape& shape, CKVProperty* cell,
                   KVPropertyId id) {
  if (history == nullptr || cell == nullptr) return;
  RecordCommand(history, shape.MakeFormulaCommand(cell, id));
}

// Accepts null, so callers can pass the result of looking up a row past the end of the section.
bool IsSplineStartRow(const CKVSegment* row) {
  return row != nullptr && row->GetKind() == kRowSplineStart;
}

}  // namespace

// Builds a section that holds just its start row. The section does not belong to the shape until
// it is passed to InsertGeometry.
std::unique_ptr<CKVGeometry> CKVShape::NewGeometry(double x, double y) {
  auto section = std::make_unique<CKVGeometry>();
  section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{x, y}));
  section->GetRow(0)->NotifyCellsChanged(this);
  return section;
}

// An index outside the existing sections appends. The index is recorded as it was given: -1
// travels as an unsigned value, turns back into -1 on replay, and there means the last section
// again.
void CKVShape::InsertGeometry(std::unique_ptr<CKVGeometry> section, CKVCommandHistory* history,
                              int32_t index) {
  if (!section) return;
  // The raw pointer is taken first because the move into the vector leaves the parameter empty.
  CKVGeometry* inserted = section.get();
  if (index < 0 || index >= GetGeometryCount()) {
    m_geometry.push_back(std::move(section));
  } else {
    m_geometry.insert(m_geometry.begin() + index, std::move(section));
  }
  inserted->FlattenAll();
  RecordCommand(history, MakeInPlaceCommand(kCmdSectionInserted, this,
                                            static_cast<uint32_t>(index)));
}

void CKVShape::DeleteGeometry(CKVCommandHistory* history, int32_t index) {
  if (history == nullptr) {
    // With no history there is nothing to undo, so the section is destroyed at once and the frame
    // is not refitted.
    DestroyGeometry(index, false);
    return;
  }
  FitFrameToGeometry(history, true);
  // Must be worked out before the section is detached. With three sections, index 2 is valid now
  // but would fail the same test once only two are left.
  const bool inRange = index >= 0 && index < GetGeometryCount();
  // The section's record goes in after the steps of the detaching (its cells, the refitted
  // frame): undo puts the section back first and then replays those steps onto it.
  std::unique_ptr<CKVGeometry> section = DetachGeometry(index, history);
  if (inRange) {
    RecordCommand(history, MakeRecordCommand(kCmdSectionRemoved, this,
                                             KVSectionRemovedRecord{std::move(section), index}));
  } else {
    // Used when the index named no section and the last one was taken instead. On a shape without
    // sections the record holds null, which its replay accepts as nothing to restore.
    RecordCommand(history, MakeRecordCommand(kCmdLastSectionRemoved, this,
                                             KVLastSectionRemovedRecord{std::move(section)}));
  }
}

// Takes a section out and records it without refitting the frame, unlike DeleteGeometry. An index
// out of range takes the last section, and the record type tells the replay to append it instead
// of inserting it at an index.
void CKVShape::RemoveSectionRecorded(CKVCommandHistory* history, int32_t index) {
  const int32_t count = GetGeometryCount();
  const bool inRange = index >= 0 && index < count;
  std::unique_ptr<CKVGeometry> kept;
  if (count > 0) {
    const size_t at = static_cast<size_t>(inRange ? index : count - 1);
    // Unregistered while still in place, so formulas it drops are found and recorded.
    m_geometry[at]->UnregisterCells(this, history);
    kept = std::move(m_geometry[at]);
    m_geometry.erase(m_geometry.begin() + static_cast<std::ptrdiff_t>(at));
  }
  if (inRange) {
    RecordCommand(history, MakeRecordCommand(kCmdSectionRemoved, this,
                                             KVSectionRemovedRecord{std::move(kept), index}));
  } else {
    RecordCommand(history, MakeRecordCommand(kCmdLastSectionRemoved, this,
                                             KVLastSectionRemovedRecord{std::move(kept)}));
  }
}

// Returns null when the shape has no sections, and also when there is no history, in which case
// the section has been removed and destroyed. An index out of range selects the last section.
std::unique_ptr<CKVGeometry> CKVShape::DetachGeometry(int32_t index, CKVCommandHistory* history) {
  if (m_geometry.empty()) return nullptr;
  if (index < 0 || index >= GetGeometryCount()) index = GetGeometryCount() - 1;
  // The cells go while the section is still in place: a formula they drop (a closing row bound
  // to the start row) is only recorded for undo when the shape can still name its cell.
  m_geometry[static_cast<size_t>(index)]->UnregisterCells(this, history);
  std::unique_ptr<CKVGeometry> section = std::move(m_geometry[static_cast<size_t>(index)]);
  m_geometry.erase(m_geometry.begin() + index);
  // With no sections left there is nothing to fit the frame to, so the frame stays as it is.
  if (GetGeometryCount() > 0) RefreshGeometry(history);
  // Without a history nothing keeps the section for undo.
  if (history == nullptr) section.reset();
  return section;
}

// Returns the number of sections left, or 0 if there were none. The detach flag decides whether
// the cells are unregistered with the shape or with null; either way nothing is recorded.
int32_t CKVShape::DestroyGeometry(int32_t index, bool detach) {
  if (m_geometry.empty()) return 0;
  if (index < 0 || index >= GetGeometryCount()) index = GetGeometryCount() - 1;
  m_geometry[static_cast<size_t>(index)]->UnregisterCells(detach ? this : nullptr, nullptr);
  m_geometry.erase(m_geometry.begin() + index);
  return GetGeometryCount();
}

// Only the frame fit receives the history; the recomputed outline and the local frame are updated
// without it.
void CKVShape::RefreshGeometry(CKVCommandHistory* history) {
  FitFrameToGeometry(history, true);
  RecomputeGeometry();
  UpdateLocalFrame();
}

// Adds a line from the local origin to the opposite corner: a shape 4 wide and 3 high gets one
// from (0, 0) to (4, 3). The end point is stored as plain numbers read from the cells at this
// moment.
void CKVShape::InsertDiagonalSection(CKVCommandHistory* history) {
  std::unique_ptr<CKVGeometry> section = NewGeometry(0.0, 0.0);
  auto diagonal = std::make_unique<CKVLineSegment>(
      kRowLineTo, nullptr, KV_DPOINT{GetWidthCell().GetDouble(), GetHeightCell().GetDouble()});
  CKVSegment* row = diagonal.get();
  section->AppendRow(std::move(diagonal));
  row->NotifyCellsChanged(this);
  // The index -1 appends the section, and undo then removes the last one.
  InsertGeometry(std::move(section), history, -1);
}

bool CKVShape::InsertGeometryRow(CKVCommandHistory* history, int32_t section,
                                 std::unique_ptr<CKVSegment> row, int32_t after, bool flag,
                                 bool replay) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr || !row) return false;
  // Read before the insertion, which changes the row count. Naming the last row as the one to
  // insert after is treated as an append.
  const int32_t last = geometry->RowCount() - 1;
  const bool append = after == kAppendRow || after == last;
  if (!geometry->InsertRow(this, std::move(row), append ? kAppendRow : after, flag)) return false;
  (void)replay;  // the section records nothing of its own for an insertion
  // The record holds the position of the new row, not of the one before it: inserting after row 2
  // records 3. An append is stored as kAppendRow, so its undo takes the last row whatever its
  // index.
  int32_t recorded = append ? kAppendRow : (after == 0 ? 0 : after + 1);
  RecordCommand(history, MakeRecordCommand(kCmdRowInserted, this,
                                           KVRowInsertedRecord{section, recorded, flag}));
  return true;
}

bool CKVShape::InsertGeometryRowAfter(CKVCommandHistory* history, int32_t section,
                                      std::unique_ptr<CKVSegment> row, int32_t after, bool flag,
                                      bool replay) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr || !row) return false;
  // The old cells must be recorded before the row goes in, while they still hold their values.
  // Being recorded before the insertion, they are replayed after the row has been taken out again.
  if (flag && history != nullptr && geometry->RowCount() > 0) {
    // The insertion may move the Start row onto the new vertex.
    RecordRowCell(history, *this, geometry->GetRow(0)->GetXCell(), kPropGeometryX);
    RecordRowCell(history, *this, geometry->GetRow(0)->GetYCell(), kPropGeometryY);
  }
  if (!geometry->InsertRow(this, std::move(row), after, flag)) return false;
  (void)replay;
  RecordCommand(history, MakeRecordCommand(kCmdRowInserted, this,
                                           KVRowInsertedRecord{section, after == 0 ? 0 : after + 1,
                                                               flag}));
  return true;
}

// Decides which rows really go, since a spline start cannot stand without a knot after it and a
// Start row must remain in front of it. The index may therefore move on to a knot, and one request
// may remove two rows.
void CKVShape::DeleteGeometryRow(CKVCommandHistory* history, int32_t section, int32_t index,
                                 bool flag, bool replay) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr || geometry->RowCount() == 0) return;
  if (index == kAppendRow) index = geometry->RowCount() - 1;
  if (index < 0 || index >= geometry->RowCount()) return;
  CKVSegment* row = geometry->GetRow(index);
  if (row->GetKind() == kRowSplineStart) {
    // The spline start stays and the knot behind it is removed in its place. If no row follows,
    // the lookup of the target below finds null and nothing is removed.
    ++index;
  } else if (row->GetKind() == kRowStart && IsSplineStartRow(geometry->GetRow(index + 1))) {
    // The spline start would be left without its sub-path: it and the Start row move onto the
    // first knot, which goes instead.
    CKVSegment* start = row;
    CKVSegment* splineStart = geometry->GetRow(index + 1);
    CKVSegment* knot = geometry->GetRow(index + 2);
    // A replay leaves these two rows where they are and only moves the index on to the knot.
    if (!replay && knot != nullptr) {
      for (CKVSegment* moved : {start, splineStart}) {
        const KVPropertyId ids[] = {kPropGeometryX, kPropGeometryY, kPropGeometryA,
                                    kPropGeometryB};
        CKVProperty* cells[] = {moved->GetXCell(), moved->GetYCell(), moved->GetACell(),
                                moved->GetBCell()};
        // All cells of both rows are recorded before any of them is written. Cells a row does not
        // have come back as null and are skipped by RecordRowCell.
        for (int32_t i = 0; i < 4; ++i) RecordRowCell(history, *this, cells[i], ids[i]);
      }
      // Computed once, before the start cells change. With the start at (1, 1) and the first knot
      // ending at (3, 2) the shift is (2, 1), and both rows move by that amount.
      KV_DPOINT shift{knot->GetEndPoint().x - start->GetEndPoint().x,
                      knot->GetEndPoint().y - start->GetEndPoint().y};
      for (CKVSegment* moved : {start, splineStart}) {
        moved->GetXCell()->SetDouble(moved->GetXCell()->GetDouble() + shift.x);
        moved->GetYCell()->SetDouble(moved->GetYCell()->GetDouble() + shift.y);
      }
      // The A and B cells of the spline start hold a second point, which has to move by the same
      // shift to keep its place relative to X and Y.
      if (CKVDoubleProp* a = splineStart->GetACell()) a->SetDouble(a->GetDouble() + shift.x);
      if (CKVDoubleProp* b = splineStart->GetBCell()) b->SetDouble(b->GetDouble() + shift.y);
    }
    index += 2;
  }
  CKVSegment* target = geometry->GetRow(index);
  if (target == nullptr) return;
  CKVSegment* next = geometry->GetRow(index + 1);
  // When the target is the spline's only knot, the spline start goes with it. In the rows Start,
  // spline start, knot, deleting index 2 removes row 2 and then row 1, leaving the Start row.
  int32_t removals = target->GetKind() == kRowSplineKnot && IsSplineStartRow(target->GetPrevious()) &&
                             (next == nullptr || next->GetKind() != kRowSplineKnot)
                         ? 2
                         : 1;
  // Goes from the higher index down, so a removal does not shift the row that is next in turn. The
  // row that now ends at the gap has its control point recentred, unless the flag is set.
  for (; removals > 0 && index >= 0; --removals) {
    RemoveRowWithUndo(history, section, index, flag, replay);
    --index;
    if (!flag && index >= 0 && index < geometry->RowCount()) {
      geometry->GetRow(index)->RecenterControlPoint(this, replay ? nullptr : history);
    }
  }
}

void CKVShape::RemoveRowWithUndo(CKVCommandHistory* history, int32_t section, int32_t index,
                                 bool flag, bool replay) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr) return;
  // Compared before the deletion, since the row count drops with it and the last row could no
  // longer be recognised.
  const bool last = index == kAppendRow || index == geometry->RowCount() - 1;
  std::unique_ptr<CKVSegment> removed =
      geometry->DeleteRow(this, index, replay ? nullptr : history, flag);
  if (!removed) return;
  if (history == nullptr) {
    removed->UnregisterCells(this, nullptr);
    return;
  }
  // The cells are unregistered before the row's own record is added, so undo puts the row back
  // first and then replays the cell steps onto it.
  removed->UnregisterCells(this, history);
  if (last) {
    RecordCommand(history, MakeRecordCommand(kCmdLastRowRemoved, this,
                                             KVRowRemovedRecord{section, std::move(removed),
                                                                kAppendRow, flag}));
  } else {
    // The record keeps the row to insert after, not the old index: a row removed from position 3
    // stores 2, and the replay puts it back at 3.
    RecordCommand(history, MakeRecordCommand(kCmdRowRemoved, this,
                                             KVRowRemovedRecord{section, std::move(removed),
                                                                index == 0 ? 0 : index - 1, flag}));
  }
}

// Moves the section's first row and returns it, or returns null if the section does not exist or
// has no rows.
CKVSegment* CKVShape::SetStartPoint(int32_t section, double x, double y) {
  CKVGeometry* geometry = GetGeometry(section);
  CKVSegment* start = geometry != nullptr ? geometry->GetRow(0) : nullptr;
  if (start == nullptr) return nullptr;
  SetDoubleValue(start->GetXCell(), kPropGeometryX, x, nullptr, 0);
  SetDoubleValue(start->GetYCell(), kPropGeometryY, y, nullptr, 0);
  return start;
}

// Covers every row of every section, hidden sections and start rows included.
void CKVShape::TranslateRows(const KV_DPOINT& delta, CKVCommandHistory* history, bool notify) {
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) {
      section->GetRow(i)->Translate(delta, this, history, notify);
    }
  }
}

void CKVShape::RotateRows(double angle, CKVCommandHistory* history) {
  // The pin is read once, so that all rows turn around the same local point.
  KV_DPOINT pin{GetLocPinXCell().GetDouble(), GetLocPinYCell().GetDouble()};
  for (auto& section : m_geometry) {
    // Goes from the last row to the first, so while a row turns, the rows before it still hold
    // their unrotated points.
    for (int32_t i = section->RowCount() - 1; i >= 0; --i) {
      section->GetRow(i)->Rotate(pin, angle, this, history);
    }
  }
}

void CKVShape::RescaleRows(double oldWidth, double oldHeight, double newWidth, double newHeight,
                           const KV_DPOINT& offset, CKVCommandHistory* history) {
  for (auto& section : m_geometry) {
    for (int32_t i = 0; i < section->RowCount(); ++i) {
      // Only rows of the line class or derived from it are rescaled; other kinds are passed over
      // unchanged.
      if (auto* line = dynamic_cast<CKVLineSegment*>(section->GetRow(i))) {
        line->Rescale(oldWidth, newWidth, oldHeight, newHeight, offset, this, history);
      }
    }
  }
}

// Serves undo and redo alike: replaying a command records its opposite in the history it is given.
// Returns false for a command type not handled here, or when the record or the section it names is
// gone.
bool CKVShape::ReplayGeometryCommand(CKVCommand& command, CKVCommandHistory* history) {
  switch (command.GetType()) {
    case kCmdShapeFrame: {
      auto* record = command.GetRecord<KVShapeFrameRecord>();
      if (record == nullptr) return false;
      // The present frame has to be captured before any cell is written, or the opposite step
      // would restore the values just set.
      RecordCommand(history, MakeFrameCommand());
      for (auto [cell, value] : {std::pair{&GetWidthCell(), record->width},
                                 std::pair{&GetHeightCell(), record->height},
                                 std::pair{&GetPinXCell(), record->pinX},
                                 std::pair{&GetPinYCell(), record->pinY}}) {
        // Cells with a locked value, and those that already hold the recorded one, are left alone
        // and send no change notice.
        if (cell->IsValueLocked() || cell->GetDouble() == value) continue;
        // Raised only while the change is announced, so that code reached from there can tell a
        // restored frame from an edit.
        m_restoringFrame = true;
        NoteCellChanging(cell);
        m_restoringFrame = false;
        cell->SetDouble(value);
      }
      UpdateLocalFrame();
      return true;
    }
    case kCmdRowInserted: {
      auto* record = command.GetRecord<KVRowInsertedRecord>();
      if (record == nullptr || GetGeometry(record->section) == nullptr) return false;
      RemoveRowWithUndo(history, record->section, record->row, record->flag, true);
      RecomputeGeometry();
      return true;
    }
    case kCmdRowRemoved:
    case kCmdLastRowRemoved: {
      auto* record = command.GetRecord<KVRowRemovedRecord>();
      if (record == nullptr || !record->row || GetGeometry(record->section) == nullptr) return false;
      // Taken before the move, which empties the record. A second replay of the same command would
      // find no row and return false.
      CKVSegment* row = record->row.get();
      bool inserted =
          command.GetType() == kCmdRowRemoved
              ? InsertGeometryRowAfter(history, record->section, std::move(record->row),
                                       record->position, record->flag, true)
              : InsertGeometryRow(history, record->section, std::move(record->row), kAppendRow,
                                  record->flag, true);
      if (!inserted) return false;
      // The formulas can be compiled only once the row is back in the section, where references to
      // the shape's cells can be resolved.
      row->RecompileFormulas(this, this);
      RecomputeGeometry();
      return true;
    }
    case kCmdVertexInserted: {
      auto* record = command.GetRecord<KVVertexInsertedRecord>();
      if (record == nullptr || GetGeometry(record->section) == nullptr) return false;
      DeleteVertexRow(history, record->section, record->row);
      return true;
    }
    case kCmdSectionRemoved: {
      auto* record = command.GetRecord<KVSectionRemovedRecord>();
      if (record == nullptr || !record->section) return false;
      CKVGeometry* section = record->section.get();
      InsertGeometry(std::move(record->section), history, record->index);
      section->RecompileFormulas(this, this);
      UpdateLocalFrame();
      return true;
    }
    case kCmdLastSectionRemoved: {
      auto* record = command.GetRecord<KVLastSectionRemovedRecord>();
      if (record == nullptr) return false;
      // The removal was recorded on a shape without sections, so there is nothing to put back and
      // the replay counts as done.
      if (!record->section) return true;
      CKVGeometry* section = record->section.get();
      InsertGeometry(std::move(record->section), history, -1);
      section->RecompileFormulas(this, this);
      UpdateLocalFrame();
      return true;
    }
    case kCmdSectionInserted:
      // Checked first because RemoveSectionRecorded adds a record even when it finds no section to
      // take out.
      if (m_geometry.empty()) return false;
      // Undo takes the section out only: fitting the frame here, as a deletion by the user
      // does, would move rows the insertion never touched.
      RemoveSectionRecorded(history, static_cast<int32_t>(command.GetValue()));
      UpdateLocalFrame();
      return true;
    default:
      return false;
  }
}

// The shape's side of vertex-by-vertex editing: new vertices on the outline, vertices removed,
// the table view's row copy and delete, the 1-D line made 2-D before its first extra vertex, and
// the marks that tell a drag which rows to flatten again.
#include <cmath>

#include "model/cells/objects/commands/command_history.h"
#include "model/cells/formulas/generated_formula.h"
#include "model/drawables/paint/arrow_draw_paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/base/number_text.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_commands.h"
#include "model/drawables/rows/spline_rows.h"

namespace {

// A null row counts as no spline row, so a caller may pass the result of a lookup unchecked.
bool IsSplineRow(const CKVSegment* row) {
  return row != nullptr && (row->GetKind() == kRowSplineKnot || row->GetKind() == kRowSplineStart);
}

// The mark is OR-ed in, so the row's other flag bits survive and marking a row twice changes
// nothing. An index for which GetRow returns null is passed over, which lets callers hand in
// neighbours such as index + 2 without a range check.
void MarkRow(CKVGeometry& section, int32_t index) {
  if (CKVSegment* row = section.GetRow(index)) {
    row->SetFlags(static_cast<uint8_t>(row->GetFlags() | CKVShape::kRowChangedMark));
  }
}

// A rounded corner reaches over the rows beside it: the two rows after the changed one and the
// one before it change their rounded ends too, stepping over the Start row of a closed section
// onto the row that closes it.
void MarkRoundedNeighbours(CKVGeometry& section, int32_t index) {
  // NextRowIndex returning the index itself means there is no following row. When it returns 0 the
  // walk has come round to the Start row; that row is marked and the walk goes one further. With
  // rows 0 to 4 and index 4 wrapping to 0, rows 0 and 1 are both marked.
  int32_t next = section.NextRowIndex(index);
  if (next != index) {
    MarkRow(section, next);
    if (next == 0) MarkRow(section, next = section.NextRowIndex(0));
  }
  int32_t after = section.NextRowIndex(next);
  MarkRow(section, after);
  if (after == 0) MarkRow(section, after = section.NextRowIndex(0));
  // If the walk stops on the row just before the Start row, the Start row is marked as well,
  // because the two meet in one corner. The backward walk ends with the mirrored test.
  if (section.NextRowIndex(after) == 0) MarkRow(section, 0);
  int32_t previous = section.PreviousRowIndex(index);
  if (previous != index) {
    MarkRow(section, previous);
    if (previous == 0) MarkRow(section, previous = section.PreviousRowIndex(0));
  }
  // From the Start row, one step back reaches the row that closes the section, which ends on the
  // same point. A second step is needed to reach a real neighbour: with rows 0 to 4, row 4 is
  // marked first and then row 3.
  if (index == 0) MarkRow(section, previous = section.PreviousRowIndex(previous));
  if (section.PreviousRowIndex(previous) == 0) MarkRow(section, 0);
}

}  // namespace

// Two rows are the Start row and a single segment, so a shape with a second section or one more
// vertex no longer qualifies.
bool CKVShape::IsSimpleLine() const {
  return m_geometry.size() == 1 && m_geometry.front()->RowCount() == 2;
}

// Works on a copy of the point because WorldToLocal rewrites its argument. A kind outside the
// cases, the Start row included, gives null, which PlaceVertexAtPoint takes as nothing to insert.
std::unique_ptr<CKVSegment> CKVShape::NewRowAtWorldPoint(int32_t kind, const KV_DPOINT& worldPoint) {
  KV_DPOINT point = worldPoint;
  WorldToLocal(point);
  switch (kind) {
    case kRowLineTo:
    case kRowArcTo:
    case kRowEllipseTo:
      return std::make_unique<CKVLineSegment>(static_cast<uint8_t>(kind), nullptr, point);
    case kRowSplineKnot: return std::make_unique<CKVSplineSegment>(nullptr, point);
    case kRowSplineStart: return std::make_unique<CKVSplineStart>(nullptr, point);
    default: return nullptr;
  }
}

void CKVShape::InsertVertexAtPoint(CKVCommandHistory* history, int32_t section,
                                   const KV_DPOINT& worldPoint, int32_t kind, int32_t before,
                                   bool keep) {
  PlaceVertexAtPoint(history, section, worldPoint, kind, before, keep, false);
}

void CKVShape::AppendVertexAtPoint(CKVCommandHistory* history, int32_t section,
                                   const KV_DPOINT& worldPoint, int32_t kind, int32_t before,
                                   bool keep) {
  PlaceVertexAtPoint(history, section, worldPoint, kind, before, keep, true);
}

// Shared body of inserting and appending; the two differ in the insertion call and in whether the
// new cells get relative formulas at the end.
void CKVShape::PlaceVertexAtPoint(CKVCommandHistory* history, int32_t section,
                                  const KV_DPOINT& worldPoint, int32_t kind, int32_t before,
                                  bool keep, bool append) {
  if (history != nullptr) {
    if (auto command = MakeFrameCommand()) history->AddCommand(std::move(command));
  }
  // Has to run before the point is converted: it can change the shape's pin, size and angle, and
  // the local coordinates of the new row depend on them.
  MakeLineEditable(history);
  std::unique_ptr<CKVSegment> row = NewRowAtWorldPoint(kind, worldPoint);
  CKVGeometry* geometry = GetGeometry(section);
  if (!row || geometry == nullptr) return;
  // Ownership moves into the section with the insertion, so a plain pointer is kept for the refit
  // and the formulas.
  CKVSegment* added = row.get();
  const bool placed = append ? InsertGeometryRow(history, section, std::move(row), before, keep, false)
                             : InsertGeometryRowAfter(history, section, std::move(row), before, keep, false);
  if (!placed) return;
  // With the new row at before + 1, its successor is at before + 2: for before = 1 the new row is
  // 2 and the successor 3. Without a successor the function ends here, leaving the row neither
  // refitted nor given formulas.
  CKVSegment* next = geometry->GetRow(before + 2);
  if (next == nullptr) return;
  if (!keep) added->RefitAfterSplit(this, next, history);
  if (append) return;
  MakeRelativeFormula(added->GetXCell(), kPropGeometryX, false, history);
  MakeRelativeFormula(added->GetYCell(), kPropGeometryY, false, history);
}

// Returns how many rows the section lost, measured from the row count before and after, or 0 when
// the index is out of range or fewer than two rows exist.
int32_t CKVShape::RemoveVertex(CKVCommandHistory* history, int32_t section, int32_t index) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr || geometry->RowCount() < 2) return 0;
  if (index < 0 || index >= geometry->RowCount()) return 0;
  const int32_t before = geometry->RowCount();
  FitFrameToGeometry(history, true);
  CKVSegment* start = geometry->GetRow(0);
  // Gives a row bound to the Start row's cells an end point of its own. The values must be set
  // first, since MakeRelativeFormula computes its ratio from what the cell holds at that moment.
  auto releaseOnto = [&](CKVSegment* bound, const KV_DPOINT& point) {
    SetDoubleValue(bound->GetXCell(), kPropGeometryX, point.x, history,
                   history != nullptr ? kCmdCellDouble : 0);
    SetDoubleValue(bound->GetYCell(), kPropGeometryY, point.y, history,
                   history != nullptr ? kCmdCellDouble : 0);
    MakeRelativeFormula(bound->GetXCell(), kPropGeometryX, false, history);
    MakeRelativeFormula(bound->GetYCell(), kPropGeometryY, false, history);
  };
  // This is the vertex at index 1 with the closing row right behind it. Left bound to the Start
  // row, the closing row would end where it begins once the vertex is gone, a line of no length.
  if (index > 0 && index + 1 < geometry->RowCount() && geometry->GetRow(index - 1) == start &&
      geometry->GetRow(index + 1)->IsBoundTo(start->GetXCell(), start->GetYCell())) {
    // The closing row followed the Start row; with the vertex gone it keeps the vertex's place.
    releaseOnto(geometry->GetRow(index + 1), geometry->GetRow(index)->GetEndPoint());
  } else if (index == 0 && geometry->RowCount() == 3 &&
             geometry->GetRow(2)->IsBoundTo(start->GetXCell(), start->GetYCell())) {
    // In a three-row closed section the Start row itself is not deleted. The closing row, index 2,
    // goes in its place, so rows 0 and 1 remain as an open line.
    releaseOnto(geometry->GetRow(2), start->GetEndPoint());
    index = 2;
  }
  DeleteGeometryRow(history, section, index, true, false);
  RefreshGeometry(history);
  return before - geometry->RowCount();
}

// Given a row, inserts it at the index; given none, inserts a new row built from the one at the
// index. The undo record is added only after the insertion succeeded.
void CKVShape::InsertVertexRow(CKVCommandHistory* history, int32_t section, int32_t index,
                               bool flag, std::unique_ptr<CKVSegment> row) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr) return;
  int32_t after = 0;
  if (row) {
    if (index == kAppendRow || index == geometry->RowCount()) {
      after = CKVGeometry::kAppend;
    } else {
      // InsertRow takes the row to insert after, hence index - 1: asking for place 3 inserts after
      // row 2. Index 0 also gives 0, so the Start row stays first.
      after = index == 0 ? 0 : index - 1;
    }
  } else {
    CKVSegment* source = geometry->GetRow(index);
    if (source == nullptr) return;
    const KV_DPOINT end = source->GetEndPoint();
    if (IsSplineRow(source)) {
      auto knot = std::make_unique<CKVSplineSegment>(nullptr, end);
      KV_DPOINT control{source->GetACell()->GetDouble(), source->GetBCell()->GetDouble()};
      // A spline start's control point leads into its piece: the copy's points back along it.
      if (source->GetKind() == kRowSplineStart) control = {2 * end.x - control.x, 2 * end.y - control.y};
      // For a spline start ending at (4, 4) with its control point at (3, 2), the knot gets (5,
      // 6), the mirror image through the end point. A knot's control point is copied unchanged.
      knot->GetACell()->SetDouble(control.x);
      knot->GetBCell()->SetDouble(control.y);
      row = std::move(knot);
    } else {
      row = std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, end);
    }
    row->NotifyCellsChanged(this);
    const bool last = index == geometry->RowCount() - 1;
    // A copy of the last row of a closed section goes in front of it, so the closing row stays
    // last: with five rows, copying row 4 inserts after row 3.
    after = last && geometry->IsClosed() && index > 0 ? index - 1 : index;
  }
  CKVSegment* added = row.get();
  if (!geometry->InsertRow(this, std::move(row), after, flag)) return;
  if (history != nullptr) {
    // The index is looked up again because the requested one may be kAppendRow or differ from
    // where the row landed.
    history->AddCommand(MakeRecordCommand(kCmdVertexInserted, this,
                                          KVVertexInsertedRecord{section, geometry->IndexOf(added)}));
  }
}

void CKVShape::DeleteVertexRow(CKVCommandHistory* history, int32_t section, int32_t index) {
  CKVGeometry* geometry = GetGeometry(section);
  if (geometry == nullptr) return;
  CKVSegment* row = geometry->GetRow(index);
  if (row == nullptr) return;
  CKVSegment* next = geometry->GetRow(index + 1);
  // A knot that is the only one behind its spline start takes the start with it. With a spline
  // start at 2, a knot at 3 and a line at 4, deleting 3 removes row 3 here and then row 2 below.
  if (row->GetKind() == kRowSplineKnot && row->GetPrevious() != nullptr &&
      row->GetPrevious()->GetKind() == kRowSplineStart &&
      (next == nullptr || next->GetKind() != kRowSplineKnot)) {
    RemoveRowWithUndo(history, section, index, false, false);
    --index;
  }
  // Fetched again, since the removal above may have destroyed the earlier row and moved the index.
  row = geometry->GetRow(index);
  if (row != nullptr) {
    CKVSegment* previous = row->GetPrevious();
    next = geometry->GetRow(index + 1);
    const bool rejoin = previous != nullptr && previous->GetKind() != kRowStart && next != nullptr &&
                        next->GetKind() == kRowSplineStart;
    RemoveRowWithUndo(history, section, index, rejoin, false);
  }
  RecomputeGeometry();
}

// Does nothing unless the shape is one-dimensional and still a plain two-row line, so later
// vertices pass through unchanged.
void CKVShape::MakeLineEditable(CKVCommandHistory* history) {
  if (!IsOneDimensional() || !IsSimpleLine()) return;
  MakeTwoDimensionalForEdit(history);
  RefreshGeometry(nullptr);
}

// Turns the line's angle into row coordinates, refits the size and centres the local pin, then
// ends with an angle of 0. The steps build on each other's values, so their order matters.
void CKVShape::MakeTwoDimensionalForEdit(CKVCommandHistory* history) {
  // The lock is lifted first, through the history, so that undo can put it back.
  if (GetLockValue(kPropLockCalcWH)) {
    SetBoolValue(GetLockCell(kPropLockCalcWH), kPropLockCalcWH, false, history,
                 history != nullptr ? kCmdCellBool : 0);
  }
  MakeTwoDimensional(history);
  if (!GetAngleCell().IsValueLocked()) RotateRows(GetAngleCell().GetDouble(), history);
  // Read before FitSizeToRows changes them; RescaleRows below needs the old size beside the new
  // one.
  const double oldWidth = GetWidthCell().GetDouble();
  const double oldHeight = GetHeightCell().GetDouble();
  // A size counts as free when neither cell has a formula, or has only a link formula. Otherwise
  // the formulas keep control and the size is not refitted.
  const bool sizeFree = (!GetWidthCell().HasFormula() || GetWidthCell().HasLinkFormula()) &&
                        (!GetHeightCell().HasFormula() || GetHeightCell().HasLinkFormula());
  if (sizeFree) {
    // FitSizeToRows is given no history, so both cells are recorded before it runs.
    if (history != nullptr) {
      if (auto command = MakeFormulaCommand(&GetWidthCell(), kPropWidth)) history->AddCommand(std::move(command));
      if (auto command = MakeFormulaCommand(&GetHeightCell(), kPropHeight)) history->AddCommand(std::move(command));
    }
    FitSizeToRows();
  }
  const double oldPinX = GetLocPinXCell().GetDouble();
  const double oldPinY = GetLocPinYCell().GetDouble();
  const int32_t valueCommand = history != nullptr ? kCmdCellDouble : 0;
  SetDoubleValue(&GetLocPinXCell(), kPropLocPinX, GetWidthCell().GetDouble() * 0.5, history,
                 valueCommand);
  SetDoubleValue(&GetLocPinYCell(), kPropLocPinY, GetHeightCell().GetDouble() * 0.5, history,
                 valueCommand);
  MakeRelativeFormula(&GetLocPinXCell(), kPropLocPinX, false, history);
  MakeRelativeFormula(&GetLocPinYCell(), kPropLocPinY, false, history);
  // The pin moves by as much as the local pin did, which keeps the outline in place: if the local
  // pin goes from 0 to 2, a pin at 1 goes to 3. Adding the difference axis by axis relies on the
  // angle ending at 0.
  SetDoubleValue(&GetPinXCell(), kPropGPinX,
                 GetPinXCell().GetDouble() + GetLocPinXCell().GetDouble() - oldPinX, history,
                 valueCommand);
  SetDoubleValue(&GetPinYCell(), kPropGPinY,
                 GetPinYCell().GetDouble() + GetLocPinYCell().GetDouble() - oldPinY, history,
                 valueCommand);
  RescaleRows(oldWidth, oldHeight, GetWidthCell().GetDouble(), GetHeightCell().GetDouble(),
              {0.0, 0.0}, history);
  SetDoubleValue(&GetAngleCell(), kPropAngle, 0.0, history, valueCommand);
}

// Marks the row and the rows whose course depends on it, since a segment begins where the previous
// one ends.
void CKVShape::MarkRowForRecompute(int32_t section, int32_t index) {
  CKVGeometry* geometry = GetGeometry(section);
  CKVSegment* row = geometry != nullptr ? geometry->GetRow(index) : nullptr;
  if (row == nullptr) return;
  MarkRow(*geometry, index);
  // Comes before the return for the last row, because the rounded corners of a closed section
  // reach past its end.
  if (GetCornersRounding() != 0.0) MarkRoundedNeighbours(*geometry, index);
  if (index == geometry->RowCount() - 1) return;
  switch (row->GetKind()) {
    case kRowStart:
      // Moving the Start row of a closed section also moves the end of its last row.
      if (geometry->IsClosed()) MarkRow(*geometry, geometry->RowCount() - 1);
      MarkRow(*geometry, index + 1);
      break;
    case kRowSplineKnot:
    case kRowSplineStart:
      MarkRow(*geometry, index + 1);
      // A spline start that follows a spline row passes the change on to the row behind it, so
      // that one is marked too.
      if (geometry->GetRow(index + 1)->GetKind() == kRowSplineStart) MarkRow(*geometry, index + 2);
      break;
    default:
      MarkRow(*geometry, index + 1);
      break;
  }
}

// Clears the changed mark alone, leaving kRowTrackedMark and other bits. Both mark loops begin at
// row 1 and leave the Start row's flags as they are.
void CKVShape::ClearRowMarks() {
  for (auto& section : m_geometry) {
    for (int32_t i = 1; i < section->RowCount(); ++i) {
      CKVSegment* row = section->GetRow(i);
      row->SetFlags(static_cast<uint8_t>(row->GetFlags() & ~kRowChangedMark));
    }
  }
}

void CKVShape::MarkAllRowsTracked() {
  for (auto& section : m_geometry) {
    for (int32_t i = 1; i < section->RowCount(); ++i) {
      CKVSegment* row = section->GetRow(i);
      row->SetFlags(static_cast<uint8_t>(row->GetFlags() | kRowTrackedMark));
    }
  }
}

// Replaces the cell's content by a formula that scales with the shape. A value of 3 in a width of
// 4 becomes Width* followed by the ratio 0.75. X and A follow Width, the rest of the range Height;
// ids outside it go to the base class. The range test relies on the order of the property ids.
void CKVShape::MakeRelativeFormula(CKVProperty* cell, KVPropertyId id, bool removeWhenDegenerate,
                                   CKVCommandHistory* history) {
  if (cell == nullptr) return;
  if (id < kPropGeometryX || id > kPropGeometryB) {
    CKVArrowDrawPaint::MakeRelativeFormula(cell, id, removeWhenDegenerate, history);
    return;
  }
  const bool horizontal = id == kPropGeometryX || id == kPropGeometryA;
  const double size = horizontal ? GetWidthCell().GetDouble() : GetHeightCell().GetDouble();
  // With a size of 0 no ratio exists. The caller chooses between dropping the formula and, further
  // down, a ratio of 0.5 that avoids the division.
  if (size == 0 && removeWhenDegenerate) {
    if (cell->HasFormula()) RemoveFormulaRecorded(history, cell, id);
    return;
  }
  // Recorded while the old formula is still in the cell, before it is unregistered and replaced.
  if (history != nullptr) {
    if (auto command = MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
  }
  if (cell->HasFormula()) UnregisterCellFormula(cell, true);
  const double ratio = size == 0 ? 0.5 : cell->GetDouble() / size;
  CompileGeneratedFormula(this, cell, id, (horizontal ? u"Width*" : u"Height*") + FormatFixedText(ratio),
                          false);
}

// The shape's side of the drawing tools' and the vertex editor's drags: what the begin, every
// step and the end of each mode do to the rows and the frame cells. Steps change values only;
// the end records, refits the frame and tells the cells' dependants.
#include <cmath>
#include <limits>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/base/draw/tool.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "model/drawables/rows/spline_rows.h"

namespace {

// Measuring starts from an inside-out box, min at plus and max at minus this value, so the first
// point added sets both corners. If nothing is added, min stays above max, which ApplyDragFrame
// takes as nothing measured.
constexpr double kDragEmptyBox = 1e301;
// Without a view the capture box of the close test is 11 model units wide.
constexpr double kDefaultCaptureHalf = 5.5;

// Accepts null, so a caller can pass a neighbour row without first checking that there is one.
bool IsDraggedArcRow(const CKVSegment* row) {
  return row != nullptr && (row->GetKind() == kRowArcTo || row->GetKind() == kRowEllipseTo);
}

bool IsSplineKind(const CKVSegment* row) {
  return row != nullptr && (row->GetKind() == kRowSplineKnot || row->GetKind() == kRowSplineStart);
}

// No formula, or one the program generated.
bool IsFreeCell(const CKVProperty* cell) {
  // A missing cell does not count as free, so a row without an A or B cell is never taken for one
  // with a movable control point.
  return cell != nullptr && (!cell->HasFormula() || cell->HasLinkFormula());
}

// Both coordinates have to be free. A user's formula in either cell means the drag must not carry
// or refit the control point.
bool HasFreeControl(CKVSegment* row) {
  return IsFreeCell(row->GetACell()) && IsFreeCell(row->GetBCell());
}

// Adds the bits and leaves the row's other flags alone. Null is ignored, so neighbours and first
// rows can be passed unchecked.
void SetMark(CKVSegment* row, uint8_t mark) {
  if (row != nullptr) row->SetFlags(static_cast<uint8_t>(row->GetFlags() | mark));
}

void ClearMark(CKVSegment* row, uint8_t mark) {
  if (row != nullptr) row->SetFlags(static_cast<uint8_t>(row->GetFlags() & ~mark));
}

// Without a parent owner the shape sits directly in world coordinates, so the point comes back
// unchanged.
KV_DPOINT WorldToParent(CKVPlaceObject& shape, KV_DPOINT point) {
  if (CKVPaintOwner* parent = shape.GetParentOwner()) return parent->WorldToLocalPoint(point);
  return point;
}

KV_DPOINT ParentToWorld(CKVPlaceObject& shape, KV_DPOINT point) {
  if (CKVPaintOwner* parent = shape.GetParentOwner()) return parent->LocalToWorldPoint(point);
  return point;
}

KV_DPOINT DragWorldToLocal(CKVPlaceObject& shape, KV_DPOINT point) {
  shape.WorldToLocal(point);
  return point;
}

KV_DPOINT DragLocalToWorld(CKVPlaceObject& shape, KV_DPOINT point) {
  shape.LocalToWorld(point);
  return point;
}

// A world displacement as a local one.
KV_DPOINT WorldVectorToLocal(CKVPlaceObject& shape, const KV_DPOINT& vector) {
  // Converting both ends of the vector and subtracting cancels the frame's offset. If world (0,0)
  // becomes local (-3,-4) and the vector (2,0) becomes (-1,-4), the displacement is (2,0).
  // Converting the vector as if it were a point would give (-1,-4).
  const KV_DPOINT origin = DragWorldToLocal(shape, {0.0, 0.0});
  const KV_DPOINT moved = DragWorldToLocal(shape, vector);
  return {moved.x - origin.x, moved.y - origin.y};
}

// A positive angle turns the x axis towards the y axis: (2,1) about (1,1) by a quarter turn has dx
// = 1 and dy = 0, and lands on (1,2).
KV_DPOINT RotatedAbout(const KV_DPOINT& point, const KV_DPOINT& centre, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = point.x - centre.x, dy = point.y - centre.y;
  return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

const KVPointSelection* FirstEntry(const KVPointSelectionList* entries) {
  return entries != nullptr && !entries->empty() ? &entries->front() : nullptr;
}

// Counts vertex entries only; a selected control point or handle on the same row does not make its
// vertex selected. Callers may pass the row before or after the one at hand, even if it lies
// outside the section.
bool IsSelected(const KVPointSelectionList& entries, int32_t section, int32_t row) {
  for (const KVPointSelection& entry : entries) {
    if ((entry.flags & KVHandleHit::kVertex) != 0 && entry.section == section && entry.row == row) {
      return true;
    }
  }
  return false;
}

void MarkFrameCellsChanged(CKVShape& shape) {
  shape.MarkChanged(&shape.GetWidthCell());
  shape.MarkChanged(&shape.GetHeightCell());
}

// The section a polyline step draws into and the row it drags: the second row when drawing at
// the start of an open section, the last row otherwise.
struct PolylineTarget {
  int32_t section = -1;
  CKVGeometry* geometry = nullptr;
  CKVSegment* row = nullptr;
  bool atStart = false;
};

// Without an entry the last section is taken. In a section of five rows the dragged row is row 1
// when the entry carries kOpenStart, else row 4. Callers test the row for null before using the
// geometry.
PolylineTarget FindPolylineTarget(CKVShape& shape, const KVPointSelectionList* entries) {
  PolylineTarget target;
  const KVPointSelection* entry = FirstEntry(entries);
  target.section = entry != nullptr ? entry->section : shape.GetGeometryCount() - 1;
  target.geometry = shape.GetGeometry(target.section);
  if (target.geometry == nullptr || target.geometry->RowCount() < 2) {
    // Fewer than two rows leave no segment to drag. The section index stays set, but geometry and
    // row are both null.
    target.geometry = nullptr;
    return target;
  }
  target.atStart = entry != nullptr && (entry->flags & KVHandleHit::kOpenStart) != 0;
  target.row = target.atStart ? target.geometry->GetRow(1)
                              : target.geometry->GetRow(target.geometry->RowCount() - 1);
  return target;
}

// The records of a vertex-editor drag: one per selected vertex, control point or control handle
// that exists, with the rows whose shape follows it.
std::vector<KVHandleHit> CollectMovingPoints(CKVShape& shape, const KVPointSelectionList& entries) {
  std::vector<KVHandleHit> records;
  const uint32_t served =
      KVHandleHit::kVertex | KVHandleHit::kControlPoint | KVHandleHit::kControlHandle;
  for (const KVPointSelection& entry : entries) {
    // Entries of another kind, and below those naming a row that does not exist, are dropped
    // without an error, so the result can be shorter than the selection or empty.
    if ((entry.flags & served) == 0) continue;
    CKVGeometry* section = shape.GetGeometry(entry.section);
    CKVSegment* row = section != nullptr ? section->GetRow(entry.row) : nullptr;
    if (row == nullptr) continue;
    KVHandleHit record;
    record.kind = entry.flags;
    record.section = entry.section;
    record.row = entry.row;
    record.handle = entry.handle;
    if ((entry.flags & KVHandleHit::kVertex) != 0) {
      // An arc row ends at the selected vertex and starts at the end of the row before it. With
      // both vertices selected the arc travels as a whole, so its control point gets its own
      // record and moves by the same vector. With only the end selected the arc changes shape, and
      // the row is listed as a follower of the vertex.
      if (IsDraggedArcRow(row) && HasFreeControl(row)) {
        if (IsSelected(entries, entry.section, entry.row - 1)) {
          KVHandleHit control;
          control.kind = KVHandleHit::kControlPoint;
          control.section = entry.section;
          control.row = entry.row;
          control.handle = 1;
          records.push_back(control);
        } else {
          record.rows.push_back(row);
        }
      }
      // The start of a spline also depends on the row before it, which therefore follows the
      // vertex. Row 0 has no such neighbour.
      if (row->GetKind() == kRowSplineStart && entry.row > 0) {
        record.rows.push_back(section->GetRow(entry.row - 1));
      }
      // The next row starts at this vertex, so a spline row there follows it. An arc row follows
      // only if its own end is not selected; if it is, the arc's turn in this loop adds a control
      // point record instead.
      CKVSegment* next = section->GetRow(entry.row + 1);
      if (IsSplineKind(next)) record.rows.push_back(next);
      if (IsDraggedArcRow(next) && HasFreeControl(next) &&
          !IsSelected(entries, entry.section, entry.row + 1)) {
        record.rows.push_back(next);
      }
      // In a closed section the last row ends on the first vertex, so moving row 0 has to bring
      // the last row along to keep the outline closed.
      if (entry.row == 0 && section->IsClosed() && section->RowCount() > 1) {
        record.rows.push_back(section->GetRow(section->RowCount() - 1));
      }
    } else if ((entry.flags & KVHandleHit::kControlPoint) != 0 && !shape.IsSimpleLine() &&
               IsSelected(entries, entry.section, entry.row) &&
               IsSelected(entries, entry.section, entry.row - 1)) {
      // Both ends move: the control point moves with them.
      continue;
    }
    // The follower pointers in a record are borrowed from the section, so the records are good
    // only as long as those rows exist.
    records.push_back(std::move(record));
  }
  return records;
}

// The steps move rows, give them generated formulas and change the frame without undo; the
// frame, the local pin and every free row cell are recorded first so undo gives them back
// exactly.
void RecordDraggedState(CKVShape& shape, CKVCommandHistory* history) {
  // Has to run before the rows or cells it covers are changed, because the commands are built from
  // the state found here. Without a history the drag still works and nothing is recorded.
  if (history == nullptr) return;
  history->AddCommand(shape.MakeFrameCommand());
  if (auto command = shape.MakeFormulaCommand(&shape.GetLocPinYCell(), kPropLocPinY)) {
    history->AddCommand(std::move(command));
  }
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry& section = *shape.GetGeometry(s);
    for (int32_t r = 0; r < section.RowCount(); ++r) {
      CKVSegment* row = section.GetRow(r);
      const std::pair<CKVProperty*, KVPropertyId> cells[] = {{row->GetXCell(), kPropGeometryX},
                                                             {row->GetYCell(), kPropGeometryY},
                                                             {row->GetACell(), kPropGeometryA},
                                                             {row->GetBCell(), kPropGeometryB}};
      for (const auto& [cell, id] : cells) {
        // Skips cells the row lacks as well as those holding a user's formula, so
        // MakeFormulaCommand gets an existing cell here.
        if (!IsFreeCell(cell)) continue;
        if (auto command = shape.MakeFormulaCommand(cell, id))
          history->AddCommand(std::move(command));
      }
    }
  }
}

// The freehand fit's smoothing percentage and scale: the document's, else 50 and 1.
int32_t FreehandPercent(CKVShape& shape) {
  CKVDocumentServices* document = shape.GetDocument();
  return document != nullptr ? document->GetSplineSmoothing() : 50;
}

double FreehandScale(CKVShape& shape) {
  CKVDocumentServices* document = shape.GetDocument();
  return document != nullptr ? document->GetDrawingScale() : 1.0;
}

// The knot a freehand drag draws: the last row of the section when it is a spline row.
CKVSplineSegment* FreehandKnot(CKVGeometry* section) {
  // The minimum of three rows also lets the begin of the drag read the last two rows without a
  // check of its own. The cast is valid because IsKindOf has confirmed the type.
  if (section == nullptr || section->RowCount() < 3) return nullptr;
  CKVSegment* last = section->GetRow(section->RowCount() - 1);
  return last->IsKindOf(kKindSplineSegment) ? static_cast<CKVSplineSegment*>(last) : nullptr;
}

}  // namespace

// Created on first use and kept by the shape, so the extent and the moving points set by the begin
// are still there for the steps and the end.
KVShapeDragState& CKVShape::DragState() {
  if (!m_dragState) m_dragState = std::make_unique<KVShapeDragState>();
  return *m_dragState;
}

void CKVShape::ApplyDragFrame(KV_DPOINT min, KV_DPOINT max, bool vertexDrag) {
  KVShapeDragState& state = DragState();
  // A vertex drag can move points anywhere in the shape, so the corners passed in are ignored and
  // the rows are measured afresh.
  if (vertexDrag) {
    min = {kDragEmptyBox, kDragEmptyBox};
    max = {-kDragEmptyBox, -kDragEmptyBox};
    AddRowBounds(min, max);
  }
  // Nothing was measured, so the frame stays as it was instead of being fitted to an inside-out
  // box.
  if (min.x > max.x || min.y > max.y) return;
  ApplyFrameBox(min, max);
  // The pin was placed for the local pin its formula gives at the new size; the local pin takes
  // that value now, so the steps and the end convert points through the frame the pin assumes.
  for (CKVDoubleProp* locPin : {&GetLocPinXCell(), &GetLocPinYCell()}) {
    if (!locPin->HasFormula()) continue;
    locPin->MarkStale();
    locPin->Recalculate();
  }
  // Moves the box so that its low corner lies at the local origin; a one-dimensional shape is
  // moved in y only. For min (-2,-3) and max (8,5) the shift is (2,3) and the box becomes (0,0) to
  // (10,8). One-dimensional, the shift is (0,3) and the box (-2,0) to (8,8). With the size locked
  // there is no shift.
  const bool locked = GetLockValue(kPropLockCalcWH);
  KV_DPOINT shift{0.0, 0.0};
  if (!locked) shift = IsOneDimensional() ? KV_DPOINT{0.0, -min.y} : KV_DPOINT{-min.x, -min.y};
  KV_DPOINT low{min.x + shift.x, min.y + shift.y};
  KV_DPOINT high{max.x + shift.x, max.y + shift.y};
  // The stored extent takes the same shift, so that the next step, which starts from it, adds its
  // rows in matching coordinates. Without this the box would drift a little further with each
  // shifted step.
  state.extentMin = {state.extentMin.x + shift.x, state.extentMin.y + shift.y};
  state.extentMax = {state.extentMax.x + shift.x, state.extentMax.y + shift.y};
  if (vertexDrag) {
    // The frame keeps at least the extent of the start of the drag until the drag ends.
    WidenCorners(low, high, state.extentMin);
    WidenCorners(low, high, state.extentMax);
    SetLocalFrame({low.x, low.y, high.x, high.y});
    // The local frame has just been set by hand, so the stale mark is cleared, while the change of
    // size is still noted.
    m_changeMark = (m_changeMark | kSizeChanged) & ~kFrameStale;
    return;
  }
  InflateBounds(low, high);
  SetLocalFrame({low.x, low.y, high.x, high.y});
  m_changeMark &= ~kFrameStale;
}

// The part of the end shared by the drawing modes and by vertices that join two open ends. The
// order matters: closing the path may change rows, so it comes before the frame is fitted, and
// dependants are told last, when the cells hold their final values.
void CKVShape::CommitDrag(CKVCommandHistory* history, CKVTool* tool, int32_t section,
                          bool moveLast) {
  MarkFrameCellsChanged(*this);
  if (CKVGeometry* geometry = GetGeometry(section)) {
    // The capture box is 11 device pixels wide with a tool, so its model size follows the zoom. A
    // conversion giving (22,-22) yields half sizes of 11 and 11; the absolute value is needed
    // because an axis may change sign between device and model.
    KV_DPOINT capture{kDefaultCaptureHalf, kDefaultCaptureHalf};
    if (tool != nullptr) {
      const KV_DPOINT size = tool->DeviceToModelSize({11.0, 11.0});
      capture = {std::fabs(size.x) / 2, std::fabs(size.y) / 2};
    }
    // SnapClose is called first whatever the lock says, so a path can close without being filled.
    // Fill is switched on only if the path did close and the cell is not locked.
    if (geometry->SnapClose(capture, this, section, moveLast, history) &&
        !geometry->GetFilledCell()->IsValueLocked()) {
      if (history != nullptr) {
        // The old formula has to be recorded before the value is overwritten two steps below.
        if (auto command = MakeFormulaCommand(geometry->GetFilledCell(), kPropGeometryFilled)) {
          history->AddCommand(std::move(command));
        }
      }
      geometry->SetFilledValue(1);
    }
  }
  FitFrameToGeometry(history, true);
  UpdateLocalFrame();
  // A cell with a user's formula or a locked value is passed over; only free cells are announced
  // as changing.
  auto notifyFree = [this](CKVProperty* cell) {
    if (IsFreeCell(cell) && !cell->IsValueLocked()) NoteCellChanging(cell);
  };
  if (IsOneDimensional()) {
    // A one-dimensional shape is placed by its two ends, so these are announced instead of the
    // size and the pin, and the function returns here.
    for (KVPropertyId id : {kPropBeginX, kPropBeginY, kPropEndX, kPropEndY}) {
      if (CKVProperty* cell = GetPropertyCell(id, 0, 0, nullptr); cell != nullptr) notifyFree(cell);
    }
    return;
  }
  notifyFree(&GetWidthCell());
  notifyFree(&GetHeightCell());
  // A side glued to a guide that still touches it keeps the pin where the guide holds it.
  auto stillOnGuide = [this](bool x) {
    const int32_t side = x ? GetGuideGlueX() : GetGuideGlueY();
    // A negative side means that this axis is not glued to a guide, so the pin may be announced.
    if (side < 0) return false;
    CKVSIOwner* owner = FindServiceObjById(x ? GetGuideIdX() : GetGuideIdY());
    CKVServiceObj* guide = owner != nullptr ? owner->AsServiceObj() : nullptr;
    if (guide == nullptr) return false;
    const double pin = x ? GetPinXCell().GetDouble() : GetPinYCell().GetDouble();
    // One unit of slack absorbs small differences left by the fitting. With the side at 100, a pin
    // of 100.6 still counts as on the guide and one of 101.5 does not.
    return std::fabs(GetSideCoordinate(guide, side) - pin) <= 1.0;
  };
  // The axes are judged separately, so a shape glued to a guide in x can still have its pin
  // announced in y.
  for (bool x : {true, false}) {
    CKVDoubleProp& pin = x ? GetPinXCell() : GetPinYCell();
    if (pin.IsValueLocked() || stillOnGuide(x)) continue;
    NoteCellChanging(&pin);
    MarkChanged(&pin);
  }
}

// Returns 1 when the drag has begun and 0 when the mode is unknown or the rows it needs are
// missing. The mode is stored only on success, and the steps and the end take it from the shape,
// so they must follow a begin that answered 1.
int32_t CKVShape::BeginDrag(CKVCommandHistory* history, CKVTool* tool, int32_t mode,
                            const KVPointSelectionList* entries, const KV_DPOINT& worldPoint) {
  (void)tool;
  // From here on a null history means that nothing is recorded, so the cases below need not ask
  // again.
  if (history != nullptr && !history->ShouldRecordFor(this)) history = nullptr;
  KVShapeDragState& state = DragState();
  int32_t answer = 0;
  switch (mode) {
    case kDragArc:
    case kDragSector:
    case kDragLine: {
      CKVEndPoints* ends = GetEndPoints();
      CKVGeometry* section = GetGeometry(0);
      CKVSegment* row = section != nullptr ? section->GetRow(1) : nullptr;
      if (ends == nullptr || row == nullptr) return 0;
      if (history != nullptr) {
        // Placement and end points are recorded besides the rows, since the steps of an arc
        // rewrite the pin, the angle and the ends.
        history->AddCommand(MakePlacementCommand());
        history->AddCommand(MakeEndPointCommand());
      }
      RecordDraggedState(*this, history);
      const KV_DPOINT mouse = WorldToParent(*this, worldPoint);
      // The width is the distance from the begin point to the pointer in parent coordinates: from
      // (1,1) to (4,5) it is 5.
      const double width =
          std::hypot(mouse.x - ends->beginX.GetDouble(), mouse.y - ends->beginY.GetDouble());
      GetWidthCell().SetDouble(width);
      state.extentMin = {0.0, 0.0};
      state.extentMax = {width, 0.0};
      if (mode != kDragLine && row->AsLineSegment() != nullptr) {
        // The control point starts on the baseline, so the curve is flat until it is pulled out.
        row->AsLineSegment()->SetControlPoint(width, 0.0, nullptr);
      }
      SetMark(row, kRowChangedMark);
      // A sector needs its geometry worked out now that width and control point have changed; the
      // other two modes skip this.
      if (mode == kDragSector) RecomputeGeometry();
      MarkChanged(&ends->endX);
      MarkChanged(&ends->endY);
      MarkChanged(&GetHeightCell());
      answer = 1;
      break;
    }
    case kDragFreehand: {
      const KVPointSelection* entry = FirstEntry(entries);
      CKVGeometry* section = GetGeometry(entry != nullptr ? entry->section : 0);
      CKVSplineSegment* knot = FreehandKnot(section);
      if (knot == nullptr) return 0;
      RecordDraggedState(*this, history);
      knot->SetFitPoint(nullptr, DragWorldToLocal(*this, worldPoint), FreehandPercent(*this),
                        nullptr);
      // The new knot can also alter the curve of the row before it, so both are flattened. This
      // must precede the measuring below, which would otherwise see the old curves.
      for (int32_t r = section->RowCount() - 2; r < section->RowCount(); ++r) {
        section->GetRow(r)->Flatten();
        SetMark(section->GetRow(r), kRowChangedMark);
      }
      state.extentMin = {kDragEmptyBox, kDragEmptyBox};
      state.extentMax = {-kDragEmptyBox, -kDragEmptyBox};
      AddRowBounds(state.extentMin, state.extentMax);
      answer = 1;
      break;
    }
    case kDragRectangle:
    case kDragPlainRectangle:
    case kDragEllipse:
      // The box modes store no extent, because each step works out the frame from its two corners
      // alone.
      MarkFrameCellsChanged(*this);
      answer = 1;
      break;
    case kDragPolyLine:
    case kDragPolyArc:
    case kDragPolyEllipse: {
      PolylineTarget target = FindPolylineTarget(*this, entries);
      if (target.row == nullptr) return 0;
      const KV_DPOINT local = DragWorldToLocal(*this, worldPoint);
      CKVLineSegment* line = target.row->AsLineSegment();
      if (mode == kDragPolyArc && line != nullptr) line->SetControlPoint(local.x, local.y, this);
      if (mode == kDragPolyEllipse && line != nullptr)
        line->ResetEllipseControl(local.x, local.y, this);
      SetMark(target.row, kRowChangedMark);
      if (target.atStart) SetMark(target.geometry->GetRow(0), kRowChangedMark);
      RecordDraggedState(*this, history);
      state.extentMin = {kDragEmptyBox, kDragEmptyBox};
      state.extentMax = {-kDragEmptyBox, -kDragEmptyBox};
      // The dragged row is left out because each step adds it at its current place. Were it
      // included, the box could not shrink again when the pointer comes back.
      for (int32_t s = 0; s < GetGeometryCount(); ++s) {
        CKVGeometry& geometry = *GetGeometry(s);
        for (int32_t r = 0; r < geometry.RowCount(); ++r) {
          CKVSegment* other = geometry.GetRow(r);
          if (other != target.row) other->AddToBounds(state.extentMin, state.extentMax);
        }
      }
      MarkFrameCellsChanged(*this);
      answer = 1;
      break;
    }
    case kDragVertices: {
      // Clears the points of an earlier drag first, so that a begin without entries cannot leave
      // them for a later step.
      state.movingPoints.clear();
      if (entries == nullptr) return 0;
      state.movingPoints = CollectMovingPoints(*this, *entries);
      // Recorded after the points are collected but before RecalcDependents, which may change the
      // rows.
      RecordDraggedState(*this, history);
      state.extentMin = {kDragEmptyBox, kDragEmptyBox};
      state.extentMax = {-kDragEmptyBox, -kDragEmptyBox};
      AddRowBounds(state.extentMin, state.extentMax);
      for (KVHandleHit& record : state.movingPoints) {
        // Section and row need no null check here, because CollectMovingPoints kept only entries
        // whose row exists.
        CKVSegment* row = GetGeometry(record.section)->GetRow(record.row);
        row->RecalcDependents(history, record, this);
        MarkRowForRecompute(record.section, record.row);
      }
      MarkFrameCellsChanged(*this);
      answer = 1;
      break;
    }
    default:
      return 0;
  }
  SetDragMode(mode);
  return answer;
}

// Applies one pointer move in the mode set by the begin and returns 0 if there is nothing to do.
// The arc, box and freehand modes place things at the pointer, while the line and vertex modes add
// a vector to the present position, so for those a repeated step moves the points again.
int32_t CKVShape::Drag(const KVShapeDragInput& input) {
  KVShapeDragState& state = DragState();
  const int32_t mode = GetDragMode();
  switch (mode) {
    case kDragArc:
    case kDragSector: {
      CKVEndPoints* ends = GetEndPoints();
      CKVGeometry* section = GetGeometry(0);
      CKVSegment* start = section != nullptr ? section->GetRow(0) : nullptr;
      CKVLineSegment* arc = section != nullptr && section->GetRow(1) != nullptr
                                ? section->GetRow(1)->AsLineSegment()
                                : nullptr;
      if (ends == nullptr || start == nullptr || arc == nullptr) return 0;
      const KVPointSelection* entry = FirstEntry(input.entries);
      // The end vertex follows the pointer as while drawing, so that the ends, the chord and the
      // frame go with it; another handle of an existing arc moves alone.
      if (entry != nullptr && (entry->flags & KVHandleHit::kVertex) == 0) {
        // A handle of an existing arc follows the pointer.
        KVHandleHit hit;
        hit.kind = entry->flags;
        hit.section = 0;
        hit.row = 1;
        hit.handle = entry->handle;
        const KV_DPOINT local = DragWorldToLocal(*this, input.point);
        // The handle is moved by the gap between its present place and the pointer, so it lands on
        // the pointer and errors do not add up over the steps.
        const KV_DPOINT current = arc->GetPointOfKind(entry->handle);
        arc->MoveHandle(hit, local.x - current.x, local.y - current.y, this);
      } else {
        const KV_DPOINT begin{ends->beginX.GetDouble(), ends->beginY.GetDouble()};
        const KV_DPOINT mouse = WorldToParent(*this, input.point);
        const double chord = std::atan2(mouse.y - begin.y, mouse.x - begin.x);
        // The frame is about to turn to the chord, so the local points turn the opposite way to
        // keep their place in the parent. With an old angle of 0 and a chord of a quarter turn, a
        // local pointer at (0,5) from a start at (0,0) becomes (5,0), on the new baseline.
        const double turn = GetAngleCell().GetDouble() - chord;
        const KV_DPOINT startPoint = start->GetEndPoint();
        const KV_DPOINT control = RotatedAbout(arc->GetControlPointValue(), startPoint, turn);
        // The pointer has to be converted before the pin, angle and width cells below are written,
        // because the conversion goes through the frame those cells describe.
        const KV_DPOINT end = RotatedAbout(DragWorldToLocal(*this, input.point), startPoint, turn);
        arc->GetACell()->SetDouble(control.x);
        arc->GetBCell()->SetDouble(control.y);
        arc->SetEndPoint(end.x, end.y);
        ends->endX.SetDouble(mouse.x);
        ends->endY.SetDouble(mouse.y);
        const double width = std::hypot(mouse.x - begin.x, mouse.y - begin.y);
        GetWidthCell().SetDouble(width);
        // The pin goes to the middle of the chord and the local pin to half the width, so both
        // ends stay where they are: for (1,1) and (5,1) the pin is (3,1).
        GetPinXCell().SetDouble((begin.x + mouse.x) / 2);
        GetPinYCell().SetDouble((begin.y + mouse.y) / 2);
        GetAngleCell().SetDouble(chord);
        GetLocPinXCell().SetDouble(width * 0.5);
        if (mode == kDragSector && arc->GetDCell() != nullptr) {
          // An ellipse looks the same after half a turn, so the axis angle is brought into the
          // range from 0 up to, but not including, KV_PI. Minus a quarter of KV_PI becomes three
          // quarters of it. One correction suffices for values from -KV_PI to below twice KV_PI.
          double angle = arc->GetDCell()->GetDouble();
          if (angle < 0.0) angle += KV_PI;
          if (angle >= KV_PI) angle -= KV_PI;
          arc->GetDCell()->SetDouble(angle);
        }
      }
      // The bounds below are measured from the row, so it is flattened first at its new position.
      arc->Flatten();
      KV_DPOINT min{kDragEmptyBox, kDragEmptyBox};
      KV_DPOINT max{-kDragEmptyBox, -kDragEmptyBox};
      start->AddToBounds(min, max);
      arc->AddToBounds(min, max);
      const double height = max.y - min.y;
      GetHeightCell().SetDouble(height);
      const KV_DPOINT startPoint = start->GetEndPoint();
      const KV_DPOINT endPoint = arc->GetEndPoint();
      const KV_DPOINT control = arc->GetControlPointValue();
      // The sign tells on which side of the chord the control point lies; the factors of 100 do
      // not change it. For a chord from (0,0) to (10,0), a control point at (5,3) gives 300000 and
      // factor 0, one at (5,-3) gives factor 1. The local pin then lies at the bottom or the top
      // of the box, where the chord is.
      const double cross =
          ((endPoint.x - startPoint.x) * 100) * ((control.y - startPoint.y) * 100) -
          ((endPoint.y - startPoint.y) * 100) * ((control.x - startPoint.x) * 100);
      const double factor = cross >= 0.0 ? 0.0 : 1.0;
      CKVDoubleProp& locPinY = GetLocPinYCell();
      locPinY.SetDouble(height * factor);
      // A formula in the cell receives the factor, not the product, so that it stays relative to
      // the height.
      if (KVFormula* formula = locPinY.GetFormula())
        formula->SetLinkValue(&locPinY, factor, kPropLocPinY);
      // Moves the rows so that the lowest point measured lies at y = 0, which the frame set below
      // relies on. No history is passed, as the begin has recorded the rows.
      TranslateRows({0.0, -min.y}, nullptr, true);
      if (mode == kDragSector && arc->GetDCell() != nullptr &&
          GetWidthCell().GetDouble() * height != 0.0) {
        // For a box with an area, C and D are worked out again from the centre the formulas give.
        // If no centre is found, both keep their values.
        double fx = 0.0, fy = 0.0;
        if (arc->GetFormulaCentre(fx, fy)) {
          const KV_DPOINT shape = arc->ComputeEllipseShape(fx, fy, this);
          arc->GetCCell()->SetDouble(shape.x);
          arc->GetDCell()->SetDouble(shape.y);
        }
      }
      // The rows have been moved and the arc's shape may have changed since the last flattening,
      // so both are flattened again.
      arc->Flatten();
      start->Flatten();
      KV_DPOINT low{min.x, 0.0};
      KV_DPOINT high{max.x, height};
      InflateBounds(low, high);
      SetLocalFrame({low.x, low.y, high.x, high.y});
      ends->endX.MarkEvaluated();
      ends->endY.MarkEvaluated();
      GetHeightCell().MarkEvaluated();
      for (CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) {
        NoteCellChanging(cell);
      }
      return 1;
    }
    case kDragFreehand: {
      const KVPointSelection* entry = FirstEntry(input.entries);
      const int32_t sectionIndex = entry != nullptr ? entry->section : 0;
      CKVGeometry* section = GetGeometry(sectionIndex);
      CKVSplineSegment* knot = FreehandKnot(section);
      if (knot == nullptr) return 0;
      // The step's input carries no history, but a bend in the path inserts a row that undo must
      // know about, so the document's history is used while it is recording.
      CKVDocumentServices* document = GetDocument();
      CKVCommandHistory* history = document != nullptr && document->GetHistory().IsRecording()
                                       ? &document->GetHistory()
                                       : nullptr;
      const KV_DPOINT point = DragWorldToLocal(*this, input.point);
      const int32_t percent = FreehandPercent(*this);
      KV_DPOINT min = state.extentMin;
      KV_DPOINT max = state.extentMax;
      if (knot->FitPoint(nullptr, point, percent, FreehandScale(*this))) {
        // The path bent away: the knot stays and a new one follows the pointer.
        knot->Flatten();
        // The finished knot goes into the extent now, because later steps add only the knot under
        // the pointer.
        knot->AddToBounds(min, max);
        SetMark(knot->GetPrevious(), kRowTrackedMark);
        CKVSegment* before =
            knot->GetPrevious() != nullptr ? knot->GetPrevious()->GetPrevious() : nullptr;
        // The row two before the finished knot is no longer affected by the pointer, so its
        // changed mark is dropped.
        if (before != nullptr && before->IsKindOf(kKindSplineSegment))
          ClearMark(before, kRowChangedMark);
        auto next = std::make_unique<CKVSplineSegment>(nullptr, point);
        // The plain pointer is taken before ownership passes to the section with the move;
        // afterwards the unique pointer is empty.
        CKVSplineSegment* added = next.get();
        if (!InsertGeometryRow(history, sectionIndex, std::move(next), kAppendRow, false, false))
          return 0;
        added->SetFitPoint(nullptr, point, percent, nullptr);
        SetMark(added, kRowChangedMark);
        knot = added;
      }
      knot->Flatten();
      knot->AddToBounds(min, max);
      // Stored before ApplyDragFrame, which shifts the stored extent. Storing it afterwards would
      // undo that shift. The extent only grows during a freehand drag.
      state.extentMin = min;
      state.extentMax = max;
      ApplyDragFrame(min, max, false);
      return 1;
    }
    case kDragLine: {
      CKVEndPoints* ends = GetEndPoints();
      if (ends == nullptr) return 0;
      // The vector is in world units, so the end is taken to world coordinates, moved and brought
      // back. Adding it directly would go wrong inside a rotated or scaled parent.
      KV_DPOINT end = ParentToWorld(*this, {ends->endX.GetDouble(), ends->endY.GetDouble()});
      end = WorldToParent(*this, {end.x + input.vector.x, end.y + input.vector.y});
      ends->endX.SetDouble(end.x);
      ends->endY.SetDouble(end.y);
      ends->endX.MarkEvaluated();
      ends->endY.MarkEvaluated();
      if (CKVGeometry* last = GetGeometry(GetGeometryCount() - 1))
        SetMark(last->GetRow(1), kRowChangedMark);
      for (CKVDoubleProp* cell : {&ends->beginX, &ends->beginY, &ends->endX, &ends->endY}) {
        NoteCellChanging(cell);
      }
      return 1;
    }
    case kDragRectangle:
    case kDragPlainRectangle:
    case kDragEllipse: {
      // The box is dragged by its corners alone; a step with a second point or a selected handle
      // is refused with 0.
      if (input.secondPoint != nullptr || FirstEntry(input.entries) != nullptr) return 0;
      const KV_DPOINT a = WorldToParent(*this, input.point);
      const KV_DPOINT b = WorldToParent(*this, input.corner);
      // Size and pin come from both corners, so the direction of the drag does not matter. From
      // (10,10) to (4,14) the size is 6 by 4, the local pin (3,2) and the pin (7,12).
      const double width = std::fabs(b.x - a.x);
      const double height = std::fabs(b.y - a.y);
      GetWidthCell().SetDouble(width);
      GetHeightCell().SetDouble(height);
      GetLocPinXCell().SetDouble(width * 0.5);
      GetLocPinYCell().SetDouble(height * 0.5);
      // Dragged right to left or upwards, the box lies on the other side of the first corner.
      GetPinXCell().SetDouble(b.x > a.x ? a.x + width / 2 : a.x - width / 2);
      GetPinYCell().SetDouble(b.y > a.y ? a.y + height / 2 : a.y - height / 2);
      NoteCellChanging(&GetWidthCell());
      NoteCellChanging(&GetHeightCell());
      return 1;
    }
    case kDragPolyLine:
    case kDragPolyArc:
    case kDragPolyEllipse: {
      if (input.secondPoint != nullptr && mode != kDragPolyArc) return 0;
      PolylineTarget target = FindPolylineTarget(*this, input.entries);
      if (target.row == nullptr) return 0;
      CKVLineSegment* line = target.row->AsLineSegment();
      // The row's end point follows the pointer. At the start of a path the new segment ends on
      // the former first vertex, so the start row follows instead (and an elliptical arc is made
      // again towards that vertex).
      CKVSegment* moved = target.atStart ? target.geometry->GetRow(0) : target.row;
      if (input.secondPoint != nullptr) {
        // The selected handle moves by the vector and the arc keeps its shape.
        const KVPointSelection* entry = FirstEntry(input.entries);
        if (entry == nullptr) return 0;
        KVHandleHit hit;
        hit.kind = entry->flags;
        hit.section = target.section;
        hit.row = target.atStart ? 0 : target.geometry->RowCount() - 1;
        hit.handle = entry->handle;
        // At the start of a path the handle is moved through row 0 while the arc is row 1, so the
        // arc is passed along as the row that follows.
        hit.rows.push_back(target.row);
        const KV_DPOINT local = WorldVectorToLocal(*this, *input.secondPoint);
        moved->MoveHandle(hit, local.x, local.y, this);
      } else if (mode == kDragPolyArc) {
        const KV_DPOINT local = DragWorldToLocal(*this, input.point);
        moved->SetEndPoint(local.x, local.y);
      } else {
        // The end point is converted through the frame as it is now, because the previous step may
        // have moved that frame.
        const KV_DPOINT world = DragLocalToWorld(*this, moved->GetEndPoint());
        const KV_DPOINT local =
            DragWorldToLocal(*this, {world.x + input.vector.x, world.y + input.vector.y});
        moved->SetEndPoint(local.x, local.y);
        if (mode == kDragPolyEllipse && line != nullptr) {
          const KV_DPOINT end = line->GetEndPoint();
          line->MakeQuarterEllipse(end.x, end.y);
        }
      }
      target.row->Flatten();
      if (target.atStart) target.geometry->GetRow(0)->Flatten();
      // These are copies: the extent with the dragged row is not stored back, so the next step
      // starts again from the rows at rest.
      KV_DPOINT min = state.extentMin;
      KV_DPOINT max = state.extentMax;
      target.row->AddToBounds(min, max);
      if (target.atStart) target.geometry->GetRow(0)->AddToBounds(min, max);
      ApplyDragFrame(min, max, false);
      RecomputeGeometry();
      return 1;
    }
    case kDragVertices: {
      if (state.movingPoints.empty()) return 0;
      // Converted once before any point moves, so the points share one displacement. The frame
      // changes only after the loop.
      const KV_DPOINT local = WorldVectorToLocal(*this, input.vector);
      for (KVHandleHit& record : state.movingPoints) {
        CKVGeometry* section = GetGeometry(record.section);
        CKVSegment* row = section != nullptr ? section->GetRow(record.row) : nullptr;
        if (row != nullptr) row->MoveHandle(record, local.x, local.y, this);
      }
      // The empty corners are not read; the flag makes ApplyDragFrame measure the rows itself.
      ApplyDragFrame({}, {}, true);
      RecomputeGeometry();
      return 1;
    }
    default:
      return 0;
  }
}

// Finishes the mode stored by the begin. It simplifies curves that have become simpler, clears the
// row marks and refits the frame where the mode needs it. Returns 0 if the rows are missing.
int32_t CKVShape::EndDrag(CKVCommandHistory* history, CKVTool* tool,
                          const KVPointSelectionList* entries) {
  if (history != nullptr && !history->ShouldRecordFor(this)) history = nullptr;
  const int32_t mode = GetDragMode();
  int32_t answer = 0;
  switch (mode) {
    case kDragArc:
    case kDragSector: {
      CKVGeometry* section = GetGeometry(0);
      CKVLineSegment* arc = section != nullptr && section->GetRow(1) != nullptr
                                ? section->GetRow(1)->AsLineSegment()
                                : nullptr;
      if (arc == nullptr) break;
      const std::u16string halfHeight = u"Height*0.5";
      if (mode == kDragArc) {
        CommitDrag(history, tool, 0, true);
        // SimplifyCurve answers with the kind the row has now. A row that is still an arc gets its
        // control point at its middle; otherwise the local pin goes to half the height by formula.
        if (arc->SimplifyCurve(this, history, false) == kRowArcTo) {
          arc->PlaceControlAtArcMiddle(this);
        } else {
          SetFormula(history, &GetLocPinYCell(), kPropLocPinY, &halfHeight, true);
        }
        ClearMark(arc, kRowChangedMark);
      } else {
        // Unlike the arc, a sector is simplified and given its formulas before the commit, so the
        // frame is fitted to the final row.
        const uint8_t kind = arc->SimplifyCurve(this, history, false);
        if (kind == kRowEllipseTo) arc->WriteEllipseFormulas(this);
        if (kind == kRowLineTo)
          SetFormula(history, &GetLocPinYCell(), kPropLocPinY, &halfHeight, true);
        ClearMark(arc, kRowChangedMark);
        CommitDrag(history, tool, 0, true);
      }
      answer = 1;
      break;
    }
    case kDragFreehand: {
      const KVPointSelection* entry = FirstEntry(entries);
      const int32_t sectionIndex = entry != nullptr ? entry->section : 0;
      CKVGeometry* section = GetGeometry(sectionIndex);
      if (section == nullptr) break;
      for (int32_t r = 0; r < section->RowCount(); ++r) {
        ClearMark(section->GetRow(r), static_cast<uint8_t>(kRowChangedMark | kRowTrackedMark));
      }
      CommitDrag(history, tool, sectionIndex, true);
      answer = 1;
      break;
    }
    case kDragLine:
      if (CKVGeometry* last = GetGeometry(GetGeometryCount() - 1))
        ClearMark(last->GetRow(1), kRowChangedMark);
      answer = 1;
      break;
    case kDragRectangle:
    case kDragPlainRectangle:
    case kDragEllipse:
      if (mode == kDragEllipse) {
        if (CKVGeometry* last = GetGeometry(GetGeometryCount() - 1)) {
          // Row 0 is only the start point, so the simplifying begins at row 1.
          for (int32_t r = 1; r < last->RowCount(); ++r) {
            if (CKVLineSegment* row = last->GetRow(r)->AsLineSegment())
              row->SimplifyCurve(this, history, true);
          }
        }
      }
      for (CKVDoubleProp* pin : {&GetPinXCell(), &GetPinYCell()}) {
        if (!pin->IsValueLocked()) NoteCellChanging(pin);
      }
      answer = 1;
      break;
    case kDragPolyLine:
    case kDragPolyArc:
    case kDragPolyEllipse: {
      // The target is looked up before the commit, and its row is kept for the work after it. A
      // drag at the start passes false for moveLast.
      PolylineTarget target = FindPolylineTarget(*this, entries);
      if (target.row == nullptr) break;
      CKVSegment* row = target.row;
      CommitDrag(history, tool, target.section, !target.atStart);
      if (CKVLineSegment* line = row->AsLineSegment()) {
        if (mode == kDragPolyArc && line->SimplifyCurve(this, history, false) == kRowArcTo) {
          line->PlaceControlAtArcMiddle(this);
        }
        if (mode == kDragPolyEllipse &&
            line->SimplifyCurve(this, history, false) == kRowEllipseTo) {
          line->WriteEllipseFormulas(this);
        }
      }
      ClearMark(row, kRowChangedMark);
      if (target.atStart) ClearMark(target.geometry->GetRow(0), kRowChangedMark);
      answer = 1;
      break;
    }
    case kDragVertices: {
      KVShapeDragState& state = DragState();
      for (KVHandleHit& record : state.movingPoints) {
        CKVGeometry* section = GetGeometry(record.section);
        CKVSegment* row = section != nullptr ? section->GetRow(record.row) : nullptr;
        if (row == nullptr) continue;
        row->AdjustHitInfo(record);
        if (IsDraggedArcRow(row) && row->AsLineSegment() != nullptr) {
          // The control point is read before the arc can turn into a line, which no longer has it.
          // If that happens, the local frame is widened to still cover that point.
          const KV_DPOINT before = row->GetPointOfKind(1);
          if (row->AsLineSegment()->SimplifyCurve(this, history, false) == kRowLineTo) {
            KV_DRECT frame = GetLocalFrame();
            WidenRect(frame, before);
            SetLocalFrame(frame);
          }
        }
        const uint32_t joined = KVHandleHit::kOpenStart | KVHandleHit::kOpenEnd;
        // Both flags must be set for the path to be closed here. With kOpenStart alone the masked
        // value differs from the pair, and the vertex simply stays where it was dropped.
        if ((record.kind & joined) == joined) CommitDrag(history, tool, record.section, true);
      }
      ClearRowMarks();
      for (int32_t s = 0; s < GetGeometryCount(); ++s)
        ClearMark(GetGeometry(s)->GetRow(0), kRowChangedMark);
      // Runs once after the loop, so the frame is fitted to the rows as simplified and closed
      // above.
      FitFrameToGeometry(history, true);
      answer = 1;
      break;
    }
    default:
      return 0;
  }
  // A case that fails leaves the mode set, so the shape still counts as being dragged.
  if (answer != 0) SetDragMode(-1);
  return answer;
}

// Runs a whole vertex drag with a single step, so a nudge shares the recording, refitting and
// notifying of a mouse drag. The begin's world point is not read in this mode, hence the zeros.
int32_t CKVShape::NudgePoints(CKVCommandHistory* history, CKVTool* tool,
                              const KVPointSelectionList& entries, const KV_DPOINT& worldVector) {
  if (BeginDrag(history, tool, kDragVertices, &entries, {0.0, 0.0}) == 0) return 0;
  KVShapeDragInput step;
  step.vector = worldVector;
  step.entries = &entries;
  Drag(step);
  // The end runs even if the step answered 0, because otherwise the drag mode set by the begin
  // would remain on the shape.
  return EndDrag(history, tool, &entries);
}

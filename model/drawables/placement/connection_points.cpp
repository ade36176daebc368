// Connection points (where connectors glue) and control handles (points the geometry formulas
// read): adding, deleting, moving, gluing a dropped handle and the handle search.
#include <cmath>

#include "model/cells/objects/change_tracker.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/base/view_options.h"
#include "model/placed/end_points.h"
#include "model/drawables/rows/geometry_row.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/paint/paint_commands.h"
#include "model/cells/formulas/relative_formula_text.h"

namespace {

// The tolerance is a half-size on each axis and the edges count as inside, so a centre of 10 with
// tolerance 2 takes 8 to 12. The extra 1e-8 keeps rounding from losing a point that lies exactly
// on the edge.
bool InBox(const KV_DPOINT& centre, const KV_DPOINT& tolerance, const KV_DPOINT& p) {
  return std::fabs(p.x - centre.x) <= tolerance.x + 1e-8 &&
         std::fabs(p.y - centre.y) <= tolerance.y + 1e-8;
}

// The handle modes in which control handles and connection points take part: select, rotate,
// rectangle, ellipse, the two connectors and the stamp.
bool HandleModeUsesConnectionPoints(int32_t mode) {
  return mode == 0 || mode == 1 || mode == 8 || mode == 10 || mode == 12 || mode == 18 ||
         mode == 19;
}

}  // namespace

// Takes ownership of the row and returns the index it really got, or -1 for a null row. A null
// history makes the insertion without an undo step.
int32_t CKVPaint::InsertConnectionPoint(CKVCommandHistory* history,
                                        std::unique_ptr<CKVConnectionRow> row, int32_t index) {
  if (!row) return -1;
  if (CKVChangeTracker* tracker = GetChangeTracker()) tracker->InsertChangedOwner(this);
  // An index equal to the count is valid and appends. Anything outside the range also appends:
  // with three points, both -1 and 7 become 3. This has to happen before the undo command is
  // built, as that stores the final index.
  if (index < 0 || index > GetConnectionPointCount()) index = GetConnectionPointCount();
  m_connections.insert(m_connections.begin() + index, std::move(row));
  if (history != nullptr) {
    history->AddCommand(std::make_unique<CKVCommand>(kCmdConnectionInserted, this,
                                                     KVInPlaceValue{static_cast<uint32_t>(index)}));
  }
  return index;
}

// The point arrives in world coordinates and is stored in the paint's local ones. The return value
// is the index chosen by InsertConnectionPoint.
int32_t CKVPaint::AddConnectionPoint(CKVCommandHistory* history, KV_DPOINT worldPoint,
                                     int32_t index) {
  // A point the user cannot see would be placed blind.
  if (CKVDocumentServices* document = GetDocument()) {
    if ((document->GetViewFlags() & kViewConnectionPointsShown) == 0) {
      document->SetConnectionPointsShown(true);
    }
  }
  WorldToLocal(worldPoint);
  auto row = std::make_unique<CKVConnectionRow>();
  row->x.SetDouble(worldPoint.x);
  row->y.SetDouble(worldPoint.y);
  // The row is moved away in the next call, so its address is taken first. It stays valid because
  // the list stores pointers, not the rows themselves.
  CKVConnectionRow* added = row.get();
  int32_t at = InsertConnectionPoint(history, std::move(row), index);
  // The formulas are made only once the row belongs to the paint and its values are set. They get
  // no history, which leaves the insertion as the step recorded for the whole addition.
  MakeRelativeFormula(&added->x, kPropConnectX, true, nullptr);
  MakeRelativeFormula(&added->y, kPropConnectY, true, nullptr);
  return at;
}

// Returns false and changes nothing when there is no point at the index. Points after the deleted
// one move down by one.
bool CKVPaint::DeleteConnectionPoint(CKVCommandHistory* history, int32_t index) {
  if (GetConnectionPoint(index) == nullptr) return false;
  if (CKVChangeTracker* tracker = GetChangeTracker()) tracker->InsertChangedOwner(this);
  std::unique_ptr<CKVConnectionRow> row = std::move(m_connections[static_cast<size_t>(index)]);
  m_connections.erase(m_connections.begin() + index);
  // The cells must be unregistered while this function still holds the row, since the record below
  // takes it over. The record keeps the row together with its old index; without a history the row
  // is destroyed on return.
  UnregisterCell(&row->x, history);
  UnregisterCell(&row->y, history);
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(kCmdConnectionDeleted, this,
                                          KVConnectionDeletedRecord{std::move(row), index}));
  }
  return true;
}

// Moves one point by a world distance. A missing row or a zero distance does nothing and leaves no
// undo step.
void CKVPaint::OffsetConnectionPoint(KV_DPOINT worldDelta, int32_t index,
                                     CKVCommandHistory* history) {
  CKVConnectionRow* row = GetConnectionPoint(index);
  if (row == nullptr || (worldDelta.x == 0 && worldDelta.y == 0)) return;
  NoteCellChanging(&row->x);
  NoteCellChanging(&row->y);
  // A distance can't go through WorldToLocal directly, because the paint's position would be added
  // to it. Converting the origin too and subtracting cancels that: if (0,0) becomes (-10,-5) and
  // (3,0) becomes (-7,-5), the local distance is (3,0).
  KV_DPOINT origin{0.0, 0.0};
  KV_DPOINT moved = worldDelta;
  WorldToLocal(origin);
  WorldToLocal(moved);
  KV_DPOINT local{moved.x - origin.x, moved.y - origin.y};
  for (auto [cell, id, delta] : {std::tuple{&row->x, kPropConnectX, local.x},
                                 std::tuple{&row->y, kPropConnectY, local.y}}) {
    // Locks count per axis, so a point with only x locked still moves in y.
    if (cell->IsValueLocked()) continue;
    // The old formula goes first, then the value changes, then a new formula is made.
    // MakeRelativeFormula is given no number, only the cell, so the new value must already be in
    // it.
    RemoveFormulaUnlessGenerated(history, cell, id);
    cell->SetDouble(cell->GetDouble() + delta);
    MakeRelativeFormula(cell, id, true, history);
  }
  if (history != nullptr) {
    // The record stores the opposite distance in world units: a move by (3,-2) is kept as (-3,2).
    history->AddCommand(MakeRecordCommand(
        kCmdConnectionMoved, this, KVConnectionMovedRecord{index, {-worldDelta.x, -worldDelta.y}}));
  }
}

void CKVPaint::MoveConnectionPoints(KV_DPOINT worldDelta, const std::vector<KVHandleRef>& handles,
                                    CKVCommandHistory* history) {
  if (worldDelta.x == 0 && worldDelta.y == 0) return;
  for (const KVHandleRef& handle : handles) {
    // Each connection point moves through its own call and so gets its own undo record. Other
    // kinds of handle in the list are passed over.
    if (handle.kind == KVHandleRef::kConnectionPoint) OffsetConnectionPoint(worldDelta, handle.index, history);
  }
}

// Unlike OffsetConnectionPoint, this takes the new position itself, already in local coordinates,
// and not a distance.
void CKVPaint::MoveControlPoint(KV_DPOINT localPoint, int32_t index, CKVCommandHistory* history) {
  CKVControlRow* row = GetControl(index);
  if (row == nullptr) return;
  bool recorded = false;
  for (auto [cell, behaviour, id, value] :
       {std::tuple{&row->x, &row->xBehaviour, kPropControlsX, localPoint.x},
        std::tuple{&row->y, &row->yBehaviour, kPropControlsY, localPoint.y}}) {
    // Behaviour codes 1 and 6 hold their axis in place just as a locked value does. With code 1 on
    // x and 0 on y, only y follows the drag.
    uint8_t code = behaviour->GetByte();
    if (cell->IsValueLocked() || code == 1 || code == 6) continue;
    NoteCellChanging(cell);
    RemoveFormulaUnlessGenerated(history, cell, id);
    // One record covers both axes. It is made at the first axis that may move, before any
    // SetDouble, so it holds the old x and the old y. When both axes are held, none is made.
    if (history != nullptr && !recorded) {
      history->AddCommand(MakeRecordCommand(
          kCmdControlMoved, this, KVControlMovedRecord{index, row->x.GetDouble(), row->y.GetDouble()}));
      recorded = true;
    }
    cell->SetDouble(value);
    // The formula's old constants go into the step too, so that undo puts the point back
    // where the old formula holds it.
    MakeRelativeFormula(cell, id, true, history);
  }
}

// Glues by giving both cells formulas that refer to the target. A locked axis is skipped and
// counts as success, so true doesn't prove that a formula was set.
bool CKVPaint::GlueControlToConnection(int32_t index, int32_t targetShapeId, int32_t targetIndex,
                                       CKVCommandHistory* history) {
  CKVControlRow* row = GetControl(index);
  if (row == nullptr || targetIndex < 0 || targetShapeId <= 0) return false;
  bool glued = true;
  if (!row->x.IsValueLocked()) {
    // Indexes here count from zero but the formula text counts rows from one, so target index 0 is
    // written as 1.
    std::u16string text = ControlGlueXText(targetShapeId, targetIndex + 1);
    glued = SetFormula(history, &row->x, kPropControlsX, &text, true) && glued;
  }
  if (!row->y.IsValueLocked()) {
    std::u16string text = ControlGlueYText(targetShapeId, targetIndex + 1);
    // SetFormula stands before the && so that y is still tried after x has failed.
    glued = SetFormula(history, &row->y, kPropControlsY, &text, true) && glued;
  }
  return glued;
}

bool CKVPaint::GlueControlToGuide(int32_t index, int32_t guideId, bool vertical,
                                  CKVCommandHistory* history) {
  CKVControlRow* row = GetControl(index);
  if (row == nullptr || guideId <= 0) return false;
  // The world position is read once, before either formula is set. Setting x could otherwise
  // change the position from which the text for y is built.
  KV_DPOINT world{row->x.GetDouble(), row->y.GetDouble()};
  LocalToWorld(world);
  bool glued = true;
  if (!row->x.IsValueLocked()) {
    std::u16string text = ControlGuideText(true, vertical, guideId, world.x, world.y);
    glued = SetFormula(history, &row->x, kPropControlsX, &text, true);
  }
  if (row->y.IsValueLocked()) return glued;
  std::u16string text = ControlGuideText(false, vertical, guideId, world.x, world.y);
  return SetFormula(history, &row->y, kPropControlsY, &text, true) && glued;
}

// Control handles are searched first, so one lying on a connection point wins. Within a kind the
// lowest index wins. `out` is written only when the result is true.
bool CKVPaint::TrackHandle(KV_DPOINT tolerance, KV_DPOINT worldPoint, bool usesConnectionPoints,
                           bool connectionPointsShown, KVHandleRef& out) {
  WorldToLocal(worldPoint);
  if (m_showCtrlHandles.GetBool() && usesConnectionPoints) {
    for (int32_t i = 0; i < GetControlCount(); ++i) {
      const CKVControlRow& row = *m_controls[static_cast<size_t>(i)];
      // A behaviour code above 4 on either axis hides the handle, and a hidden handle can't be
      // picked. DrawControlHandles applies the same limit, so the two must change together.
      if (row.xBehaviour.GetByte() > 4 || row.yBehaviour.GetByte() > 4) continue;
      if (InBox({row.x.GetDouble(), row.y.GetDouble()}, tolerance, worldPoint)) {
        out = {KVHandleRef::kControlHandle, i};
        return true;
      }
    }
  }
  if (!connectionPointsShown) return false;
  for (int32_t i = 0; i < GetConnectionPointCount(); ++i) {
    const CKVConnectionRow& row = *m_connections[static_cast<size_t>(i)];
    if (InBox({row.x.GetDouble(), row.y.GetDouble()}, tolerance, worldPoint)) {
      out = {KVHandleRef::kConnectionPoint, i};
      return true;
    }
  }
  return false;
}

void CKVPaint::ExtendBoundsByHandles(const CKVTool&, int32_t handleMode, KV_DRECT& rect) {
  GetLocalBounds(rect);
  // Rotate mode also takes in the pin, which may lie outside the shape. The pin is stored in
  // parent coordinates and has to be converted before it can widen a local rectangle.
  if (handleMode == 1 && !IsOneDimensional()) {
    WidenRect(rect, ParentToLocalPoint({GetPinXCell().GetDouble(), GetPinYCell().GetDouble()}));
  }
  if (m_showCtrlHandles.GetBool() && HandleModeUsesConnectionPoints(handleMode)) {
    for (const auto& row : m_controls) WidenRect(rect, {row->x.GetDouble(), row->y.GetDouble()});
  }
  const CKVEndPoints* ends = GetEndPoints();
  // The ends of a line are in parent coordinates as well. Mode 5 leaves them out.
  if (IsOneDimensional() && ends != nullptr && handleMode != 5) {
    WidenRect(rect, ParentToLocalPoint({ends->beginX.GetDouble(), ends->beginY.GetDouble()}));
    WidenRect(rect, ParentToLocalPoint({ends->endX.GetDouble(), ends->endY.GetDouble()}));
  }
}

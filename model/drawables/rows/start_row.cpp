/*
 * Holds a sub-path's first vertex and carries the rows touching it along when it is dragged. A hit
 * test fills the hit record, and the drag step reads the rows listed there, shifts the cells and
 * rewrites their formulas without a history. RecalcDependents writes the formulas again with the
 * history it is given. Bounds read the cells directly, while device output prefers the flattened
 * point.
 */
#include "model/drawables/rows/start_row.h"

#include <algorithm>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/drawables/rows/line_rows.h"
#include "model/placed/place_object.h"

std::unique_ptr<CKVSegment> CKVStartSegment::Clone() const {
  // The copy starts with no previous row, so whoever inserts it has to link it.
  auto copy = std::make_unique<CKVStartSegment>(GetKind(), nullptr);
  copy->Assign(*this);
  return copy;
}

void CKVStartSegment::Flatten() { m_points.assign(1, GetEndPoint()); }

bool CKVStartSegment::HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t,
                                    KVHandleHit& hit, CKVSegment*) {
  if (!PointInHandleBox(GetEndPoint(), tolerance, point)) return false;
  hit.kind = KVHandleHit::kVertex;
  hit.handle = 0;
  // One locked cell does not set this state, because the vertex can still move along the other
  // axis.
  if (BothLocked(m_x, m_y)) hit.state = KVHandleHit::kStateLocked;
  return true;
}

void CKVStartSegment::RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit,
                                       CKVSIOwner* owner) {
  if (owner == nullptr) return;
  if (!m_x.IsValueLocked()) owner->MakeRelativeFormula(&m_x, kPropGeometryX, true, history);
  if (!m_y.IsValueLocked()) owner->MakeRelativeFormula(&m_y, kPropGeometryY, true, history);
  for (CKVSegment* row : hit.rows) {
    CKVLineSegment* arc = row != nullptr ? row->AsLineSegment() : nullptr;
    if (arc == nullptr || !arc->HasArcCells() ||
        (arc->GetKind() != kRowArcTo && arc->GetKind() != kRowEllipseTo)) {
      continue;
    }
    for (auto [cell, id] : {std::pair{arc->GetACell(), kPropGeometryA},
                            std::pair{arc->GetBCell(), kPropGeometryB}}) {
      if (!cell->IsValueLocked()) owner->MakeRelativeFormula(cell, id, true, history);
    }
    // The C and D cells and the reference point are handled only through commands, so without a
    // history this step is skipped.
    if (arc->GetKind() == kRowEllipseTo && history != nullptr) {
      if (auto c = owner->MakeFormulaCommand(arc->GetCCell(), kPropGeometryC)) history->AddCommand(std::move(c));
      if (auto c = owner->MakeFormulaCommand(arc->GetDCell(), kPropGeometryD)) history->AddCommand(std::move(c));
      if (auto c = arc->MakeReferencePointCommand()) history->AddCommand(std::move(c));
    }
  }
}

void CKVStartSegment::MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) {
  if ((hit.kind & KVHandleHit::kVertex) == 0) return;
  if (m_x.IsValueLocked()) dx = 0;
  if (m_y.IsValueLocked()) dy = 0;
  KV_DPOINT end = GetEndPoint();
  CKVSegment* closing = nullptr;
  for (CKVSegment* row : hit.rows) {
    if (row == nullptr) continue;
    bool startsHere = row->GetPrevious() == this;
    // The neighbour's far end, which stays put: its end point if it leaves this row, otherwise its
    // start point.
    KV_DPOINT fixed = startsHere ? row->GetEndPoint() : row->GetStartPoint();
    // Keeps the neighbour from shrinking to zero length. Moving (0, 0) by (3, 4) onto a far end at
    // (3, 4) becomes a move by (2.99999, 3.99999). Locked axes are zeroed again because the nudge
    // touches both.
    if (PointDistance({end.x + dx, end.y + dy}, fixed) <= 0.00001) {
      dx -= 0.00001;
      dy -= 0.00001;
      if (m_x.IsValueLocked()) dx = 0;
      if (m_y.IsValueLocked()) dy = 0;
    }
    if (CKVLineSegment* arc = row->AsLineSegment()) {
      // Runs before the cells change, since the arc is given the old end point together with the
      // delta.
      if (arc->HasArcCells() && arc->GetKind() != kRowLineTo) arc->CarryAlong(fixed, end, {dx, dy}, shape);
    }
    if (!startsHere) closing = row;
  }
  for (CKVDoubleProp* cell : {&m_x, &m_y}) {
    if (shape == nullptr) break;
    if (cell->IsValueLocked()) shape->QueueRecalc(cell);
    else shape->NoteCellChanging(cell);
  }
  m_x.SetDouble(m_x.GetDouble() + dx);
  m_y.SetDouble(m_y.GetDouble() + dy);
  for (auto [cell, id] : {std::pair{&m_x, kPropGeometryX}, std::pair{&m_y, kPropGeometryY}}) {
    if (cell->IsValueLocked()) continue;
    cell->MarkEvaluated();
    if (shape != nullptr) shape->MakeRelativeFormula(cell, id, true, nullptr);
  }
  if (closing != nullptr) {
    // The row ending here is recalculated only now, after the new X and Y are stored, so formulas
    // bound to them pick up the moved point.
    for (CKVDoubleProp* cell : {closing->GetXCell(), closing->GetYCell()}) {
      cell->MarkStale();
      cell->Recalculate();
      cell->MarkStale();
    }
  }
}

void CKVStartSegment::AddToBounds(KV_DPOINT& min, KV_DPOINT& max) {
  WidenCorners(min, max, GetEndPoint());
}

void CKVStartSegment::AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) {
  KV_DPOINT point = GetEndPoint();
  if (transformer != nullptr) transformer->LocalToWorld(point);
  WidenRect(rect, point);
}

void CKVStartSegment::AppendDevicePoint(std::vector<KV_DPOINT>& points, KV_DPOINT& out,
                                        const KV_DPOINT& origin, const KV_DPOINT& scale) const {
  // Corner rounding can leave a flattened start that differs from the cells, so the cells serve
  // only when nothing is flattened.
  KV_DPOINT first = m_points.empty() ? GetEndPoint() : m_points.front();
  // The origin is subtracted before scaling: x 10, origin 2 and scale 5000 give 40000, clamped to
  // 32000.
  out = {std::clamp((first.x - origin.x) * scale.x, -32000.0, 32000.0),
         std::clamp((first.y - origin.y) * scale.y, -32000.0, 32000.0)};
  points.push_back(out);
}

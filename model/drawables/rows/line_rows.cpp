/*
 * Draws and edits the outline rows that run from the row before to this row's vertex as a straight
 * line, a circular arc or an elliptical arc. One object serves all three kinds: the kind code
 * picks the behaviour, and the optional block m_cells holds the control point (A, B), the
 * ellipse's aspect and angle (C, D) and two working points. Dragging goes through the handle
 * numbers that the hit test writes into KVHandleHit, which the recalculation and move methods then
 * read. Kind changes move or keep the cell block and post a command whose replay runs the opposite
 * change. Flatten rebuilds m_points from the cells, so it has to run again after they change.
 */
#include "model/drawables/rows/line_rows.h"

#include <cmath>

#include "model/base/arc_geometry.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/base/ellipse_geometry.h"
#include "model/cells/paint_cell_storage.h"
#include "model/placed/place_object.h"
#include "model/cells/objects/si_owner.h"

namespace {

// Undo snapshot of the block's reference point, which is a plain value and not a cell, so the
// formula commands for C and D do not cover it.
struct KVReferencePointRecord {
  static constexpr KVCommandRelease kRelease = KVCommandRelease::kBlock;
  KV_DPOINT point;
};

// The kind-change types work in opposite pairs: replaying a detached type attaches the cells again
// and posts the matching "became" type, and the other way round. kCmdArcBecameEllipse and
// kCmdEllipseBecameArc undo each other in the same manner.
enum : int32_t {
  kCmdReferencePoint = 61,
  kCmdArcCellsDetached = 126,
  kCmdLineBecameArc = 127,
  kCmdLineBecameEllipse = 128,
  kCmdEllipseCellsDetached = 129,
  kCmdArcBecameEllipse = 130,
  kCmdEllipseBecameArc = 131,
};

// Accepts a null history or a null command, so callers can pass on the result of a maker that may
// return nothing.
void Record(CKVCommandHistory* history, std::unique_ptr<CKVCommand> command) {
  if (history != nullptr && command) history->AddCommand(std::move(command));
}

KV_DPOINT Midpoint(const KV_DPOINT& a, const KV_DPOINT& b) {
  return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace

KVArcCells::KVArcCells() : reference{0.0, 0.0}, handleOffset{0.0, 0.0} {
  a.SetRowMark();
  b.SetRowMark();
  c.SetRowMark();
  d.SetRowMark();
}

// Makes no cell block even for an arc kind, so m_cells can be null on an arc or ellipse row and
// methods have to test the block as well as the kind.
CKVLineSegment::CKVLineSegment(uint8_t kind, CKVSegment* previous) : CKVSegment(kind, previous) {}

CKVLineSegment::CKVLineSegment(uint8_t kind, CKVSegment* previous, const KV_DPOINT& point)
    : CKVSegment(kind, previous, point) {
  // The control point starts on the end vertex; C and D keep the defaults of their cells until
  // someone sets them.
  if (kind == kRowArcTo || kind == kRowEllipseTo) {
    m_cells = std::make_unique<KVArcCells>();
    m_cells->a.SetDouble(point.x);
    m_cells->b.SetDouble(point.y);
  }
}

CKVLineSegment::~CKVLineSegment() = default;

// The stored order is the base cells, A, B, and then C and D for an ellipse only. Loading and
// storing share this path, so a change of order or of the early returns changes the stored form.
void CKVLineSegment::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  CKVSegment::SerializeCells(archive, owner);
  if (!IsArcKind()) return;
  // The stored form of the kind always has the cells: a row without them stores their defaults.
  KVArcCells defaults;
  KVArcCells& cells = m_cells ? *m_cells : defaults;
  SerializeOwnedCell(archive, cells.a, owner);
  SerializeOwnedCell(archive, cells.b, owner);
  if (GetKind() != kRowEllipseTo) return;
  SerializeOwnedCell(archive, cells.c, owner);
  SerializeOwnedCell(archive, cells.d, owner);
}

void CKVLineSegment::RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) {
  CKVSegment::RecompileFormulas(owner, context);
  if (!m_cells || owner == nullptr) return;
  owner->RecompileCellFormula(context, &m_cells->a, kPropGeometryA, nullptr);
  owner->RecompileCellFormula(context, &m_cells->b, kPropGeometryB, nullptr);
  owner->RecompileCellFormula(context, &m_cells->c, kPropGeometryC, nullptr);
  owner->RecompileCellFormula(context, &m_cells->d, kPropGeometryD, nullptr);
}

// The copy has no previous row, and so no start point of its own, until the caller links it into a
// section.
std::unique_ptr<CKVSegment> CKVLineSegment::Clone() const {
  auto copy = std::make_unique<CKVLineSegment>(GetKind(), nullptr);
  copy->AssignLine(*this);
  return copy;
}

// Makes this row's block match the source: dropped when the source has none, created when only the
// source has one. An existing block is filled in place, so pointers handed out by GetACell and its
// siblings stay valid in that case.
void CKVLineSegment::AssignLine(const CKVLineSegment& source) {
  CKVSegment::Assign(source);
  if (&source == this) return;
  if (!source.m_cells) {
    m_cells.reset();
    return;
  }
  if (!m_cells) m_cells = std::make_unique<KVArcCells>();
  m_cells->a.Assign(source.m_cells->a);
  m_cells->b.Assign(source.m_cells->b);
  m_cells->c.Assign(source.m_cells->c);
  m_cells->d.Assign(source.m_cells->d);
  m_cells->reference = source.m_cells->reference;
  m_cells->handleOffset = source.m_cells->handleOffset;
}

// The four cells are visited whenever the block exists, so on an arc row the visitor also sees C
// and D, which that kind does not draw with.
void CKVLineSegment::VisitCells(const CellVisitor& visitor) {
  CKVSegment::VisitCells(visitor);
  if (!m_cells) return;
  visitor(m_cells->a, kPropGeometryA);
  visitor(m_cells->b, kPropGeometryB);
  visitor(m_cells->c, kPropGeometryC);
  visitor(m_cells->d, kPropGeometryD);
}

// Without a block the middle of the chord stands in for the control point, which makes the curve
// flat instead of failing.
KV_DPOINT CKVLineSegment::GetControlPointValue() const {
  if (!m_cells) return Midpoint(GetStartPoint(), GetEndPoint());
  return {m_cells->a.GetDouble(), m_cells->b.GetDouble()};
}

// The numbers are those of KVHandleHit::handle: 0 the vertex, 1 the control point, 2 and 3 the two
// aspect handles of an ellipse. Any other number, or 2 and 3 on a row that is no ellipse, gives
// the origin, which a caller cannot tell from a real point there.
KV_DPOINT CKVLineSegment::GetPointOfKind(int32_t which) const {
  switch (which) {
    case 0: return GetEndPoint();
    case 1:
      if (GetKind() == kRowLineTo || !m_cells) return Midpoint(GetStartPoint(), GetEndPoint());
      return GetControlPointValue();
    case 2:
    case 3: {
      if (!IsEllipse()) return {0.0, 0.0};
      KV_DPOINT first, second;
      GetAspectHandles(first, second, false);
      return which == 2 ? first : second;
    }
    default: return {0.0, 0.0};
  }
}

// Replaces m_points. A straight row adds just its end vertex, because its start is the end of the
// row before.
void CKVLineSegment::Flatten() {
  m_points.clear();
  switch (GetKind()) {
    case kRowArcTo:
      FlattenArcPoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(), m_points);
      break;
    case kRowEllipseTo:
      if (m_cells) {
        FlattenEllipsePoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(),
                             m_cells->c.GetDouble(), m_cells->d.GetDouble(), m_points);
        break;
      }
      // An ellipse without cells has no aspect or angle to draw with, so it is drawn as a straight
      // line to its vertex.
      [[fallthrough]];
    default: m_points.push_back(GetEndPoint()); break;
  }
}

// Tells how much coarser the curve may be drawn at this zoom. The constant is 1/180, so
// degreeLength is the length of one degree of arc in view units. With radius 100 and viewScale
// 0.01 it is about 0.01745, below 0.1, and the result is about 5.73; with viewScale 1 it is about
// 1.745 and the result is 1.
double CKVLineSegment::GetSmoothnessScale(double viewScale) const {
  double radius = 0.0;
  if (GetKind() == kRowArcTo) {
    KVArc arc;
    if (GetArcCenter(arc)) radius = arc.radius;
  } else if (GetKind() == kRowEllipseTo) {
    KVEllipseArc arc;
    if (GetEllipseArc(arc)) radius = std::fmin(arc.radiusX, arc.radiusY);
  }
  // Written as a negated comparison so that a NaN radius also ends here, together with zero and
  // with arcs that have no centre.
  if (!(radius > 0)) return 1.0;
  double degreeLength = viewScale * KV_PI * radius * 0.005555555555555556;
  return degreeLength < 0.1 && degreeLength > 0 ? 0.1 / degreeLength : 1.0;
}

// Puts both handles on the ellipse's axis at equal distances from the control point. With C = 1.5,
// D = 0 and the control point 40 from the chord's middle, f is 20 and the handles lie 20 to either
// side in x. C = 0.5 gives the same places, and C = 1 puts both on the control point. The block is
// read without a null test, so callers check IsEllipse first.
void CKVLineSegment::GetAspectHandles(KV_DPOINT& first, KV_DPOINT& second, bool capped) const {
  KV_DPOINT k = GetControlPointValue();
  KV_DPOINT m = Midpoint(GetStartPoint(), GetEndPoint());
  double f = std::fabs(std::fabs(m_cells->c.GetDouble()) - 1) * PointDistance(k, m);
  if (capped && f > 16000) f = 16000;
  double angle = m_cells->d.GetDouble();
  first = {k.x + f * std::cos(angle), k.y + f * std::sin(angle)};
  second = {k.x - f * std::cos(angle), k.y - f * std::sin(angle)};
}

// Tests the vertex first, so it wins where handles overlap. Mode 6 stops after the vertex, and
// mode 7 adds the aspect handles of an ellipse. A locked vertex still answers true with the locked
// state, while a locked control point or aspect handle fills in hit but answers false, so hit may
// be changed even when the result is false.
bool CKVLineSegment::HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point,
                                   int32_t mode, KVHandleHit& hit, CKVSegment*) {
  if (PointInHandleBox(GetEndPoint(), tolerance, point)) {
    hit.kind = KVHandleHit::kVertex;
    hit.handle = 0;
    if (BothLocked(m_x, m_y)) hit.state = KVHandleHit::kStateLocked;
    return true;
  }
  if (mode == 6) return false;
  if (GetKind() == kRowLineTo) {
    if (!PointInHandleBox(Midpoint(GetStartPoint(), GetEndPoint()), tolerance, point)) return false;
    hit.kind = KVHandleHit::kControlPoint;
    hit.handle = 1;
    return true;
  }
  if (!m_cells) return false;
  // The aspect handles come before the control point: with C = 1 all three coincide, and in mode 7
  // the hit then goes to handle 2.
  if (IsEllipse() && mode == 7) {
    KV_DPOINT handles[2];
    GetAspectHandles(handles[0], handles[1], true);
    for (int i = 0; i < 2; ++i) {
      if (!PointInHandleBox(handles[i], tolerance, point)) continue;
      hit.kind = KVHandleHit::kControlHandle;
      hit.handle = 2 + i;
      if (BothLocked(m_cells->c, m_cells->d)) {
        hit.state = KVHandleHit::kStateLocked;
        return false;
      }
      return true;
    }
  }
  if (PointInHandleBox(GetControlPointValue(), tolerance, point)) {
    hit.kind = KVHandleHit::kControlPoint;
    hit.handle = 1;
    if (BothLocked(m_cells->a, m_cells->b)) {
      hit.state = KVHandleHit::kStateLocked;
      return false;
    }
    return true;
  }
  return false;
}

// Rewrites the cell's formula relative to the shape and passes the history on for undo. A cell
// whose value is locked keeps the formula it has.
void CKVLineSegment::ResetCell(CKVDoubleProp& cell, KVPropertyId id, CKVSIOwner* owner,
                               CKVCommandHistory* history) {
  if (owner != nullptr && !cell.IsValueLocked()) owner->MakeRelativeFormula(&cell, id, true, history);
}

// Posts C, D and the reference point together, since an edit of the curve can change all three and
// undo has to bring them back as a set. Does nothing without both a history and an owner.
void CKVLineSegment::RecordEllipseState(CKVCommandHistory* history, CKVSIOwner* owner) {
  if (!IsEllipse() || history == nullptr || owner == nullptr) return;
  Record(history, owner->MakeFormulaCommand(&m_cells->c, kPropGeometryC));
  Record(history, owner->MakeFormulaCommand(&m_cells->d, kPropGeometryD));
  Record(history, MakeReferencePointCommand());
}

// Prepares the cells that depend on the handle in hit, with undo, where MoveControlPointBy and
// MoveVertex rewrite formulas with a null history. A vertex also affects its neighbour, a control
// point only this row, and an aspect handle only C, D and the reference point.
void CKVLineSegment::RecalcDependents(CKVCommandHistory* history, KVHandleHit& hit,
                                      CKVSIOwner* owner) {
  switch (hit.handle) {
    case 0: {
      ResetCell(m_x, kPropGeometryX, owner, history);
      ResetCell(m_y, kPropGeometryY, owner, history);
      if (IsArcKind() && m_cells) {
        ResetCell(m_cells->a, kPropGeometryA, owner, history);
        ResetCell(m_cells->b, kPropGeometryB, owner, history);
      }
      RecordEllipseState(history, owner);
      for (CKVSegment* row : hit.rows) {
        CKVLineSegment* next = row != nullptr ? row->AsLineSegment() : nullptr;
        // Only an arc or ellipse that starts at this vertex is affected, because its curve depends
        // on where it begins; other rows in the list are passed over.
        if (next == nullptr || next->GetPrevious() != this || !next->IsArcKind() || !next->m_cells) {
          continue;
        }
        next->ResetCell(next->m_cells->a, kPropGeometryA, owner, history);
        next->ResetCell(next->m_cells->b, kPropGeometryB, owner, history);
        next->RecordEllipseState(history, owner);
      }
      break;
    }
    case 1:
      // Taking hold of the middle of a straight line turns it into an arc first, so that there is
      // a control point to move.
      if (GetKind() == kRowLineTo) LineToArc(history, owner);
      if (!m_cells) break;
      ResetCell(m_cells->a, kPropGeometryA, owner, history);
      ResetCell(m_cells->b, kPropGeometryB, owner, history);
      RecordEllipseState(history, owner);
      break;
    case 2:
    case 3: {
      if (!IsEllipse()) break;
      KV_DPOINT k = GetControlPointValue();
      KV_DPOINT m = Midpoint(GetStartPoint(), GetEndPoint());
      double f = std::fabs(std::fabs(m_cells->c.GetDouble()) - 1) * PointDistance(k, m);
      double sign = hit.handle == 2 ? 1.0 : -1.0;
      double angle = m_cells->d.GetDouble();
      // Keeps the offset of the held handle from the control point, not capped as in the hit test.
      // With C = 0.25, D = 0 and a distance of 40, f is 30, so handle 2 stores (30, 0) and handle
      // 3 stores (-30, 0).
      m_cells->handleOffset = {sign * f * std::cos(angle), sign * f * std::sin(angle)};
      RecordEllipseState(history, owner);
      break;
    }
    default: break;
  }
}

// Renames the held handle by the side of the control point it lies on: below zero in y it is 3,
// above zero it is 2, and at exactly zero the number stays. With D at minus a quarter turn, handle
// 2 has an offset of about (0, -30) and becomes 3. It reads handleOffset, so RecalcDependents has
// to run for that handle first.
void CKVLineSegment::AdjustHitInfo(KVHandleHit& hit) {
  if (hit.kind != KVHandleHit::kControlHandle || !m_cells) return;
  if (hit.handle == 2 && m_cells->handleOffset.y < 0) hit.handle = 3;
  else if (hit.handle == 3 && m_cells->handleOffset.y > 0) hit.handle = 2;
}

void CKVLineSegment::MoveControlPointBy(double dx, double dy, CKVSIOwner* owner) {
  if (!IsArcKind() || !m_cells) return;
  const struct {
    CKVDoubleProp& cell;
    KVPropertyId id;
    double delta;
  } cells[] = {{m_cells->a, kPropGeometryA, dx}, {m_cells->b, kPropGeometryB, dy}};
  for (const auto& entry : cells) {
    // Each axis is judged alone: with A locked and B free, the control point slides in y only.
    if (entry.cell.IsValueLocked()) continue;
    if (entry.delta != 0 && owner != nullptr) owner->NoteCellChanging(&entry.cell);
    entry.cell.SetDouble(entry.cell.GetDouble() + entry.delta);
    entry.cell.MarkEvaluated();
    if (owner != nullptr) owner->MakeRelativeFormula(&entry.cell, entry.id, true, nullptr);
  }
}

// Moves the vertex and lets the arcs in hit.rows follow. A locked axis gets a zero delta at the
// start, so neither the vertex nor the arcs move along it.
void CKVLineSegment::MoveVertex(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) {
  if (m_x.IsValueLocked()) dx = 0;
  if (m_y.IsValueLocked()) dy = 0;
  KV_DPOINT end = GetEndPoint();
  for (CKVSegment* row : hit.rows) {
    CKVLineSegment* arc = row != nullptr ? row->AsLineSegment() : nullptr;
    if (arc == nullptr) continue;
    // The vertex is the start of the next row but the end of this one, so the end that must stay
    // put is the opposite one in each case.
    bool startsHere = arc->GetPrevious() == this;
    KV_DPOINT fixed = startsHere ? arc->GetEndPoint() : arc->GetStartPoint();
    // Keeps an arc from shrinking to a single point. A vertex at (10, 0) dragged by (-10, 0) onto
    // a fixed end at the origin gets the delta (-10.00001, -0.00001) and stops about 0.000014
    // away. The nudge touches both axes, so the locks have to be applied again after it.
    if (PointDistance({end.x + dx, end.y + dy}, fixed) <= 1e-5) {
      dx -= 1e-5;
      dy -= 1e-5;
      if (m_x.IsValueLocked()) dx = 0;
      if (m_y.IsValueLocked()) dy = 0;
    }
    // The arcs are adjusted while this row's cells still hold the old position; CarryAlong gets
    // that position and the delta separately.
    if (arc->IsArcKind() && arc->m_cells) arc->CarryAlong(fixed, end, {dx, dy}, shape);
  }
  const struct {
    CKVDoubleProp& cell;
    KVPropertyId id;
    double delta;
  } cells[] = {{m_x, kPropGeometryX, dx}, {m_y, kPropGeometryY, dy}};
  for (const auto& entry : cells) {
    if (shape != nullptr) {
      // A locked cell has a zero delta by now, so its value is written back unchanged; it is
      // queued for recalculation and gets no relative formula.
      if (entry.cell.IsValueLocked()) shape->QueueRecalc(&entry.cell);
      else shape->NoteCellChanging(&entry.cell);
    }
    entry.cell.SetDouble(entry.cell.GetDouble() + entry.delta);
    if (entry.cell.IsValueLocked()) continue;
    entry.cell.MarkEvaluated();
    if (shape != nullptr) shape->MakeRelativeFormula(&entry.cell, entry.id, true, nullptr);
  }
}

void CKVLineSegment::MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject* shape) {
  if (hit.kind & KVHandleHit::kVertex) {
    MoveVertex(hit, dx, dy, shape);
  } else if (hit.kind & KVHandleHit::kControlPoint) {
    MoveControlPointBy(dx, dy, shape);
    // The formula centre of an ellipse depends on the control point, so it is refreshed after the
    // cells have their new values.
    if (IsEllipse()) RefreshFormulaCentre(shape);
  } else if (hit.kind & KVHandleHit::kControlHandle) {
    if (IsEllipse()) DragAspectHandle(dx, dy, shape);
  }
}

// Leaves both points untouched when the row is not an ellipse, so the caller must set them
// beforehand if it reads them regardless.
void CKVLineSegment::GetControlPoints(KV_DPOINT& first, KV_DPOINT& second, CKVSegment*) {
  if (IsEllipse()) GetAspectHandles(first, second, true);
}

void CKVLineSegment::GetControlPoint(KV_DPOINT& out, int32_t which) {
  if (!IsEllipse() || (which != 2 && which != 3)) return;
  KV_DPOINT first, second;
  GetAspectHandles(first, second, true);
  out = which == 2 ? first : second;
}

void CKVLineSegment::AddControlBounds(int32_t mode, KV_DRECT& rect, CKVSegment*) {
  if (mode != 7 || !IsEllipse()) return;
  KV_DPOINT first, second;
  GetAspectHandles(first, second, false);
  WidenRect(rect, first);
  WidenRect(rect, second);
}

void CKVLineSegment::AddToBounds(KV_DPOINT& min, KV_DPOINT& max) {
  std::vector<KV_DPOINT> points;
  if (GetKind() == kRowArcTo && m_cells) {
    CollectArcBoundPoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(), points);
  } else if (IsEllipse()) {
    CollectEllipseBoundPoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(),
                              m_cells->c.GetDouble(), m_cells->d.GetDouble(), points);
  } else {
    points.push_back(GetEndPoint());
  }
  for (const KV_DPOINT& point : points) WidenCorners(min, max, point);
}

// Works in the coordinates LocalToWorld yields, or in local ones when transformer is null. For an
// ellipse it adds the points left by the last Flatten, so Flatten must have run since the cells
// last changed.
void CKVLineSegment::AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) {
  std::vector<KV_DPOINT> points;
  if (GetKind() == kRowArcTo && m_cells) {
    CollectArcBoundPoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(), points);
  } else if (IsEllipse()) {
    CollectEllipseBoundPoints(GetStartPoint(), GetControlPointValue(), GetEndPoint(),
                              m_cells->c.GetDouble(), m_cells->d.GetDouble(), points);
    points.pop_back();  // the control point counts only in local bounds
    points.insert(points.end(), m_points.begin(), m_points.end());
  } else {
    points.push_back(GetEndPoint());
  }
  for (KV_DPOINT point : points) {
    if (transformer != nullptr) transformer->LocalToWorld(point);
    WidenRect(rect, point);
  }
}

// The reference point is stored as fractions of the shape's width and height. It becomes a local
// point of the old shape, then a world point, then a local point of the new one: in a shape 200
// wide, 0.5 becomes x = 100 before the transform. Without an old shape it is taken as it stands,
// and D is not turned.
void CKVLineSegment::TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) {
  CKVSegment::TransferToShape(newShape, oldShape);
  if (!IsArcKind() || !m_cells) return;
  TransferPoint(m_cells->a, kPropGeometryA, m_cells->b, kPropGeometryB, newShape, oldShape);
  if (GetKind() != kRowEllipseTo) return;
  KV_DPOINT reference = m_cells->reference;
  if (oldShape != nullptr) {
    reference.x *= oldShape->GetWidthCell().GetDouble();
    reference.y *= oldShape->GetHeightCell().GetDouble();
    oldShape->LocalToWorld(reference);
    oldShape->RemoveFormula(&m_cells->d, kPropNone, 0, nullptr);
    double angle = m_cells->d.GetDouble() + oldShape->GetAngleCell().GetDouble();
    m_cells->d.SetDouble(FoldAxisAngle(angle));
  }
  if (newShape != nullptr) newShape->WorldToLocal(reference);
  m_cells->reference = reference;
  WriteEllipseFormulas(newShape);
}

void CKVLineSegment::Translate(const KV_DPOINT& delta, CKVSIOwner* owner,
                               CKVCommandHistory* history, bool notify) {
  CKVSegment::Translate(delta, owner, history, notify);
  if (!IsArcKind() || !m_cells) return;
  TranslateCell(m_cells->a, kPropGeometryA, delta.x, owner, history, notify);
  TranslateCell(m_cells->b, kPropGeometryB, delta.y, owner, history, notify);
}

void CKVLineSegment::Rotate(const KV_DPOINT& centre, double angle, CKVSIOwner* owner,
                            CKVCommandHistory* history) {
  CKVSegment::Rotate(centre, angle, owner, history);
  if (!IsArcKind() || !m_cells) return;
  // A formula the user wrote in A or B wins: the control point stays, and the ellipse's angle and
  // reference point are then left alone too.
  if (HasUserFormula(m_cells->a) || HasUserFormula(m_cells->b)) return;
  // The undo commands are made before the cells change, since they have to hold the old formulas.
  if (owner != nullptr && history != nullptr) {
    Record(history, owner->MakeFormulaCommand(&m_cells->a, kPropGeometryA));
    Record(history, owner->MakeFormulaCommand(&m_cells->b, kPropGeometryB));
  }
  KV_DPOINT k = GetControlPointValue();
  RotatePointAround(k, centre, angle);
  SetCellRelative(m_cells->a, kPropGeometryA, k.x, owner, true);
  SetCellRelative(m_cells->b, kPropGeometryB, k.y, owner, true);
  if (GetKind() != kRowEllipseTo) return;
  RecordEllipseState(history, owner);
  m_cells->d.SetDouble(FoldAxisAngle(m_cells->d.GetDouble() + angle));
  CKVPlaceObject* shape = owner != nullptr ? owner->AsPlaceObject() : nullptr;
  if (shape == nullptr) return;
  double width = shape->GetWidthCell().GetDouble();
  double height = shape->GetHeightCell().GetDouble();
  // Fractions cannot be rotated directly when width and height differ, so they are turned into
  // lengths and back. In a 200 by 100 shape, a half turn about (100, 50) takes (1, 0.5) to the
  // point (200, 50), then (0, 50), then (0, 0.5). A zero width or height gives 0 and avoids the
  // division.
  auto rotateFraction = [&](KV_DPOINT fraction) {
    KV_DPOINT point{fraction.x * width, fraction.y * height};
    RotatePointAround(point, centre, angle);
    return KV_DPOINT{width != 0 ? point.x / width : 0.0, height != 0 ? point.y / height : 0.0};
  };
  m_cells->reference = rotateFraction(m_cells->reference);
  double fx = 0.0, fy = 0.0;
  if (GetFormulaCentre(fx, fy)) {
    KV_DPOINT rotated = rotateFraction({fx, fy});
    SetFormulaCentre(rotated.x, rotated.y);
  }
}

CKVDoubleProp* CKVLineSegment::GetACell() { return m_cells ? &m_cells->a : nullptr; }
CKVDoubleProp* CKVLineSegment::GetBCell() { return m_cells ? &m_cells->b : nullptr; }
// C and D are offered only on an ellipse, unlike A and B, which are there whenever the block is;
// callers must expect null.
CKVDoubleProp* CKVLineSegment::GetCCell() { return IsEllipse() ? &m_cells->c : nullptr; }
CKVDoubleProp* CKVLineSegment::GetDCell() { return IsEllipse() ? &m_cells->d : nullptr; }

// C is a ratio, D an angle and the reference point a fraction of the shape's size, so an even
// scaling leaves them as they are.
void CKVLineSegment::Scale(double factor) {
  CKVSegment::Scale(factor);
  if (!IsArcKind() || !m_cells) return;
  m_cells->a.SetDouble(m_cells->a.GetDouble() * factor);
  m_cells->b.SetDouble(m_cells->b.GetDouble() * factor);
}

void CKVLineSegment::SetControlPoint(double x, double y, CKVSIOwner* owner) {
  if (!m_cells) return;
  SetCellRelative(m_cells->a, kPropGeometryA, x, owner, true);
  SetCellRelative(m_cells->b, kPropGeometryB, y, owner, true);
}

// Clears the angle and the reference point before placing the control point; the aspect in C is
// kept.
void CKVLineSegment::ResetEllipseControl(double x, double y, CKVSIOwner* owner) {
  if (!m_cells) return;
  m_cells->d.SetInt(0);
  m_cells->reference = {0.0, 0.0};
  SetControlPoint(x, y, owner);
}

bool CKVLineSegment::IsStraight() const {
  if (GetKind() == kRowLineTo || !m_cells) return true;
  return IsArcStraight(GetStartPoint(), GetControlPointValue(), GetEndPoint());
}

// ---- kind changes ----

void CKVLineSegment::AttachArcCells(CKVCommandHistory* history, CKVSIOwner* owner,
                                    std::unique_ptr<KVArcCells> block) {
  if (!block) return;
  m_cells = std::move(block);
  SetKind(kRowArcTo);
  if (owner != nullptr) {
    owner->RecompileCellFormula(owner, &m_cells->a, kPropGeometryA, nullptr);
    owner->RecompileCellFormula(owner, &m_cells->b, kPropGeometryB, nullptr);
  }
  Record(history, std::make_unique<CKVCommand>(kCmdLineBecameArc, this));
}

void CKVLineSegment::AttachEllipseCells(CKVCommandHistory* history, CKVSIOwner* owner,
                                        std::unique_ptr<KVArcCells> block) {
  if (!block) return;
  m_cells = std::move(block);
  SetKind(kRowEllipseTo);
  if (owner != nullptr) {
    owner->RecompileCellFormula(owner, &m_cells->a, kPropGeometryA, nullptr);
    owner->RecompileCellFormula(owner, &m_cells->b, kPropGeometryB, nullptr);
    owner->RecompileCellFormula(owner, &m_cells->c, kPropGeometryC, nullptr);
    owner->RecompileCellFormula(owner, &m_cells->d, kPropGeometryD, nullptr);
  }
  Record(history, std::make_unique<CKVCommand>(kCmdLineBecameEllipse, this));
}

// Reuses a block the row still has, then puts the control point at the chord's middle, so the new
// arc starts out flat: a line from (0, 0) to (10, 4) gets (5, 2). The values are set after the
// attach because until then the block is not in m_cells.
void CKVLineSegment::LineToArc(CKVCommandHistory* history, CKVSIOwner* owner) {
  if (GetKind() != kRowLineTo) return;
  std::unique_ptr<KVArcCells> block = m_cells ? std::move(m_cells) : std::make_unique<KVArcCells>();
  AttachArcCells(history, owner, std::move(block));
  KV_DPOINT middle = Midpoint(GetStartPoint(), GetEndPoint());
  m_cells->a.SetDouble(middle.x);
  m_cells->b.SetDouble(middle.y);
}

namespace {

// Unregisters the cells while the block is alive, then hands the block to the undo command, so
// that undo gets back the same cells with their contents. Without a history the block is destroyed
// on return.
void DetachCells(CKVLineSegment& row, std::unique_ptr<KVArcCells> block, int32_t type,
                 CKVCommandHistory* history, CKVSIOwner* owner) {
  if (!block) return;
  if (owner != nullptr) {
    for (CKVProperty* cell : {&block->a, &block->b, &block->c, &block->d}) {
      owner->UnregisterCell(cell, nullptr);
    }
  }
  if (history != nullptr) {
    history->AddCommand(MakeRecordCommand(type, &row, KVArcCellsRecord{std::move(block)}));
  }
}

}  // namespace

// The move empties m_cells before the kind changes. A row without a block becomes a line with no
// command posted.
void CKVLineSegment::ArcToLine(CKVCommandHistory* history, CKVSIOwner* owner) {
  DetachCells(*this, std::move(m_cells), kCmdArcCellsDetached, history, owner);
  SetKind(kRowLineTo);
}

void CKVLineSegment::EllipseToLine(CKVCommandHistory* history, CKVSIOwner* owner) {
  DetachCells(*this, std::move(m_cells), kCmdEllipseCellsDetached, history, owner);
  SetKind(kRowLineTo);
}

void CKVLineSegment::ToLine(CKVCommandHistory* history, CKVSIOwner* owner) {
  if (GetKind() == kRowEllipseTo) EllipseToLine(history, owner);
  else ArcToLine(history, owner);
  SetKind(kRowLineTo);
}

void CKVLineSegment::ArcToEllipseCells(CKVCommandHistory* history, CKVSIOwner* owner) {
  if (GetKind() != kRowArcTo || !m_cells) return;
  SetKind(kRowEllipseTo);
  if (owner != nullptr) {
    owner->RecompileCellFormula(owner, &m_cells->c, kPropGeometryC, nullptr);
    owner->RecompileCellFormula(owner, &m_cells->d, kPropGeometryD, nullptr);
  }
  Record(history, std::make_unique<CKVCommand>(kCmdArcBecameEllipse, this));
}

// The block stays whole: C and D are only unregistered, so ArcToEllipseCells can take them up
// again with the values they had.
void CKVLineSegment::EllipseToArc(CKVCommandHistory* history, CKVSIOwner* owner) {
  if (GetKind() != kRowEllipseTo || !m_cells) return;
  SetKind(kRowArcTo);
  Record(history, std::make_unique<CKVCommand>(kCmdEllipseBecameArc, this));
  if (owner != nullptr) {
    owner->UnregisterCell(&m_cells->c, nullptr);
    owner->UnregisterCell(&m_cells->d, nullptr);
  }
}

// Turns a curve into the simplest kind that draws the same and returns the kind it ends up with.
// Radii of 50 and 50.0000005 differ by less than 1e-6 and give an arc, while 50 and 50.1 stay an
// ellipse. keepEllipse only prevents the change to a line. One call makes one step: an ellipse
// that became an arc is not tested again for straightness.
uint8_t CKVLineSegment::SimplifyCurve(CKVSIOwner* owner, CKVCommandHistory* history,
                                      bool keepEllipse) {
  if (GetKind() == kRowEllipseTo) {
    KVEllipseArc arc;
    GetEllipseArc(arc);
    if (arc.radiusX == 0 && !keepEllipse) ToLine(history, owner);
    else if (std::fabs(arc.radiusX - arc.radiusY) < 1e-6) EllipseToArc(history, owner);
  } else if (GetKind() == kRowArcTo) {
    KVArc arc;
    GetArcCenter(arc);
    if (arc.radius == 0) ToLine(history, owner);
  }
  return GetKind();
}

std::unique_ptr<CKVCommand> CKVLineSegment::MakeReferencePointCommand() {
  if (!m_cells) return nullptr;
  return MakeRecordCommand(kCmdReferencePoint, this, KVReferencePointRecord{m_cells->reference});
}

KV_DPOINT CKVLineSegment::GetReferencePoint() const {
  return m_cells ? m_cells->reference : KV_DPOINT{0.0, 0.0};
}

void CKVLineSegment::SetReferencePoint(const KV_DPOINT& point) {
  if (m_cells) m_cells->reference = point;
}

// ---- undo ----

bool CKVLineSegment::ReplayCommand(CKVCommand& command, CKVCommandHistory* history) {
  if (command.GetTarget() != this) return false;
  switch (command.GetType()) {
    case kCmdReferencePoint: {
      auto* record = command.GetRecord<KVReferencePointRecord>();
      if (record == nullptr || !m_cells) return false;
      // The present value is recorded before it is overwritten; otherwise the opposite step would
      // hold the new point. This case returns without Flatten, because the reference point plays
      // no part in the flattened points.
      Record(history, MakeReferencePointCommand());
      m_cells->reference = record->point;
      return true;
    }
    case kCmdArcCellsDetached:
    case kCmdEllipseCellsDetached: {
      auto* record = command.GetRecord<KVArcCellsRecord>();
      // The block is moved out of the command, so a command can be replayed once only; a second
      // try finds no block and answers false.
      if (record == nullptr || !record->block || GetKind() != kRowLineTo) return false;
      if (command.GetType() == kCmdArcCellsDetached) {
        AttachArcCells(history, nullptr, std::move(record->block));
      } else {
        AttachEllipseCells(history, nullptr, std::move(record->block));
      }
      break;
    }
    case kCmdLineBecameArc:
      if (GetKind() != kRowArcTo) return false;
      ArcToLine(history, nullptr);
      break;
    case kCmdLineBecameEllipse:
      if (GetKind() != kRowEllipseTo) return false;
      EllipseToLine(history, nullptr);
      break;
    case kCmdArcBecameEllipse:
      EllipseToArc(history, nullptr);
      break;
    case kCmdEllipseBecameArc:
      ArcToEllipseCells(history, nullptr);
      break;
    default:
      return false;
  }
  Flatten();
  return true;
}

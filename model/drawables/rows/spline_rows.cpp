/*
 * Implements the rows of a cubic spline run, where the one control point in cells A and B sets the
 * tangents of a row. A knot stores its incoming control and gets the outgoing one by mirroring it
 * through the end point, while the spline start stores its outgoing control directly. Flatten
 * joins the previous row's outgoing control and this row's own into a cached polyline, so an edit
 * to one row can change the next curve. In freehand fitting, SetFitPoint must record a reference
 * point before FitPoint tests further points against it.
 */
#include "model/drawables/rows/spline_rows.h"

#include <cmath>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/cells/objects/document_services.h"
#include "model/cells/paint_cell_storage.h"
#include "model/placed/place_object.h"
#include "model/cells/objects/si_owner.h"
#include "storage/bin_arch.h"

namespace {

constexpr uint8_t kSplineCellsSection = 111;

// Reflects a control point through a knot, which keeps both tangents in line and equally long:
// control (2, 1) through (5, 3) gives (8, 5).
KV_DPOINT Mirror(const KV_DPOINT& control, const KV_DPOINT& through) {
  return {2 * through.x - control.x, 2 * through.y - control.y};
}

}  // namespace

CKVCreateSplineInfo GetSplineCreationInfo(CKVDocumentServices*) {
  // Documents keep no settings of their own yet: every one fits with the defaults.
  return CKVCreateSplineInfo{};
}

// Appends p0 and then 33 samples without clearing out. Each sample comes from repeated linear
// mixing at k / 32: coordinates 0, 0, 32, 32 at k = 8 give a = 0, b = 8, c = 32, then d = 2, e =
// 14 and the sample 5.
void FlattenBezier(std::vector<KV_DPOINT>& out, const KV_DPOINT& p0, const KV_DPOINT& p1,
                   const KV_DPOINT& p2, const KV_DPOINT& p3) {
  out.push_back(p0);
  auto mix = [](const KV_DPOINT& a, const KV_DPOINT& b, int k) {
    return KV_DPOINT{(a.x * (32 - k) + b.x * k) / 32, (a.y * (32 - k) + b.y * k) / 32};
  };
  for (int k = 0; k <= 32; ++k) {
    KV_DPOINT a = mix(p0, p1, k), b = mix(p1, p2, k), c = mix(p2, p3, k);
    KV_DPOINT d = mix(a, b, k), e = mix(b, c, k);
    out.push_back(mix(d, e, k));
  }
}

CKVSplineSegment::CKVSplineSegment(CKVSegment* previous, uint8_t kind)
    : CKVSegment(kind, previous), m_fit{0.0, 0.0} {
  m_a.SetRowMark();
  m_b.SetRowMark();
}

CKVSplineSegment::CKVSplineSegment(CKVSegment* previous, const KV_DPOINT& point, uint8_t kind)
    : CKVSegment(kind, previous, point), m_fit{0.0, 0.0} {
  m_a.SetRowMark();
  m_b.SetRowMark();
}

CKVSplineSegment* CKVSplineSegment::AsSpline(CKVSegment* row) {
  return row != nullptr && row->IsKindOf(kKindSplineSegment) ? static_cast<CKVSplineSegment*>(row)
                                                             : nullptr;
}

// Compares the exact kind code, while AsSpline goes by IsKindOf and so lets the spline start
// through as well.
bool CKVSplineSegment::IsKnot(const CKVSegment* row) {
  return row != nullptr && row->GetKindCode() == kKindSplineSegment;
}

void CKVSplineSegment::SerializeCells(CKVBinArch& archive, CKVSIOwner* owner) {
  if (!archive.BeginSection(kSplineCellsSection)) return;
  CKVSegment::SerializeCells(archive, owner);
  SerializeOwnedCell(archive, m_a, owner);
  SerializeOwnedCell(archive, m_b, owner);
  archive.EndSection();
}

// The fit point is not copied, so a clone needs SetFitPoint before it can take part in fitting.
void CKVSplineSegment::AssignSpline(const CKVSplineSegment& other) {
  CKVSegment::Assign(other);
  m_a.Assign(other.m_a);
  m_b.Assign(other.m_b);
}

void CKVSplineSegment::RecompileFormulas(CKVSIOwner* owner, CKVSIOwner* context) {
  CKVSegment::RecompileFormulas(owner, context);
  if (owner == nullptr) return;
  owner->RecompileCellFormula(context, &m_a, kPropGeometryA, nullptr);
  owner->RecompileCellFormula(context, &m_b, kPropGeometryB, nullptr);
}

std::unique_ptr<CKVSegment> CKVSplineSegment::Clone() const {
  auto copy = std::make_unique<CKVSplineSegment>(nullptr, GetKind());
  copy->AssignSpline(*this);
  return copy;
}

std::unique_ptr<CKVSegment> CKVSplineStart::Clone() const {
  auto copy = std::make_unique<CKVSplineStart>(nullptr);
  copy->AssignSpline(*this);
  return copy;
}

void CKVSplineSegment::VisitCells(const CellVisitor& visitor) {
  CKVSegment::VisitCells(visitor);
  visitor(m_a, kPropGeometryA);
  visitor(m_b, kPropGeometryB);
}

void CKVSplineSegment::NotifyCellsChanged(CKVSIOwner* owner) {
  CKVSegment::NotifyCellsChanged(owner);
  if (owner == nullptr) return;
  owner->MakeRelativeFormula(&m_a, kPropGeometryA, true, nullptr);
  owner->MakeRelativeFormula(&m_b, kPropGeometryB, true, nullptr);
}

void CKVSplineSegment::SetControl(const KV_DPOINT& point) {
  m_a.SetDouble(point.x);
  m_b.SetDouble(point.y);
}

KV_DPOINT CKVSplineSegment::GetOutgoingControl() const {
  return IsStart() ? GetControl() : Mirror(GetControl(), GetEndPoint());
}

// ---- points ----

KV_DPOINT CKVSplineSegment::GetPointOfKind(int32_t which) const {
  switch (which) {
    case 0: return GetEndPoint();
    case 2: return GetControl();
    case 3: return Mirror(GetControl(), GetEndPoint());
    default: return {0.0, 0.0};
  }
}

KV_DPOINT CKVSplineStart::GetPointOfKind(int32_t which) const {
  return which == 0 ? GetEndPoint() : GetControl();
}

void CKVSplineSegment::GetControlPoints(KV_DPOINT& in, KV_DPOINT& out, CKVSegment* next) {
  in = GetControl();
  out = IsKnot(next) ? Mirror(GetControl(), GetEndPoint()) : GetEndPoint();
}

void CKVSplineStart::GetControlPoints(KV_DPOINT& in, KV_DPOINT& out, CKVSegment* next) {
  in = GetEndPoint();
  if (IsKnot(next)) out = GetControl();
}

void CKVSplineSegment::GetControlPoint(KV_DPOINT& out, int32_t which) {
  if (which == 2) out = GetControl();
  else if (which == 3) out = Mirror(GetControl(), GetEndPoint());
}

void CKVSplineStart::GetControlPoint(KV_DPOINT& out, int32_t which) {
  if (which == 2) out = GetControl();
}

void CKVSplineSegment::Flatten() {
  m_points.clear();
  CKVSplineSegment* previous = AsSpline(m_previous);
  KV_DPOINT p0 = GetStartPoint();
  // When the previous row is not a spline row, p1 falls on p0 and the first piece has no start
  // tangent of its own.
  KV_DPOINT p1 = previous != nullptr ? previous->GetOutgoingControl() : p0;
  FlattenBezier(m_points, p0, p1, GetControl(), GetEndPoint());
}

void CKVSplineStart::Flatten() { m_points.assign(1, GetEndPoint()); }

// ---- handles ----

bool CKVSplineSegment::HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t,
                                     KVHandleHit& hit, CKVSegment* next) {
  auto controlHit = [&](int32_t handle) {
    hit.kind = KVHandleHit::kControlHandle;
    hit.handle = handle;
    if (BothLocked(m_a, m_b)) hit.state = KVHandleHit::kStateLocked;
    return true;
  };
  // Control handles are tested before the vertex, so one that lies on the end point can still be
  // picked.
  if (PointInHandleBox(GetControl(), tolerance, point)) return controlHit(2);
  if (IsKnot(next) && PointInHandleBox(Mirror(GetControl(), GetEndPoint()), tolerance, point)) {
    return controlHit(3);
  }
  if (!PointInHandleBox(GetEndPoint(), tolerance, point)) return false;
  hit.kind = KVHandleHit::kVertex;
  hit.handle = 0;
  if (BothLocked(m_x, m_y)) hit.state = KVHandleHit::kStateLocked;
  return true;
}

bool CKVSplineStart::HitTestHandle(const KV_DPOINT& tolerance, const KV_DPOINT& point, int32_t,
                                   KVHandleHit& hit, CKVSegment* next) {
  if (IsKnot(next) && PointInHandleBox(GetControl(), tolerance, point)) {
    hit.kind = KVHandleHit::kControlHandle;
    hit.handle = 2;
    if (BothLocked(m_a, m_b)) hit.state = KVHandleHit::kStateLocked;
    return true;
  }
  if (!PointInHandleBox(GetEndPoint(), tolerance, point)) return false;
  hit.kind = KVHandleHit::kVertex;
  hit.handle = 0;
  if (BothLocked(m_x, m_y)) hit.state = KVHandleHit::kStateLocked;
  return true;
}

void CKVSplineSegment::RecalcDependents(CKVCommandHistory* history, KVHandleHit&,
                                        CKVSIOwner* owner) {
  if (owner == nullptr) return;
  if (history != nullptr) {
    // The commands for all four cells are made before A and B get new formulas below, so that undo
    // holds the old ones.
    for (auto [cell, id] : {std::pair{&m_x, kPropGeometryX}, std::pair{&m_y, kPropGeometryY},
                            std::pair{&m_a, kPropGeometryA}, std::pair{&m_b, kPropGeometryB}}) {
      if (auto command = owner->MakeFormulaCommand(cell, id)) history->AddCommand(std::move(command));
    }
  }
  if (!m_a.IsValueLocked()) owner->MakeRelativeFormula(&m_a, kPropGeometryA, true, nullptr);
  if (!m_b.IsValueLocked()) owner->MakeRelativeFormula(&m_b, kPropGeometryB, true, nullptr);
}

void CKVSplineSegment::MoveUnlessLocked(CKVDoubleProp& cell, double delta) {
  if (cell.IsValueLocked()) return;
  cell.SetDouble(cell.GetDouble() + delta);
  cell.MarkEvaluated();
}

void CKVSplineSegment::MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject*) {
  switch (hit.handle) {
    case 0:
      MoveUnlessLocked(m_x, dx);
      MoveUnlessLocked(m_y, dy);
      break;
    case 2:
      MoveUnlessLocked(m_a, dx);
      MoveUnlessLocked(m_b, dy);
      break;
    case 3:
      // The outgoing handle is 2 * end - control, so moving it by +d means moving the stored
      // control by -d: with end 5 and control 2, dragging it from 8 to 9 stores 1.
      MoveUnlessLocked(m_a, -dx);
      MoveUnlessLocked(m_b, -dy);
      break;
    default: return;
  }
  // The next knot's polyline starts at this end point, so its cache is rebuilt too when the hit
  // carries it as its single row.
  if (hit.handle == 0 && hit.rows.size() == 1 && IsKnot(hit.rows.front())) hit.rows.front()->Flatten();
  Flatten();
}

void CKVSplineStart::MoveHandle(KVHandleHit& hit, double dx, double dy, CKVPlaceObject*) {
  if (hit.handle == 0) {
    MoveUnlessLocked(m_x, dx);
    MoveUnlessLocked(m_y, dy);
  } else if (hit.handle != 2) {
    return;
  }
  // Reached for handles 0 and 2. Dragging the vertex carries the control along and so keeps the
  // tangent: end (0, 0) and control (3, 4) moved by (1, 1) become (1, 1) and (4, 5).
  MoveUnlessLocked(m_a, dx);
  MoveUnlessLocked(m_b, dy);
  if (hit.handle == 0 && hit.rows.size() == 1 && IsKnot(hit.rows.front())) hit.rows.front()->Flatten();
  Flatten();
}

// ---- bounds ----

void CKVSplineSegment::AddControlBounds(int32_t mode, KV_DRECT& rect, CKVSegment*) {
  if (mode != 5 && mode != 6 && mode != 7 && mode != 9 && mode != 14) return;
  WidenRect(rect, GetControl());
  WidenRect(rect, Mirror(GetControl(), GetEndPoint()));
}

void CKVSplineStart::AddControlBounds(int32_t, KV_DRECT& rect, CKVSegment* next) {
  if (IsKnot(next)) WidenRect(rect, GetControl());
}

void CKVSplineSegment::AddToBounds(KV_DPOINT& min, KV_DPOINT& max) {
  // The box is built from the samples rather than the control points, which can lie well outside
  // the curve, so the samples have to exist first.
  if (m_points.empty()) Flatten();
  for (const KV_DPOINT& point : m_points) WidenCorners(min, max, point);
  WidenCorners(min, max, GetEndPoint());
}

void CKVSplineStart::AddToBounds(KV_DPOINT& min, KV_DPOINT& max) {
  WidenCorners(min, max, GetEndPoint());
}

void CKVSplineSegment::AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) {
  // The point is taken by value because LocalToWorld changes it in place, and the cached samples
  // must stay in local coordinates.
  auto widen = [&](KV_DPOINT point) {
    if (transformer != nullptr) transformer->LocalToWorld(point);
    WidenRect(rect, point);
  };
  for (const KV_DPOINT& point : m_points) widen(point);
  widen(GetEndPoint());
}

void CKVSplineStart::AddToTransformedBounds(KV_DRECT& rect, CKVPlaceObject* transformer) {
  KV_DPOINT point = GetEndPoint();
  if (transformer != nullptr) transformer->LocalToWorld(point);
  WidenRect(rect, point);
}

// ---- editing ----

void CKVSplineSegment::RefitAfterSplit(CKVPlaceObject* shape, CKVSegment* neighbour,
                                       CKVCommandHistory* history) {
  // The old formulas are removed through the history before the control is overwritten; the
  // relative ones are made at the end, once the final values are in place.
  if (shape != nullptr) {
    shape->RemoveFormulaRecorded(history, &m_a, kPropGeometryA);
    shape->RemoveFormulaRecorded(history, &m_b, kPropGeometryB);
  }
  SetControl(GetEndPoint());
  CKVDocumentServices* document = shape != nullptr ? shape->GetDocument() : nullptr;
  if (document != nullptr && (neighbour != nullptr || !IsStart())) {
    AutoControlPoint(neighbour, GetSplineCreationInfo(document).smoothness);
  }
  if (shape != nullptr) {
    shape->MakeRelativeFormula(&m_a, kPropGeometryA, true, nullptr);
    shape->MakeRelativeFormula(&m_b, kPropGeometryB, true, nullptr);
  }
}

void CKVSplineSegment::TakePreviousPoint() {
  CKVSegment::TakePreviousPoint();
  CKVSplineSegment* previous = AsSpline(m_previous);
  if (previous == nullptr) return;
  // A start's control is already the outgoing one, while a knot's is incoming and has to be
  // mirrored.
  if (previous->IsStart()) SetControl(previous->GetControl());
  else SetControl(Mirror(previous->GetControl(), GetEndPoint()));
}

void CKVSplineSegment::TransferToShape(CKVPlaceObject* newShape, CKVPlaceObject* oldShape) {
  CKVSegment::TransferToShape(newShape, oldShape);
  TransferPoint(m_a, kPropGeometryA, m_b, kPropGeometryB, newShape, oldShape);
}

void CKVSplineSegment::Translate(const KV_DPOINT& delta, CKVSIOwner* owner,
                                 CKVCommandHistory* history, bool notify) {
  CKVSegment::Translate(delta, owner, history, true);
  TranslateCell(m_a, kPropGeometryA, delta.x, owner, history, notify);
  TranslateCell(m_b, kPropGeometryB, delta.y, owner, history, notify);
  // The fit point moves with the row, so that later tolerance tests still compare like with like.
  m_fit.x += delta.x;
  m_fit.y += delta.y;
}

void CKVSplineSegment::Scale(double factor) {
  CKVSegment::Scale(factor);
  m_a.SetDouble(m_a.GetDouble() * factor);
  m_b.SetDouble(m_b.GetDouble() * factor);
}

// ---- freehand fitting ----

void CKVSplineSegment::AutoControlPoint(CKVSegment* next, int32_t percent) {
  KV_DPOINT end = GetEndPoint();
  KV_DPOINT previousEnd = GetStartPoint();
  CKVSplineSegment* previous = AsSpline(m_previous);
  double direction = 0.0;
  double length = 0.0;
  // Between two neighbours the tangent runs parallel to the chord joining them, pointing back
  // towards the previous end, and the shorter distance sets its length. With previous (0, 0), end
  // (30, 40), next (60, 0) and 50 percent, both distances are 50 and h is 17.5, so the control
  // lands on (12.5, 40) and its mirror on (47.5, 40).
  if (next != nullptr) {
    KV_DPOINT nextEnd = next->GetEndPoint();
    direction = std::atan2(previousEnd.y - nextEnd.y, previousEnd.x - nextEnd.x);
    length = std::fmin(PointDistance(end, previousEnd), PointDistance(end, nextEnd));
  } else {
    // At the open end of a run the control aims at the previous row's outgoing control, which
    // therefore has to be up to date before this call.
    KV_DPOINT q = previous != nullptr ? previous->GetOutgoingControl() : previousEnd;
    direction = std::atan2(q.y - end.y, q.x - end.x);
    length = PointDistance(end, previousEnd);
  }
  double h = length * percent * 0.01 * 0.7;
  SetControl({end.x + h * std::cos(direction), end.y + h * std::sin(direction)});
  m_a.MarkEvaluated();
  m_b.MarkEvaluated();
}

void CKVSplineStart::AutoControlPoint(CKVSegment* next, int32_t percent) {
  CKVSplineSegment* knot = AsSpline(next);
  if (knot == nullptr) return;
  KV_DPOINT end = GetEndPoint();
  KV_DPOINT toward = knot->GetControl();
  double direction = std::atan2(toward.y - end.y, toward.x - end.x);
  double h = PointDistance(end, knot->GetEndPoint()) * percent * 0.01 * 0.7;
  SetControl({end.x + h * std::cos(direction), end.y + h * std::sin(direction)});
  m_a.MarkEvaluated();
  m_b.MarkEvaluated();
}

void CKVSplineSegment::SetFitPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent,
                                   CKVSegment*) {
  m_fit = point;
  CKVSplineSegment* previous = AsSpline(m_previous);
  if (previous == nullptr) return;
  if (previous->IsStart()) {
    previous->SetFitPoint(this, point, percent, next);
  } else {
    // The previous knot now has a row after it, so its tangent is worked out again from both
    // neighbours. It goes first because this row, when it is the last, aims at the result.
    previous->AutoControlPoint(this, percent);
    AutoControlPoint(next, percent);
  }
}

void CKVSplineStart::SetFitPoint(CKVSegment* knot, const KV_DPOINT& point, int32_t percent,
                                 CKVSegment* nextOfKnot) {
  m_fit = point;
  CKVSplineSegment* spline = AsSpline(knot);
  if (spline == nullptr) return;
  spline->SetControl(GetEndPoint());
  AutoControlPoint(spline, percent);
  spline->AutoControlPoint(nextOfKnot, percent);
}

// The deviation is the distance from the fit point to the new point times the sine of the angle
// between them as seen from origin. For origin (0, 0), fit point (10, 0) and point (20, 10) it is
// 14.14 * 0.707 = 10. At scale 1 the tolerance is 7 for 10 percent, which fails, and 14 for 20
// percent, which passes. At 0 percent no point passes, as the comparison is strict.
bool CKVSplineSegment::WithinTolerance(const KV_DPOINT& origin, const KV_DPOINT& point,
                                       int32_t percent, double scale) const {
  double toPoint = std::atan2(point.y - origin.y, point.x - origin.x);
  double toFit = std::atan2(m_fit.y - origin.y, m_fit.x - origin.x);
  double deviation = std::fabs(PointDistance(m_fit, point) * std::sin(toFit - toPoint));
  double tolerance = percent * 0.01 * scale * 70;
  return tolerance > deviation;
}

// Answers true, with the row untouched, when the point needs a knot of its own, and false when the
// end point has moved to it. The fit point is left as it was, so slow drift adds up instead of
// starting afresh with each accepted point.
bool CKVSplineSegment::FitPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent,
                                double scale) {
  if (!WithinTolerance(GetStartPoint(), point, percent, scale)) return true;
  SetEndPoint(point.x, point.y);
  m_x.MarkEvaluated();
  m_y.MarkEvaluated();
  if (CKVSplineSegment* previous = AsSpline(m_previous)) previous->AutoControlPoint(this, percent);
  AutoControlPoint(next, percent);
  return false;
}

// Works like FitPoint for the other end of the piece, measuring from the next row's end point.
// Unlike FitPoint, it takes a refused point as the new fit point.
bool CKVSplineStart::FitStartPoint(CKVSegment* next, const KV_DPOINT& point, int32_t percent,
                                   double scale, CKVSegment* nextOfNext) {
  if (next == nullptr) return true;
  if (!WithinTolerance(next->GetEndPoint(), point, percent, scale)) {
    m_fit = point;
    return true;
  }
  SetEndPoint(point.x, point.y);
  m_x.MarkEvaluated();
  m_y.MarkEvaluated();
  // The row before the start is shifted so that its end lands on the same new point; otherwise a
  // gap would open between the two.
  if (m_previous != nullptr) {
    KV_DPOINT previousEnd = m_previous->GetEndPoint();
    m_previous->Translate({point.x - previousEnd.x, point.y - previousEnd.y}, nullptr, nullptr, true);
  }
  AutoControlPoint(next, percent);
  if (CKVSplineSegment* knot = AsSpline(next)) knot->AutoControlPoint(nextOfNext, percent);
  return false;
}

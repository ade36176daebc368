// The circular arc side of line rows: the circle through the row's points, and keeping an arc's
// shape when its control point is recentred, when a vertex is inserted into it and when one of
// its ends is dragged. Arcs drawn clockwise (negative sweep) keep their side of the chord.
#include <cmath>

#include "model/base/arc_geometry.h"
#include "model/base/ellipse_geometry.h"
#include "model/drawables/rows/line_rows.h"
#include "model/cells/objects/commands/command.h"
#include "model/placed/place_object.h"

namespace {

// a / b for points read as complex numbers; false when b is 0.
bool ComplexRatio(const KV_DPOINT& a, const KV_DPOINT& b, KV_DPOINT& out) {
  // Dividing by b multiplies a by b's conjugate over its squared length, so only an exactly zero b
  // has no quotient; a very short one still gives a result.
  double norm = b.x * b.x + b.y * b.y;
  if (norm == 0) return false;
  out = {(a.x * b.x + a.y * b.y) / norm, (a.y * b.x - a.x * b.y) / norm};
  return true;
}

KV_DPOINT ComplexProduct(const KV_DPOINT& a, const KV_DPOINT& b) {
  return {a.x * b.x - a.y * b.y, a.x * b.y + a.y * b.x};
}

// The point carried by the similarity about `fixed` that takes `moving` to `moving + delta`.
KV_DPOINT CarryPoint(const KV_DPOINT& point, const KV_DPOINT& fixed, const KV_DPOINT& moving,
                     const KV_DPOINT& delta) {
  // The ratio is 0 at the fixed point and 1 at the moving one, so the first stays put and the
  // second moves by the whole delta. With fixed (0,0), moving (10,0) and delta (0,10), the point
  // (5,0) has ratio 0.5 and goes to (5,5), the middle of the new chord.
  KV_DPOINT ratio;
  if (!ComplexRatio({point.x - fixed.x, point.y - fixed.y}, {moving.x - fixed.x, moving.y - fixed.y},
                    ratio)) {
    return point;
  }
  KV_DPOINT offset = ComplexProduct(delta, ratio);
  return {point.x + offset.x, point.y + offset.y};
}

// The parameter angle of a point on the ellipse of `arc` (aspect, axis angle).
double ParameterOf(const KV_DPOINT& point, const KVEllipseArc& arc, double aspect, double angle) {
  // Point and centre are turned back by the axis angle, then y is stretched by the aspect, which
  // makes the ellipse a circle whose direction angle is the parameter. With radii 4 and 2, the
  // point at 45 degrees lies at (2.83, 1.41) from the centre; 1.41 becomes 2.83 and atan2 gives 45
  // degrees again.
  KV_DPOINT p = point;
  KV_DPOINT c = arc.centre;
  RotatePoint(p, -angle);
  RotatePoint(c, -angle);
  double dy = (p.y - c.y) * std::fabs(aspect);
  if (p.x == c.x) return dy < 0 ? -KV_HALF_PI : KV_HALF_PI;
  return std::atan2(dy, p.x - c.x);
}

}  // namespace

bool CKVLineSegment::GetArcCenter(KVArc& arc) const {
  if (GetKind() == kRowLineTo || !HasArcCells()) {
    arc.centre = {0.0, 0.0};
    arc.radius = 0.0;
    return false;
  }
  return ComputeArc(GetStartPoint(), GetControlPointValue(), GetEndPoint(), arc);
}

void CKVLineSegment::PlaceControlAtArcMiddle(CKVSIOwner* owner) {
  KVArc arc;
  // A straight arc has no middle off its chord; its control point stays where it is.
  if (!GetArcCenter(arc)) return;
  // The sweep is signed, so half of it stays on the arc in either direction: start 0 with sweep
  // -90 degrees gives -45.
  KV_DPOINT middle = CirclePoint(arc.centre, arc.radius, arc.start + arc.sweep / 2);
  SetControlPoint(middle.x, middle.y, owner);
}

// Moves the control point to an absolute position. The old formulas are taken out, through the
// history, before the values change, and the relative formulas are built only once both values are
// in place. Without a shape only the values are written.
void CKVLineSegment::ReplaceControlPoint(const KV_DPOINT& point, CKVPlaceObject* shape,
                                         CKVCommandHistory* history) {
  CKVDoubleProp* a = GetACell();
  CKVDoubleProp* b = GetBCell();
  if (a == nullptr || b == nullptr) return;
  if (shape != nullptr) {
    shape->RemoveFormulaRecorded(history, a, kPropGeometryA);
    shape->RemoveFormulaRecorded(history, b, kPropGeometryB);
  }
  a->SetDouble(point.x);
  b->SetDouble(point.y);
  if (shape != nullptr) {
    shape->MakeRelativeFormula(a, kPropGeometryA, true, nullptr);
    shape->MakeRelativeFormula(b, kPropGeometryB, true, nullptr);
  }
}

void CKVLineSegment::RewriteEllipseFormulas(CKVPlaceObject* shape, CKVCommandHistory* history) {
  CKVDoubleProp* c = GetCCell();
  CKVDoubleProp* d = GetDCell();
  if (c == nullptr || d == nullptr) return;
  if (shape != nullptr) {
    // The reference point is kept as a fraction of the shape's size, but WriteEllipseFormulas
    // divides it by that size again. Scaling it up first keeps it in place: 0.25 at width 4
    // becomes 1 and then 0.25 again, not 0.0625.
    KV_DPOINT reference = GetReferencePoint();
    SetReferencePoint({reference.x * shape->GetWidthCell().GetDouble(),
                       reference.y * shape->GetHeightCell().GetDouble()});
    shape->RemoveFormulaRecorded(history, c, kPropGeometryC);
    shape->RemoveFormulaRecorded(history, d, kPropGeometryD);
  }
  WriteEllipseFormulas(shape);
}

void CKVLineSegment::RecenterControlPoint(CKVPlaceObject* shape, CKVCommandHistory* history) {
  KV_DPOINT end = GetEndPoint();
  KV_DPOINT middle;
  if (GetKind() == kRowArcTo) {
    KVArc arc;
    if (!GetArcCenter(arc)) return;
    double gamma = FoldIntoSweep(DirectionAngle(arc.centre, end) - arc.start, arc.sweep);
    middle = CirclePoint(arc.centre, arc.radius, arc.start + gamma / 2);
  } else if (GetKind() == kRowEllipseTo && HasArcCells()) {
    KVEllipseArc arc;
    if (!GetEllipseArc(arc)) return;
    double aspect = GetCCell()->GetDouble();
    double angle = GetDCell()->GetDouble();
    // An ellipse is halved by parameter angle, not by the direction seen from its centre, because
    // EllipsePoint is given a parameter below.
    double gamma = FoldIntoSweep(ParameterOf(end, arc, aspect, angle) - arc.start, arc.sweep);
    middle = EllipsePoint(arc, angle, arc.start + gamma / 2);
  } else {
    return;
  }
  ReplaceControlPoint(middle, shape, history);
  // This has to follow the new control point, since the aspect and centre written into C and D are
  // worked out from the row's current points.
  if (GetKind() == kRowEllipseTo) RewriteEllipseFormulas(shape, history);
}

// Shares one arc between this row, which ends at the inserted vertex, and the following row, which
// still holds the whole arc's control point and end. Each gets a control point at the middle of
// its own part.
void CKVLineSegment::RefitAfterSplit(CKVPlaceObject* shape, CKVSegment* next,
                                     CKVCommandHistory* history) {
  CKVLineSegment* following = next != nullptr ? next->AsLineSegment() : nullptr;
  if (!IsArcKind() || !HasArcCells() || following == nullptr || !following->HasArcCells() ||
      following->GetPrevious() != this) {
    return;
  }
  bool ellipse = following->GetKind() == kRowEllipseTo;
  KV_DPOINT vertex = GetEndPoint();
  KV_DPOINT start = GetStartPoint();
  // The following row starts where this one ends. Pulling this end back to its own start for a
  // moment makes the following row describe the undivided arc; the vertex is put back before any
  // return.
  SetEndPoint(start.x, start.y);
  KVArc circle;
  KVEllipseArc oval;
  bool found = false;
  double aspect = 1.0;
  double angle = 0.0;
  if (ellipse) {
    aspect = following->m_cells->c.GetDouble();
    angle = following->m_cells->d.GetDouble();
    m_cells->c.SetDouble(aspect);
    m_cells->d.SetDouble(angle);
    m_cells->reference = following->m_cells->reference;
    found = following->GetEllipseArc(oval);
  } else if (following->GetKind() == kRowArcTo) {
    found = following->GetArcCenter(circle);
  }
  SetEndPoint(vertex.x, vertex.y);
  if (!found) return;
  double alpha = ellipse ? oval.start : circle.start;
  double sweep = ellipse ? oval.sweep : circle.sweep;
  double t = ellipse ? ParameterOf(vertex, oval, aspect, angle) : DirectionAngle(circle.centre, vertex);
  // From here t is the part of the sweep before the vertex. For an arc from 0 to 90 degrees split
  // at 30, t is 30 and the control points go to 15 and 60.
  t = FoldIntoSweep(t - alpha, sweep);
  auto pointAt = [&](double theta) {
    return ellipse ? EllipsePoint(oval, angle, theta) : CirclePoint(circle.centre, circle.radius, theta);
  };
  ReplaceControlPoint(pointAt(alpha + t / 2), shape, history);
  following->ReplaceControlPoint(pointAt(alpha + t + (sweep - t) / 2), shape, history);
  if (ellipse) {
    if (GetKind() == kRowEllipseTo) RewriteEllipseFormulas(shape, history);
    following->RewriteEllipseFormulas(shape, history);
  }
}

// Called while the row still has its old end points: the dragged end is given by its old position
// and the delta. Coinciding ends define no similarity, so nothing is changed then.
void CKVLineSegment::CarryAlong(const KV_DPOINT& fixed, const KV_DPOINT& moving,
                                const KV_DPOINT& delta, CKVPlaceObject* shape) {
  if (!HasArcCells()) return;
  if (moving.x == fixed.x && moving.y == fixed.y) return;
  KV_DPOINT k = CarryPoint(GetControlPointValue(), fixed, moving, delta);
  KV_DPOINT oldK = GetControlPointValue();
  MoveControlPointBy(k.x - oldK.x, k.y - oldK.y, shape);
  // A circle follows from its three points alone. An ellipse also has an axis angle and a
  // reference point to carry, while its aspect is unchanged by turning and uniform scaling.
  if (GetKind() != kRowEllipseTo) return;
  double before = std::atan2(moving.y - fixed.y, moving.x - fixed.x);
  KV_DPOINT chord{moving.x + delta.x - fixed.x, moving.y + delta.y - fixed.y};
  // The slope alone can differ from the chord's full direction by half a turn, which leaves an
  // ellipse's axis on the same line.
  double after = chord.x == 0 ? (chord.y < 0 ? -KV_HALF_PI : KV_HALF_PI) : std::atan(chord.y / chord.x);
  // The reference is carried in drawing units, because fractions of unequal width and height would
  // distort the turn.
  double width = shape != nullptr ? shape->GetWidthCell().GetDouble() : 1.0;
  double height = shape != nullptr ? shape->GetHeightCell().GetDouble() : 1.0;
  KV_DPOINT reference{m_cells->reference.x * width, m_cells->reference.y * height};
  reference = CarryPoint(reference, fixed, moving, delta);
  m_cells->reference = {width != 0 ? reference.x / width : 0.0, height != 0 ? reference.y / height : 0.0};
  m_cells->d.SetDouble(FoldAxisAngle(m_cells->d.GetDouble() + (after - before)));
  // The centre is taken with the moving end already in place.
  bool movingIsStart = GetEndPoint().x == fixed.x && GetEndPoint().y == fixed.y;
  KV_DPOINT p0 = GetStartPoint();
  KV_DPOINT e = GetEndPoint();
  KV_DPOINT& moved = movingIsStart ? p0 : e;
  moved.x += delta.x;
  moved.y += delta.y;
  KVEllipseArc arc;
  ComputeEllipseArc(p0, GetControlPointValue(), e, m_cells->c.GetDouble(), m_cells->d.GetDouble(), arc);
  SetFormulaCentre(CentreFraction(arc.centre.x, width), CentreFraction(arc.centre.y, height));
}

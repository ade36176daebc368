// The elliptical arc side of line rows: the ellipse through the row's points, its aspect handles
// and their drag, and the generated formulas that keep C and D when the shape is resized.
#include <cmath>

#include "model/base/arc_geometry.h"
#include "model/base/ellipse_geometry.h"
#include "model/cells/formulas/formula.h"
#include "model/cells/formulas/generated_formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/si_owner.h"
#include "model/drawables/shapes/shape.h"

namespace {

constexpr int32_t kOpEllipseAspect = 85;
constexpr int32_t kOpEllipseAngle = 86;

double ShapeWidth(CKVPlaceObject* shape) {
  return shape != nullptr ? shape->GetWidthCell().GetDouble() : 0.0;
}
double ShapeHeight(CKVPlaceObject* shape) {
  return shape != nullptr ? shape->GetHeightCell().GetDouble() : 0.0;
}

}  // namespace

bool CKVLineSegment::GetEllipseArc(KVEllipseArc& arc) const {
  if (!HasArcCells()) {
    // Without arc cells the result is a degenerate arc on the chord's middle; radiusY is -1 so
    // that a caller can still divide radiusX by it and get zero.
    arc.centre = {(GetStartPoint().x + GetEndPoint().x) / 2, (GetStartPoint().y + GetEndPoint().y) / 2};
    arc.radiusX = 0.0;
    arc.radiusY = -1.0;
    arc.sweep = 0.0;
    return false;
  }
  return ComputeEllipseArc(GetStartPoint(), GetControlPointValue(), GetEndPoint(),
                           m_cells->c.GetDouble(), m_cells->d.GetDouble(), arc);
}

// Returns the aspect in x and the axis angle in y for an ellipse centred at the given fractions of
// the shape's size. EvaluateEllipseFunction calls it when C or D is evaluated, so it reads the
// cells but writes nothing. A straight row defines no ellipse and gives back its present values.
KV_DPOINT CKVLineSegment::ComputeEllipseShape(double fx, double fy, CKVPlaceObject* shape) {
  if (!HasArcCells()) return {0.0, 0.0};
  fx = RoundCentreFraction(fx);
  fy = RoundCentreFraction(fy);
  double aspect = m_cells->c.GetDouble();
  double angle = m_cells->d.GetDouble();
  if (IsStraight()) return {aspect, angle};
  double width = ShapeWidth(shape);
  double height = ShapeHeight(shape);
  KV_DPOINT z{fx * width, fy * height};
  // The known centre becomes the origin for all four points: at width 4 a fraction of 0.5 puts it
  // at x = 2, and a start at x = 1 becomes -1.
  auto relative = [&](const KV_DPOINT& p) { return KV_DPOINT{p.x - z.x, p.y - z.y}; };
  KV_DPOINT reference{m_cells->reference.x * width, m_cells->reference.y * height};
  return EllipseShapeThrough(relative(GetStartPoint()), relative(GetControlPointValue()),
                             relative(GetEndPoint()), relative(reference), aspect, angle);
}

// Brings C, D and the reference point up to date from the current points, then gives C and D their
// generated formulas. The reference point must be in drawing units on entry, as it is divided by
// the shape's size here.
void CKVLineSegment::WriteEllipseFormulas(CKVPlaceObject* shape) {
  if (!IsEllipse()) return;
  KVEllipseArc arc;
  GetEllipseArc(arc);
  double aspect = arc.radiusY != 0 ? arc.radiusX / arc.radiusY : 0.0;
  double angle = m_cells->d.GetDouble();
  // The aspect is kept at 1 or more by swapping the axes: 0.5 becomes 2 and the angle gains a
  // quarter turn, which is the same ellipse. Zero has no inverse and is left alone.
  if (aspect < 1 && aspect != 0) {
    aspect = 1 / aspect;
    angle += KV_HALF_PI;
  }
  m_cells->c.SetDouble(aspect);
  m_cells->d.SetDouble(FoldAxisAngle(angle));
  double width = ShapeWidth(shape);
  double height = ShapeHeight(shape);
  if (width >= 1e-6 && height >= 1e-6) {
    m_cells->reference = {m_cells->reference.x / width, m_cells->reference.y / height};
  } else {
    // With almost no width or height there is nothing usable to divide by, so the reference is
    // taken from the arc itself and stays unscaled.
    m_cells->reference = {arc.centre.x + arc.radiusX * std::cos(arc.start + KV_EIGHTH_PI),
                          arc.centre.y - arc.radiusY * std::sin(arc.start + KV_EIGHTH_PI)};
  }
  CKVShape* owner = shape != nullptr ? shape->AsShape() : nullptr;
  int32_t section = -1;
  int32_t row = -1;
  // The numbers are already in the cells at this point, so a row that belongs to no shape keeps
  // plain values without formulas.
  if (owner == nullptr || !owner->FindGeometryRow(this, section, row)) return;
  double fx = CentreFraction(arc.centre.x, width);
  double fy = CentreFraction(arc.centre.y, height);
  // The formulas count sections and rows one higher than the indexes found above;
  // EvaluateEllipseFunction subtracts the one again.
  CompileGeneratedFormula(shape, &m_cells->c, kPropGeometryC,
                          EllipseAspectFormula(fx, fy, section + 1, row + 1), true);
  CompileGeneratedFormula(shape, &m_cells->d, kPropGeometryD,
                          EllipseAngleFormula(fx, fy, section + 1, row + 1), true);
}

// Here the caller supplies the centre, in drawing units, and the section and row numbers exactly
// as the formulas are to hold them. No value is computed; both cells are queued for recalculation
// after their formulas are in place.
void CKVLineSegment::WriteEllipseFormulasAt(CKVPlaceObject* shape, int32_t geometry, int32_t row,
                                            double x, double y) {
  if (!m_cells || shape == nullptr) return;
  double fx = CentreFraction(x, ShapeWidth(shape));
  double fy = CentreFraction(y, ShapeHeight(shape));
  CompileGeneratedFormula(shape, &m_cells->c, kPropGeometryC, EllipseAspectFormula(fx, fy, geometry, row), true);
  CompileGeneratedFormula(shape, &m_cells->d, kPropGeometryD, EllipseAngleFormula(fx, fy, geometry, row), true);
  shape->QueueRecalc(&m_cells->c);
  shape->QueueRecalc(&m_cells->d);
}

// Turns a circular arc row into an elliptical one without changing its look. Nothing happens when
// either control point cell has a locked value.
void CKVLineSegment::MakeElliptical(CKVPlaceObject* shape, int32_t geometry, int32_t row,
                                    CKVCommandHistory* history) {
  if (!HasArcCells() || GetKind() != kRowArcTo) return;
  if (m_cells->a.IsValueLocked() || m_cells->b.IsValueLocked()) return;
  KVArc circle;
  GetArcCenter(circle);
  double width = ShapeWidth(shape);
  double height = ShapeHeight(shape);
  // A shape with practically no size cannot express the centre as a fraction, so the middle, 0.5,
  // stands in on both axes.
  bool zeroSize = std::fabs(width) <= 1e-6 || std::fabs(height) <= 1e-6;
  double fx = zeroSize ? 0.5 : circle.centre.x / width;
  double fy = zeroSize ? 0.5 : circle.centre.y / height;
  // The kind changes first so that the command undoes the whole change.
  ArcToEllipseCells(history, shape);
  if (shape != nullptr) {
    CompileGeneratedFormula(shape, &m_cells->c, kPropGeometryC, EllipseAspectFormula(fx, fy, geometry, row), true);
    CompileGeneratedFormula(shape, &m_cells->d, kPropGeometryD, EllipseAngleFormula(fx, fy, geometry, row), true);
  }
  // Aspect 1 and angle 0 describe the same circle as before. They are set before GetEllipseArc,
  // which reads both cells.
  m_cells->c.SetDouble(1.0);
  m_cells->d.SetDouble(0.0);
  KVEllipseArc arc;
  GetEllipseArc(arc);
  KV_DPOINT reference{circle.centre.x + circle.radius * std::cos(arc.sweep + KV_EIGHTH_PI),
                      circle.centre.y - circle.radius * std::sin(arc.sweep + KV_EIGHTH_PI)};
  if (width != 0) reference.x /= width;
  if (height != 0) reference.y /= height;
  m_cells->reference = reference;
}

void CKVLineSegment::ResetReferencePoint(CKVPlaceObject* shape) {
  if (!IsEllipse()) return;
  KVEllipseArc arc;
  GetEllipseArc(arc);
  KV_DPOINT point = EllipsePoint(arc, m_cells->d.GetDouble(), arc.start + KV_EIGHTH_PI);
  double width = ShapeWidth(shape);
  double height = ShapeHeight(shape);
  // Each axis is scaled on its own, so a flat shape still gets a proper fraction along its other
  // side.
  if (width >= 1e-6) point.x /= width;
  if (height >= 1e-6) point.y /= height;
  m_cells->reference = point;
}

// Overwrites the centre constants inside the existing formulas without compiling them again or
// queuing a recalculation. A cell with no formula, or with one that lacks the expected function,
// is skipped, so other formulas stay untouched. The distances 5 and 4 must agree with those in
// GetFormulaCentre.
void CKVLineSegment::SetFormulaCentre(double fx, double fy) {
  if (!m_cells) return;
  for (auto [cell, opcode] : {std::pair{&m_cells->c, kOpEllipseAspect}, std::pair{&m_cells->d, kOpEllipseAngle}}) {
    KVFormula* formula = cell->GetFormula();
    if (formula == nullptr || formula->FindOpcode(opcode) < 0) continue;
    WriteConstantBefore(formula, opcode, 5, fx);
    WriteConstantBefore(formula, opcode, 4, fy);
  }
}

bool CKVLineSegment::GetFormulaCentre(double& fx, double& fy) const {
  if (!m_cells) return false;
  for (auto [cell, opcode] : {std::pair{&m_cells->c, kOpEllipseAspect}, std::pair{&m_cells->d, kOpEllipseAngle}}) {
    const KVFormula* formula = cell->GetFormula();
    // Either cell will do, C being tried first. The outputs count only when true is returned, as a
    // failed attempt may have filled one of them.
    if (ReadConstantBefore(formula, opcode, 5, fx) && ReadConstantBefore(formula, opcode, 4, fy)) {
      return true;
    }
  }
  return false;
}

void CKVLineSegment::SetFormulaRowNumber(int32_t number) {
  if (!IsEllipse()) return;
  // Token 3 is the row and token 2 the section, matching the order in which the formulas are
  // built: x fraction, y fraction, section, row, counted from zero.
  WriteIntegerToken(m_cells->c.GetFormula(), 3, number);
  WriteIntegerToken(m_cells->d.GetFormula(), 3, number);
}

void CKVLineSegment::SetFormulaGeometryNumber(int32_t number) {
  if (!IsEllipse()) return;
  WriteIntegerToken(m_cells->c.GetFormula(), 2, number);
  WriteIntegerToken(m_cells->d.GetFormula(), 2, number);
}

// Re-expresses the stored fractions for a new shape size, so that the ellipse keeps its place.
// With no offset, a centre at 0.5 of width 4 becomes 0.25 of width 8, still at 2. The state is
// recorded first, while the old fractions are still there.
void CKVLineSegment::Rescale(double oldWidth, double newWidth, double oldHeight, double newHeight,
                             const KV_DPOINT& offset, CKVSIOwner* owner, CKVCommandHistory* history) {
  if (!IsEllipse() || newWidth == 0 || newHeight == 0) return;
  RecordEllipseState(history, owner);
  KV_DPOINT& reference = m_cells->reference;
  reference = {(oldWidth * reference.x + offset.x) / newWidth,
               (oldHeight * reference.y + offset.y) / newHeight};
  double fx = 0.0, fy = 0.0;
  if (GetFormulaCentre(fx, fy)) {
    SetFormulaCentre((offset.x + oldWidth * fx) / newWidth, (offset.y + oldHeight * fy) / newHeight);
  }
}

// Makes the row a quarter of an axis-parallel ellipse from its start to (x, y), bulging to the
// side of the chord where the old control point was.
void CKVLineSegment::MakeQuarterEllipse(double x, double y) {
  if (!m_cells) return;
  KV_DPOINT p0 = GetStartPoint();
  KV_DPOINT oldK = GetControlPointValue();
  SetEndPoint(x, y);
  double g = x - p0.x;
  double h = y - p0.y;
  if (g != 0 && h != 0) {
    // The sign of the cross product tells the side; a point on the chord counts as the left. For a
    // start at (0,0), an end at (4,2) and an old control point at (0,1) it is 4, so the centre
    // becomes (4,0), phi is pi and the new control point is about (1.17, 1.41).
    bool side = g * (oldK.y - p0.y) - h * (oldK.x - p0.x) >= 0;
    double phi = 0.0;
    KV_DPOINT o{0.0, 0.0};
    if (g > 0 && h >= 0) {
      phi = side ? KV_PI : 0.0;
      o = side ? KV_DPOINT{g, 0} : KV_DPOINT{0, h};
    } else if (g > 0) {
      phi = side ? KV_THREE_HALF_PI : KV_HALF_PI;
      o = side ? KV_DPOINT{0, h} : KV_DPOINT{g, 0};
    } else if (h >= 0) {
      phi = side ? KV_HALF_PI : KV_THREE_HALF_PI;
      o = side ? KV_DPOINT{0, h} : KV_DPOINT{g, 0};
    } else {
      phi = side ? 0.0 : KV_PI;
      o = side ? KV_DPOINT{g, 0} : KV_DPOINT{0, h};
    }
    double rx = std::fabs(g);
    double ry = std::fabs(h);
    m_cells->a.SetDouble(p0.x + o.x + rx * std::cos(phi + KV_QUARTER_PI));
    m_cells->b.SetDouble(p0.y + o.y - ry * std::sin(phi + KV_QUARTER_PI));
    // This is in drawing units, not a fraction, which is the form WriteEllipseFormulas expects.
    m_cells->reference = {p0.x + o.x + rx * std::cos(phi + KV_EIGHTH_PI),
                          p0.y + o.y - ry * std::sin(phi + KV_EIGHTH_PI)};
    m_cells->c.SetDouble(rx / ry);
    m_cells->d.SetInt(0);
    m_cells->a.MarkEvaluated();
    m_cells->b.MarkEvaluated();
  } else {
    // A level, upright or zero-length chord spans no quarter ellipse. The control point goes to
    // its middle, which makes the row straight, and the aspect comes out as 0 in each case.
    m_cells->a.SetDouble(p0.x + g / 2);
    m_cells->b.SetDouble(p0.y + h / 2);
    m_cells->c.SetDouble(h != 0 ? std::fabs(g) / std::fabs(h) : 0.0);
  }
}

void CKVLineSegment::NoteEllipseCells(CKVSIOwner* owner) {
  if (owner == nullptr || !IsEllipse()) return;
  for (CKVDoubleProp* cell : {&m_cells->c, &m_cells->d}) {
    if (cell->IsValueLocked()) owner->QueueRecalc(cell);
    else owner->NoteCellChanging(cell);
  }
}

// Points, C and D must be current before this runs, because the centre is worked out from them and
// then written into the formulas.
void CKVLineSegment::RefreshFormulaCentre(CKVPlaceObject* shape) {
  KVEllipseArc arc;
  GetEllipseArc(arc);
  SetFormulaCentre(CentreFraction(arc.centre.x, ShapeWidth(shape)),
                   CentreFraction(arc.centre.y, ShapeHeight(shape)));
  NoteEllipseCells(shape);
}

// The handle's offset from the control point builds up over successive calls, so dx and dy are
// steps since the last one. The handle's direction gives the axis angle and its distance gives the
// aspect. The row must have its arc cells.
void CKVLineSegment::DragAspectHandle(double dx, double dy, CKVPlaceObject* shape) {
  KV_DPOINT k = GetControlPointValue();
  KV_DPOINT& offset = m_cells->handleOffset;
  KV_DPOINT moved{k.x + offset.x + dx, k.y + offset.y + dy};
  offset = {offset.x + dx, offset.y + dy};
  m_cells->d.SetDouble(FoldAxisAngle(std::atan2(moved.y - k.y, moved.x - k.x)));
  KV_DPOINT p0 = GetStartPoint();
  KV_DPOINT e = GetEndPoint();
  // Distance is measured against the gap between control point and chord middle: with a gap of 2,
  // a handle 2 away gives 2 / 2 + 1 = 2. A handle on the control point gives 1, a circle.
  double half = PointDistance(k, {(p0.x + e.x) / 2, (p0.y + e.y) / 2});
  // A control point on the chord's middle gives no measure of the aspect; it stays.
  if (half > 0) m_cells->c.SetDouble(PointDistance(moved, k) / half + 1);
  RefreshFormulaCentre(shape);
}

bool EvaluateEllipseFunction(CKVObject* owner, double fx, double fy, int32_t geometry, int32_t row,
                             bool angle, double& out) {
  out = 0.0;
  CKVShape* shape = owner != nullptr ? owner->AsShape() : nullptr;
  if (shape == nullptr) return false;
  CKVGeometry* section = shape->GetGeometry(geometry - 1);
  // Numbers count from one, so row 3 is index 2. Index 0 is refused along with anything below it,
  // and each refusal leaves the output at 0.
  if (section == nullptr || row - 1 < 1) return false;
  CKVSegment* segment = section->GetRow(row - 1);
  CKVLineSegment* line = segment != nullptr ? segment->AsLineSegment() : nullptr;
  if (line == nullptr || line->GetKind() != kRowEllipseTo) return false;
  KV_DPOINT result = line->ComputeEllipseShape(fx, fy, shape);
  out = angle ? result.y : result.x;
  return true;
}

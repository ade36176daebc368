// Shapes made from points: the drawing tools' builders (parent coordinates) and the script path
// builders (local coordinates). Each leaves a frame that agrees with the rows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"

namespace {

constexpr double kToolEmptyBox = 1e301;
constexpr double kCloseTolerance = 1e-4;

KV_DPOINT ToLocal(CKVPlaceObject& shape, KV_DPOINT point) {
  shape.ParentToLocal(point);
  return point;
}

KV_DPOINT ToParent(CKVPlaceObject& shape, KV_DPOINT point) {
  shape.LocalToParent(point);
  return point;
}

// A zero height gives no aspect: such an ellipse is flat and is kept round in its formulas.
double AspectOf(double width, double height) { return height != 0.0 ? width / height : 1.0; }

}  // namespace

// ---- tool builders ----

namespace {

// The first section with only a Start row, made when the shape has none yet.
CKVGeometry& FirstSectionOf(CKVShape& shape) {
  if (shape.GetGeometryCount() == 0) shape.InsertGeometry(shape.NewGeometry(0.0, 0.0), nullptr, -1);
  return *shape.GetGeometry(0);
}

void AppendRowTo(CKVShape& shape, CKVGeometry& section, std::unique_ptr<CKVSegment> row) {
  CKVSegment* added = row.get();
  if (section.InsertRow(&shape, std::move(row), CKVGeometry::kAppend, true)) {
    added->NotifyCellsChanged(&shape);
  }
}

// The rectangle and ellipse tools' frame: the box of the rows becomes the frame and the rows
// move so that the drawing stays where it was dragged. Answers the row offset.
KV_DPOINT ApplyDirectFrame(CKVShape& shape) {
  KV_DPOINT min{kToolEmptyBox, kToolEmptyBox};
  KV_DPOINT max{-kToolEmptyBox, -kToolEmptyBox};
  shape.AddRowBounds(min, max);
  if (min.x > max.x || min.y > max.y) return {0.0, 0.0};
  const double width = max.x - min.x;
  const double height = max.y - min.y;
  shape.GetWidthCell().SetDouble(width);
  shape.GetHeightCell().SetDouble(height);
  const KV_DPOINT corner = ToParent(shape, min);
  const KV_DPOINT centre = ToParent(shape, {width / 2, height / 2});
  const KV_DPOINT origin = ToParent(shape, {0.0, 0.0});
  shape.GetPinXCell().SetDouble(centre.x + corner.x - origin.x);
  shape.GetPinYCell().SetDouble(centre.y + corner.y - origin.y);
  shape.GetLocPinXCell().SetDouble(width / 2);
  shape.GetLocPinYCell().SetDouble(height / 2);
  for (CKVProperty* cell : {static_cast<CKVProperty*>(&shape.GetPinXCell()),
                            static_cast<CKVProperty*>(&shape.GetPinYCell()),
                            static_cast<CKVProperty*>(&shape.GetWidthCell()),
                            static_cast<CKVProperty*>(&shape.GetHeightCell()),
                            static_cast<CKVProperty*>(&shape.GetEventMoveCell())}) {
    shape.NoteCellChanging(cell);
  }
  const KV_DPOINT offset{origin.x - corner.x, origin.y - corner.y};
  shape.TranslateRows(offset, nullptr, false);
  return offset;
}

// The line and two-point arc tools' frame; the row to (Width, 0) follows the Start row.
void ApplyOneDimensionalFrame(CKVShape& shape, const KV_DPOINT& p1, const KV_DPOINT& p2,
                              std::unique_ptr<CKVLineSegment> row, bool notify) {
  const double width = std::hypot(p2.x - p1.x, p2.y - p1.y);
  shape.SetDoubleValue(&shape.GetWidthCell(), kPropWidth, width, nullptr, 0);
  shape.SetDoubleValue(&shape.GetHeightCell(), kPropHeight, 0.0, nullptr, 0);
  shape.SetDoubleValue(&shape.GetAngleCell(), kPropAngle, std::atan2(p2.y - p1.y, p2.x - p1.x),
                       nullptr, 0);
  shape.SetDoubleValue(&shape.GetLocPinXCell(), kPropLocPinX, width * 0.5, nullptr, 0);
  shape.SetDoubleValue(&shape.GetLocPinYCell(), kPropLocPinY, 0.0, nullptr, 0);
  shape.SetDoubleValue(&shape.GetPinXCell(), kPropGPinX, (p1.x + p2.x) / 2, nullptr, 0);
  shape.SetDoubleValue(&shape.GetPinYCell(), kPropGPinY, (p1.y + p2.y) / 2, nullptr, 0);
  CKVGeometry& section = FirstSectionOf(shape);
  if (notify) section.GetRow(0)->NotifyCellsChanged(&shape);
  row->SetEndPoint(width, 0.0);
  CKVSegment* added = row.get();
  if (section.InsertRow(&shape, std::move(row), CKVGeometry::kAppend, false) && notify) {
    added->NotifyCellsChanged(&shape);
  }
  shape.InitEndPoints(p1.x, p1.y, p2.x, p2.y);
}

void FinishToolShape(CKVShape& shape) {
  shape.RecomputeGeometry();
  shape.UpdateLocalFrame();
}

}  // namespace

void CKVShape::BuildRectangleGeometry(double x1, double y1, double x2, double y2) {
  // A box dragged from right to left or upwards is the same box: the rows always run from its
  // top-left corner, so the Start row takes that corner and the first row is never a diagonal.
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  CKVGeometry& section = FirstSectionOf(*this);
  const KV_DPOINT start = ToLocal(*this, {left, top});
  section.GetRow(0)->SetEndPoint(start.x, start.y);
  for (KV_DPOINT corner : {KV_DPOINT{left, bottom}, KV_DPOINT{right, bottom},
                           KV_DPOINT{right, top}, KV_DPOINT{left, top}}) {
    AppendRowTo(*this, section,
                std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, ToLocal(*this, corner)));
  }
  section.SetFilledValue(1);
  ApplyDirectFrame(*this);
  section.GetRow(section.RowCount() - 1)->BindToRow(this, 0, 0, nullptr);
  FinishToolShape(*this);
}

void CKVShape::BuildEllipseGeometry(double x1, double y1, double x2, double y2) {
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  const double w = x2 - x1, h = y2 - y1;
  const KV_DPOINT left = ToLocal(*this, {x1, cy});
  const KV_DPOINT right = ToLocal(*this, {x2, cy});
  const KV_DPOINT top = ToLocal(*this, {cx, y1});
  const KV_DPOINT bottom = ToLocal(*this, {cx, y2});
  CKVGeometry& section = FirstSectionOf(*this);
  SetDoubleValue(section.GetRow(0)->GetXCell(), kPropGeometryX, left.x, nullptr, 0);
  SetDoubleValue(section.GetRow(0)->GetYCell(), kPropGeometryY, left.y, nullptr, 0);
  const double quarter = KV_PI / 4;
  CKVLineSegment* arcs[2] = {};
  KV_DPOINT references[2];
  const struct {
    KV_DPOINT to;
    KV_DPOINT through;
    double angle;
  } halves[] = {{right, top, quarter}, {left, bottom, -quarter}};
  for (int32_t i = 0; i < 2; ++i) {
    auto row = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, halves[i].to);
    CKVLineSegment* arc = row.get();
    if (!section.InsertRow(this, std::move(row), CKVGeometry::kAppend, true)) continue;
    arc->ResetEllipseControl(halves[i].through.x, halves[i].through.y, this);
    arc->GetCCell()->SetDouble(AspectOf(w, h));
    arc->GetDCell()->SetInt(0);
    arc->GetACell()->SetDouble(halves[i].through.x);
    arc->GetBCell()->SetDouble(halves[i].through.y);
    references[i] = {halves[i].through.x + std::cos(halves[i].angle) * w / 2,
                     cy - std::sin(halves[i].angle) * h / 2};
    arc->NotifyCellsChanged(this);
    arcs[i] = arc;
  }
  section.SetFilledValue(1);
  const KV_DPOINT offset = ApplyDirectFrame(*this);
  for (int32_t i = 0; i < 2; ++i) {
    if (arcs[i] == nullptr) continue;
    arcs[i]->SetReferencePoint({references[i].x + offset.x, references[i].y + offset.y});
    arcs[i]->WriteEllipseFormulas(this);
  }
  section.GetRow(section.RowCount() - 1)->BindToRow(this, 0, 0, nullptr);
  FinishToolShape(*this);
}

void CKVShape::BuildLineGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  ApplyOneDimensionalFrame(*this, p1, p2, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr),
                           true);
  FinishToolShape(*this);
}

void CKVShape::BuildArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  auto row = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{0.0, 0.0});
  CKVLineSegment* arc = row.get();
  ApplyOneDimensionalFrame(*this, p1, p2, std::move(row), false);
  arc->SetControlPoint(arc->GetEndPoint().x, arc->GetEndPoint().y, nullptr);
  FinishToolShape(*this);
}

void CKVShape::BuildEllipticalArcGeometry(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  auto row = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{0.0, 0.0});
  CKVLineSegment* arc = row.get();
  ApplyOneDimensionalFrame(*this, p1, p2, std::move(row), false);
  arc->SetControlPoint(arc->GetEndPoint().x, arc->GetEndPoint().y, nullptr);
  FinishToolShape(*this);
}

void CKVShape::BuildThreePointArcGeometry(const KV_DPOINT& p0, const KV_DPOINT& p1,
                                          const KV_DPOINT& p2) {
  auto row = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{0.0, 0.0});
  CKVLineSegment* arc = row.get();
  ApplyOneDimensionalFrame(*this, p0, p2, std::move(row), false);
  const KV_DPOINT through = ToLocal(*this, p1);
  arc->GetACell()->SetDouble(through.x);
  arc->GetBCell()->SetDouble(through.y);
  const double largest = std::numeric_limits<double>::max();
  KV_DPOINT min{largest, largest};
  KV_DPOINT max{-largest, -largest};
  AddRowBounds(min, max);
  if (min.y > max.y) return;
  GetHeightCell().SetDouble(max.y - min.y);
  const double cross = (p1.y - p0.y) * (p2.x - p0.x) - (p1.x - p0.x) * (p2.y - p0.y);
  const double factor = cross >= 0 ? 0.0 : 1.0;
  GetLocPinYCell().SetDouble(GetHeightCell().GetDouble() * factor);
  if (KVFormula* formula = GetLocPinYCell().GetFormula()) {
    formula->SetLinkValue(&GetLocPinYCell(), factor, kPropLocPinY);
  }
  TranslateRows({0.0, -min.y}, nullptr, true);
  FinishToolShape(*this);
}

void CKVShape::FitFrameToRows() {
  const double largest = std::numeric_limits<double>::max();
  KV_DPOINT min{largest, largest};
  KV_DPOINT max{-largest, -largest};
  AddRowBounds(min, max);
  if (min.x > max.x || min.y > max.y) return;
  const KV_DPOINT size{max.x - min.x, max.y - min.y};
  GetWidthCell().SetDouble(size.x);
  GetHeightCell().SetDouble(size.y);
  const KV_DPOINT corner = ToParent(*this, min);
  const KV_DPOINT half = ToParent(*this, {size.x / 2, size.y / 2});
  const KV_DPOINT origin = ToParent(*this, {0.0, 0.0});
  SetDoubleValue(&GetPinXCell(), kPropGPinX, corner.x + half.x - origin.x, nullptr, 0);
  SetDoubleValue(&GetPinYCell(), kPropGPinY, corner.y + half.y - origin.y, nullptr, 0);
  // The local pins keep their size links, so that a later resize keeps the opposite edge put.
  for (auto [cell, id, extent] : {std::tuple{&GetLocPinXCell(), kPropLocPinX, size.x},
                                  std::tuple{&GetLocPinYCell(), kPropLocPinY, size.y}}) {
    KVFormula* link = cell->HasLinkFormula() ? cell->GetFormula() : nullptr;
    if (link == nullptr) {
      SetDoubleValue(cell, id, extent * 0.5, nullptr, 0);
      continue;
    }
    link->SetLinkValue(cell, 0.5, id);
    cell->SetDouble(extent * 0.5);
    NoteCellChanging(cell);
  }
  TranslateRows({-min.x, -min.y}, nullptr, true);
}

// ---- script path builders ----

namespace {

CKVGeometry* LastSectionOf(CKVShape& shape) {
  return shape.GetGeometry(shape.GetGeometryCount() - 1);
}

CKVSegment* LastRowOf(CKVShape& shape) {
  CKVGeometry* section = LastSectionOf(shape);
  return section != nullptr ? section->GetRow(section->RowCount() - 1) : nullptr;
}

// Appends to the last section (made at the origin when there is none) and notifies the row.
CKVSegment* AppendPathRow(CKVShape& shape, std::unique_ptr<CKVSegment> row) {
  if (shape.GetGeometryCount() == 0) shape.InsertGeometry(shape.NewGeometry(0.0, 0.0), nullptr, -1);
  CKVGeometry& section = *LastSectionOf(shape);
  CKVSegment* added = row.get();
  if (!section.InsertRow(&shape, std::move(row), CKVGeometry::kAppend, true)) return nullptr;
  added->NotifyCellsChanged(&shape);
  return added;
}

// A section whose end comes back onto its start closes: the last row follows the Start row by
// formula and the section is filled.
void CloseIfEndsMeet(CKVShape& shape) {
  CKVGeometry* section = LastSectionOf(shape);
  if (section == nullptr || section->RowCount() < 2 || !section->EndsMeet(kCloseTolerance)) return;
  section->GetRow(section->RowCount() - 1)->BindToRow(&shape, shape.GetGeometryCount() - 1, 0,
                                                      nullptr);
  section->SetFilledValue(1);
}

void SetArcCells(CKVSegment* row, double a, double b) {
  if (row == nullptr || row->GetACell() == nullptr || row->GetBCell() == nullptr) return;
  row->GetACell()->SetDouble(a);
  row->GetBCell()->SetDouble(b);
}

}  // namespace

CKVSegment* CKVShape::PathMoveTo(double x, double y) {
  CKVGeometry* section = LastSectionOf(*this);
  if (section != nullptr && section->RowCount() == 1) {
    CKVSegment* start = section->GetRow(0);
    if (GetGeometryCount() == 1 && GetWidthCell().GetDouble() == 0.0 &&
        GetHeightCell().GetDouble() == 0.0) {
      // A shape still being started moves rather than growing a row away from its origin.
      const KV_DPOINT pin = ToParent(*this, {x, y});
      GetPinXCell().SetDouble(pin.x);
      GetPinYCell().SetDouble(pin.y);
    } else {
      start->SetEndPoint(x, y);
      start->NotifyCellsChanged(this);
    }
    return start;
  }
  InsertGeometry(NewGeometry(x, y), nullptr, -1);
  return LastSectionOf(*this)->GetRow(0);
}

CKVSegment* CKVShape::PathLineTo(double x, double y) {
  CKVSegment* row = AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr,
                                                                          KV_DPOINT{x, y}));
  CloseIfEndsMeet(*this);
  return row;
}

CKVSegment* CKVShape::PathArcTo(double x, double y, double a, double b) {
  CKVSegment* row = AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowArcTo, nullptr,
                                                                          KV_DPOINT{x, y}));
  SetArcCells(row, a, b);
  CloseIfEndsMeet(*this);
  return row;
}

CKVSegment* CKVShape::PathEllipseTo(double x, double y, double a, double b, double c, double d) {
  CKVSegment* row = AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr,
                                                                          KV_DPOINT{x, y}));
  SetArcCells(row, a, b);
  if (row != nullptr && row->GetCCell() != nullptr && row->GetDCell() != nullptr) {
    row->GetCCell()->SetDouble(c);
    row->GetDCell()->SetDouble(d);
  }
  CloseIfEndsMeet(*this);
  return row;
}

CKVSegment* CKVShape::PathSplineStart(double x, double y, double a, double b) {
  CKVSegment* last = LastRowOf(*this);
  if (last != nullptr && last->GetKind() == kRowStart) last->SetEndPoint(x, y);
  CKVSegment* row = AppendPathRow(*this, std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{x, y}));
  SetArcCells(row, a, b);
  return row;
}

bool CKVShape::EndsInSpline() {
  const CKVSegment* last = LastRowOf(*this);
  return last != nullptr &&
         (last->GetKind() == kRowSplineKnot || last->GetKind() == kRowSplineStart);
}

CKVSegment* CKVShape::PathSplineTo(double x, double y, double a, double b) {
  CKVSegment* row = AppendPathRow(*this, std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{x, y}));
  SetArcCells(row, a, b);
  CloseIfEndsMeet(*this);
  return row;
}

namespace {

// The first step of the DRAW members: where the figure starts. Answers the vector by which the
// figure's other points are moved (the shape's pin takes p1 when it is still being started).
KV_DPOINT StartDrawnFigure(CKVShape& shape, const KV_DPOINT& p1, bool onlyY) {
  CKVGeometry* section = LastSectionOf(shape);
  if (section != nullptr && section->RowCount() == 1) {
    CKVSegment* start = section->GetRow(0);
    if (shape.GetGeometryCount() == 1) {
      if (onlyY) {
        start->GetYCell()->SetDouble(0.0);
      }
      shape.GetPinXCell().SetDouble(p1.x);
      shape.GetPinYCell().SetDouble(p1.y);
      if (!onlyY) start->SetEndPoint(0.0, 0.0);
      return {-p1.x, -p1.y};
    }
    start->SetEndPoint(p1.x, p1.y);
    start->NotifyCellsChanged(&shape);
    return {0.0, 0.0};
  }
  shape.InsertGeometry(shape.NewGeometry(p1.x, p1.y), nullptr, -1);
  return {0.0, 0.0};
}

KV_DPOINT Moved(const KV_DPOINT& p, const KV_DPOINT& by) { return {p.x + by.x, p.y + by.y}; }

void ReportPinsChanged(CKVShape& shape) {
  for (CKVDoubleProp* cell : {&shape.GetPinXCell(), &shape.GetPinYCell()}) {
    if (!cell->IsValueLocked()) shape.NoteCellChanging(cell);
  }
}

}  // namespace

void CKVShape::PathDrawLine(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  const KV_DPOINT by = StartDrawnFigure(*this, p1, false);
  const KV_DPOINT to = Moved(p2, by);
  AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, to));
}

void CKVShape::PathDrawRect(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  const KV_DPOINT by = StartDrawnFigure(*this, p1, false);
  const KV_DPOINT a = Moved(p1, by), b = Moved(p2, by);
  for (KV_DPOINT corner : {KV_DPOINT{b.x, a.y}, b, KV_DPOINT{a.x, b.y}, a}) {
    AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, corner));
  }
  CKVGeometry* section = LastSectionOf(*this);
  section->SetFilledValue(1);
  section->GetRow(section->RowCount() - 1)->BindToRow(this, GetGeometryCount() - 1, 0, nullptr);
  ReportPinsChanged(*this);
}

void CKVShape::PathDrawOval(const KV_DPOINT& p1, const KV_DPOINT& p2) {
  const KV_DPOINT start{p1.x, (p1.y + p2.y) / 2};
  const KV_DPOINT by = StartDrawnFigure(*this, start, true);
  const KV_DPOINT a = Moved(p1, by), b = Moved(p2, by);
  const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
  const double w = b.x - a.x, h = b.y - a.y;
  const double quarter = KV_PI / 4;
  CKVGeometry* section = LastSectionOf(*this);
  const int32_t first = section->RowCount();
  for (auto [to, through] : {std::pair{KV_DPOINT{b.x, cy}, KV_DPOINT{cx, a.y}},
                             std::pair{KV_DPOINT{a.x, cy}, KV_DPOINT{cx, b.y}}}) {
    auto* arc = static_cast<CKVLineSegment*>(
        AppendPathRow(*this, std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, to)));
    if (arc == nullptr) continue;
    arc->ResetEllipseControl(through.x, through.y, this);
    arc->GetCCell()->SetDouble(AspectOf(w, h));
    arc->GetDCell()->SetInt(0);
    arc->GetACell()->SetDouble(through.x);
    arc->GetBCell()->SetDouble(through.y);
    arc->SetReferencePoint({through.x + std::cos(quarter) * w / 2, cy - std::sin(quarter) * h / 2});
    arc->WriteEllipseFormulas(this);
  }
  section->SetFilledValue(1);
  section->GetRow(section->RowCount() - 1)->BindToRow(this, GetGeometryCount() - 1, 0, nullptr);
  for (int32_t i = std::max(first, 1); i < section->RowCount(); ++i) {
    if (auto* line = dynamic_cast<CKVLineSegment*>(section->GetRow(i))) {
      line->SimplifyCurve(this, nullptr, false);
    }
  }
  ReportPinsChanged(*this);
}

void CKVShape::PathDrawArc(const KV_DPOINT& p1, const KV_DPOINT& p2, const KV_DPOINT& p3) {
  const KV_DPOINT by = StartDrawnFigure(*this, p1, false);
  CKVSegment* row = AppendPathRow(
      *this, std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, Moved(p3, by)));
  const KV_DPOINT through = Moved(p2, by);
  SetArcCells(row, through.x, through.y);
}

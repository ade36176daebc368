#include "formats/visio/visio_geometry_conversion.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_units.h"
#include "model/base/number_text.h"
#include "model/cells/property.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/place_object.h"

namespace {

CKVProperty* RowCell(CKVSegment& row, KVPropertyId id) {
  switch (id) {
    case kPropGeometryX: return row.GetXCell();
    case kPropGeometryY: return row.GetYCell();
    case kPropGeometryA: return row.GetACell();
    case kPropGeometryB: return row.GetBCell();
    case kPropGeometryC: return row.GetCCell();
    case kPropGeometryD: return row.GetDCell();
    default: return nullptr;
  }
}

// The row's cell, when the drawing gives it, into the program row's cell of that property.
void SetGiven(KVVisioGeometryConversion& conversion, CKVSegment& row, const CVisioSegment& source,
              KVVisioCell cell, KVPropertyId id) {
  if (source.HasCell(cell)) conversion.SetRowCellFromText(row, id, source.CellText(cell));
}

double CellValue(const CVisioSegment& source, KVVisioCell cell) {
  return ParseVisioDouble(source.CellText(cell), 0.0);
}

// A line or connector stretches with its ends as the program's own drawn lines do: every point
// of its path a fraction of its Width and Height, a size of no length leaving the value as read.
void MakeOneDimensionalPathRelative(CKVShape& shape) {
  for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) {
    CKVGeometry* section = shape.GetGeometry(s);
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      CKVSegment* row = section->GetRow(r);
      const std::pair<CKVProperty*, KVPropertyId> cells[] = {{row->GetXCell(), kPropGeometryX},
                                                             {row->GetYCell(), kPropGeometryY},
                                                             {row->GetACell(), kPropGeometryA},
                                                             {row->GetBCell(), kPropGeometryB}};
      for (const auto& [cell, id] : cells) shape.MakeRelativeFormula(cell, id, true, nullptr);
    }
  }
}

}  // namespace

// ---- the conversion's program objects ----

KVVisioGeometryConversion::KVVisioGeometryConversion(KVVisioGeometryReader& reader, CKVShape& shape)
    : m_reader(reader), m_shape(shape), m_heights(reader.GetHeights()) {}

CKVGeometry* KVVisioGeometryConversion::AppendSection() {
  m_section = nullptr;
  m_shape.InsertGeometry(m_shape.NewGeometry(0.0, 0.0), nullptr, -1);
  if (m_shape.GetGeometryCount() > 0)
    m_section = m_shape.GetGeometry(m_shape.GetGeometryCount() - 1);
  return m_section;
}

CKVSegment* KVVisioGeometryConversion::AppendRow(KVRowKind kind) {
  if (m_section == nullptr) return nullptr;
  std::unique_ptr<CKVSegment> row = CKVGeometry::CreateRowOfKind(kind);
  if (!row) return nullptr;
  CKVSegment* added = row.get();
  // Only appended and noted: an insert would move a spline start onto the vertex before it with
  // formulas, which setting the drawing's cells then removes again.
  m_section->AppendRow(std::move(row));
  m_shape.NoteCellChanging(added->GetXCell());
  m_shape.NoteCellChanging(added->GetYCell());
  return added;
}

CKVSegment* KVVisioGeometryConversion::StartSubPath() {
  CKVGeometry* section = m_section;
  if (section == nullptr) return nullptr;
  if (section->RowCount() > 1) {
    const uint8_t visible = section->GetVisibleCell()->GetByte();
    const uint8_t filled = section->GetFilledCell()->GetByte();
    section = AppendSection();
    if (section == nullptr) return nullptr;
    section->SetVisibleValue(visible);
    section->SetFilledValue(filled);
  }
  CKVSegment* first = section->GetRow(0);
  return first != nullptr && first->GetKind() == kRowStart ? first : nullptr;
}

bool KVVisioGeometryConversion::LastPointInInches(KV_DPOINT& point) const {
  if (m_section == nullptr || m_section->RowCount() == 0) return false;
  const KV_DPOINT end = m_section->GetRow(m_section->RowCount() - 1)->GetEndPoint();
  point = {VisioLengthToModel(end.x, false), VisioYToModel(end.y, m_heights.local, false)};
  return std::isfinite(point.x) && std::isfinite(point.y);
}

void KVVisioGeometryConversion::SetRowCellFromText(CKVSegment& row, KVPropertyId id,
                                                   const std::u16string& text) {
  CKVProperty* cell = RowCell(row, id);
  if (!SetVisioCellValue(cell, &text, id, m_heights)) return;
  // No formula of a master or of a new row moves the drawing's value.
  m_shape.RemoveFormula(cell, id, 1, nullptr);
}

void KVVisioGeometryConversion::SetRowCell(CKVSegment& row, KVPropertyId id, double value) {
  SetRowCellFromText(row, id, FormatFixedText(value, 6));
}

void KVVisioGeometryConversion::SetSectionCell(KVPropertyId id, const std::u16string& text) {
  if (m_section == nullptr) return;
  CKVProperty* cell =
      id == kPropGeometryVisible ? m_section->GetVisibleCell() : m_section->GetFilledCell();
  SetVisioCellValue(cell, &text, id, m_heights);
}

// ---- shapes and sections ----

void CVisioShape::ConvertGeometries(KVVisioGeometryReader& reader) const {
  if (m_geometries.empty()) return;
  CKVPaint* target = reader.GetDrawingTarget(true);
  CKVShape* shape = target != nullptr ? target->AsShape() : nullptr;
  if (shape == nullptr) return;
  while (shape->GetGeometryCount() > 0) shape->DestroyGeometry(shape->GetGeometryCount() - 1, true);
  KVVisioGeometryConversion conversion(reader, *shape);
  for (const std::unique_ptr<CVisioGeometry>& geometry : m_geometries) {
    if (!geometry->IsDeleted()) geometry->Convert(conversion);
  }
  if (shape->IsOneDimensional()) MakeOneDimensionalPathRelative(*shape);
}

void CVisioGeometry::Convert(KVVisioGeometryConversion& conversion) const {
  CKVGeometry* section = conversion.AppendSection();
  if (section == nullptr) return;
  if ((m_flags & kHasNoShow) != 0) conversion.SetSectionCell(kPropGeometryVisible, m_noShow);
  if ((m_flags & kHasNoFill) != 0) conversion.SetSectionCell(kPropGeometryFilled, m_noFill);
  bool splineOpen = false;
  for (const std::unique_ptr<CVisioSegment>& row : m_rows) {
    if (row->IsDeleted()) continue;
    if (splineOpen && row->GetType() != kVisioSplineKnot) {
      FlushVisioSplineRun(conversion);
      splineOpen = false;
    }
    if (row->GetType() == kVisioSplineStart) splineOpen = true;
    row->Convert(conversion);
  }
  if (splineOpen) FlushVisioSplineRun(conversion);
}

// ---- rows ----

void CVisioMoveTo::Convert(KVVisioGeometryConversion& conversion) const {
  CKVSegment* start = conversion.StartSubPath();
  if (start == nullptr) return;
  SetGiven(conversion, *start, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *start, *this, KVVisioCell::kY, kPropGeometryY);
}

void CVisioLineTo::Convert(KVVisioGeometryConversion& conversion) const {
  CKVSegment* row = conversion.AppendRow(kRowLineTo);
  if (row == nullptr) return;
  SetGiven(conversion, *row, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *row, *this, KVVisioCell::kY, kPropGeometryY);
}

void CVisioArcTo::Convert(KVVisioGeometryConversion& conversion) const {
  KV_DPOINT p0;
  if (!conversion.LastPointInInches(p0)) return;
  const double bulge = HasCell(KVVisioCell::kA) ? CellValue(*this, KVVisioCell::kA) : 0.0;
  const double x1 = CellValue(*this, KVVisioCell::kX);
  const double y1 = CellValue(*this, KVVisioCell::kY);
  // The arc's middle lies `bulge` off the chord's middle, on the perpendicular through it.
  const double midX = (p0.x + x1) * 0.5;
  const double midY = (p0.y + y1) * 0.5;
  const double dx = x1 - midX;
  const double dy = y1 - midY;
  const double halfChord = std::sqrt(dx * dx + dy * dy);
  double controlX = 0.0;
  double controlY = 0.0;
  // Without a bulge, or without a chord to be off, the arc is the straight line; so is an arc
  // whose middle lies beyond any model length.
  bool arc = bulge != 0.0 && halfChord > 0.0;
  if (arc) {
    controlX = midX + bulge * dy / halfChord;
    controlY = midY - bulge * dx / halfChord;
    arc = std::isfinite(VisioLengthToModel(controlX, true)) &&
          std::isfinite(VisioYToModel(controlY, conversion.Heights().local, true));
  }
  CKVSegment* row = conversion.AppendRow(arc ? kRowArcTo : kRowLineTo);
  if (row == nullptr) return;
  SetGiven(conversion, *row, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *row, *this, KVVisioCell::kY, kPropGeometryY);
  if (!arc) return;
  conversion.SetRowCell(*row, kPropGeometryA, controlX);
  conversion.SetRowCell(*row, kPropGeometryB, controlY);
}

void CVisioEllipticalArcTo::Convert(KVVisioGeometryConversion& conversion) const {
  CKVSegment* row = conversion.AppendRow(kRowEllipseTo);
  if (row == nullptr) return;
  SetGiven(conversion, *row, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *row, *this, KVVisioCell::kY, kPropGeometryY);
  SetGiven(conversion, *row, *this, KVVisioCell::kA, kPropGeometryA);
  SetGiven(conversion, *row, *this, KVVisioCell::kB, kPropGeometryB);
  // The drawing gives the angle first and the ratio second, the program row the other way.
  SetGiven(conversion, *row, *this, KVVisioCell::kC, kPropGeometryD);
  SetGiven(conversion, *row, *this, KVVisioCell::kD, kPropGeometryC);
}

void CVisioEllipse::Convert(KVVisioGeometryConversion& conversion) const {
  if (GetCellFlags() == 0) return;
  const double x = CellValue(*this, KVVisioCell::kX);
  const double y = CellValue(*this, KVVisioCell::kY);
  const double a = CellValue(*this, KVVisioCell::kA);
  const double b = CellValue(*this, KVVisioCell::kB);
  const double c = CellValue(*this, KVVisioCell::kC);
  const double d = CellValue(*this, KVVisioCell::kD);
  // The x radius over the y radius: the first axis lies along x, or, when the second one does
  // (y = d), along y. An axis of no length leaves no ellipse to draw.
  const double ratio = y != d ? std::fabs((x - a) / (y - d)) : std::fabs((c - x) / (b - y));
  if (!std::isfinite(ratio) || ratio == 0.0) {
    conversion.Reader().AddWarning("An ellipse with an axis of no length is left out.");
    return;
  }
  // From the end of the first axis through the end of the second to the opposite end of the
  // first, and back through the opposite end of the second.
  CKVSegment* start = conversion.StartSubPath();
  if (start == nullptr) return;
  conversion.SetRowCell(*start, kPropGeometryX, a);
  conversion.SetRowCell(*start, kPropGeometryY, b);
  CKVSegment* first = conversion.AppendRow(kRowEllipseTo);
  if (first == nullptr) return;
  conversion.SetRowCell(*first, kPropGeometryX, 2 * x - a);
  conversion.SetRowCell(*first, kPropGeometryY, 2 * y - b);
  conversion.SetRowCell(*first, kPropGeometryA, c);
  conversion.SetRowCell(*first, kPropGeometryB, d);
  conversion.SetRowCell(*first, kPropGeometryC, ratio);
  conversion.SetRowCell(*first, kPropGeometryD, 0.0);
  CKVSegment* second = conversion.AppendRow(kRowEllipseTo);
  if (second == nullptr) return;
  conversion.SetRowCell(*second, kPropGeometryX, a);
  conversion.SetRowCell(*second, kPropGeometryY, b);
  conversion.SetRowCell(*second, kPropGeometryA, 2 * x - c);
  conversion.SetRowCell(*second, kPropGeometryB, 2 * y - d);
  conversion.SetRowCell(*second, kPropGeometryC, ratio);
  conversion.SetRowCell(*second, kPropGeometryD, 0.0);
}

void CVisioInfiniteLine::Convert(KVVisioGeometryConversion& conversion) const {
  // The program has no endless line: the segment between the two points stands for it.
  CKVSegment* start = conversion.StartSubPath();
  if (start == nullptr) return;
  SetGiven(conversion, *start, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *start, *this, KVVisioCell::kY, kPropGeometryY);
  CKVSegment* row = conversion.AppendRow(kRowLineTo);
  if (row == nullptr) return;
  SetGiven(conversion, *row, *this, KVVisioCell::kA, kPropGeometryX);
  SetGiven(conversion, *row, *this, KVVisioCell::kB, kPropGeometryY);
}

void CVisioPolylineTo::Convert(KVVisioGeometryConversion& conversion) const {
  if (HasCell(KVVisioCell::kA)) {
    const CAttributes items = VisioFormulaArguments(CellText(KVVisioCell::kA), u"POLYLINE(");
    // Type 0 gives a coordinate as a fraction of the shape's width or height, any other
    // type in local inches.
    double xScale = 1.0;
    double yScale = 1.0;
    if (CKVPlaceObject* object = conversion.Reader().GetCurrentObject(); object != nullptr) {
      if (ParseVisioInt(items.GetAt(0), 0) == 0) {
        xScale = object->GetWidthCell().GetDouble() / kVisioUnitsPerInch;
      }
      if (items.GetCount() > 1 && ParseVisioInt(items.GetAt(1), 0) == 0) {
        yScale = object->GetHeightCell().GetDouble() / kVisioUnitsPerInch;
      }
    }
    // A last x without its y is left out.
    for (int32_t i = 2; i + 1 < items.GetCount(); i += 2) {
      CKVSegment* row = conversion.AppendRow(kRowLineTo);
      if (row == nullptr) continue;
      conversion.SetRowCell(*row, kPropGeometryX, ParseVisioDouble(items.GetAt(i), 0.0) * xScale);
      conversion.SetRowCell(*row, kPropGeometryY, ParseVisioDouble(items.GetAt(i + 1), 0.0) * yScale);
    }
  }
  CKVSegment* row = conversion.AppendRow(kRowLineTo);
  if (row == nullptr) return;
  SetGiven(conversion, *row, *this, KVVisioCell::kX, kPropGeometryX);
  SetGiven(conversion, *row, *this, KVVisioCell::kY, kPropGeometryY);
}

void CVisioSplineStart::Convert(KVVisioGeometryConversion& conversion) const {
  ConvertVisioSplineRow(*this, conversion);
}

void CVisioSplineKnot::Convert(KVVisioGeometryConversion& conversion) const {
  ConvertVisioSplineRow(*this, conversion);
}

void CVisioNURBSTo::Convert(KVVisioGeometryConversion& conversion) const {
  ConvertVisioSplineRow(*this, conversion);
}

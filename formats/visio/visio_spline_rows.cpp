// The spline rows of a Visio section: SplineStart runs and NURBSTo curves gathered in the
// conversion's accumulator, then written as a program SplineStart row with one SplineKnot row per
// cubic piece. Each knot keeps the second inner point of its piece; the first inner point of the
// next piece is that point's mirror through the knot.
#include <cmath>
#include <optional>
#include <vector>

#include "formats/visio/spline_conversion.h"
#include "formats/visio/visio_geometry_conversion.h"
#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_geometry_records.h"
#include "formats/visio/visio_number.h"
#include "formats/visio/visio_units.h"
#include "model/cells/property.h"
#include "model/placed/place_object.h"

namespace {

constexpr const char* kCurveLeftOut =
    "A spline curve of a shape cannot be built from its cells; it is left out.";

double CellNumber(const CVisioSegment& row, KVVisioCell cell, double fallback) {
  return ParseVisioDouble(row.CellText(cell), fallback);
}

KV_DPOINT CellPoint(const CVisioSegment& row) {
  return {CellNumber(row, KVVisioCell::kX, 0.0), CellNumber(row, KVVisioCell::kY, 0.0)};
}

bool HoldsInModelUnits(const KV_DPOINT& point, const KVVisioHeights& heights) {
  return std::isfinite(VisioLengthToModel(point.x, true)) &&
         std::isfinite(VisioYToModel(point.y, heights.local, true));
}

void ConvertNurbs(const CVisioNURBSTo& row, KVVisioGeometryConversion& conversion) {
  VisioSplineAccumulator& spline = conversion.Spline();
  spline.Clear();
  KV_DPOINT previous;
  if (row.GetCellFlags() == 0 || !conversion.LastPointInInches(previous)) return;
  VisioNurbsCells cells;
  cells.point = CellPoint(row);
  cells.secondLastKnot = CellNumber(row, KVVisioCell::kA, 0.0);
  cells.lastWeight = CellNumber(row, KVVisioCell::kB, 1.0);
  cells.firstKnot = CellNumber(row, KVVisioCell::kC, 0.0);
  cells.firstWeight = CellNumber(row, KVVisioCell::kD, 1.0);
  cells.formula = row.CellText(KVVisioCell::kE);
  std::optional<VisioShapeSize> size;
  if (CKVPlaceObject* object = conversion.Reader().GetCurrentObject(); object != nullptr) {
    size = VisioShapeSize{object->GetWidthCell().GetDouble() / kVisioUnitsPerInch,
                          object->GetHeightCell().GetDouble() / kVisioUnitsPerInch};
  }
  if (!spline.GatherNurbs(previous, cells, size)) {
    spline.Clear();
    conversion.Reader().AddWarning(kCurveLeftOut);
    return;
  }
  FlushVisioSplineRun(conversion);
}

void StartSplineRun(const CVisioSplineStart& row, KVVisioGeometryConversion& conversion) {
  VisioSplineAccumulator& spline = conversion.Spline();
  spline.Clear();
  KV_DPOINT previous;
  if (row.GetCellFlags() == 0 || !conversion.LastPointInInches(previous)) return;
  VisioSplineStartCells cells;
  cells.point = CellPoint(row);
  cells.secondKnot = CellNumber(row, KVVisioCell::kA, 0.0);
  cells.firstKnot = CellNumber(row, KVVisioCell::kB, 0.0);
  cells.lastKnot = CellNumber(row, KVVisioCell::kC, 0.0);
  cells.degree = ParseVisioInt(row.CellText(KVVisioCell::kD), 0);
  spline.StartSpline(previous, cells);
}

}  // namespace

void ConvertVisioSplineRow(const CVisioSegment& row, KVVisioGeometryConversion& conversion) {
  // A NURBSTo row is also a SplineStart row.
  if (const CVisioNURBSTo* nurbs = row.AsNURBSTo(); nurbs != nullptr) {
    ConvertNurbs(*nurbs, conversion);
  } else if (const CVisioSplineStart* start = row.AsSplineStart(); start != nullptr) {
    StartSplineRun(*start, conversion);
  } else if (row.AsSplineKnot() != nullptr && row.GetCellFlags() != 0) {
    conversion.Spline().AddKnot(CellPoint(row), CellNumber(row, KVVisioCell::kA, 0.0));
  }
}

void FlushVisioSplineRun(KVVisioGeometryConversion& conversion) {
  VisioSplineAccumulator& spline = conversion.Spline();
  // A run that never started, having no previous row, gathered nothing to leave out.
  const bool gathered = !spline.points.empty();
  std::vector<KV_DPOINT> points;
  bool made = spline.TakeBezierPoints(points);
  // Every point must hold in model units before any row is made, so that no row is left half set.
  for (size_t i = 0; made && i < points.size(); ++i) {
    made = HoldsInModelUnits(points[i], conversion.Heights());
  }
  CKVSegment* start = made ? conversion.AppendRow(kRowSplineStart) : nullptr;
  if (start == nullptr) {
    if (gathered) conversion.Reader().AddWarning(kCurveLeftOut);
    return;
  }
  conversion.SetRowCell(*start, kPropGeometryX, points[0].x);
  conversion.SetRowCell(*start, kPropGeometryY, points[0].y);
  conversion.SetRowCell(*start, kPropGeometryA, points[1].x);
  conversion.SetRowCell(*start, kPropGeometryB, points[1].y);
  for (size_t k = 0; 3 + 3 * k < points.size(); ++k) {
    CKVSegment* knot = conversion.AppendRow(kRowSplineKnot);
    if (knot == nullptr) continue;
    conversion.SetRowCell(*knot, kPropGeometryA, points[2 + 3 * k].x);
    conversion.SetRowCell(*knot, kPropGeometryB, points[2 + 3 * k].y);
    conversion.SetRowCell(*knot, kPropGeometryX, points[3 + 3 * k].x);
    conversion.SetRowCell(*knot, kPropGeometryY, points[3 + 3 * k].y);
  }
}

// Feeds arbitrary text to the NURBS formula of a Visio NURBSTo row: whatever the formula says,
// the conversion makes either no rows or spline rows whose every cell is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "formats/visio/spline_conversion.h"
#include "formats/visio/visio_units.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/start_row.h"

namespace {

constexpr double kFuzzShapeHeight = 2.0 * kVisioUnitsPerInch;

KV_DPOINT FuzzToModel(const KV_DPOINT& p) {
  return {VisioLengthToModel(p.x, true), VisioYToModel(p.y, kFuzzShapeHeight, true)};
}

bool Finite(CKVDoubleProp* cell) { return cell == nullptr || std::isfinite(cell->GetDouble()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Bytes as Latin-1 characters.
  const std::u16string formula(data, data + size);
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, FuzzToModel({0, 0})));
  VisioSplineAccumulator accumulator;
  VisioNurbsCells cells;
  cells.point = {4, 0};
  cells.formula = formula;
  accumulator.GatherNurbs({0, 0}, cells, VisioShapeSize{2.0, 2.0});
  const bool made = FlushVisioSpline(accumulator, nullptr, section, FuzzToModel);
  if (!accumulator.points.empty() || !accumulator.knots.empty()) std::abort();
  if (made != (section.RowCount() > 2)) std::abort();  // a start and at least one knot
  for (int32_t i = 0; i < section.RowCount(); ++i) {
    CKVSegment* row = section.GetRow(i);
    if (!Finite(row->GetXCell()) || !Finite(row->GetYCell()) || !Finite(row->GetACell()) ||
        !Finite(row->GetBCell())) {
      std::abort();
    }
  }
  return 0;
}

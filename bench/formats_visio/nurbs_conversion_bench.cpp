// Converting 10,000 NURBSTo rows of a Visio drawing into spline rows (aim: within 200 ms): each
// a cubic of eight control points, its formula split and read, the curve evaluated and its
// pieces appended to one geometry section, every curve starting where the one before ended.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/visio/spline_conversion.h"
#include "formats/visio/visio_units.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/start_row.h"

namespace {

constexpr int kNurbsRows = 10000;

// A shape 11 inches high.
constexpr double kBenchHeight = 11.0 * kVisioUnitsPerInch;

KV_DPOINT BenchToModel(const KV_DPOINT& p) {
  return {VisioLengthToModel(p.x, true), VisioYToModel(p.y, kBenchHeight, true)};
}
KV_DPOINT BenchToInches(const KV_DPOINT& p) {
  return {VisioLengthToModel(p.x, false), VisioYToModel(p.y, kBenchHeight, false)};
}

// Six points between the row's first and last, knots 0, 0, 0, 0, 1, 2, 3, 4, 5: clamped at both
// ends.
const std::u16string kBenchFormula =
    u"NURBS(5, 3, 1, 1, 0.25, 0.5, 0, 1, 0.5, 0.75, 0, 0.8, 0.75, 0.5, 0, 1, "
    u"1, 0.25, 1, 1.2, 1.25, 0.5, 2, 1, 1.5, 0.75, 3, 1)";

void BM_ConvertNurbsRows(benchmark::State& state) {
  int64_t rows = 0;
  for (auto _ : state) {
    CKVGeometry section;
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, BenchToModel({0, 0})));
    VisioSplineAccumulator accumulator;
    VisioNurbsCells cells;
    cells.secondLastKnot = 4;
    cells.formula = kBenchFormula;
    for (int i = 0; i < kNurbsRows; ++i) {
      const KV_DPOINT previous =
          BenchToInches(section.GetRow(section.RowCount() - 1)->GetEndPoint());
      cells.point = {previous.x + 2.0, previous.y};
      accumulator.GatherNurbs(previous, cells, std::nullopt);
      if (!FlushVisioSpline(accumulator, nullptr, section, BenchToModel)) {
        state.SkipWithError("a curve made no rows");
        return;
      }
    }
    rows = section.RowCount();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["nurbs_rows"] = kNurbsRows;
  state.counters["spline_rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ConvertNurbsRows)->Unit(benchmark::kMillisecond);

}  // namespace

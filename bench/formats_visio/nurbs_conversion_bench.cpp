// Converting 10,000 NURBSTo rows of a Visio shape's geometry section into the program shape's
// spline rows (aim: within 200 ms): each a cubic of eight control points in five pieces, its
// formula split and read, the curve evaluated as a B-spline and its rows appended and set as
// every Visio cell is set.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/visio/visio_geometry_reader.h"
#include "formats/visio/visio_geometry_records.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/shapes/shape.h"

namespace {

constexpr int kNurbsRows = 10000;

// Six points between the row's first and last, knots 0, 0, 0, 0, 1, 2, 3, 4, 5: clamped at
// both ends.
const std::u16string kBenchFormula =
    u"NURBS(5, 3, 1, 1, 0.25, 0.5, 0, 1, 0.5, 0.75, 0, 0.8, 0.75, 0.5, 0, 1, "
    u"1, 0.25, 1, 1.2, 1.25, 0.5, 2, 1, 1.5, 0.75, 3, 1)";

class BenchVisioReader : public KVVisioGeometryReader {
 public:
  explicit BenchVisioReader(CKVShape& shape) : m_shape(shape) {}
  CKVPaint* GetDrawingTarget(bool) override { return &m_shape; }
  CKVPlaceObject* GetCurrentObject() override { return &m_shape; }
  KVVisioHeights GetHeights() override {
    KVVisioHeights heights;
    heights.local = m_shape.GetHeightCell().GetDouble();
    return heights;
  }
  void AddWarning(std::string) override { ++warnings; }

  int warnings = 0;

 private:
  CKVShape& m_shape;
};

void BM_ConvertNurbsRows(benchmark::State& state) {
  InstallFormulaEngine();
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  auto owned = std::make_unique<CKVShape>(page);
  owned->SetId(document.NewObjectId());
  owned->GetWidthCell().SetDouble(508);
  owned->GetHeightCell().SetDouble(508);
  CKVShape& shape = *owned;
  page->AppendPaint(std::move(owned));
  BenchVisioReader reader(shape);

  CVisioShape record;
  CVisioGeometry* section = record.GetGeometry(-1, reader);
  CVisioSegment* move = section->GetRow(-1, u"MoveTo", reader);
  move->SetCellText(KVVisioCell::kX, u"0");
  move->SetCellText(KVVisioCell::kY, u"0");
  for (int i = 0; i < kNurbsRows; ++i) {
    CVisioSegment* row = section->GetRow(-1, u"NURBSTo", reader);
    if (row == nullptr) {
      state.SkipWithError("the section took no more rows");
      return;
    }
    row->SetCellText(KVVisioCell::kX, u"2");
    row->SetCellText(KVVisioCell::kY, u"0");
    row->SetCellText(KVVisioCell::kA, u"4");
    row->SetCellText(KVVisioCell::kB, u"1");
    row->SetCellText(KVVisioCell::kC, u"0");
    row->SetCellText(KVVisioCell::kD, u"1");
    row->SetCellText(KVVisioCell::kE, kBenchFormula);
  }

  int32_t rows = 0;
  for (auto _ : state) {
    record.ConvertGeometries(reader);
    rows = shape.GetGeometry(0)->RowCount();
    benchmark::DoNotOptimize(rows);
  }
  if (reader.warnings != 0) state.SkipWithError("a curve made no rows");
  state.counters["nurbs_rows"] = kNurbsRows;
  state.counters["program_rows"] = rows;
}
BENCHMARK(BM_ConvertNurbsRows)->Unit(benchmark::kMillisecond);

}  // namespace

// Opening an object table on an object of 500 property cells: its grids built, the stack laid out
// and the window painted once (aim: within 200 ms). Runs off-screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "model/cells/objects/si_table.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "objtable/grid_view.h"

namespace {

constexpr int kCellCount = 500;

QApplication& ObjectTableBenchApplication() {
  static int argc = 1;
  static char name[] = "object_table_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

int PropertyCells(const CGridView& view) {
  int count = 0;
  for (const auto& grid : view.GetSections()) {
    for (int32_t row = 0; row < grid->RowCount(); ++row) {
      for (int32_t column = 0; column < grid->GetRow(row)->CellCount(); ++column) {
        if (grid->GetCell(row, column)->IsKindOf(kKindTablePropertyCell)) ++count;
      }
    }
  }
  return count;
}

void BM_OpenObjectTable(benchmark::State& state) {
  ObjectTableBenchApplication();
  CKVDocument document;
  document.InitNewDocument();
  document.BeginUserAction(true);
  CKVShape* shape = document.GetPageAt(0)->DrawRect({100.0, 100.0}, {600.0, 400.0});
  // User rows until the table shows the cells asked for.
  for (int32_t row = 0;; ++row) {
    CGridView probe;
    probe.BindOwner(shape);
    if (PropertyCells(probe) >= kCellCount) break;
    shape->AddVariableRow(nullptr, row);
  }
  document.EndUserAction(false);
  int shown = 0;
  for (auto _ : state) {
    CGridView view;
    view.resize(800, 600);
    view.BindOwner(shape);
    view.RecalcLayout();
    benchmark::DoNotOptimize(view.grab());
    shown = PropertyCells(view);
  }
  state.counters["cells"] = shown;
}
BENCHMARK(BM_OpenObjectTable)->Unit(benchmark::kMillisecond);

}  // namespace

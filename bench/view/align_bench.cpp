// Align over a drawing view of 5,000 selected boxes (off-screen, 1920 x 1080): Align Left and
// Align Right in turn, so that every box but the first moves each time, each one undo step, then
// painted. Aim: 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/view/bench_scene.h"
#include "toolkit/commands/command_ids.h"
#include "view/kalven_view.h"

namespace {

constexpr int kAlignBenchShapes = 5000;

struct AlignBench {
  AlignBench() {
    StartBenchApplication("align_bench");
    InitScreenSizedDocument(document);
    shapes = FillPageWithBoxes(document, kAlignBenchShapes, 53);
    view = std::make_unique<CKalvenView>();
    view->resize(1920, 1080);
    view->SetDocument(&document);
    view->show();
    QApplication::processEvents();
  }

  CKVDocument document;
  std::vector<CKVShape*> shapes;
  std::unique_ptr<CKalvenView> view;
};

AlignBench& TheAlignBench() {
  static AlignBench* bench = new AlignBench();  // lives for the whole run
  return *bench;
}

double LeftOf(CKVShape& shape) { return shape.GetWorldBounds().left; }
double RightOf(CKVShape& shape) { return shape.GetWorldBounds().right; }

void BM_AlignFiveThousandShapes(benchmark::State& state) {
  AlignBench& bench = TheAlignBench();
  CKalvenView& view = *bench.view;
  view.ClearSelection();
  for (CKVShape* shape : bench.shapes) view.Select(shape);
  view.UpdateDirtyArea();
  QApplication::processEvents();
  CKVShape& first = *bench.shapes.front();
  CKVShape& last = *bench.shapes.back();
  bool left = true;
  double lastBefore = 0.0;
  for (auto _ : state) {
    lastBefore = LeftOf(last);
    if (!view.OnCommand(left ? kCommandAlignLeft : kCommandAlignRight, 0)) {
      state.SkipWithError("the view answers no Align");
      break;
    }
    // What the user sees: the boxes painted where they now stand.
    QApplication::processEvents();
    const double gap = left ? LeftOf(last) - LeftOf(first) : RightOf(last) - RightOf(first);
    if (std::abs(gap) > 1e-6) {
      state.SkipWithError("the last box is not aligned with the first");
      break;
    }
    left = !left;
  }
  // One Undo puts the last box back where the last Align found it.
  if (state.iterations() > 0 && !state.error_occurred()) {
    bench.document.Undo();
    if (std::abs(LeftOf(last) - lastBefore) > 1e-6) state.SkipWithError("one Undo did not take the last Align back");
  }
  view.ClearSelection();
  view.InvalidateAll();
}
BENCHMARK(BM_AlignFiveThousandShapes)->Unit(benchmark::kMillisecond);

}  // namespace

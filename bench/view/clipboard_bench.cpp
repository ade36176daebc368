// Copy and paste of 5,000 shapes between two drawing views through the system clipboard (the aim
// is 1 s for the pair), and the Undo of such a paste (aim: 200 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <memory>

#include "bench/view/bench_scene.h"
#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "view/commands/clipboard/clipboard_commands.h"
#include "view/kalven_view.h"

namespace {

constexpr int kClipboardBenchShapes = 5000;

struct ClipboardBenchViews {
  ClipboardBenchViews() {
    StartBenchApplication("clipboard_bench");
    for (auto& document : documents) {
      document = std::make_unique<CKalvenDoc>();
      InitScreenSizedDocument(document->Model());
    }
    FillPageWithBoxes(documents[0]->Model(), kClipboardBenchShapes, 44);
    for (int i = 0; i < 2; ++i) {
      views[i] = std::make_unique<CKalvenView>();
      views[i]->resize(1280, 800);
      views[i]->SetDocument(&documents[i]->Model());
      views[i]->show();
    }
    QApplication::processEvents();
    views[0]->SelectAllObjects();
  }
  // Takes the last paste back so the next run starts from an empty target.
  void UndoPaste() {
    views[1]->ClearSelection();
    documents[1]->Model().Undo();
  }
  std::unique_ptr<CKalvenDoc> documents[2];
  std::unique_ptr<CKalvenView> views[2];
};

ClipboardBenchViews& TheClipboardBenchViews() {
  static ClipboardBenchViews* views = new ClipboardBenchViews();  // lives for the whole run
  return *views;
}

void BM_CopyAndPaste5000Shapes(benchmark::State& state) {
  ClipboardBenchViews& bench = TheClipboardBenchViews();
  for (auto _ : state) {
    bench.views[0]->OnCmdMsg(kCommandEditCopy, false);
    bench.views[1]->OnCmdMsg(kCommandEditPaste, false);
    state.PauseTiming();
    if (bench.documents[1]->Model().GetPageAt(0)->GetPaintCount() != kClipboardBenchShapes) {
      state.SkipWithError("the paste did not bring every shape");
    }
    bench.UndoPaste();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CopyAndPaste5000Shapes)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UndoPasteOf5000Shapes(benchmark::State& state) {
  ClipboardBenchViews& bench = TheClipboardBenchViews();
  bench.views[0]->OnCmdMsg(kCommandEditCopy, false);
  for (auto _ : state) {
    state.PauseTiming();
    bench.views[1]->OnCmdMsg(kCommandEditPaste, false);
    bench.views[1]->ClearSelection();
    state.ResumeTiming();
    bench.documents[1]->Model().Undo();
  }
}
BENCHMARK(BM_UndoPasteOf5000Shapes)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();

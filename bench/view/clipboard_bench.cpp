// Copy and paste of 5,000 shapes between two drawing views through the system clipboard (the aim
// is 1 s for the pair), and the Undo of such a paste (aim: 200 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <cstdlib>
#include <memory>
#include <random>

#include "documents/kalven_doc.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/draw_paint.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"
#include "view/commands/clipboard_commands.h"
#include "view/kalven_view.h"

namespace {

constexpr int kClipboardBenchShapes = 5000;

struct ClipboardBenchViews {
  ClipboardBenchViews() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static char name[] = "clipboard_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    InstallDrawingPorts();
    InstallFormulaEngine();
    for (auto& document : documents) {
      document = std::make_unique<CKalvenDoc>();
      document->Model().InitNewDocument();
      document->Model().SetCustomPaper(u"508 mm", u"285.75 mm", false);
    }
    CKVDocument& source = documents[0]->Model();
    CKVPage* page = source.GetPageAt(0);
    std::mt19937 random(44);
    std::uniform_real_distribution<double> x(40.0, source.GetPageWidth() - 140.0);
    std::uniform_real_distribution<double> y(40.0, source.GetPageHeight() - 140.0);
    std::uniform_real_distribution<double> size(20.0, 100.0);
    source.BeginUserAction(true);
    for (int i = 0; i < kClipboardBenchShapes; ++i) {
      const KV_DPOINT at{x(random), y(random)};
      const double side = size(random);
      CKVShape* shape = page->DrawRect(at, {at.x + side, at.y + side * 0.75});
      shape->GetFillPart().SetPattern(1);
      shape->GetFillPart().SetFillColorRGB(0x30A0E0 + static_cast<uint32_t>(i % 64));
    }
    source.EndUserAction(false);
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

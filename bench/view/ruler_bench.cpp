// The rulers of a drawing window of 1920 x 1080 pixels while the pointer moves over the view:
// every move puts the pointer line somewhere else, and the ruler's window is painted again,
// once wholly (the picture drawn again from the scale, as after a zoom) and once as a pointer
// move paints it (only the two lines, from the ruler's picture). Aim: within 1 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/view/bench_scene.h"
#include "documents/kalven_doc.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "toolkit/docking/dock_site.h"
#include "view/kalven_view.h"

namespace {

struct BenchRulers {
  BenchRulers() {
    StartBenchApplication("ruler_bench");
    main = std::make_unique<CKVSMDIFrameWnd>();
    main->resize(1920, 1080);
    main->show();
    main->DockSite().RecalcLayout();
    document.OnNewDocument();
    frame = new CPageFrame(main.get());
    view = new CKalvenView;
    view->AttachToDocument(&document);
    frame->OnCreateClient(view);
    main->Client()->addSubWindow(frame);
    frame->show();
    view->OnInitialUpdate();
    QApplication::processEvents();
  }

  // The pointer over the view, a little further on each call.
  QPoint NextPointer() {
    step = (step + 7) % std::max(1, view->width() - 20);
    return view->mapToGlobal(QPoint(10 + step, 10 + step % std::max(1, view->height() - 20)));
  }

  std::unique_ptr<CKVSMDIFrameWnd> main;
  CKalvenDoc document;
  CPageFrame* frame = nullptr;
  CKalvenView* view = nullptr;
  int step = 0;
};

BenchRulers& TheBenchRulers() {
  static BenchRulers* bench = new BenchRulers();  // lives for the whole run
  return *bench;
}

void BM_RulerRepaintWithPointerMoving(benchmark::State& state) {
  BenchRulers& bench = TheBenchRulers();
  CRulerBar* ruler = bench.frame->GetHorzRuler();
  for (auto _ : state) {
    bench.view->MoveRulerMarkers(bench.NextPointer());
    ruler->repaint();
    benchmark::DoNotOptimize(ruler->GetPicture().constBits());
  }
}
BENCHMARK(BM_RulerRepaintWithPointerMoving)->Unit(benchmark::kMicrosecond);

void BM_RulerPointerLineStep(benchmark::State& state) {
  BenchRulers& bench = TheBenchRulers();
  CRulerBar* ruler = bench.frame->GetHorzRuler();
  ruler->repaint();
  for (auto _ : state) {
    bench.view->MoveRulerMarkers(bench.NextPointer());
    QApplication::processEvents();
    benchmark::DoNotOptimize(ruler->GetMarkerX());
  }
}
BENCHMARK(BM_RulerPointerLineStep)->Unit(benchmark::kMicrosecond);

}  // namespace


// Speed of the saved layout and of docking: saving and loading a full frame's bars (16 tool
// bars, the menu bar, 6 sizing bars holding tab strips; aim 50 ms together) and one step of a
// dock drag, the dock sites hit-tested and the drag rectangle moved and drawn (aim 16 ms).
// Runs off-screen: QT_QPA_PLATFORM=offscreen.
#include <cstdlib>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "render/ports/port_dc.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_context.h"
#include "toolkit/docking/dock_site.h"
#include "toolkit/docking/sizing_control_bar.h"
#include "toolkit/docking/tab_wnd.h"
#include "toolkit/frames/toolkit_frame.h"
#include "toolkit/menus/menu_model.h"
#include "toolkit/bars/tool_bar.h"
#include "toolkit/workspace/workspace.h"

namespace {

// Both benchmarks build a BenchFrame, a frame window with tool bars and sizing bars docked on all
// four sides, before their timed loops begin. One sends the bars' state out and back through a
// CKVSWorkspace; the other keeps a single drag alive and feeds it a new position on each pass. The
// QApplication has to exist before a BenchFrame makes its widgets, so each benchmark asks for it
// first.
QApplication& DockingBenchApplication() {
  static int argc = 1;
  static char name[] = "docking_bench";
  static char* argv[] = {name, nullptr};
  // The final 0 keeps a platform already set in the environment. The call has to come before the
  // QApplication is constructed, since that is when Qt picks its platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

struct BenchFrame {
  BenchFrame() {
    CKVSMenu& file = menu.AppendSubMenu(u"&File");
    for (uint32_t i = 0; i < 12; ++i) file.AppendItem(0xE100 + i, u"Item");
    menu.AppendSubMenu(u"&Edit").AppendItem(0xE120, u"Undo");
    frame = std::make_unique<CKVSMDIFrameWnd>();
    frame->resize(1280, 900);
    for (uint32_t i = 0; i < 16; ++i) {
      auto* bar = new CKVSToolBar(frame.get());
      bar->CreateEx(kCbrsAlignTop, {1, 1, 1, 1}, 0xE810 + i);
      std::vector<uint32_t> commands;
      // Steps of 16 keep the bars' command ranges apart: bar 2 gets 0x8020 to 0x8027, bar 3 starts
      // at 0x8030.
      for (uint32_t c = 0; c < 8; ++c) commands.push_back(0x8000 + i * 16 + c);
      bar->SetButtons(commands.data(), static_cast<int>(commands.size()), true);
      frame->AddControlBar(bar, bar->GetBarId());
      // Bars 0 to 11 go to the top with third arguments 1 to 3, four bars to each; bars 12 to 15
      // go to the bottom with 4.
      frame->DockSite().DockControlBar(bar, i < 12 ? kDockBarTop : kDockBarBottom, 1 + i / 4, static_cast<int>(i % 4));
    }
    for (uint32_t i = 0; i < 6; ++i) {
      auto* bar = new CKVSSizingControlBar;
      bar->Create(u"Panel", nullptr, {200, 160}, true, 0xE900 + i, 0);
      bar->EnableDocking(kDockAnySide);
      auto* tabs = new CKVSTabWnd;
      tabs->Create(1, 0);
      for (int t = 0; t < 3; ++t) tabs->AddTab(new QWidget, u"Page", -1);
      bar->SetContent(tabs);
      frame->AddControlBar(bar, 0xE900 + i);
      // Even bars go left and odd ones right, so each side gets two bars at 0 and one at 1.
      frame->DockSite().DockControlBar(bar, i % 2 ? kDockBarRight : kDockBarLeft, static_cast<int>(i / 4), 0);
      sizing.push_back(bar);
    }
    frame->LoadFrame(128, &menu);
  }
  // Declared before the frame and so destroyed after it, because LoadFrame was handed this menu's
  // address.
  CKVSMenu menu;
  std::unique_ptr<CKVSMDIFrameWnd> frame;
  // Plain pointers for the benchmarks to reach the bars; this vector deletes nothing.
  std::vector<CKVSSizingControlBar*> sizing;
};

void BM_SaveAndLoadFullLayout(benchmark::State& state) {
  DockingBenchApplication();
  CKVSWorkspace workspace;
  workspace.SetRegistryBase(u"Settings");
  BenchFrame bench;
  for (auto _ : state) {
    KVSBarStateReport saved = workspace.SaveBarState({}, &bench.frame->BarManager(), &bench.frame->DockSite());
    KVSBarStateReport loaded = workspace.LoadBarState({}, &bench.frame->BarManager(), &bench.frame->DockSite());
    benchmark::DoNotOptimize(saved.Ok() && loaded.Ok());
    if (!saved.Ok() || !loaded.Ok()) state.SkipWithError("the layout did not round-trip");
  }
}
BENCHMARK(BM_SaveAndLoadFullLayout)->Unit(benchmark::kMillisecond);

void BM_OneDockDragStep(benchmark::State& state) {
  DockingBenchApplication();
  BenchFrame bench;
  bench.frame->show();
  CKVSSizingControlBar* bar = bench.sizing[0];
  CKVSDockContext* context = bar->DockContext();
  const QPoint start = bar->mapToGlobal(QPoint(3, 20));
  // One drag spans the whole loop, so starting and cancelling it stay out of the timing.
  context->StartDrag(start);
  QImage overlay(bench.frame->size(), QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    // Back and forth across the frame, over every side.
    const int x = (step * 37) % bench.frame->width();
    // The remainder keeps the point inside the frame: at a height of 900, step 25 gives 1325 % 900
    // = 425.
    const int y = (step * 53) % bench.frame->height();
    ++step;
    context->Move(bench.frame->mapToGlobal(QPoint(x, y)));
    QPainter painter(&overlay);
    CKVScreenDC port(nullptr, &painter);
    const QRect r = context->DragRect().translated(-bench.frame->mapToGlobal(QPoint(0, 0)));
    // QRect's right and bottom are the last pixels inside, while this rectangle takes the edges
    // just past them: left 10 and width 200 give right() 209, passed as 210.
    port.InvertRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  }
  context->CancelDrag();
}
BENCHMARK(BM_OneDockDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

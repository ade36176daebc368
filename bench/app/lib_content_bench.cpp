// Speed of painting a library of 500 masters in the library bar's content window, each master
// with its 32 x 32 icon and name, in each of the three modes and with the window tall enough
// that every master is drawn (aim: within 30 ms). Runs off-screen.
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QApplication>

#include "model/document/containers/library.h"
#include "panels/library/lib_content_window.h"
#include "panels/library/library_bar.h"
#include "render/ports/install_ports.h"

namespace {

constexpr int kMasterCount = 500;
constexpr int kWindowWidth = 400;

// Qt keeps references to argc and argv, hence the statics. The platform variable is set before the
// application is made, and the 0 lets a value already in the environment win.
QApplication& LibContentBenchApplication() {
  static int argc = 1;
  static char name[] = "lib_content_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

// The constructor makes the application before any widget. Members are destroyed in reverse order,
// so the window goes before the bar it was given, and the bar before the library it points to.
struct FiveHundredMasters {
  FiveHundredMasters() {
    LibContentBenchApplication();
    InstallDrawingPorts();
    library.InitNewLibrary();
    // 32 rows of 128 bytes, the row length passed to SetIcon below.
    std::vector<uint8_t> pixels(32 * 128);
    for (int i = 0; i < kMasterCount; ++i) {
      auto master = std::make_unique<CKVMasterObject>();
      master->SetName(u"Network master " + QString::number(i).toStdU16String());
      // The cast wraps at 256, so p = 40 with i = 0 gives 280 - 256 = 24; adding i makes
      // neighbouring masters' icons differ.
      for (size_t p = 0; p < pixels.size(); ++p) pixels[p] = static_cast<uint8_t>(p * 7 + i);
      master->SetIcon(pixels.data(), 32, 32, 128);
      library.AddMaster(std::move(master));
    }
    bar = std::make_unique<CLibraryBar>();
    bar->AppendLibrary(&library);
    bar->SelectLibrary(&library, true);
    window = std::make_unique<CLibContentWindow>(bar.get());
  }

  CKVLibrary library;
  std::unique_ptr<CLibraryBar> bar;
  std::unique_ptr<CLibContentWindow> window;
};

void BM_PaintFiveHundredMasters(benchmark::State& state) {
  // Built on the first call and shared by the runs of all three modes, so mode, size, layout and
  // selection are set again before each timed loop.
  static FiveHundredMasters masters;
  const auto mode = static_cast<int32_t>(state.range(0));
  const KVLibContentMetrics metrics = LibContentMetrics(mode, kWindowWidth);
  masters.window->SetMode(mode);
  // Rows times cell height gives room for all 500 masters at this width, so none falls outside the
  // window.
  masters.window->resize(kWindowWidth, metrics.cellHeight * LibContentRows(kMasterCount, metrics));
  masters.window->LayoutContent();
  masters.bar->SetSelectedItem(masters.library.GetMaster(kMasterCount / 2));
  for (auto _ : state) {
    masters.window->RedrawNow();
    benchmark::DoNotOptimize(masters.window->OffscreenImage().constBits());
  }
  state.SetLabel(mode == kContentModeIcons ? "icons" : mode == kContentModeIconsAndText ? "icons and text" : "text");
}
// Each Arg registers a separate run and reaches the function as state.range(0), giving one time
// per mode.
BENCHMARK(BM_PaintFiveHundredMasters)
    ->Arg(kContentModeIcons)
    ->Arg(kContentModeIconsAndText)
    ->Arg(kContentModeText)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Speed of opening the colours dialog: built, its pages made and synchronised, shown and
// painted whole once, then closed (aim: within 100 ms, so the dialog appears as the other-colours
// button is let go). Runs off-screen; the modal run is answered, not waited on.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>

#include "toolkit/colors/color_dialog.h"
#include "toolkit/colors/color_model.h"
#include "toolkit/modal_runner.h"

namespace {

QApplication& DialogBenchApplication() {
  static int argc = 1;
  static char name[] = "color_dialog_bench";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QApplication* application = new QApplication(argc, argv);
  return *application;
}

void BM_OpenColorDialog(benchmark::State& state) {
  DialogBenchApplication();
  CKVSAnsweringModalRunner runner;
  CKVSModalRunnerScope scope(runner);
  for (auto _ : state) {
    // Painting the whole window draws the sheet's first page with its honeycomb and greys.
    runner.Queue([](QDialog& dialog) {
      benchmark::DoNotOptimize(dialog.grab());
      dialog.accept();
    });
    CKVSColorDialog dialog(MakeColorRef(255, 0, 0));
    benchmark::DoNotOptimize(dialog.DoModal());
  }
}
BENCHMARK(BM_OpenColorDialog)->Unit(benchmark::kMillisecond);

}  // namespace

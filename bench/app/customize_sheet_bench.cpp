// The "Customize..." command in the started program, to the sheet painted once: the command
// collection built from every menu of the program, the pages made, the Commands page filled and
// the sheet shown; then closed. Run under xvfb-run for the real window system, or with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>

#include "app/startup/kalvenstrom_app.h"
#include "platform/settings_store.h"
#include "script/vm/run_time.h"
#include "shell/app_context.h"
#include "shell/frame/main_frame.h"
#include "shell/splash_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/customize/toolbar_customize.h"
#include "toolkit/toolkit_context.h"

namespace {

QApplication& SheetBenchQtApplication() {
  static int argc = 1;
  static char name[] = "customize_sheet_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

void BM_CustomizeSheetOpensAndPaints(benchmark::State& state) {
  SheetBenchQtApplication();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_customize_sheet_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  ResetScriptEngine();
  ResetAppContext();
  ResetToolkitContext();
  auto app = std::make_unique<CKalvenstromApp>();
  if (!app->InitInstance({})) {
    state.SkipWithError("the main window did not start");
    return;
  }
  CSplashWnd::HideSplashScreen();
  CMainFrame* frame = app->GetMainFrame();
  QApplication::processEvents();
  for (auto _ : state) {
    SendCommandTo(frame, kCommandCustomize);
    CKVSToolbarCustomize* sheet = CKVSToolbarCustomize::Current();
    if (sheet == nullptr) {
      state.SkipWithError("the sheet did not open");
      break;
    }
    sheet->repaint();
    QApplication::processEvents();
    state.PauseTiming();
    sheet->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    state.ResumeTiming();
  }
  frame->close();
  QApplication::processEvents();
  app->ExitInstance();
  app.reset();
  kvplatform::SetCurrentUserSettings(nullptr);
  std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_CustomizeSheetOpensAndPaints)->Unit(benchmark::kMillisecond)->Iterations(20);

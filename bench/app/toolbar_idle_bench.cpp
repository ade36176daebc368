// The idle update of the main window's sixteen tool bars with a new drawing open: every button
// and combo asks its command's update handler through the frame, the view and the application
// for its state, as after each input. Run with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>

#include "app/frame/main_frame.h"
#include "app/splash_window.h"
#include "app/startup/kalvenstrom_app.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"

namespace {

QApplication& BenchQtApplication() {
  static int argc = 1;
  static char name[] = "toolbar_idle_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

void BM_IdleUpdateOfSixteenBars(benchmark::State& state) {
  BenchQtApplication();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_toolbar_idle_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  auto app = std::make_unique<CKalvenstromApp>();
  if (!app->InitInstance({})) {
    state.SkipWithError("the main window did not start");
    return;
  }
  CSplashWnd::HideSplashScreen();
  CMainFrame* frame = app->GetMainFrame();
  PostCommand(frame, kCommandFileNew, 0);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  auto* idle = frame->findChild<CKVSIdleUpdate*>();
  if (idle == nullptr) {
    state.SkipWithError("the frame has no idle update");
    return;
  }
  for (auto _ : state) idle->RunNow();
  frame->close();
  QApplication::processEvents();
  app->ExitInstance();
  app.reset();
  QApplication::processEvents();
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_IdleUpdateOfSixteenBars)->Unit(benchmark::kMillisecond);

}  // namespace

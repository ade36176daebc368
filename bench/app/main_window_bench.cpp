// The program's start to its first painted main window, in process: the settings file opened
// (fresh, so the shipped defaults are imported), the main frame with its menu bar, bars and
// accelerators made, the preferences read and the window painted once; and the import of the
// shipped defaults alone. Run under xvfb-run for the real window system, or with
// QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>

#include "app/startup/kalvenstrom_app.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "script/vm/run_time.h"
#include "shell/app_context.h"
#include "shell/frame/main_frame.h"
#include "shell/settings/default_settings.h"
#include "shell/settings/settings_reset.h"
#include "shell/splash_window.h"
#include "toolkit/toolkit_context.h"

namespace {

QApplication& BenchQtApplication() {
  static int argc = 1;
  static char name[] = "main_window_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

void BM_StartToFirstPaintedMainWindow(benchmark::State& state) {
  BenchQtApplication();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_main_window_bench";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "run");
    std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
    ResetScriptEngine();
    ResetAppContext();
    ResetToolkitContext();
    state.ResumeTiming();
    {
      auto app = std::make_unique<CKalvenstromApp>();
      if (!app->InitInstance({})) {
        state.SkipWithError("the main window did not start");
        break;
      }
      app->GetMainFrame()->repaint();
      QApplication::processEvents();
      state.PauseTiming();
      CSplashWnd::HideSplashScreen();
      app->GetMainFrame()->close();
      QApplication::processEvents();
      app->ExitInstance();
      app.reset();
      kvplatform::SetCurrentUserSettings(nullptr);
      QApplication::processEvents();
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(folder);
}

void BM_ImportShippedDefaults(benchmark::State& state) {
  for (auto _ : state) {
    kvplatform::MemorySettingsStore store;
    std::u16string error;
    if (!ResetSettingsToDefaults(store, DefaultSettingsText(), &error)) {
      state.SkipWithError("the shipped defaults do not import");
      break;
    }
    benchmark::DoNotOptimize(store);
  }
}

}  // namespace

BENCHMARK(BM_StartToFirstPaintedMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ImportShippedDefaults)->Unit(benchmark::kMillisecond);

// The task grid and task file at 10,000 tasks: a screen painted within 16 ms, RefreshAll within
// 50 ms, the file loaded and saved within 100 ms each.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <filesystem>
#include <string>

#include "render/ports/port_dc.h"
#include "wizards/planning/grid_cross.h"
#include "wizards/planning/planning_task.h"
#include "wizards/planning/task_controller.h"
#include "wizards/planning/task_file.h"

namespace {

void EnsurePlanningBenchApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "planning_grid_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

// A window of 800 by 600 pixels whose bars clamp as the desktop's do.
class PlanningBenchWindow : public kvwiz::IDraw, public kvwiz::IScrollBroadcaster {
 public:
  PlanningBenchWindow() {
    font.SetFaceName(u"DejaVu Sans");
    font.size = 12;
  }
  bool GetClientRect(RECT* rect) override {
    *rect = RECT{0, 0, 800, 600};
    return true;
  }
  COLORREF GetSysColor(int index) override { return index == 5 ? 0xFFFFFFu : 0x808080u; }
  const FontSpec& GetFontSpec() override { return font; }
  void InvalidateRect(const RECT*) override {}
  void InvalidateAll() override {}
  void SetCursorKind(int) override {}
  int GetTextWidth(const std::u16string& text) override { return 6 * static_cast<int>(text.size()); }
  void SetFocus() override {}
  void InvertRect(const RECT*) override {}
  int GetVertPos() override { return vert; }
  int GetHorzPos() override { return 0; }
  void SetHorzPos(int) override {}
  void SetVertPos(int p) override { vert = std::max(0, std::min(p, vertMax - 580 + 1)); }
  void SetHorzPage(int) override {}
  void SetVertPage(int) override {}
  void SetHorzMin(int) override {}
  void SetVertMin(int) override {}
  void SetHorzMax(int) override {}
  void SetVertMax(int n) override { vertMax = n; }
  void Scroll(int, int, const RECT*) override {}
  FontSpec font;
  int vert = 0, vertMax = 0;
  kvwiz::CPPMouseListeners mouse;
  kvwiz::CPPKeyListeners keys;
};

std::string PlanningBenchTaskText() {
  std::string text;
  for (int i = 0; i < 10000; ++i) {
    const bool summary = i % 10 == 0;
    text += summary ? "1\t1\t" : "2\t0\t";
    text += "Task number " + std::to_string(i) + "\t" + std::to_string(1 + i % 7) + "\t" +
            std::to_string(45292 + i % 300) + "\t0\t" + std::to_string(i % 100) + ".00\n";
  }
  return text;
}

struct PlanningBenchGrid {
  PlanningBenchGrid() : grid(&window, &window, &window.mouse, &window.keys), controller(&tree, &grid, 0) {
    grid.SetDefaultRowHeight(kvwiz::kTaskRowHeight);
    for (int width : {200, 70, 70, 70, 70}) grid.AddColumn(width, u"Title");
    kvwiz::ReadTaskText(PlanningBenchTaskText(), tree);
    controller.RefreshAll();
  }
  PlanningBenchWindow window;
  kvwiz::CPPGridCross grid;
  kvwiz::CPPTaskTree tree;
  kvwiz::CPPTaskPropDlgController controller;
};

void BM_PlanningPaintScreen(benchmark::State& state) {
  EnsurePlanningBenchApplication();
  PlanningBenchGrid bench;
  bench.grid.ThumbVert(90000);  // somewhere in the middle
  QImage image(800, 600, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    CKVPortDC port(nullptr, &painter);
    bench.grid.OnDraw(port);
  }
}
BENCHMARK(BM_PlanningPaintScreen)->Unit(benchmark::kMillisecond);

void BM_PlanningRefreshAll(benchmark::State& state) {
  PlanningBenchGrid bench;
  for (auto _ : state) bench.controller.RefreshAll();
}
BENCHMARK(BM_PlanningRefreshAll)->Unit(benchmark::kMillisecond);

void BM_PlanningTaskFileLoad(benchmark::State& state) {
  EnsurePlanningBenchApplication();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "planning_bench_load.tasks";
  {
    kvwiz::CPPTaskTree tree;
    kvwiz::ReadTaskText(PlanningBenchTaskText(), tree);
    kvwiz::CPPTaskStoreFile(path.u16string(), &tree).Save();
  }
  for (auto _ : state) {
    kvwiz::CPPTaskTree tree;
    kvwiz::CPPTaskStoreFile(path.u16string(), &tree).Load();
    benchmark::DoNotOptimize(tree.TaskCount());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlanningTaskFileLoad)->Unit(benchmark::kMillisecond);

void BM_PlanningTaskFileSave(benchmark::State& state) {
  EnsurePlanningBenchApplication();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "planning_bench_save.tasks";
  kvwiz::CPPTaskTree tree;
  kvwiz::ReadTaskText(PlanningBenchTaskText(), tree);
  kvwiz::CPPTaskStoreFile store(path.u16string(), &tree);
  for (auto _ : state) benchmark::DoNotOptimize(store.Save());
  std::filesystem::remove(path);
}
BENCHMARK(BM_PlanningTaskFileSave)->Unit(benchmark::kMillisecond);

}  // namespace

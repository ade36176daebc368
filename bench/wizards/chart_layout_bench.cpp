// Laying out and drawing a 10,000-node chart in each style into the memory diagram: to run
// within 300 ms with the document written.
#include <benchmark/benchmark.h>

#include <memory>

#include "wizards/chart/tree_nodes.h"
#include "wizards/diagram/memory_paper.h"
#include "wizards/layout/draw_layout.h"

namespace {

// A site-like tree: 10 sections of 10 pages, each page with 99 links (leaves).
std::unique_ptr<kvwiz::TreeLayout> WizardsBenchChart() {
  auto root = std::make_unique<kvwiz::TreeLayout>(false, 1, 368, 368);
  int32_t number = 2;
  for (int s = 0; s < 10; ++s) {
    auto* section = new kvwiz::TreeLayout(false, number++, 368, 368);
    root->Branches().push_back(section);
    for (int p = 0; p < 10; ++p) {
      auto* page = new kvwiz::TreeLayout(false, number++, 368, 368);
      section->Branches().push_back(page);
      for (int l = 0; l < 98; ++l) page->Leaves().push_back(new kvwiz::TreeLayout(true, number++, 368, 368));
    }
  }
  return root;
}

void BM_ChartLayout(benchmark::State& state) {
  const auto style = static_cast<kvwiz::ChartLayout>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto root = WizardsBenchChart();
    kvwiz::MemoryPaper paper;
    state.ResumeTiming();
    kvwiz::LayoutChart(*root, style, kvwiz::kOutputMemoryPaper, &paper, kvwiz::MemoryShapeFactory());
    kvwiz::Normalize(paper);
    benchmark::DoNotOptimize(paper.shapes.size());
  }
}
BENCHMARK(BM_ChartLayout)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

// The outline import from bytes to a document: a 5,000-line outline (a few roots of wide,
// three-level trees) is to become shapes and connectors within 2 s.
#include <benchmark/benchmark.h>

#include <string>

#include "formats/text/outline_import.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"

namespace {

std::string OutlineOfLines(int count) {
  std::string text = "Network\n";
  for (int i = 1; i < count; ++i) {
    const int depth = 1 + (i % 10 == 1 ? 0 : i % 10 < 5 ? 1 : 2);
    text += std::string(static_cast<size_t>(depth), '\t') + "Device " + std::to_string(i) + "\n";
  }
  return text;
}

void BM_OutlineImport(benchmark::State& state) {
  const std::string bytes = OutlineOfLines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CKVDocument document;
    document.InitNewDocument();
    OutlineImportOptions options;
    options.smartConnect = state.range(1) != 0;
    if (!ImportOutlineText(bytes, document, options)) state.SkipWithError("the outline did not import");
    benchmark::DoNotOptimize(document.GetPageAt(0)->Children().size());
  }
}
BENCHMARK(BM_OutlineImport)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

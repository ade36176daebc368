// A million look-ups of element names in the Visio tag set (aim: within 50 ms), as the
// dispatcher finds each element of a file and the section ends read their cells by wide name:
// the names of a shape's cells, rarely the same twice in a row.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/visio/visio_element_tree.h"

namespace {

constexpr int kLookups = 1000000;

const std::vector<std::string> kCellNames = {
    "PinX", "PinY", "Width", "Height", "LocPinX", "LocPinY", "Angle", "FlipX", "FlipY",
    "LineWeight", "LineColor", "LinePattern", "FillForegnd", "FillBkgnd", "FillPattern",
    "MoveTo", "LineTo", "X", "Y", "A", "B", "C", "D", "NoFill", "Char", "Size", "Font",
    "Para", "HorzAlign", "TxtPinX", "TxtWidth", "Shape", "Unknown"};

void BM_FindElementNames(benchmark::State& state) {
  CVisioTags tags;
  if (!tags.RegisterVisioTags()) {
    state.SkipWithError("the tree did not register");
    return;
  }
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int i = 0; i < kLookups; ++i) {
      found += tags.Find(kCellNames[i % kCellNames.size()]) != nullptr ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_FindElementNames)->Unit(benchmark::kMillisecond);

void BM_FindCellsByWideName(benchmark::State& state) {
  CVisioTags tags;
  if (!tags.RegisterVisioTags()) {
    state.SkipWithError("the tree did not register");
    return;
  }
  std::vector<std::u16string> names;
  for (const std::string& name : kCellNames) names.emplace_back(name.begin(), name.end());
  int found = 0;
  for (auto _ : state) {
    found = 0;
    for (int i = 0; i < kLookups; ++i) {
      found += tags.FindW(names[i % names.size()]) != nullptr ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = found;
}
BENCHMARK(BM_FindCellsByWideName)->Unit(benchmark::kMillisecond);

}  // namespace

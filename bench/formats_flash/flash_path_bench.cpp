// Arcs and cubics of a long outline become quadratics in time linear in the number of segments:
// the complexity fit over 1,250 to 10,000 segments must come out O(N).
#include <benchmark/benchmark.h>

#include <cmath>

#include "formats/flash/geometry/flash_path.h"

namespace {

// A wavy outline: every other segment a gentle cubic, every fourth an S-shaped one that is split
// (within the path's budget of splits up to 10,000 segments), the rest half-ellipse arcs.
CFlashPath FlashBenchPath(int segments) {
  CFlashPath path;
  path.Add(CFlashCurve::Point({0, 0}));
  for (int i = 0; i < segments; ++i) {
    const double x = i * 200.0;
    if (i % 4 == 1)
      path.Add(CFlashCurve::Cubic({x, 0}, {x + 60, 30}, {x + 140, -30}, {x + 200, 0}));
    else if (i % 2 == 0)
      path.Add(CFlashCurve::Cubic({x, 0}, {x + 60, 40}, {x + 140, 40}, {x + 200, 0}));
    else
      path.Add(CFlashCurve::Arc(100, 80, std::acos(-1.0), -std::acos(-1.0), 0.0, {x, 0}, {x + 200, 0}));
  }
  return path;
}

void BM_FlashPathConversion(benchmark::State& state) {
  const CFlashPath source = FlashBenchPath(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CFlashPath path = source;
    path.ConvertArcs();
    path.ApproximateCubics();
    path.JoinSegments();
    benchmark::DoNotOptimize(path.Segments().data());
  }
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_FlashPathConversion)->RangeMultiplier(2)->Range(1250, 10000)->Complexity(benchmark::oN);

// Clip regions: a dirty area of 200 turned quads made into one region, and two such regions
// combined, as the view does for every repaint.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "model/base/draw/region.h"

namespace {

// Centres step by 37 and 53 and wrap at 1800 and 1000, so with shift 0 quad 50 sits at (50, 650).
// Each quad is turned 0.1 radian further than the one before.
std::vector<POINT> TurnedQuads(int count, int shift) {
  std::vector<POINT> points;
  for (int i = 0; i < count; ++i) {
    const double cx = (i * 37 + shift) % 1800;
    const double cy = (i * 53 + shift) % 1000;
    const double angle = i * 0.1;
    // Four corners a quarter turn apart at radius 40 make a square; the casts cut towards zero.
    // Quad 0 becomes (40, 0), (0, 40), (-40, 0), (0, -40).
    for (int k = 0; k < 4; ++k) {
      const double a = angle + k * 1.5707963267948966;
      points.push_back({static_cast<int32_t>(cx + 40 * std::cos(a)),
                        static_cast<int32_t>(cy + 40 * std::sin(a))});
    }
  }
  return points;
}

// Expects four points a quad: 800 points give 200 counts of 4.
CRgn QuadRegion(const std::vector<POINT>& points) {
  const std::vector<int> counts(points.size() / 4, 4);
  CRgn region;
  region.CreatePolyPolygonRgn(points.data(), counts.data(), static_cast<int>(counts.size()), true);
  return region;
}

void BM_RegionFromTurnedQuads(benchmark::State& state) {
  const std::vector<POINT> points = TurnedQuads(200, 0);
  for (auto _ : state) benchmark::DoNotOptimize(QuadRegion(points));
}
BENCHMARK(BM_RegionFromTurnedQuads)->Unit(benchmark::kMicrosecond);

void BM_RegionCombine(benchmark::State& state) {
  const CRgn a = QuadRegion(TurnedQuads(200, 0));
  const CRgn b = QuadRegion(TurnedQuads(200, 500));
  for (auto _ : state) {
    // A fresh result each pass puts its creation and destruction into the figure.
    CRgn result;
    result.CombineRgn(a, b, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RegionCombine)->Arg(kRgnAnd)->Arg(kRgnOr)->Arg(kRgnXor)->Unit(benchmark::kMicrosecond);

}  // namespace

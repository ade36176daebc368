// Geometry figures: a shape whose outline has `rows` rows in ten sections, a quarter each of
// lines, circular arcs, elliptical arcs and spline knots. After a frame change every row's
// points are recomputed (the rows rescaled, then flattened); flattening alone and collecting the
// chords in page coordinates are measured too, and so is storing the shape into a memory archive
// and reading it back. Each runs at two sizes to show how cost grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "storage/bin_arch.h"

namespace {

// Builds one shape with a long outline and times four kinds of work on it: rescaling with
// flattening, flattening alone, collecting page points, and a round trip through a memory archive.
// Each benchmark makes its own outline before its loop, so construction is not timed. Flattening
// fills the row points that the collecting step reads, so it has to come first there.
constexpr int kSections = 10;

// The requested rows are divided evenly over the sections, 1,000 giving 100 to each. The start row
// takes index 0, which is why the inner loop begins at 1.
struct Outline {
  explicit Outline(int rows) {
    shape.SetPlacementDirect({500.0, 500.0, 1000.0, 1000.0, 0.3, 500.0, 500.0, false, false});
    int perSection = rows / kSections;
    for (int s = 0; s < kSections; ++s) {
      CKVGeometry* section = shape.AddGeometry();
      section->AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
      for (int i = 1; i < perSection; ++i) {
        double t = i * 0.01;
        // Ends advance 10 in x per index along a sine wave, and the section number shifts each
        // wave by 1 in y. Index 10 of section 0 ends near (100, 193).
        KV_DPOINT end{1000 * t, 300 * std::sin(t * 7) + s};
        KV_DPOINT bend{end.x - 5, end.y + 20};
        switch (i % 4) {
          case 0:
            section->AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, end));
            break;
          case 1:
          case 2: {
            // Index 5 gives an arc row and index 6 an elliptical one; both keep the bend in their
            // A and B cells, and just the elliptical row has C and D set.
            uint8_t kind = i % 4 == 1 ? kRowArcTo : kRowEllipseTo;
            auto arc = std::make_unique<CKVLineSegment>(kind, nullptr, end);
            arc->GetACell()->SetDouble(bend.x);
            arc->GetBCell()->SetDouble(bend.y);
            if (kind == kRowEllipseTo) {
              arc->GetCCell()->SetDouble(1.5);
              arc->GetDCell()->SetDouble(0.2);
            }
            section->AppendRow(std::move(arc));
            break;
          }
          default: {
            // The spline starts where the previous row ended, so the outline stays connected. A
            // previous row is certain to exist because the start row was appended first.
            section->AppendRow(std::make_unique<CKVSplineStart>(nullptr, section->GetRow(section->RowCount() - 1)->GetEndPoint()));
            auto knot = std::make_unique<CKVSplineSegment>(nullptr, end);
            knot->SetControl(bend);
            section->AppendRow(std::move(knot));
            // This case appended two rows, so it uses up two indices: index 3 adds rows 3 and 4,
            // and the next pass sees 5.
            ++i;
          }
        }
      }
    }
  }
  // Runs before the shape member's own destructor, so the rows are cleared while the shape is
  // still whole.
  ~Outline() { shape.Clear(false); }
  void FlattenAll() {
    for (int32_t s = 0; s < shape.GetGeometryCount(); ++s) shape.GetGeometry(s)->FlattenAll();
  }
  CKVShape shape{nullptr};
};

void BM_FrameChangeRecomputesRowPoints(benchmark::State& state) {
  Outline outline(static_cast<int>(state.range(0)));
  double factor = 1.001;
  for (auto _ : state) {
    for (int32_t s = 0; s < outline.shape.GetGeometryCount(); ++s) {
      outline.shape.GetGeometry(s)->Scale(factor);
    }
    outline.FlattenAll();
    // Alternating 1.001 with its inverse brings the outline back to nearly its first size every
    // second pass. A constant factor would enlarge it about 2.7 times in 1,000 passes.
    factor = 1 / factor;
  }
  // Counting rows rather than passes lets the two sizes be compared directly: equal rates mean
  // linear cost.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameChangeRecomputesRowPoints)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FlattenIntoChords(benchmark::State& state) {
  Outline outline(static_cast<int>(state.range(0)));
  size_t chords = 0;
  for (auto _ : state) {
    outline.FlattenAll();
    // Reset in each pass, so the counter reports the points of one outline and not a sum over the
    // iterations.
    chords = 0;
    for (int32_t s = 0; s < outline.shape.GetGeometryCount(); ++s) {
      CKVGeometry* section = outline.shape.GetGeometry(s);
      for (int32_t r = 0; r < section->RowCount(); ++r) chords += section->GetRow(r)->GetPoints().size();
    }
    benchmark::DoNotOptimize(chords);
  }
  state.counters["chords"] = static_cast<double>(chords);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FlattenIntoChords)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CollectWorldPoints(benchmark::State& state) {
  Outline outline(static_cast<int>(state.range(0)));
  // Flattened once outside the loop, so the timing covers just the gathering and conversion of
  // points.
  outline.FlattenAll();
  std::vector<KV_DPOINT> points;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so later passes can reuse the memory instead of
    // growing it again.
    points.clear();
    for (int32_t s = 0; s < outline.shape.GetGeometryCount(); ++s) {
      outline.shape.GetGeometry(s)->AppendPoints(points, &outline.shape);
    }
    benchmark::DoNotOptimize(points.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectWorldPoints)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StoreAndReadBackShape(benchmark::State& state) {
  Outline outline(static_cast<int>(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    CKVBinArch store;
    store.ConstructOnMemory(nullptr, 0, kArchiveStore, nullptr);
    outline.shape.Serialize(store);
    const uint8_t* block = nullptr;
    store.GetMemoryBuffer(&block, &bytes);
    // The second archive reads the block obtained from the first, which stays in scope until the
    // pass ends.
    CKVBinArch load;
    load.ConstructOnMemory(block, bytes, kArchiveLoad, nullptr);
    CKVShape copy(nullptr);
    // The same call stores or loads according to the mode the archive was constructed with.
    copy.Serialize(load);
    benchmark::DoNotOptimize(copy.GetGeometryCount());
    copy.Clear(false);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StoreAndReadBackShape)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

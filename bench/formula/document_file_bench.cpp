// Saving and loading whole native documents of N shapes, each with two geometry rows and a text,
// and N/2 connectors glued to two shapes each: the save into memory, the load from memory (the
// body, then the after-load step that compiles every formula again), and the heap the loaded
// document holds beside the size of its file. The heap is counted by standing in for the
// allocation functions, so every block counts at its usable size.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/formats/heap_counter.h"
#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "storage/bin_arch.h"
#include "storage/preview_block.h"

namespace {

std::unique_ptr<CKVDocument> BuildDocument(int shapeCount) {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  document->GetDocProps().SetPreviewKind(kPreviewKindNone);
  CKVPage* page = document->GetPageAt(0);
  std::vector<CKVShape*> shapes;
  for (int i = 0; i < shapeCount; ++i) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document->NewObjectId());
    CKVPlaceObject::Placement p;
    p.pinX = (i % 300) * 200.0;
    p.pinY = (i / 300) * 200.0;
    p.width = 80, p.height = 40, p.locPinX = 40, p.locPinY = 20;
    shape->SetPlacementDirect(p);
    CKVShape* raw = shape.get();
    page->AppendPaint(std::move(shape));
    raw->Initialize();
    CKVGeometry& geometry = *raw->AddGeometry();
    geometry.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    geometry.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{80, 40}));
    const std::u16string text = u"Shape " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    raw->GetTextBlock()->SetTextDirect(text.data(), static_cast<int32_t>(text.size()));
    shapes.push_back(raw);
  }
  document->BeginUserAction(true);
  for (int i = 0; i < shapeCount / 2; ++i) {
    auto connector = std::make_unique<CKVConnector>(page);
    connector->SetId(document->NewObjectId());
    CKVConnector* raw = connector.get();
    page->AppendPaint(std::move(connector));
    raw->InitEndPoints(0, 0, 10, 10);
    CKVShape* from = shapes[static_cast<size_t>(i % shapeCount)];
    CKVShape* to = shapes[static_cast<size_t>((i * 7 + 1) % shapeCount)];
    raw->GlueBegin(from, {kGlueSide, kConnectRight, from}, true);
    raw->GlueEnd(to, {kGlueSide, kConnectLeft, to}, true);
  }
  document->EndUserAction(false);
  document->GetHistory().Clear();
  return document;
}

std::vector<uint8_t> SaveToMemory(CKVDocument& document) {
  CKVBinArch archive;
  archive.ConstructOnMemory(nullptr, 0, kArchiveStore, &document);
  std::vector<uint8_t> bytes;
  const uint8_t* block = nullptr;
  int64_t size = 0;
  if (WriteNativeDocument(archive, document) && archive.GetMemoryBuffer(&block, &size)) {
    bytes.assign(block, block + size);
  }
  return bytes;
}

bool LoadFromMemory(const std::vector<uint8_t>& bytes, CKVDocument& document) {
  CKVBinArch archive;
  archive.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), kArchiveLoad, &document);
  return ReadNativeDocument(archive, document);
}

void BM_SaveDocument(benchmark::State& state) {
  std::unique_ptr<CKVDocument> document = BuildDocument(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> saved = SaveToMemory(*document);
    if (saved.empty()) state.SkipWithError("save failed");
    bytes = saved.size();
    benchmark::DoNotOptimize(saved.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_LoadDocument(benchmark::State& state) {
  const int shapeCount = static_cast<int>(state.range(0));
  std::vector<uint8_t> bytes;
  int64_t built = 0;
  {
    const int64_t before = HeapBytesInUse();
    std::unique_ptr<CKVDocument> document = BuildDocument(shapeCount);
    built = HeapBytesInUse() - before;
    bytes = SaveToMemory(*document);
  }
  int64_t loadedHeap = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const int64_t before = HeapBytesInUse();
    auto document = std::make_unique<CKVDocument>();
    state.ResumeTiming();
    if (!LoadFromMemory(bytes, *document)) state.SkipWithError("load failed");
    state.PauseTiming();
    loadedHeap = HeapBytesInUse() - before;
    document.reset();
    state.ResumeTiming();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
  state.counters["built_heap"] = static_cast<double>(built);
  state.counters["loaded_heap"] = static_cast<double>(loadedHeap);
  // The aim for a large document reads off this one: the loaded heap over its shapes (each
  // shape's share of the connectors included).
  state.counters["loaded_bytes_per_shape"] = static_cast<double>(loadedHeap) / shapeCount;
}

double CpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The CPU time of one run of `work`.
template <class Work>
double CpuMsOf(Work work) {
  const double start = CpuMilliseconds();
  work();
  return CpuMilliseconds() - start;
}

double Median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Save and load of 10,000 and of 100,000 shapes in one run, and what ten times the shapes cost
// against the smaller (linear is 10; the aim is at most 12). The two sizes take turns, five
// rounds, so that both meet the same load of a shared machine; each figure is the median of its
// five runs. A load ends with the loaded document closed.
void BM_SaveAndLoadGrowth(benchmark::State& state) {
  constexpr int kRounds = 5;
  const int sizes[2] = {10000, 100000};
  double saveMs[2] = {};
  double loadMs[2] = {};
  for (auto _ : state) {
    std::unique_ptr<CKVDocument> documents[2] = {BuildDocument(sizes[0]), BuildDocument(sizes[1])};
    std::vector<uint8_t> bytes[2];
    std::vector<double> saves[2];
    std::vector<double> loads[2];
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        saves[i].push_back(CpuMsOf([&] { bytes[i] = SaveToMemory(*documents[i]); }));
      }
    }
    for (auto& document : documents) document.reset();
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        loads[i].push_back(CpuMsOf([&] {
          auto loaded = std::make_unique<CKVDocument>();
          if (!LoadFromMemory(bytes[i], *loaded)) state.SkipWithError("load failed");
        }));
      }
    }
    for (int i = 0; i < 2; ++i) {
      saveMs[i] = Median(saves[i]);
      loadMs[i] = Median(loads[i]);
    }
  }
  state.counters["save 10k ms"] = saveMs[0];
  state.counters["save 100k ms"] = saveMs[1];
  state.counters["save growth"] = saveMs[1] / saveMs[0];
  state.counters["load 10k ms"] = loadMs[0];
  state.counters["load 100k ms"] = loadMs[1];
  state.counters["load growth"] = loadMs[1] / loadMs[0];
}

}  // namespace

BENCHMARK(BM_SaveAndLoadGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

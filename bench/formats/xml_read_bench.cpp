// Reading a 10,000-shape native XML document (aim: within 1 s, peak memory at most three times
// the loaded document's), and reading only its document properties for a preview (aim: 20 ms).
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <string>

#include "bench/formats/heap_counter.h"
#include "formats/xml/xml_arch.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

constexpr int kXmlReadBenchShapes = 10000;

void FillXmlReadBenchPage(CKVDocument& document, int shapes) {
  CKVPage* page = document.GetPageAt(0);
  const std::u16string label = u"Pump 1";
  for (int i = 0; i < shapes; ++i) {
    KV_DPOINT pin{10.0 + (i % 100) * 30.5, 10.0 + (i / 100) * 20.25};
    auto shape = CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), pin, 25.4, 12.7);
    if (i % 10 == 0) shape->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
    page->AppendPaint(std::move(shape));
  }
}

// The file the writer makes of a page of 10,000 shapes, a tenth of them with a short text.
std::string WriteXmlReadBenchFile() {
  CKVDocument document;
  document.InitNewDocument();
  CKVPage* page = document.GetPageAt(0);
  const std::u16string label = u"Pump 1";
  for (int i = 0; i < kXmlReadBenchShapes; ++i) {
    KV_DPOINT pin{10.0 + (i % 100) * 30.5, 10.0 + (i / 100) * 20.25};
    auto shape = CKVShape::CreateShapeWithGeometry(page, document.NewObjectId(), pin, 25.4, 12.7);
    if (i % 10 == 0) shape->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
    page->AppendPaint(std::move(shape));
  }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kvbench-read-" + std::to_string(getpid()) + ".kvx")).string();
  CKVXmlArch arch;
  if (!arch.Write(&document, kvplatform::Utf8ToUtf16String(path))) return {};
  return path;
}

void BM_ReadXmlDocument(benchmark::State& state) {
  InstallFormulaEngine();
  const std::string path = WriteXmlReadBenchFile();
  if (path.empty()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  const std::u16string source = kvplatform::Utf8ToUtf16String(path);
  int64_t loadedBytes = 0;
  int64_t peakBytes = 0;
  for (auto _ : state) {
    // The heap counted from before the document exists: what the loaded document holds, and the
    // most the read held on top of what was there before.
    const int64_t before = HeapBytesInUse();
    ResetHeapPeak();
    {
      CKVDocument document;
      {
        CKVXmlArch arch;
        if (!arch.Read(&document, source)) {
          state.SkipWithError("the read failed");
          break;
        }
      }
      loadedBytes = HeapBytesInUse() - before;
      peakBytes = HeapPeakBytes() - before;
      benchmark::DoNotOptimize(document.GetPageCount());
    }
  }
  state.counters["shapes"] = kXmlReadBenchShapes;
  state.counters["loaded_heap_bytes"] = static_cast<double>(loadedBytes);
  state.counters["peak_heap_bytes"] = static_cast<double>(peakBytes);
  state.counters["peak_to_loaded"] = loadedBytes > 0 ? static_cast<double>(peakBytes) / loadedBytes : 0.0;
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadXmlDocument)->Unit(benchmark::kMillisecond);

void BM_ReadXmlDocumentProperties(benchmark::State& state) {
  const std::string path = WriteXmlReadBenchFile();
  if (path.empty()) {
    state.SkipWithError("the file could not be written");
    return;
  }
  const std::u16string source = kvplatform::Utf8ToUtf16String(path);
  for (auto _ : state) {
    CKVXmlArch arch;
    benchmark::DoNotOptimize(arch.ReadPropertiesOnly(source));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ReadXmlDocumentProperties)->Unit(benchmark::kMillisecond);

double XmlCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Write and read of 10,000 and of 100,000 shapes in one run, and what ten times the shapes cost
// against the smaller: linear is 10, the aim at most 12. The two sizes take turns, five rounds,
// so that both meet the same load of a shared machine; each figure is the median CPU time of
// its five runs. A read ends with the read document closed.
void BM_XmlWriteAndReadGrowth(benchmark::State& state) {
  InstallFormulaEngine();
  constexpr int kRounds = 5;
  const int sizes[2] = {10000, 100000};
  double writeMs[2] = {};
  double readMs[2] = {};
  std::u16string targets[2];
  std::string paths[2];
  for (int i = 0; i < 2; ++i) {
    paths[i] = (std::filesystem::temp_directory_path() /
                ("kvbench-growth-" + std::to_string(getpid()) + "-" + std::to_string(sizes[i]) + ".kvx"))
                   .string();
    targets[i] = kvplatform::Utf8ToUtf16String(paths[i]);
  }
  auto cpuMsOf = [](auto work) {
    const double start = XmlCpuMilliseconds();
    work();
    return XmlCpuMilliseconds() - start;
  };
  auto median = [](std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  };
  for (auto _ : state) {
    std::vector<double> writes[2];
    std::vector<double> reads[2];
    {
      CKVDocument documents[2];
      for (int i = 0; i < 2; ++i) {
        documents[i].InitNewDocument();
        FillXmlReadBenchPage(documents[i], sizes[i]);
      }
      for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 2; ++i) {
          writes[i].push_back(cpuMsOf([&] {
            CKVXmlArch arch;
            if (!arch.Write(&documents[i], targets[i])) state.SkipWithError("the save failed");
          }));
        }
      }
    }
    for (int round = 0; round < kRounds; ++round) {
      for (int i = 0; i < 2; ++i) {
        reads[i].push_back(cpuMsOf([&] {
          CKVDocument document;
          CKVXmlArch arch;
          if (!arch.Read(&document, targets[i])) state.SkipWithError("the read failed");
        }));
      }
    }
    for (int i = 0; i < 2; ++i) {
      writeMs[i] = median(writes[i]);
      readMs[i] = median(reads[i]);
    }
  }
  for (const std::string& path : paths) std::remove(path.c_str());
  state.counters["write 10k ms"] = writeMs[0];
  state.counters["write 100k ms"] = writeMs[1];
  state.counters["write growth"] = writeMs[1] / writeMs[0];
  state.counters["read 10k ms"] = readMs[0];
  state.counters["read 100k ms"] = readMs[1];
  state.counters["read growth"] = readMs[1] / readMs[0];
}
BENCHMARK(BM_XmlWriteAndReadGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

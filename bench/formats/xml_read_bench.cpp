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

// Write and read of 10,000 and of 100,000 shapes in one run (median CPU time of three each), and
// what ten times the shapes cost against the smaller: linear is 10, the aim at most 12.
void BM_XmlWriteAndReadGrowth(benchmark::State& state) {
  InstallFormulaEngine();
  double writeMs[2] = {};
  double readMs[2] = {};
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kvbench-growth-" + std::to_string(getpid()) + ".kvx")).string();
  const std::u16string target = kvplatform::Utf8ToUtf16String(path);
  auto median = [](auto work) {
    double times[3];
    for (double& time : times) {
      const double start = XmlCpuMilliseconds();
      work();
      time = XmlCpuMilliseconds() - start;
    }
    std::sort(times, times + 3);
    return times[1];
  };
  for (auto _ : state) {
    const int sizes[2] = {10000, 100000};
    for (int i = 0; i < 2; ++i) {
      {
        CKVDocument document;
        document.InitNewDocument();
        FillXmlReadBenchPage(document, sizes[i]);
        writeMs[i] = median([&] {
          CKVXmlArch arch;
          if (!arch.Write(&document, target)) state.SkipWithError("the save failed");
        });
      }
      readMs[i] = median([&] {
        CKVDocument document;
        CKVXmlArch arch;
        if (!arch.Read(&document, target)) state.SkipWithError("the read failed");
      });
    }
  }
  std::remove(path.c_str());
  state.counters["write 10k ms"] = writeMs[0];
  state.counters["write 100k ms"] = writeMs[1];
  state.counters["write growth"] = writeMs[1] / writeMs[0];
  state.counters["read 10k ms"] = readMs[0];
  state.counters["read 100k ms"] = readMs[1];
  state.counters["read growth"] = readMs[1] / readMs[0];
}
BENCHMARK(BM_XmlWriteAndReadGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

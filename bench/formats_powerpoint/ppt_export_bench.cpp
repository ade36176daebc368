// The PowerPoint export's streams of one page of 1,000 shapes (aim: within 300 ms): 500
// rectangles with text and 500 connectors glued between them; and of 100 pages of 50 shapes each
// (aim: within 1.5 s, growing with the pages, not faster). The import of such presentations back
// into a document: 100 slides of 50 shapes within 2 s, growing with the slides.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "formats/powerpoint/export/ppt_export.h"
#include "formats/powerpoint/import/build/ppt_file_import.h"
#include "formula/live/live_formula_context.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Rectangles with their labels on the page, each glued to the one before by a connector.
void FillPptBenchPage(CKVDocument& document, CKVPage& page, int boxes) {
  CKVShape* previous = nullptr;
  for (int i = 0; i < boxes; ++i) {
    const double x = 60.0 * (i % 40), y = 60.0 * (i / 40);
    CKVShape* box = page.DrawRect({x, y}, {x + 40, y + 40});
    const std::u16string label = u"Box " + kvplatform::Utf8ToUtf16String(std::to_string(i));
    box->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
    if (previous != nullptr) {
      CKVConnector* connector = CreateConnector(&page, document.NewObjectId());
      connector->GlueEndsToShapes(previous, box);
    }
    previous = box;
  }
}

std::unique_ptr<CKVDocument> PptBenchDocument(int pages, int boxesPerPage) {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  document->BeginUserAction(true);
  for (int p = 1; p < pages; ++p) document->AppendPage(CKVPage::CreatePage(document->NewPageId(), document.get()));
  for (int p = 0; p < pages; ++p) FillPptBenchPage(*document, *document->GetPageAt(p), boxesPerPage);
  document->EndUserAction(false);
  return document;
}

void BM_PptExportThousandShapePage(benchmark::State& state) {
  static std::unique_ptr<CKVDocument> document = PptBenchDocument(1, 501);
  for (auto _ : state) {
    CPptExport exporter;
    if (!exporter.BuildStreams(*document)) state.SkipWithError("the export failed");
    benchmark::DoNotOptimize(exporter.DocumentStream().GetSize());
  }
}
BENCHMARK(BM_PptExportThousandShapePage)->Unit(benchmark::kMillisecond);

void BM_PptExportPages(benchmark::State& state) {
  std::unique_ptr<CKVDocument> document = PptBenchDocument(static_cast<int>(state.range(0)), 25);
  for (auto _ : state) {
    CPptExport exporter;
    if (!exporter.BuildStreams(*document)) state.SkipWithError("the export failed");
    benchmark::DoNotOptimize(exporter.DocumentStream().GetSize());
  }
}
BENCHMARK(BM_PptExportPages)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The file of the document's presentation; empty when it could not be written.
std::vector<uint8_t> PptBenchPresentationBytes(CKVDocument& document) {
  std::string folder = (std::filesystem::temp_directory_path() / "kvbench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return {};
  const std::filesystem::path file = std::filesystem::path(folder) / "bench.ppt";
  std::vector<uint8_t> bytes;
  CPptExport exporter;
  if (exporter.WritePowerPointFile(&document, file.u16string())) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return bytes;
}

void BM_PptImportSlides(benchmark::State& state) {
  std::unique_ptr<CKVDocument> source = PptBenchDocument(static_cast<int>(state.range(0)), 25);
  const std::vector<uint8_t> bytes = PptBenchPresentationBytes(*source);
  if (bytes.empty()) state.SkipWithError("the export failed");
  for (auto _ : state) {
    CKVDocument document;
    document.InitNewDocument();
    const PptImportOutcome outcome = ImportPowerPointBytes(document, bytes.data(), bytes.size(), u"bench.ppt", nullptr);
    if (!outcome.read) state.SkipWithError("the import failed");
    benchmark::DoNotOptimize(document.GetPageCount());
  }
}
BENCHMARK(BM_PptImportSlides)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

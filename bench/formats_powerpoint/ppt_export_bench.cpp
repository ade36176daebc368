// The PowerPoint export's streams of one page of 1,000 shapes (aim: within 300 ms): 500
// rectangles with text and 500 connectors glued between them; and of 100 pages of 50 shapes each
// (aim: within 1.5 s, growing with the pages, not faster).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/powerpoint/export/ppt_export.h"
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

}  // namespace

BENCHMARK_MAIN();

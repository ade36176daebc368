// The whole PDF export run of a drawing into memory: one page of 65,536 linked shapes (aim:
// within 2 s with the writing), whose links are collected and listed on the page one by one.
#include <benchmark/benchmark.h>

#include <memory>

#include "formats/pdf/pdf_export_device.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "storage/byte_stream.h"

namespace {

constexpr int kLinkedShapes = 65536;

std::unique_ptr<CKVDocument> LinkedDrawing() {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  document->BeginUserAction(true);
  CKVPage* page = document->GetPageAt(0);
  const int32_t link = document->GetHyperlinkBook().AddLink({kLinkAddress, u"http://rack.example/", false, 0, 0});
  for (int i = 0; i < kLinkedShapes; ++i) {
    const double x = 10.0 * (i % 256), y = 10.0 * (i / 256);
    page->DrawRect({x, y}, {x + 8, y + 8})->SetHyperlink(link, nullptr);
  }
  document->EndUserAction(false);
  return document;
}

void BM_ExportPageOfLinks(benchmark::State& state) {
  static const std::unique_ptr<CKVDocument> document = LinkedDrawing();
  size_t links = 0;
  for (auto _ : state) {
    KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
    PDFExportDevice device;
    if (!device.ExportToStream(document.get(), stream)) state.SkipWithError("the export failed");
    links = device.links.size();
    ByteStreamClose(stream);
  }
  state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_ExportPageOfLinks)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

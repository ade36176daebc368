// The whole PDF export run of a drawing into memory, with the writing:
// - one page of 1,000 shapes: hatch and gradient fills, 500 connectors with arrowheads and 200
//   links (aim: within 300 ms), the heads triangles or round ones of many points;
// - 200 against 400 such smaller pages (aim: linear, 400 pages within 2.2 times of 200);
// - one page of 65,536 linked shapes (aim: within 2 s), whose links are collected and listed on
//   the page one by one.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "formats/pdf/pdf_export_device.h"
#include "formula/live/live_formula_context.h"
#include "model/cells/hyperlink.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "storage/byte_stream.h"

namespace {

constexpr int kLinkedShapes = 65536;

std::unique_ptr<CKVDocument> NewDrawing() {
  InstallFormulaEngine();
  auto document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  return document;
}

std::unique_ptr<CKVDocument> LinkedDrawing() {
  std::unique_ptr<CKVDocument> document = NewDrawing();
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

// Arrowheads: 4 a filled triangle; 13 a round end, a polygon of many points.
constexpr int32_t kTriangleHead = 4, kRoundHead = 13;

// `shapes` boxes on a grid, every other one hatched and the rest gradients of the pattern range,
// `connectors` between neighbours with a triangle at the start and `endHead` at the end, and
// `links` of the boxes linked.
void FillPage(CKVDocument& document, CKVPage& page, int shapes, int connectors, int links, int32_t endHead) {
  const int32_t link = document.GetHyperlinkBook().AddLink({kLinkAddress, u"http://rack.example/", false, 0, 0});
  for (int i = 0; i < shapes; ++i) {
    const double x = 60.0 * (i % 40), y = 60.0 * (i / 40);
    CKVShape* box = page.DrawRect({x, y}, {x + 40, y + 40});
    box->GetFillPart().SetPattern(i % 2 == 0 ? 2 + (i / 2) % 37 : 50 + (i / 2) % 20);
    box->GetFillPart().SetPatColor(KV_COLOR(0x100000FF));
    box->GetFillPart().SetFillColor(KV_COLOR(0x10FFFF00));
    if (i < links) box->SetHyperlink(link, nullptr);
  }
  for (int i = 0; i < connectors; ++i) {
    const double x = 60.0 * (i % 40) + 40, y = 60.0 * (i / 40) + 20;
    CKVPaint* made = page.DrawConnector({x, y}, {x + 20, y + 10});
    if (CKVConnector* connector = made != nullptr ? made->AsConnector() : nullptr) {
      connector->SetLineBegin(nullptr, kTriangleHead);
      connector->SetLineEnd(nullptr, endHead);
    }
  }
}

// Drawings kept across runs, by their page count, shapes and end heads.
CKVDocument& Drawing(int pages, int shapes, int connectors, int links, int32_t endHead = kTriangleHead) {
  static std::map<int, std::unique_ptr<CKVDocument>> made;
  std::unique_ptr<CKVDocument>& document = made[(pages * 100000 + shapes) * 100 + endHead];
  if (document) return *document;
  document = NewDrawing();
  document->BeginUserAction(true);
  for (int p = 1; p < pages; ++p) document->InsertPage(nullptr, -1, false);
  for (int p = 0; p < pages; ++p) FillPage(*document, *document->GetPageAt(p), shapes, connectors, links, endHead);
  document->EndUserAction(false);
  return *document;
}

void Export(benchmark::State& state, CKVDocument& document) {
  size_t bytes = 0;
  for (auto _ : state) {
    KVByteStream* stream = ByteStreamOpenMemory(nullptr, 0);
    PDFExportDevice device;
    if (!device.ExportToStream(&document, stream)) state.SkipWithError("the export failed");
    bytes = static_cast<size_t>(ByteStreamTell(stream));
    ByteStreamClose(stream);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The connectors end in triangles (0) or round heads (1).
void BM_ExportPageOfFilledShapes(benchmark::State& state) {
  Export(state, Drawing(1, 1000, 500, 200, state.range(0) == 0 ? kTriangleHead : kRoundHead));
}
BENCHMARK(BM_ExportPageOfFilledShapes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// Fifty of the same shapes a page, 25 connectors and 10 links.
void BM_ExportPages(benchmark::State& state) {
  Export(state, Drawing(static_cast<int>(state.range(0)), 50, 25, 10));
}
BENCHMARK(BM_ExportPages)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(3);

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

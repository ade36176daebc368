// The whole DXF export run of one page of 1,000 shapes into a file (aim: within 300 ms): filled
// boxes of every hatch pattern and gradients, each with a text, and connectors between them,
// through the DXF library's writer linked in.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "formats/dxf/export/dxf_export.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "platform/text_encoding.h"

namespace {

// Times the DXF export of one generated page into a temporary file. The drawing is built on first
// use and kept, a table of function pointers connects the exporter to the linked DXF library, and
// each pass runs a new CKVExportDxf with that table on the same document and path.
constexpr int kShapes = 1000;

// Fills the table with the addresses of the library functions linked into this program, so nothing
// has to be looked up at run time.
KVDxfWriterCalls LinkedWriterCalls() {
  KVDxfWriterCalls calls;
  calls.createDC = &DxfCreateDC;
  calls.releaseDC = &DxfReleaseDC;
  calls.drawLine = &DxfDrawLine;
  calls.drawText = &DxfDrawText;
  calls.drawHatch = &DxfDrawHatch;
  calls.writeHeader = &DxfWriteHeader;
  calls.writeClasses = &DxfWriteClassesDump;
  calls.writeBlocks = &DxfWriteBlocksDump;
  calls.writeObjects = &DxfWriteObjectsDump;
  calls.writeTables = &DxfWriteTablesDump;
  calls.endEntities = &DxfEndEntitiesSection;
  calls.beginEntities = &DxfBeginEntitiesSection;
  calls.isValid = &DxfIsValid;
  calls.palette = &GetACADPalette;
  calls.addStyle = &DxfAddStyleDesc;
  calls.drawPolyline = &DxfDrawPolyline;
  calls.setViewSize = &DxfSetWH;
  return calls;
}

CKVDocument& ThousandShapeDrawing() {
  // Owns the drawing for the rest of the process; later calls return the same document unchanged.
  static std::unique_ptr<CKVDocument> document;
  if (document) return *document;
  InstallFormulaEngine();
  document = std::make_unique<CKVDocument>();
  document->InitNewDocument();
  document->BeginUserAction(true);
  CKVPage* page = document->GetPageAt(0);
  for (int i = 0; i < kShapes; ++i) {
    const double x = 60.0 * (i % 40), y = 60.0 * (i / 40);
    if (i % 4 == 3) {
      // The line starts at the right edge of the box before it: for i = 3, x is 180 and the line
      // runs from 160 to 220. As 40 is a multiple of 4, that box is in the same row.
      page->DrawConnector({x - 20, y + 20}, {x + 40, y + 20});
      continue;
    }
    CKVShape* box = page->DrawRect({x, y}, {x + 40, y + 40});
    // Even shapes go through patterns 1 to 46. The odd boxes are 1, 5, 9 and so on, whose i / 2 is
    // even, so they take 50, 52 and on to 68; box 5 gets 52.
    box->GetFillPart().SetPattern(i % 2 == 0 ? 1 + (i / 2) % 46 : 50 + (i / 2) % 20);
    // The unsigned product wraps by definition. Its factor is odd, so the low 24 bits differ for
    // each box; box 1 gets 0x103779B1.
    box->GetFillPart().SetFillColor(KV_COLOR(0x10000000u | static_cast<uint32_t>(i * 2654435761u & 0xFFFFFF)));
    const std::u16string label = u"Box " + kvplatform::Utf8ToUtf16String(std::to_string(i));
    box->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);
  }
  document->EndUserAction(false);
  return *document;
}

void BM_ExportThousandShapePage(benchmark::State& state) {
  CKVDocument& document = ThousandShapeDrawing();
  const KVDxfWriterCalls calls = LinkedWriterCalls();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("kv-dxf-bench-" + std::to_string(getpid()) + ".dxf")).string();
  const std::u16string target = kvplatform::Utf8ToUtf16String(path);
  for (auto _ : state) {
    CKVExportDxf run(calls);
    if (!run.Export(document, target)) state.SkipWithError("the export failed");
  }
  // With an error code, a file missing after a failed export does not throw here.
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_ExportThousandShapePage)->Unit(benchmark::kMillisecond);

}  // namespace

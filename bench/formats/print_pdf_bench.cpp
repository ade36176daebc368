// Printing 20 pages of 500 filled shapes each to a PDF file through the print layout and the
// printer port (aim: within 5 s).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "documents/printing/print_job.h"
#include "documents/printing/print_layout.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"

namespace {

// Times printing a generated document to a PDF file. The document is filled once and the layout is
// made from it before timing starts, so the loop measures only PrintDocumentToPdf, which gets the
// same layout and path on each pass. The GUI application and the drawing ports are set up before
// the document exists.
constexpr int kPrintBenchPages = 20;
constexpr int kPrintBenchShapesPerPage = 500;

void BM_PrintTwentyPagesToPdf(benchmark::State& state) {
  // Qt reads this variable when the application object is created, so it must be set first. The
  // final 0 keeps a value the caller has already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  EnsureGuiApplication();
  InstallDrawingPorts();
  InstallFormulaEngine();
  CKVDocument document;
  document.InitNewDocument();
  document.SetCustomPaper(u"210 mm", u"297 mm", false);
  while (document.GetPageCount() < kPrintBenchPages) document.AppendPage(std::make_unique<CKVPage>());
  document.BeginUserAction(true);
  for (int p = 0; p < kPrintBenchPages; ++p) {
    CKVPage* page = document.GetPageAt(p);
    for (int i = 0; i < kPrintBenchShapesPerPage; ++i) {
      // Rows of 25 give 20 rows a page: shape 137 is in column 12, row 5, at (980, 720).
      const double x = 20.0 + (i % 25) * 80.0;
      const double y = 20.0 + (i / 25) * 140.0;
      CKVShape* shape = page->DrawRect({x, y}, {x + 60.0, y + 100.0});
      shape->GetFillPart().SetPattern(1);
      // Only the middle byte changes, from 0x80 to 0x86, which gives seven colours.
      shape->GetFillPart().SetFillColorRGB(0x3080E0 + (i % 7) * 0x100);
    }
  }
  document.EndUserAction(false);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kvbench-" + std::to_string(getpid()) + ".pdf");
  CKVPrintLayout layout(&document);
  for (auto _ : state) {
    std::u16string cause;
    if (!PrintDocumentToPdf(document, layout, path, KVPrintJobOptions{}, &cause)) {
      state.SkipWithError("printing failed");
      // Leaving the loop rather than the function lets the file still be removed below.
      break;
    }
  }
  std::filesystem::remove(path);
  state.counters["pages"] = kPrintBenchPages;
}
BENCHMARK(BM_PrintTwentyPagesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// The Document Properties sheet over a drawing of 5,000 boxes with a PDF writer as the printer
// (off-screen): opened on its Page page from File > Document Properties..., the page's controls
// made and the print-layout miniature laid out and painted, then cancelled. Aim: 200 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPdfWriter>
#include <memory>

#include "bench/view/bench_scene.h"
#include "dialogs/base/dialog_runner.h"
#include "documents/kalven_doc.h"
#include "documents/printing/paged_device_printer.h"
#include "documents/printing/print_layout.h"
#include "documents/properties/doc_prop_sheet.h"
#include "documents/properties/draw_page.h"
#include "toolkit/commands/command_ids.h"

namespace {

constexpr int kDocPropsBenchShapes = 5000;

struct DocPropsBench {
  DocPropsBench() : pdf(QStringLiteral("/dev/null")), printer(&pdf) {
    StartBenchApplication("doc_props_bench");
    pdf.setResolution(600);
    SetCurrentPrinterSettings(&printer);
    document.OnNewDocument();
    FillPageWithBoxes(document.Model(), kDocPropsBenchShapes, 53);
    document.Model().GetHistory().Clear();
  }

  QPdfWriter pdf;
  CKVPagedDevicePrinter printer;
  CKalvenDoc document;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

DocPropsBench& TheDocPropsBench() {
  static DocPropsBench* bench = new DocPropsBench();  // lives for the whole run
  return *bench;
}

void BM_DocumentPropertiesOpensOnItsPagePage(benchmark::State& state) {
  DocPropsBench& bench = TheDocPropsBench();
  bool laidOut = false;
  for (auto _ : state) {
    bench.runner.Queue([&](CKVDialogWindow& open) {
      auto& sheet = dynamic_cast<CDocPropDlg&>(open);
      QApplication::processEvents();  // painted as the user first sees it
      CLayoutMiniature* miniature = sheet.GetDrawPage()->GetMiniature();
      if (miniature != nullptr) miniature->repaint();
      laidOut = miniature != nullptr && ReadMiniatureInput(sheet.GetLayout()).paperWidth > 0;
      open.OnCancel();
    });
    ShowDocumentProperties(bench.document, nullptr, kDocPropPageIndex);
  }
  if (!laidOut) state.SkipWithError("the Page page showed no laid-out miniature");
}
BENCHMARK(BM_DocumentPropertiesOpensOnItsPagePage)->Unit(benchmark::kMillisecond);

}  // namespace

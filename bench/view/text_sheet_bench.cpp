// The Text Properties sheet opened over a document whose face table holds every face this
// computer has (fontconfig): built with its four pages, the font page loaded from a character row,
// shown and painted as the user first sees it, then cancelled. Aim: 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdlib>
#include <memory>

#include "dialogs/base/dialog_runner.h"
#include "model/base/draw/installed_fonts.h"
#include "model/cells/index_decoder.h"
#include "model/document/document.h"
#include "model/text/text_rows.h"
#include "render/ports/install_ports.h"
#include "sheets/textsheet/font_page.h"
#include "sheets/textsheet/text_dlg_sheet.h"
#include "shell/frame/active_window.h"
#include "toolkit/frames/toolkit_frame.h"

namespace {

struct TextSheetBench {
  TextSheetBench() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QT_FONT_DPI", "96", 0);
    static int argc = 1;
    static char name[] = "text_sheet_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    InstallDrawingPorts();
    std::unique_ptr<KVFontSource> fonts = MakeSystemFontSource();
    LoadInstalledFonts(*fonts);
    document.InitNewDocument();
    main = std::make_unique<CKVSMDIFrameWnd>();
    main->resize(1920, 1080);
    main->show();
    SetMainWindow(main.get());
    QApplication::processEvents();
  }

  CKVDocument document;
  std::unique_ptr<CKVSMDIFrameWnd> main;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

TextSheetBench& TheTextSheetBench() {
  static TextSheetBench* bench = new TextSheetBench();  // lives for the whole run
  return *bench;
}

void BM_TextSheetOpens(benchmark::State& state) {
  TextSheetBench& bench = TheTextSheetBench();
  CKVCharacterRow row;
  row.SetFaceIndex(bench.document.GetIndexDecoder().GetFaceCount() / 2);
  row.SetSize(12);
  int faces = 0;
  for (auto _ : state) {
    CKVTextDlgSheet sheet(u"Text Properties", GetMainWindow(), 0, kTextSheetAllPages);
    sheet.GetFontPage()->Load(row, kFontAllSame, &bench.document);
    bench.runner.Queue([&](CKVDialogWindow& open) {
      QApplication::processEvents();  // painted as the user first sees it
      if (auto* list = qobject_cast<QComboBox*>(FindDialogItem(sheet.GetFontPage(), kFontPageFaceList))) faces = list->count();
      open.OnCancel();
    });
    sheet.DoModal();
  }
  state.counters["faces"] = faces;
  if (faces == 0 && bench.document.GetIndexDecoder().GetFaceCount() > 0) state.SkipWithError("the font page listed no face");
}
BENCHMARK(BM_TextSheetOpens)->Unit(benchmark::kMillisecond);

}  // namespace

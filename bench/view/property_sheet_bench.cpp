// The shape property sheet over a drawing view of 5,000 selected boxes in its document window
// (off-screen, 1920 x 1080): opening the sheet from its command (built, loaded from the first box,
// shown and painted, then cancelled), and applying what the user changed on its behaviour and
// double-click pages to all 5,000 boxes as one undo step, painted. Aims: 150 ms and 300 ms.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiSubWindow>
#include <memory>
#include <vector>

#include "bench/view/bench_scene.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "sheets/objsheet/behaviour_page.h"
#include "sheets/objsheet/object_prop_sheet.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/panelvalues/panel_ids.h"
#include "toolkit/commands/command_ids.h"
#include "toolkit/frames/toolkit_frame.h"
#include "view/kalven_view.h"

namespace {

constexpr int kSheetBenchShapes = 5000;
constexpr int32_t kDontPrintBox = 2574;

void ClickItem(QWidget& page, int32_t id) {
  if (auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&page, id))) button->click();
}

struct SheetBench {
  SheetBench() {
    StartBenchApplication("property_sheet_bench");
    InitScreenSizedDocument(document);
    shapes = FillPageWithBoxes(document, kSheetBenchShapes, 53);
    document.GetHistory().Clear();

    main = std::make_unique<CKVSMDIFrameWnd>();
    main->resize(1920, 1080);
    main->show();
    SetMainWindow(main.get());
    auto* frame = new CBaseFrame(main.get());
    view = new CKalvenView;
    view->SetDocument(&document);
    frame->SetView(view);
    main->Client()->addSubWindow(frame);
    frame->showMaximized();
    main->Client()->setActiveSubWindow(frame);
    for (CKVShape* shape : shapes) view->AddSelectionEntry(shape);
    view->UpdateDirtyArea();
    QApplication::processEvents();
  }

  CKVDocument document;
  std::vector<CKVShape*> shapes;
  std::unique_ptr<CKVSMDIFrameWnd> main;
  CKalvenView* view = nullptr;  // owned by its frame
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

SheetBench& TheSheetBench() {
  static SheetBench* bench = new SheetBench();  // lives for the whole run
  return *bench;
}

void BM_ShapePropertiesSheetOpens(benchmark::State& state) {
  SheetBench& bench = TheSheetBench();
  int shownPages = 0;
  for (auto _ : state) {
    bench.runner.Queue([&](CKVDialogWindow& open) {
      QApplication::processEvents();  // painted as the user first sees it
      auto& sheet = dynamic_cast<CKVPropertySheet&>(open);
      shownPages = sheet.GetPageCount();
      open.OnCancel();
    });
    bench.view->OnCommand(kCommandShapeProperties, 0);
  }
  if (shownPages != 5) state.SkipWithError("the sheet did not open with its five pages");
}
BENCHMARK(BM_ShapePropertiesSheetOpens)->Unit(benchmark::kMillisecond);

void BM_SheetAppliedToFiveThousandShapes(benchmark::State& state) {
  SheetBench& bench = TheSheetBench();
  bool printable = true;
  bool oneStepEach = true;
  for (auto _ : state) {
    state.PauseTiming();
    // The user ticks "Don't print" and "Rotation", chooses "Edit shape's text" and presses OK.
    CKVObjectPropDlgSheet sheet(u"Shape Properties", GetMainWindow(), kSheetBehaviourIndex, kSheetAllPages);
    sheet.GetBehaviourPage()->SetSource(bench.view->GetFirstSelected());
    bench.document.GetHistory().Clear();
    bench.runner.Queue([&](CKVDialogWindow& open) {
      auto& paged = dynamic_cast<CKVPropertySheet&>(open);
      ClickItem(*paged.GetActivePage(), kDontPrintBox);
      ClickItem(*paged.GetActivePage(), static_cast<int32_t>(kLockRotateId));
      paged.SetActivePage(kSheetDblClickIndex);
      ClickItem(*paged.GetActivePage(), static_cast<int32_t>(printable ? kDblClickEditTextId : kDblClickNoActionId));
      paged.OnOK();
    });
    const bool confirmed = sheet.DoModal() == kIdOk;
    state.ResumeTiming();
    if (!confirmed || !sheet.ApplyPages()) {
      state.SkipWithError("the sheet did not apply");
      break;
    }
    QApplication::processEvents();  // what the user sees: the boxes repainted
    oneStepEach = oneStepEach && bench.document.GetHistory().GetPosition() == 0;
    printable = !printable;
  }
  // Each OK is one step, and one Undo takes the last OK off every box.
  if (!oneStepEach) state.SkipWithError("an OK did not make exactly one undo step");
  const bool last = bench.shapes.front()->GetNonPrintingCell().GetValue();
  bench.document.Undo();
  if (bench.shapes.front()->GetNonPrintingCell().GetValue() == last ||
      bench.shapes.back()->GetNonPrintingCell().GetValue() == last) {
    state.SkipWithError("one Undo did not take the sheet's change off every box");
  }
}
BENCHMARK(BM_SheetAppliedToFiveThousandShapes)->Unit(benchmark::kMillisecond);

}  // namespace

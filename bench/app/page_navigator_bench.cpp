// The Pages panel's list over a drawing of 1,000 pages: one step of the scroll bar and the
// repaint of the rows it brings into view (the aim: within 16 ms, one frame). Run with
// QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <memory>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "panels/dlg_form.h"
#include "panels/forms/pages_panel.h"
#include "panels/lists/page_nav_list_ctrl.h"
#include "shell/panelvalues/panel_ids.h"
#include "shell/panelvalues/panel_values.h"

namespace {

QApplication& PageNavigatorBenchQtApplication() {
  static int argc = 1;
  static char name[] = "page_navigator_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

void BM_PageNavigatorScrollsAStep(benchmark::State& state) {
  PageNavigatorBenchQtApplication();
  CKVDocument document;
  document.InitNewDocument();
  while (document.GetPageCount() < 1000) document.InsertPage(nullptr, -1, false);
  QWidget host;
  std::unique_ptr<CDlgForm> form(CreatePanelForm(kPagesPanelId, &host));
  auto* panel = dynamic_cast<CDockPageNavDlg*>(form.get());
  if (panel == nullptr || !panel->Create(&host, kPagesPanelId)) {
    state.SkipWithError("no Pages panel");
    return;
  }
  host.resize(400, 600);
  host.show();
  panel->show();
  panel->SetControlValue(kPagesPanelId, KVPanelValue(&document));
  CPageNavListCtrl* list = panel->GetList();
  if (list->GetItemCount() != 1000) {
    state.SkipWithError("the pages are not listed");
    return;
  }
  QScrollBar* bar = list->verticalScrollBar();
  QApplication::processEvents();
  for (auto _ : state) {
    if (bar->value() >= bar->maximum()) bar->setValue(0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    list->viewport()->repaint();
  }
  form.reset();
}

}  // namespace

BENCHMARK(BM_PageNavigatorScrollsAStep)->Unit(benchmark::kMillisecond);

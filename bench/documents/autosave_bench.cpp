// The autosave of a modified drawing of 10,000 shapes, as the period's timer runs it on the user
// interface thread: the native copy written beside the last one, synced and renamed over it, then
// the index. The whole of it blocks the user. Aim: at most 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <random>

#include "documents/files/kalven_doc_manager.h"
#include "documents/files/kalven_document_template.h"
#include "documents/kalven_doc.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "shell/base_view.h"

namespace {

constexpr int kAutosaveBenchShapes = 10000;

struct AutosaveBenchSetup {
  AutosaveBenchSetup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char program[] = "autosave_bench";
    static char* argv[] = {program, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    InstallFormulaEngine();
    folder = std::filesystem::temp_directory_path() / "kv_autosave_bench";
    std::filesystem::remove_all(folder);
    area = std::make_unique<QMdiArea>();
    KVDocumentWindowFactories windows;
    windows.drawing = [this](CBaseDocument& opened, CKVDocTemplate&) -> QWidget* {
      auto* view = new CBaseView;
      view->AttachToDocument(&opened);
      return area->addSubWindow(view);
    };
    RegisterDocumentTemplates(manager, windows);
    manager.StartDocumentBackups(folder);
    document = dynamic_cast<CKalvenDoc*>(manager.OnFileNew());
    if (document == nullptr) return;
    CKVDocument& model = document->Model();
    CKVPage* page = model.GetPageAt(0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(10.0, model.GetPageWidth() - 60.0);
    std::uniform_real_distribution<double> y(10.0, model.GetPageHeight() - 60.0);
    model.BeginUserAction(true);
    for (int i = 0; i < kAutosaveBenchShapes; ++i) {
      const KV_DPOINT at{x(random), y(random)};
      page->DrawRect(at, {at.x + 30.0, at.y + 20.0});
    }
    model.EndUserAction(false);
    document->SetModifiedFlag(true);
  }

  std::filesystem::path folder;
  std::unique_ptr<QMdiArea> area;  // made once the application exists
  CKalvenDocManager manager;
  CKalvenDoc* document = nullptr;
};

void BM_AutosaveOfTenThousandShapes(benchmark::State& state) {
  static AutosaveBenchSetup* setup = new AutosaveBenchSetup();  // lives for the whole run
  if (setup->document == nullptr || setup->document->Model().GetPageAt(0)->GetPaintCount() != kAutosaveBenchShapes) {
    state.SkipWithError("the drawing was not made");
    return;
  }
  for (auto _ : state) {
    if (!setup->manager.AutoBackupAll()) {
      state.SkipWithError("the autosave failed");
      break;
    }
  }
  state.counters["copy_bytes"] = static_cast<double>(std::filesystem::file_size(setup->manager.BackupPathOf(*setup->document)));
}
BENCHMARK(BM_AutosaveOfTenThousandShapes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

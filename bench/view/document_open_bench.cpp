// A native drawing of 10,000 shapes opened through the program's document manager to its first
// painted drawing window (1280 x 800 off-screen, in a window area as the main window has), and
// Save of the same document. The model's load alone is measured by the storage benchmarks; this
// adds the document, its window and the first paint. Aims: open within 1 s, save within 300 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <filesystem>
#include <memory>
#include <random>

#include "bench/view/bench_scene.h"
#include "documents/kalven_doc.h"
#include "documents/files/kalven_doc_manager.h"
#include "documents/files/kalven_document_template.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "view/kalven_view.h"

namespace {

constexpr int kOpenBenchShapes = 10000;

struct OpenBenchSetup {
  OpenBenchSetup() {
    StartBenchApplication("document_open_bench");
    folder = std::filesystem::temp_directory_path() / "kv_document_open_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    path = folder / "shapes.kvd";
    CKVDocument document;
    document.InitNewDocument();
    CKVPage* page = document.GetPageAt(0);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(10.0, document.GetPageWidth() - 60.0);
    std::uniform_real_distribution<double> y(10.0, document.GetPageHeight() - 60.0);
    document.BeginUserAction(true);
    for (int i = 0; i < kOpenBenchShapes; ++i) {
      const KV_DPOINT at{x(random), y(random)};
      page->DrawRect(at, {at.x + 30.0, at.y + 20.0});
    }
    document.EndUserAction(false);
    saved = SaveNativeDocumentFile(document, path.u16string());
    area = std::make_unique<QMdiArea>();
    area->resize(1280, 800);
    area->show();
    KVDocumentWindowFactories windows;
    windows.drawing = [this](CBaseDocument& opened, CKVDocTemplate&) -> QWidget* {
      auto* view = new CKalvenView;
      view->AttachToDocument(&opened);
      QMdiSubWindow* frame = area->addSubWindow(view);
      frame->showMaximized();
      return frame;
    };
    RegisterDocumentTemplates(manager, windows);
  }

  std::filesystem::path folder;
  std::filesystem::path path;
  bool saved = false;
  std::unique_ptr<QMdiArea> area;  // made once the application exists
  CKalvenDocManager manager;
};

OpenBenchSetup& TheOpenBenchSetup() {
  static OpenBenchSetup* setup = new OpenBenchSetup();  // lives for the whole run
  return *setup;
}

// The drawing view of the document's window, painted now.
bool PaintFirstView(QMdiArea& area) {
  QMdiSubWindow* frame = area.activeSubWindow();
  auto* view = frame != nullptr ? dynamic_cast<CKalvenView*>(frame->widget()) : nullptr;
  if (view == nullptr) return false;
  view->repaint();
  QApplication::processEvents();
  return !view->GetBackBuffer().isNull();
}

void BM_OpenDocumentToFirstPaintedView(benchmark::State& state) {
  OpenBenchSetup& setup = TheOpenBenchSetup();
  if (!setup.saved) {
    state.SkipWithError("the document could not be written");
    return;
  }
  for (auto _ : state) {
    CBaseDocument* document = setup.manager.OpenDocumentFile(setup.path, false);
    if (document == nullptr || !PaintFirstView(*setup.area)) {
      state.SkipWithError("the document did not open to a painted view");
      break;
    }
    state.PauseTiming();
    document->OnCloseDocument();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDocumentToFirstPaintedView)->Unit(benchmark::kMillisecond);

void BM_SaveOpenDocument(benchmark::State& state) {
  OpenBenchSetup& setup = TheOpenBenchSetup();
  auto* document = dynamic_cast<CKalvenDoc*>(setup.manager.OpenDocumentFile(setup.path, false));
  if (document == nullptr) {
    state.SkipWithError("the document did not open");
    return;
  }
  const std::filesystem::path target = setup.folder / "saved.kvd";
  for (auto _ : state) {
    if (!document->SaveDocumentTo(target, 0x1, false, false)) {
      state.SkipWithError("the save failed");
      break;
    }
  }
  document->OnCloseDocument();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SaveOpenDocument)->Unit(benchmark::kMillisecond);

}  // namespace

// The idle update of the main window's sixteen tool bars with a new drawing open: every button
// and combo asks its command's update handler through the frame, the view and the application
// for its state, as after each input. The program's drawing windows take part, so it lives with
// the view's benchmarks. Run with QT_QPA_PLATFORM=offscreen or under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <QApplication>

#include "app/startup/kalvenstrom_app.h"
#include "documents/files/document_opener.h"
#include "documents/files/kalven_doc_manager.h"
#include "documents/files/kalven_document_template.h"
#include "formula/live/live_formula_context.h"
#include "render/ports/install_ports.h"
#include "shell/frame/active_window.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/page_frame.h"
#include "shell/splash_window.h"
#include "toolkit/command_window.h"
#include "toolkit/commands/command_ids.h"
#include "view/kalven_view.h"

namespace {

QApplication& BenchQtApplication() {
  static int argc = 1;
  static char name[] = "toolbar_idle_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  return *application;
}

// The drawing windows the program opens, as its main makes them.
QWidget* MakeDrawingWindow(CBaseDocument& document, CKVDocTemplate&) {
  auto* mainFrame = dynamic_cast<CMainFrame*>(GetMainWindow());
  if (mainFrame == nullptr) return nullptr;
  auto* frame = new CPageFrame(mainFrame);
  auto* view = new CKalvenView;
  view->AttachToDocument(&document);
  if (!frame->OnCreateClient(view)) {
    delete frame;
    return nullptr;
  }
  mainFrame->AddDocumentFrame(frame);
  return frame;
}

void InstallDrawings() {
  InstallDrawingPorts();
  InstallFormulaEngine();
  CKalvenstromApp::SetDocManagerFactory([] { return std::make_unique<CKalvenDocManager>(); });
  CKalvenstromApp::SetDocumentOpeningFactory(
      [](CKVDocManager& manager, CKVApplication& application) -> std::unique_ptr<CKVDocumentOpening> {
        return std::make_unique<CKalvenDocOpener>(manager, application);
      });
  CKalvenstromApp::SetDocTemplateRegistrar([](CKVDocManager& manager) {
    KVDocumentWindowFactories windows;
    windows.drawing = MakeDrawingWindow;
    RegisterDocumentTemplates(manager, windows);
  });
}

void BM_IdleUpdateOfSixteenBars(benchmark::State& state) {
  BenchQtApplication();
  InstallDrawings();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kv_toolbar_idle_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "run");
  std::filesystem::permissions(folder / "run", std::filesystem::perms::owner_all);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (folder / "run").c_str(), 1);
  auto app = std::make_unique<CKalvenstromApp>();
  if (!app->InitInstance({})) {
    state.SkipWithError("the main window did not start");
    return;
  }
  CSplashWnd::HideSplashScreen();
  CMainFrame* frame = app->GetMainFrame();
  frame->show();
  PostCommand(frame, kCommandFileNew, 0);
  for (int i = 0; i < 50 && app->GetActiveDocument() == nullptr; ++i) QApplication::processEvents();
  auto* idle = frame->findChild<CKVSIdleUpdate*>();
  const char* missing = idle == nullptr                          ? "the frame has no idle update"
                        : app->GetActiveDocument() == nullptr       ? "no drawing opened"
                        : !app->GetToolBar(0)->isVisible()          ? "the bars are not shown"
                                                                    : nullptr;
  if (missing != nullptr) {
    state.SkipWithError(missing);
    return;
  }
  for (auto _ : state) idle->RunNow();
  frame->close();
  QApplication::processEvents();
  app->ExitInstance();
  app.reset();
  QApplication::processEvents();
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_IdleUpdateOfSixteenBars)->Unit(benchmark::kMillisecond);

}  // namespace

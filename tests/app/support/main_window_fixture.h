// Starting the whole program headless: a fixture with its own configuration, data and runtime
// folders, a document kind whose files are plain text (so tests can open, modify and save
// documents), and a view that shows it in a document window of the main frame.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "app/startup/kalvenstrom_app.h"
#include "shell/base_view.h"
#include "shell/frame/active_window.h"
#include "shell/frame/base_frame.h"
#include "shell/frame/main_frame.h"
#include "shell/framework/base_document.h"
#include "shell/framework/doc_manager.h"
#include "shell/framework/doc_template.h"
#include "shell/splash_window.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"
#include "toolkit/toolkit_context.h"

// A document whose file holds one line of text; "unreadable" in a file makes it fail to open.
class KVTextTestDocument : public CBaseDocument {
 public:
  bool OnOpenDocument(const std::filesystem::path& path) override {
    std::ifstream in(path);
    if (!in || !std::getline(in, text) || text == "unreadable") return false;
    return true;
  }
  bool OnSaveDocument(const std::filesystem::path& path) override {
    ++saves;
    std::ofstream(path) << text;
    return saveWorks;
  }
  std::string text;
  int saves = 0;
  bool saveWorks = true;
};

// The view takes the key `claimKey` (a Qt key code, 0 for none) ahead of the accelerators and
// counts it.
class KVTextTestView : public CBaseView {
 public:
  bool PreTranslateKey(const QKeyEvent& event) override {
    if (claimKey == 0 || event.key() != claimKey) return false;
    ++claimed;
    return true;
  }
  int claimKey = 0;
  int claimed = 0;
};

// The document kind: ".kvd" files shown in a plain document window; a test may give its own
// document class.
template <class Document = KVTextTestDocument>
void RegisterTextTestTemplate(CKVDocManager& manager, const char* className = "KVTextTestDocument") {
  manager.AddDocTemplate(std::make_unique<CKVDocTemplate>(
      394, u"\nKalven\nKalvenstrom\nKalven Files (*.kvd)\n.kvd\nKalvenstrom.Document\nKalvenstrom Document",
      className, [] { return std::make_unique<Document>(); },
      [](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
        auto* main = dynamic_cast<CMainFrame*>(GetMainWindow());
        if (main == nullptr) return nullptr;
        auto* frame = new CBaseFrame(main);
        auto* view = new KVTextTestView;
        view->AttachToDocument(&document);
        frame->SetView(view);
        main->AddDocumentFrame(frame);
        return frame;
      }));
}

class MainWindowTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    EnsureAppQtApplication();
    ResetToolkitContext();
    const std::filesystem::path runtime = Folder() / "run";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    m_runtime.Set(runtime.string());
    CKalvenstromApp::SetDocTemplateRegistrar([](CKVDocManager& manager) { RegisterTextTestTemplate(manager); });
  }
  void TearDown() override {
    CSplashWnd::HideSplashScreen();
    QApplication::processEvents();
    CKalvenstromApp::SetDocTemplateRegistrar(nullptr);
    AppFixture::TearDown();
    ResetToolkitContext();
  }

  // Starts the program as the command line says; the start messages it posted have run.
  std::unique_ptr<CKalvenstromApp> Start(const std::vector<std::u16string>& arguments = {}) {
    auto app = std::make_unique<CKalvenstromApp>();
    // The start dialog would wait for a user at every empty start.
    std::vector<std::u16string> withoutStartDialog = {std::u16string(kNoStartDialogSwitch)};
    withoutStartDialog.insert(withoutStartDialog.end(), arguments.begin(), arguments.end());
    started = app->InitInstance(withoutStartDialog);
    Drain();
    // The splash takes the first key or click for itself, as it should; a user waits for it to
    // go. Whether its timer already ran out depends on how fast the build starts up.
    CSplashWnd::HideSplashScreen();
    return app;
  }
  // Shuts the program down as closing it does: the window closes, then the application goes.
  static void ShutDown(std::unique_ptr<CKalvenstromApp>& app) {
    if (app->GetMainFrame() != nullptr) app->GetMainFrame()->close();
    Drain();
    app->ExitInstance();
    app.reset();
    QApplication::processEvents();
  }
  static void Drain() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  std::filesystem::path SettingsFile() const {
    return Folder() / "config" / "Kalvenstrom Wirelattice" / "settings.reg";
  }
  std::string SettingsText() const {
    std::ifstream in(SettingsFile(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path WriteDocument(const std::string& name, const std::string& text) {
    const std::filesystem::path path = Folder() / "docs" / name;
    WriteFile(path, text + "\n");
    return path;
  }

  bool started = false;

 private:
  KVEnvironmentValue m_runtime{"XDG_RUNTIME_DIR"};
};

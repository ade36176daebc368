// What the document tests share: a headless widget application, a document manager with the
// program's templates whose frames are plain views in sub-windows, an application object for the
// scripts, and recorders that answer the message boxes, the login dialog and the Save As question
// the way a user would.
#pragma once

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "documents/documents_context.h"
#include "documents/files/document_file_host.h"
#include "documents/files/kalven_doc_manager.h"
#include "documents/files/kalven_document_template.h"
#include "documents/files/save_as_prompt.h"
#include "documents/kalven_doc.h"
#include "model/base/model_context.h"
#include "model/document_storage/document_file.h"
#include "objtable/grid_view.h"
#include "platform/settings_store.h"
#include "platform/text_encoding.h"
#include "platform/ui_host.h"
#include "script/vm/run_time.h"
#include "shell/app_context.h"
#include "shell/app_messages.h"
#include "shell/application.h"
#include "shell/base_view.h"
#include "shell/message_box.h"
#include "tests/support/temp_folder.h"

inline void EnsureDocumentsQtApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "documents_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives for the whole run
  (void)application;
}

// Answers every message box with `answer` and keeps what it was asked.
class DocumentsMessageBoxes : public KVMessageBoxFactory, public kvplatform::HeadlessUiHost {
 public:
  int ShowMessageBox(const KVMessageBoxRequest& request) override {
    texts.push_back(kvplatform::Utf16ToUtf8String(request.text));
    return answer;
  }
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    texts.push_back(kvplatform::Utf16ToUtf8String(text));
    return kvplatform::kAnswerOk;
  }
  bool Told(const std::string& part) const {
    for (const std::string& text : texts) {
      if (text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  int answer = kvplatform::kAnswerNo;
  std::vector<std::string> texts;
};

// The application as the documents' scripts see it; what they trace is kept.
class DocumentsTestApplication : public CKVApplication {
 public:
  std::u16string GetVersionText() override { return u"test"; }
  void WriteOutput(const std::u16string& text) override { trace += kvplatform::Utf16ToUtf8String(text) + "\n"; }
  CBasicOutBar* GetScriptOutputBar() override { return outputBar; }
  void ShowScriptOutputBar(bool clear) override {
    outputShown = true;
    if (clear) trace.clear();
  }
  void ShowStatusMessage(const std::u16string& text) override { status = text; }
  CKVLibrary* OpenLibrary(const std::u16string& path, bool showErrors, bool) override {
    openedLibraries.push_back(path);
    if (showErrors && !libraryFailure.empty()) ShowAppMessage(libraryFailure, kMessageIconExclamation);
    return nullptr;
  }
  std::string trace;
  bool outputShown = false;
  std::u16string status;  // the status bar's first pane
  // The script editor's bar when a test gives one.
  CBasicOutBar* outputBar = nullptr;
  std::vector<std::u16string> openedLibraries;
  // What the application tells the user when asked to report a library it did not open.
  std::u16string libraryFailure;
};

// The Save As question: each ask takes the next queued answer (none queued: the user cancels).
class SaveAsAnswers {
 public:
  SaveAsAnswers() = default;
  void Install() {
    SetSaveAsPrompt([this](const KVSaveAsRequest& request) -> std::optional<KVSaveAsAnswer> {
      requests.push_back(request);
      if (answers.empty()) return std::nullopt;
      KVSaveAsAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  SaveAsAnswers(const SaveAsAnswers&) = delete;
  SaveAsAnswers& operator=(const SaveAsAnswers&) = delete;

  void Queue(const std::filesystem::path& path, uint32_t format) { answers.push_back({path, format}); }
  std::deque<KVSaveAsAnswer> answers;
  std::vector<KVSaveAsRequest> requests;
};

inline std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void TypeIntoItem(const QWidget& dialog, int32_t id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
  ASSERT_NE(edit, nullptr) << "no edit " << id;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

inline void ClickItem(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, id));
  ASSERT_NE(button, nullptr) << "no button " << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Limits the size of files this process may write, as a full disk would; writes past it fail.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_previousHandler);
  }

 private:
  rlimit m_saved{};
  void (*m_previousHandler)(int) = nullptr;
};

class DocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureDocumentsQtApplication();
    setenv("XDG_DATA_HOME", (m_folder.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (m_folder.path() / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (m_folder.path() / "state").c_str(), 1);
    ResetScriptEngine();
    ResetAppContext();
    ModelContext() = KVModelContext();
    kvplatform::SetCurrentUserSettings(nullptr);
    SetMessageBoxFactory(&boxes);
    kvplatform::SetUiHost(&boxes);
    ResetDocumentsContext();
    saveAs.Install();
    area = std::make_unique<QMdiArea>();
    KVDocumentWindowFactories factories;
    factories.drawing = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      auto* view = new CBaseView;
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    factories.editGroup = factories.drawing;
    factories.objectTable = factories.drawing;
    factories.script = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      CBaseView* view = MakeScriptView();
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    // The object table's own view, so that the document's table operations find it.
    factories.objectTable = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      auto* view = new CGridView;
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    RegisterDocumentTemplates(manager, factories);
  }
  void TearDown() override {
    manager.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    area.reset();
    ResetDocumentsContext();
    ResetDialogContext();
    kvplatform::SetUiHost(nullptr);
    SetMessageBoxFactory(nullptr);
    app.reset();
    SetApplicationLevel(nullptr);
    ResetAppContext();
    ModelContext() = KVModelContext();
    kvplatform::SetCurrentUserSettings(nullptr);
    ResetScriptEngine();
  }

  // The view of a script window; a plain view unless a test needs the editor's own.
  virtual CBaseView* MakeScriptView() { return new CBaseView; }

  std::filesystem::path Folder() const { return m_folder.path(); }
  void StartApplication() {
    app = std::make_unique<DocumentsTestApplication>();
    ASSERT_TRUE(app->StartUp());
  }
  // A new drawing in a window.
  CKalvenDoc* NewDrawing() {
    auto* document = dynamic_cast<CKalvenDoc*>(manager.OnFileNew());
    EXPECT_NE(document, nullptr);
    return document;
  }
  CKalvenDoc* Open(const std::filesystem::path& path) {
    return dynamic_cast<CKalvenDoc*>(manager.OpenDocumentFile(path));
  }
  // Saves a new drawing at the path in the format (0x1, 0x10, 0x2, 0x20) and closes it.
  void WriteDrawingFile(const std::filesystem::path& path, uint32_t format) {
    CKalvenDoc* document = NewDrawing();
    ASSERT_NE(document, nullptr);
    const bool asTemplate = format == 0x2 || format == 0x20;
    ASSERT_TRUE(asTemplate ? document->SaveAsTemplate(path, static_cast<int32_t>(format), false)
                           : document->SaveDocumentTo(path, static_cast<int32_t>(format), false, false));
    document->OnCloseDocument();
  }

  DocumentsMessageBoxes boxes;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
  SaveAsAnswers saveAs;
  std::unique_ptr<QMdiArea> area;
  CKalvenDocManager manager;
  std::unique_ptr<DocumentsTestApplication> app;

 private:
  TempFolder m_folder;
};

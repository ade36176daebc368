// A drawing in a document manager whose script editor windows are the real editor views in
// sub-windows, an application object that keeps the output lines, and message boxes answered
// and recorded.
#pragma once

#include <memory>
#include <string>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include "app/scripteditor/basic_view.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/file_dialog_window.h"
#include "app/scripteditor/script_windows.h"
#include "model/document/document.h"
#include "script/program.h"
#include "tests/documents/documents_test_support.h"

class ScriptEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureDocumentsQtApplication();
    setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
    ResetScriptEngine();
    ResetAppContext();
    ModelContext() = KVModelContext();
    kvplatform::SetCurrentUserSettings(nullptr);
    SetMessageBoxFactory(&boxes);
    kvplatform::SetUiHost(&boxes);
    ResetDocumentsContext();
    app = std::make_unique<DocumentsTestApplication>();
    ASSERT_TRUE(app->StartUp());
    area = std::make_unique<QMdiArea>();
    KVDocumentWindowFactories factories;
    factories.drawing = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      auto* view = new CBaseView;
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    factories.script = [this](CBaseDocument& document, CKVDocTemplate&) -> QWidget* {
      auto* view = new CBasicView;
      view->AttachToDocument(&document);
      return area->addSubWindow(view);
    };
    RegisterDocumentTemplates(manager, factories);
    drawing = dynamic_cast<CKalvenDoc*>(manager.OnFileNew());
    ASSERT_NE(drawing, nullptr);
    drawing->SetModifiedFlag(false);
  }
  void TearDown() override {
    manager.CloseAllDocuments();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    area.reset();
    ResetDocumentsContext();
    kvplatform::SetUiHost(nullptr);
    SetMessageBoxFactory(nullptr);
    app.reset();
    SetApplicationLevel(nullptr);
    ResetAppContext();
    ModelContext() = KVModelContext();
    ResetScriptEngine();
  }

  // The drawing's script as its program holds it.
  std::string DocumentSource() {
    const auto& text = drawing->Model().GetProgram()->MainModule().Text();
    return text ? *text : std::string();
  }
  void SetDocumentSource(const std::string& source) {
    drawing->Model().GetProgram()->MainModule().SetText(source.data(), static_cast<int32_t>(source.size()));
  }
  CBasicView* OpenDocumentScript() { return ShowScriptEditor(manager, drawing->Model(), *drawing); }
  // Replaces the editor's text as typed keys would.
  static void TypeScript(CBasicView& view, const QString& text) {
    view.GetControl()->selectAll();
    QTest::keyClicks(view.GetControl(), text);
  }

  // Types the path into the file dialog's name box and presses its accept button.
  static void ScriptEdAcceptFile(CKVDialogWindow& shown, const std::u16string& path) {
    auto& dialog = static_cast<CKVFileDialogWindow&>(shown);
    QLineEdit* box = dialog.GetFileNameBox();
    ASSERT_NE(box, nullptr);
    box->setText(QString::fromStdU16String(path));
    auto* buttons = dialog.GetFileDialog()->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) {
      if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole) continue;
      ASSERT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 5000));
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
    FAIL() << "no accept button";
  }

  TempFolder folder;
  DocumentsMessageBoxes boxes;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
  std::unique_ptr<DocumentsTestApplication> app;
  std::unique_ptr<QMdiArea> area;
  CKalvenDocManager manager;
  CKalvenDoc* drawing = nullptr;
};

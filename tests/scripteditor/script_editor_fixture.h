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

#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/file_dialog_window.h"
#include "model/document/document.h"
#include "script/program.h"
#include "scripteditor/basic_view.h"
#include "scripteditor/script_windows.h"
#include "tests/documents/documents_test_support.h"

class ScriptEditorTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    StartApplication();
    drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    drawing->SetModifiedFlag(false);
  }
  CBaseView* MakeScriptView() override { return new CBasicView; }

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

  CKalvenDoc* drawing = nullptr;
};

// The gridsnap tests: a new drawing whose Grid & Rulers or Snap & Glue command opens its dialog,
// answered as a user would answer it.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "dialogs/base/dialog_template.h"
#include "documents/gridsnap/grid_ruler_dialog.h"
#include "documents/gridsnap/snap_glue_dialog.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "tests/documents/documents_test_support.h"
#include "toolkit/commands/command_ids.h"

class GridSnapTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
  }
  CKVDocument& Model() { return document->Model(); }
  KVDocumentFileState& State() { return Model().GetFileState(); }

  // Runs the command; the answer acts on its dialog, which is left to the answer to close.
  template <typename Dialog>
  void RunDialog(uint32_t command, const std::function<void(Dialog&)>& answer) {
    bool answered = false;
    runner.Queue([&](CKVDialogWindow& shown) {
      auto* dialog = dynamic_cast<Dialog*>(&shown);
      ASSERT_NE(dialog, nullptr);
      answered = true;
      answer(*dialog);
    });
    EXPECT_TRUE(document->OnCommand(command, 0));
    EXPECT_TRUE(answered);
  }

  static QLineEdit* EditOf(const QWidget& dialog, int32_t id) {
    return qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
  }
  static std::string TextOf(const QWidget& dialog, int32_t id) {
    QLineEdit* edit = EditOf(dialog, id);
    return edit != nullptr ? edit->text().toStdString() : std::string("<no edit>");
  }
  // Picks the entry with the keyboard, as a user moving through the list does.
  static void ChooseEntry(const QWidget& dialog, int32_t id, int entry) {
    auto* combo = qobject_cast<QComboBox*>(FindDialogItem(&dialog, id));
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < entry; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentIndex(), entry);
  }
  // On its square: a box takes clicks on its square and its text only, not on the blank beyond.
  static void ClickBox(const QWidget& dialog, int32_t id) {
    auto* box = qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, id));
    ASSERT_NE(box, nullptr) << "no box " << id;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Enter in the edit: the field is checked as leaving it checks it.
  static void Type(const QWidget& dialog, int32_t id, const char* text, bool leave) {
    TypeIntoItem(dialog, id, QString::fromUtf8(text));
    if (leave) QTest::keyClick(EditOf(dialog, id), Qt::Key_Return);
  }

  CKalvenDoc* document = nullptr;
};

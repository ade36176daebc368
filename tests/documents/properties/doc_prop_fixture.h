// A drawing and the Document Properties sheet over it, opened as File > Document Properties...
// opens it; each test says what the user does while the sheet is up.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "dialogs/base/controls.h"
#include "dialogs/base/dialog_ids.h"
#include "documents/kalven_doc.h"
#include "documents/properties/doc_prop_sheet.h"
#include "documents/properties/draw_page.h"
#include "documents/properties/general_page.h"
#include "model/base/app_strings.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "platform/text_encoding.h"
#include "tests/documents/documents_test_support.h"

class DocPropTest : public DocumentsTest {
 public:
  void SetUp() override {
    DocumentsTest::SetUp();
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
  }
  void TearDown() override {
    document = nullptr;
    DocumentsTest::TearDown();
  }

  CKVDocument& Model() { return document->Model(); }

  // Opens the sheet; `use` acts on it while it is up (a sheet it leaves open ends with Cancel).
  int32_t RunSheet(const std::function<void(CDocPropDlg&)>& use, int32_t firstPage = 0) {
    bool reached = false;
    runner.Queue([&](CKVDialogWindow& shown) {
      auto* sheet = dynamic_cast<CDocPropDlg*>(&shown);
      ASSERT_NE(sheet, nullptr) << "not the Document Properties sheet";
      reached = true;
      use(*sheet);
    });
    const int32_t result = ShowDocumentProperties(*document, nullptr, firstPage);
    EXPECT_TRUE(reached);
    return result;
  }

  static QWidget* Item(CKVPropertyPage& page, int32_t id) {
    QWidget* item = page.GetDlgItem(id);
    EXPECT_NE(item, nullptr) << "no item " << id;
    return item;
  }
  static void Click(CKVPropertyPage& page, int32_t id) {
    ClickButton(qobject_cast<QAbstractButton*>(Item(page, id)));
  }
  // On the indicator: a radio button takes clicks only on its indicator and its text.
  static void ClickButton(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
  }
  static void Type(CKVPropertyPage& page, int32_t id, const QString& text) {
    QWidget* item = Item(page, id);
    ASSERT_NE(item, nullptr);
    item->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(item)) {
      edit->selectAll();
      QTest::keyClick(edit, Qt::Key_Backspace);
      QTest::keyClicks(edit, text);
      // Leaving the edit, as a click elsewhere would.
      Q_EMIT edit->editingFinished();
    } else {
      QTest::keyClick(item, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(item, text);
    }
  }
  static void ChoosePaper(CKVPropertyPage& page, int32_t row) {
    auto* list = qobject_cast<QComboBox*>(Item(page, kDrawPagePaperList));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(row);
    Q_EMIT list->activated(row);
  }
  static void Press(CDocPropDlg& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(FindDialogItem(&sheet, id));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  static CKVPropertyPage& ShowPage(CDocPropDlg& sheet, int32_t index) {
    EXPECT_TRUE(sheet.SetActivePage(index));
    return *sheet.GetPage(index);
  }

  std::string NumberMessage() const { return kvplatform::Utf16ToUtf8String(GetAppString(kAppStringNumberNotValid)); }

  CKalvenDoc* document = nullptr;
};

// Driving the document properties sheet as a user: a new drawing, the sheet opened on a page, the
// user's actions on the shown sheet, then OK (or Cancel); what reached the document and how many
// undo steps it took.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <functional>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/document/document.h"
#include "tests/dialogs/dialog_test_items.h"
#include "tests/documents/documents_test_support.h"

inline QComboBox* ComboOf(const QWidget& page, int32_t id) { return qobject_cast<QComboBox*>(ItemOf(page, id)); }

// Moves a closed list's choice with the arrow keys.
inline void Pick(const QWidget& page, int32_t id, int row) {
  QComboBox* combo = ComboOf(page, id);
  ASSERT_NE(combo, nullptr);
  ASSERT_LT(row, combo->count());
  combo->setFocus();
  for (int step = 0; step <= combo->count() && combo->currentIndex() != row; ++step) {
    QTest::keyClick(combo, combo->currentIndex() > row ? Qt::Key_Up : Qt::Key_Down);
  }
  ASSERT_EQ(combo->currentIndex(), row);
}

inline QStringList ComboRows(const QComboBox* combo) {
  QStringList rows;
  for (int i = 0; combo != nullptr && i < combo->count(); ++i) rows << combo->itemText(i);
  return rows;
}

class DocPropsTest : public DocumentsTest {
 protected:
  using SheetAction = std::function<void(CDocPropDlg&, CKVPropertyPage&)>;

  void SetUp() override {
    DocumentsTest::SetUp();
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
  }

  CKVDocument& Model() { return document->Model(); }
  size_t StepCount() { return Model().GetHistory().GetSteps().size(); }

  // Opens the sheet on the page, acts, then presses `button` (0: none, the action ends it). The
  // sheet's end code, or -1 when it was still open after the button.
  int RunSheet(int32_t pageIndex, const SheetAction& act, int32_t button = kIdOk) {
    CDocPropDlg sheet(*document, nullptr, pageIndex);
    bool stillOpen = false;
    runner.Queue([&](CKVDialogWindow& shown) {
      auto& paged = dynamic_cast<CDocPropDlg&>(shown);
      CKVPropertyPage* page = paged.GetPage(pageIndex);
      ASSERT_NE(page, nullptr);
      act(paged, *page);
      if (button == 0) return;
      QTest::mouseClick(SheetButton(paged, button), Qt::LeftButton);
      stillOpen = paged.isVisible() && paged.result() == -1;
      if (stillOpen) {
        focusedAfter = QApplication::focusWidget();
        QTest::mouseClick(SheetButton(paged, kIdCancel), Qt::LeftButton);
      }
    });
    const int code = sheet.DoModal();
    return stillOpen ? -1 : code;
  }

  static QAbstractButton* SheetButton(CDocPropDlg& sheet, int32_t id) {
    return qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
  }

  CKalvenDoc* document = nullptr;
  QWidget* focusedAfter = nullptr;  // the focus when a refused OK left the sheet open
};

// A new drawing and its properties sheet run as a user runs it: the answers queued act on the
// sheet and on the dialogs it opens, in order; message boxes are kept and answered from a queue.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_template.h"
#include "documents/properties/doc_prop_sheet.h"
#include "model/document/document.h"
#include "tests/documents/documents_test_support.h"

// Keeps every message and answers each from the queue (OK once it is empty).
class KVQueuedMessages : public kvplatform::HeadlessUiHost {
 public:
  int ShowAppMessage(const std::u16string& text, int, const std::u16string&) override {
    texts.push_back(text);
    if (answers.empty()) return kvplatform::kAnswerOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool Told(const std::u16string& text) const {
    for (const std::u16string& told : texts) {
      if (told == text) return true;
    }
    return false;
  }
  std::deque<int> answers;
  std::vector<std::u16string> texts;
};

class PropertiesSheetTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    kvplatform::SetUiHost(&messages);
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
  }
  CKVDocument& Model() { return document->Model(); }
  // For the next case of a table: another new drawing, no messages yet.
  virtual void FreshDrawing() {
    document->OnCloseDocument();
    document = NewDrawing();
    ASSERT_NE(document, nullptr);
    messages.texts.clear();
    messages.answers.clear();
    beforeShow = nullptr;
    stayedOpen = false;
  }

  // Opens the sheet on the page, lets `use` act on it, then presses the button (OK or Cancel);
  // answers how the sheet ended (a sheet that stayed open ends with Cancel).
  int RunSheet(int32_t pageIndex, const std::function<void(CDocPropDlg&)>& use, int32_t button = kIdOk,
               std::vector<KVAnsweringDialogRunner::Answer> nested = {}) {
    CDocPropDlg sheet(*document, nullptr, pageIndex);
    if (beforeShow) beforeShow(sheet);
    runner.Queue([&, button](CKVDialogWindow& shown) {
      auto& open = dynamic_cast<CDocPropDlg&>(shown);
      use(open);
      Press(open, button);
      stayedOpen = open.isVisible();
    });
    for (auto& answer : nested) runner.Queue(std::move(answer));
    return sheet.DoModal();
  }

  static void Press(const QWidget& dialog, int32_t id) {
    auto* item = qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, id));
    if (item == nullptr) {
      if (const auto* sheet = dynamic_cast<const CKVPropertySheet*>(&dialog)) {
        item = qobject_cast<QAbstractButton*>(sheet->GetDlgItem(id));
      }
    }
    ASSERT_NE(item, nullptr) << "no button " << id;
    ASSERT_TRUE(item->isEnabled()) << "button " << id << " is disabled";
    // On the box itself: a wide item's middle may lie past its short text, outside the button.
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(6, item->height() / 2));
  }
  static void Type(const QWidget& dialog, int32_t id, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
    ASSERT_NE(edit, nullptr) << "no edit " << id;
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, text);
    }
  }
  // What a user sees in the edit.
  static std::u16string Text(const QWidget& dialog, int32_t id) {
    auto* edit = qobject_cast<QLineEdit*>(FindDialogItem(&dialog, id));
    return edit != nullptr ? edit->text().toStdU16String() : u"(no edit)";
  }
  static bool Enabled(const QWidget& dialog, int32_t id) {
    const QWidget* item = FindDialogItem(&dialog, id);
    return item != nullptr && item->isEnabled();
  }
  static bool Checked(const QWidget& dialog, int32_t id) {
    auto* item = qobject_cast<QAbstractButton*>(FindDialogItem(&dialog, id));
    return item != nullptr && item->isChecked();
  }

  KVQueuedMessages messages;
  CKalvenDoc* document = nullptr;
  bool stayedOpen = false;
  // Acts on the sheet before it shows its first page.
  std::function<void(CDocPropDlg&)> beforeShow;
};

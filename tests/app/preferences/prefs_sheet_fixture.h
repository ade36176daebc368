// The Preferences sheet run over a settings record of the test's own, answered as a user would:
// typing, clicking and choosing on its pages, then OK or Cancel. Messages the pages show are kept.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "app/preferences/app_prefs_sheet.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/preferences.h"
#include "platform/ui_host.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

// What a user does and sees on the sheet's pages, by item id.
inline QWidget* Item(const QWidget& page, int32_t id) { return FindDialogItem(&page, id); }
inline std::u16string Text(const QWidget& page, int32_t id) {
  auto* edit = qobject_cast<QLineEdit*>(Item(page, id));
  return edit != nullptr ? edit->text().toStdU16String() : u"<no edit>";
}
inline void Type(const QWidget& page, int32_t id, const char16_t* text) {
  auto* edit = qobject_cast<QLineEdit*>(Item(page, id));
  ASSERT_NE(edit, nullptr) << id;
  ASSERT_TRUE(edit->isEnabled()) << id;
  edit->selectAll();
  edit->del();
  QTest::keyClicks(edit, QString::fromStdU16String(text));
}
inline void Click(const QWidget& page, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(Item(page, id));
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->isEnabled()) << id;
  // On the box itself: a wide item's middle may lie past its short text.
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}
inline bool Checked(const QWidget& page, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(Item(page, id));
  return button != nullptr && button->isChecked();
}
inline bool Enabled(const QWidget& page, int32_t id) {
  QWidget* item = Item(page, id);
  return item != nullptr && item->isEnabled();
}
inline QComboBox* Combo(const QWidget& page, int32_t id) { return qobject_cast<QComboBox*>(Item(page, id)); }
// Picks the entry as a click in the open list would.
inline void Choose(const QWidget& page, int32_t id, int entry) {
  QComboBox* combo = Combo(page, id);
  ASSERT_NE(combo, nullptr) << id;
  ASSERT_TRUE(combo->isEnabled()) << id;
  combo->setCurrentIndex(entry);
  Q_EMIT combo->activated(entry);
}
inline void ShowPage(CAppPrefsDlg& sheet, int32_t index) { ASSERT_TRUE(sheet.SetActivePage(index)); }
inline void PressSheetButton(CAppPrefsDlg& sheet, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}
inline void PressOk(CAppPrefsDlg& sheet) { PressSheetButton(sheet, kIdOk); }
inline void PressCancel(CAppPrefsDlg& sheet) { PressSheetButton(sheet, kIdCancel); }

class PrefsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&messages);
  }
  void TearDown() override { kvplatform::SetUiHost(nullptr); }

  // Runs the sheet over `record`, opened on `firstPage`; `act` works the open sheet. The answer
  // of the run: kIdOk when the sheet closed on OK, kIdCancel when it was left open or cancelled.
  int RunSheet(int32_t firstPage, const std::function<void(CAppPrefsDlg&)>& act) {
    CAppPrefsDlg sheet(&record, firstPage, nullptr);
    runner.Queue([&](CKVDialogWindow& shown) { act(dynamic_cast<CAppPrefsDlg&>(shown)); });
    return sheet.DoModal();
  }

  CKVPreferences record;
  KVAppErrorHost messages;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

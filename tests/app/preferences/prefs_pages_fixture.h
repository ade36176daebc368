// The Preferences sheet run modally over a record, the way the Edit menu's command runs it: each
// test queues what the user does on the sheet (and on the dialogs it opens), and reads back the
// record. Two installed faces stand in for the computer's fonts; messages are kept.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/preferences/app_prefs_sheet.h"
#include "dialogs/base/dialog_context.h"
#include "dialogs/base/dialog_ids.h"
#include "dialogs/base/dialog_runner.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/draw/installed_fonts.h"
#include "model/base/preferences.h"
#include "platform/memory_settings_store.h"
#include "platform/settings_store.h"
#include "platform/ui_host.h"
#include "shell/settings/preferences_registry.h"
#include "shell/settings/settings_write_reporter.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

class PrefsPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&messages);
    FreeInstalledFonts();
    AddInstalledFont(u"Lattice Mono", KVInstalledFont::kTrueType, 0);
    AddInstalledFont(u"Lattice Sans", KVInstalledFont::kTrueType, 0);
  }
  void TearDown() override {
    ResetDialogContext();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FreeInstalledFonts();
    kvplatform::SetUiHost(nullptr);
  }

  using SheetAnswer = std::function<void(CAppPrefsDlg&)>;
  // Runs the sheet on `record` from the page; the answer acts as the user and ends the sheet.
  int RunSheet(CKVPreferences& record, int32_t firstPage, SheetAnswer answer) {
    CAppPrefsDlg sheet(&record, firstPage, nullptr);
    runner.Queue([answer](CKVDialogWindow& shown) { answer(dynamic_cast<CAppPrefsDlg&>(shown)); });
    return sheet.DoModal();
  }

  // The values the record stores, by section and value name, as the settings file would get them.
  static std::map<std::string, std::string> Stored(const CKVPreferences& record) {
    kvplatform::MemorySettingsStore store;
    CKVSettingsWriteReporter reporter;
    WritePreferences(store, record, KVPreferencesExtras{}, reporter);
    std::map<std::string, std::string> values;
    for (std::u16string_view key : {u"AppPrefsDefault", u"AppPrefsPath", u"AppPrefsView", u"AppPrefsSave",
                                    u"AppPrefsAdvanced"}) {
      const std::u16string path = std::u16string(kvplatform::kSettingsRootKey) + u"\\" + std::u16string(key);
      for (const std::u16string& name : store.ValueNames(path)) {
        const kvplatform::SettingValue value = *store.GetValue(path, name);
        values[kvplatform::Utf16ToUtf8String(std::u16string(key) + u"/" + name)] =
            value.type == kvplatform::SettingType::String ? kvplatform::Utf16ToUtf8String(value.text)
                                                            : std::to_string(value.dword);
      }
    }
    return values;
  }
  // "Section/Name=value" of each stored value that differs between the two records.
  static std::vector<std::string> Changes(const CKVPreferences& before, const CKVPreferences& after) {
    const std::map<std::string, std::string> was = Stored(before);
    std::vector<std::string> changed;
    for (const auto& [name, value] : Stored(after)) {
      if (was.at(name) != value) changed.push_back(name + "=" + value);
    }
    return changed;
  }

  // One field changed by the user, and the stored values it must change (and nothing else).
  struct PageChangeCase {
    const char* what;
    std::function<void(CAppPrefsDlg&)> act;
    std::vector<std::string> changes;
  };
  // Each case on a fresh record (as `start` leaves it), the sheet opened on the page, OK pressed.
  void ExpectEachChangeAlone(int32_t page, const std::vector<PageChangeCase>& cases,
                             const std::function<void(CKVPreferences&)>& start = {}) {
    for (const PageChangeCase& c : cases) {
      SCOPED_TRACE(c.what);
      CKVPreferences record;
      if (start) start(record);
      const CKVPreferences before = record;
      ASSERT_EQ(RunSheet(record, page,
                         [&](CAppPrefsDlg& sheet) {
                           c.act(sheet);
                           ClickSheetButton(sheet, kIdOk);
                         }),
                kIdOk);
      EXPECT_EQ(Changes(before, record), c.changes);
      EXPECT_TRUE(messages.messages.empty());
    }
  }

  static QWidget* Item(const CKVPropertySheet& sheet, int32_t id) {
    return FindDialogItem(sheet.GetActivePage(), id);
  }
  // A check box is clicked on its mark, as a user does.
  static void Click(const CKVPropertySheet& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(Item(sheet, id));
    ASSERT_NE(button, nullptr) << id;
    const bool marked = qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, marked ? QPoint(6, button->height() / 2) : button->rect().center());
    QCoreApplication::processEvents();
  }
  static void ClickSheetButton(CKVPropertySheet& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(sheet.GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
  }
  // Replaces the edit's (or the editable list's) text by typing.
  static void Type(const CKVPropertySheet& sheet, int32_t id, const QString& text) {
    QWidget* item = Item(sheet, id);
    auto* edit = qobject_cast<QLineEdit*>(item);
    if (auto* combo = qobject_cast<QComboBox*>(item); combo != nullptr) edit = combo->lineEdit();
    ASSERT_NE(edit, nullptr) << id;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  static std::string Text(const CKVPropertySheet& sheet, int32_t id) {
    QWidget* item = Item(sheet, id);
    if (auto* combo = qobject_cast<QComboBox*>(item)) return combo->currentText().toStdString();
    auto* edit = qobject_cast<QLineEdit*>(item);
    return edit != nullptr ? edit->text().toStdString() : std::string("(no edit)");
  }
  static bool Checked(const CKVPropertySheet& sheet, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(Item(sheet, id));
    return button != nullptr && button->isChecked();
  }
  static bool Enabled(const CKVPropertySheet& sheet, int32_t id) {
    QWidget* item = Item(sheet, id);
    return item != nullptr && item->isEnabled();
  }
  // Opens the list, walks to the entry with the arrow keys and takes it with Enter.
  static void Choose(const CKVPropertySheet& sheet, int32_t id, int position) {
    auto* list = qobject_cast<QComboBox*>(Item(sheet, id));
    ASSERT_NE(list, nullptr) << id;
    list->window()->activateWindow();
    QApplication::setActiveWindow(list->window());
    list->setFocus(Qt::MouseFocusReason);
    list->showPopup();
    QAbstractItemView* entries = list->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    ASSERT_EQ(entries->currentIndex().row(), position);
    QTest::keyClick(entries, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  KVAppErrorHost messages;
  KVAnsweringDialogRunner runner;
  CKVSModalRunnerScope runnerScope{runner};
};

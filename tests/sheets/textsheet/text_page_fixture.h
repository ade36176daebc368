// One text sheet page in a plain sheet of its own, over a document in millimetres; the messages
// the page shows are kept.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <utility>

#include "dialogs/base/dialog_context.h"
#include "dialogs/base/property_sheet.h"
#include "model/base/length_units.h"
#include "model/document/doc_props.h"
#include "model/document/document.h"
#include "platform/ui_host.h"
#include "tests/app/support/app_qt_application.h"
#include "tests/app/support/app_test_support.h"

class TextPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureAppQtApplication();
    kvplatform::SetUiHost(&m_messages);
    m_document.InitNewDocument();
    m_document.GetDocProps().SetUnit(kUnitMillimeters);
  }
  void TearDown() override {
    m_sheet.reset();
    ResetDialogContext();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kvplatform::SetUiHost(nullptr);
  }

  // The page in a sheet of its own, shown, its items made.
  template <class Page>
  Page* ShowPage(std::unique_ptr<Page> made) {
    m_sheet = std::make_unique<CKVPropertySheet>(u"Text", nullptr);
    auto* page = static_cast<Page*>(m_sheet->AddPage(std::move(made)));
    m_sheet->OnInitDialog();
    m_sheet->show();
    QCoreApplication::processEvents();
    return page;
  }

  static QLineEdit* Edit(const CKVPropertyPage& page, int32_t id) {
    auto* edit = qobject_cast<QLineEdit*>(page.GetDlgItem(id));
    EXPECT_NE(edit, nullptr) << "edit " << id;
    return edit;
  }
  static QAbstractButton* Button(const CKVPropertyPage& page, int32_t id) {
    auto* button = qobject_cast<QAbstractButton*>(page.GetDlgItem(id));
    EXPECT_NE(button, nullptr) << "button " << id;
    return button;
  }
  static std::u16string Text(const CKVPropertyPage& page, int32_t id) { return Edit(page, id)->text().toStdU16String(); }
  // Replaces the edit's text by typing, as a user does.
  static void Type(const CKVPropertyPage& page, int32_t id, const QString& text) {
    QLineEdit* edit = Edit(page, id);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // A check box or radio button takes clicks on its mark and text only: it is clicked on its mark.
  static void Click(const CKVPropertyPage& page, int32_t id) {
    QAbstractButton* button = Button(page, id);
    const bool marked = qobject_cast<QRadioButton*>(button) != nullptr || qobject_cast<QCheckBox*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, marked ? QPoint(6, button->height() / 2) : button->rect().center());
    QCoreApplication::processEvents();
  }
  static bool Checked(const CKVPropertyPage& page, int32_t id) { return Button(page, id)->isChecked(); }
  // The length shown with its unit name, in model units.
  static double ShownLength(const CKVPropertyPage& page, int32_t id) {
    return ParseLengthWithUnits(Text(page, id), kUnitInternal);
  }
  static std::u16string Formatted(double value, int unit) {
    std::u16string text;
    FormatLengthWithUnits(text, value, unit, true);
    return text;
  }

  // Opens the list, walks to the entry with the arrow keys and takes it with Enter.
  static void ChooseEntry(QComboBox& list, int position) {
    list.window()->activateWindow();
    QApplication::setActiveWindow(list.window());
    list.setFocus(Qt::MouseFocusReason);
    list.showPopup();
    QAbstractItemView* entries = list.view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entries->isVisible(); }, 2000));
    QTest::keyClick(entries, Qt::Key_Home);
    for (int step = 0; step < position; ++step) QTest::keyClick(entries, Qt::Key_Down);
    ASSERT_EQ(entries->currentIndex().row(), position);
    QTest::keyClick(entries, Qt::Key_Return);
    QCoreApplication::processEvents();
  }

  KVAppErrorHost m_messages;
  CKVDocument m_document;
  std::unique_ptr<CKVPropertySheet> m_sheet;
};

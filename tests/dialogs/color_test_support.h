// What the colour dialog tests share: a document the dialog takes as the active one, and the
// dialog's items read and driven as a user would.
#pragma once

#include <QComboBox>
#include <QSlider>
#include <QTest>

#include "dialog_test_items.h"
#include "dialog_test_support.h"
#include "dialogs/colors/color_dialog_template.h"
#include "dialogs/colors/color_dlg.h"
#include "model/base/model_context.h"
#include "model/document/document.h"

inline uint32_t Rgb(int r, int g, int b) { return KV_COLOR::kRgb | r | g << 8 | b << 16; }
inline uint32_t Cmyk(int c, int m, int y, int k) { return KV_COLOR::kCmyk | c | m << 7 | y << 14 | k << 21; }

class ActiveDocumentServices : public KVAppServices {
 public:
  explicit ActiveDocumentServices(CKVDocument* document) : m_document(document) {}
  CKVDocument* FindLayerDocument(const CKVLayer&) override { return nullptr; }
  CKVDocument* GetCurrentDocument() override { return m_document; }

 private:
  CKVDocument* m_document;
};

// A document with its default palette made active for one test; the custom section starts shown.
class ColorDialogTestBase : public ::testing::Test {
 protected:
  ColorDialogTestBase() : services(&document) {
    document.InitNewDocument();
    previous = ModelContext().app;
    ModelContext().app = &services;
    SetColorDialogCustomShown(true);
  }
  ~ColorDialogTestBase() override {
    ModelContext().app = previous;
    SetColorDialogCustomShown(false);
  }

  void SetEntry(int index, uint32_t word) { document.GetColorTable()[index].color = KV_COLOR(word); }

  DialogTestScope scope;
  CKVDocument document;
  ActiveDocumentServices services;
  KVAppServices* previous = nullptr;
};

inline CKVColorDlg& ColorDialogOf(CKVDialogWindow& shown) { return dynamic_cast<CKVColorDlg&>(shown); }

inline QSlider* SliderOf(const QWidget& dialog, int32_t id) { return qobject_cast<QSlider*>(ItemOf(dialog, id)); }

// The channel values as the number fields show them, the fourth only when it shows.
inline QStringList ChannelTexts(const QWidget& dialog) {
  QStringList texts;
  for (int i = 0; i < 4; ++i) {
    QWidget* edit = ItemOf(dialog, kColorFirstEdit + i);
    if (edit->isVisibleTo(&dialog)) texts << EditText(dialog, kColorFirstEdit + i);
  }
  return texts;
}

inline int SchemeShown(const QWidget& dialog) {
  return qobject_cast<QComboBox*>(ItemOf(dialog, kColorSchemeCombo))->currentIndex();
}

// Picks the other scheme from the keyboard, as a user steps through the closed combo.
inline void ChooseScheme(const QWidget& dialog, int index) {
  auto* combo = qobject_cast<QComboBox*>(ItemOf(dialog, kColorSchemeCombo));
  combo->setFocus();
  QTest::keyClick(combo, index == 1 ? Qt::Key_Down : Qt::Key_Up);
}

inline void ClickAt(QWidget* picker, QPoint at) { QTest::mouseClick(picker, Qt::LeftButton, {}, at); }

inline QString Utf16(const std::u16string& text) { return QString::fromStdU16String(text); }

// The Hyperlink dialog's items by their ids, for the user's hands of tests/qt_support.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QStringList>

#include "app/links/hyperlink_dialog.h"
#include "tests/qt_support/widget_input.h"

namespace kvlinktest {

// Finds the dialog's items by id, casts them to the kind of widget expected, and passes clicks,
// typing and key picks on to the shared input helpers, so a test can name items by id alone.
inline QComboBox* Combo(CKVHyperlinkDlg& dialog, int32_t id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
inline QAbstractButton* Button(CKVHyperlinkDlg& dialog, int32_t id) {
  return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}
// The id must belong to an item of the dialog, because the pointer is used at once.
inline bool Enabled(CKVHyperlinkDlg& dialog, int32_t id) { return dialog.GetDlgItem(id)->isEnabled(); }
inline bool Checked(CKVHyperlinkDlg& dialog, int32_t id) { return Button(dialog, id)->isChecked(); }
inline void Click(CKVHyperlinkDlg& dialog, int32_t id) { kvwidgetinput::ClickButton(Button(dialog, id)); }
inline void TypeInto(CKVHyperlinkDlg& dialog, int32_t id, const QString& text) {
  kvwidgetinput::TypeIntoCombo(Combo(dialog, id), text);
}
// The index counts from zero in the order of the list, so 1 picks the second entry.
inline void PickWithKeys(CKVHyperlinkDlg& dialog, int32_t id, int index) {
  kvwidgetinput::PickWithKeys(Combo(dialog, id), index);
}
inline QStringList Entries(CKVHyperlinkDlg& dialog, int32_t id) { return kvwidgetinput::ComboEntries(Combo(dialog, id)); }

}  // namespace kvlinktest

// Driving the Hyperlink dialog as a user does: clicks on its buttons, typing into its boxes and
// picking entries of its lists with the keys.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/links/hyperlink_dialog.h"

namespace kvlinktest {

inline QComboBox* Combo(CKVHyperlinkDlg& dialog, int32_t id) { return qobject_cast<QComboBox*>(dialog.GetDlgItem(id)); }
inline QAbstractButton* Button(CKVHyperlinkDlg& dialog, int32_t id) {
  return qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id));
}
inline bool Enabled(CKVHyperlinkDlg& dialog, int32_t id) { return dialog.GetDlgItem(id)->isEnabled(); }
inline bool Checked(CKVHyperlinkDlg& dialog, int32_t id) { return Button(dialog, id)->isChecked(); }

inline void Click(CKVHyperlinkDlg& dialog, int32_t id) {
  QAbstractButton* button = Button(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  // On the box or the start of the label: a check box takes no click right of its text.
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, button->width() / 2), button->height() / 2));
}

inline void TypeInto(CKVHyperlinkDlg& dialog, int32_t id, const QString& text) {
  QLineEdit* edit = Combo(dialog, id)->lineEdit();
  ASSERT_NE(edit, nullptr) << id;
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Moves a list's choice with the arrow keys, as a user picks from a closed list.
inline void PickWithKeys(CKVHyperlinkDlg& dialog, int32_t id, int index) {
  QComboBox* combo = Combo(dialog, id);
  ASSERT_NE(combo, nullptr) << id;
  ASSERT_LT(index, combo->count()) << id;
  combo->setFocus();
  for (int step = 0; step <= combo->count() && combo->currentIndex() != index; ++step) {
    QTest::keyClick(combo, combo->currentIndex() > index ? Qt::Key_Up : Qt::Key_Down);
  }
  ASSERT_EQ(combo->currentIndex(), index) << id;
}

inline QStringList Entries(CKVHyperlinkDlg& dialog, int32_t id) {
  QStringList entries;
  QComboBox* combo = Combo(dialog, id);
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

}  // namespace kvlinktest

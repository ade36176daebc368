// A user's hands on single widgets: a click on a button, typing into a combo box's field, and
// picking a list entry with the arrow keys.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <algorithm>

namespace kvwidgetinput {

// On the box or the start of the label: a check box or radio button takes no click right of its
// text.
inline void ClickButton(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                    QPoint(std::min(8, button->width() / 2), button->height() / 2));
}

// Replaces the field's text by typing.
inline void TypeIntoCombo(QComboBox* combo, const QString& text) {
  ASSERT_NE(combo, nullptr);
  QLineEdit* edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr) << "the list has no field";
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Moves the list's choice with the arrow keys, as a user picks from a closed list.
inline void PickWithKeys(QComboBox* combo, int index) {
  ASSERT_NE(combo, nullptr);
  ASSERT_LT(index, combo->count());
  combo->setFocus();
  for (int step = 0; step <= combo->count() && combo->currentIndex() != index; ++step) {
    QTest::keyClick(combo, combo->currentIndex() > index ? Qt::Key_Up : Qt::Key_Down);
  }
  ASSERT_EQ(combo->currentIndex(), index);
}

inline QStringList ComboEntries(const QComboBox* combo) {
  QStringList entries;
  for (int i = 0; combo != nullptr && i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

}  // namespace kvwidgetinput

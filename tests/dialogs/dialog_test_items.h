// Acting on dialog items as a user does: typing into an edit, clicking a button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/base/dialog_template.h"

inline QWidget* ItemOf(const QWidget& dialog, int32_t id) {
  QWidget* item = FindDialogItem(&dialog, id);
  EXPECT_NE(item, nullptr) << "no item " << id;
  return item;
}

// Replaces the edit's text by typing, the way a user selects the old text and types over it.
inline void TypeInto(const QWidget& dialog, int32_t id, const QString& text) {
  auto* edit = qobject_cast<QLineEdit*>(ItemOf(dialog, id));
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

// On the box or the start of the label: a check box or radio button takes no click right of its
// text.
inline void Click(const QWidget& dialog, int32_t id) {
  auto* button = qobject_cast<QAbstractButton*>(ItemOf(dialog, id));
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(std::min(8, button->width() / 2), button->height() / 2));
}

inline QString EditText(const QWidget& dialog, int32_t id) {
  auto* edit = qobject_cast<QLineEdit*>(ItemOf(dialog, id));
  return edit != nullptr ? edit->text() : QString();
}

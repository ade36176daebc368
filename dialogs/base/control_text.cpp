/*
 * Reads, writes and selects a widget's text by testing its class with casts until one fits.
 * Reading and writing test the kinds in the same order, so a given widget takes the same branch in
 * both, and a widget of no listed kind falls back to its window title. Nothing is kept between
 * calls.
 */
#include "dialogs/base/control_text.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

std::u16string ReadItemText(const QWidget& item) {
  QString text;
  if (auto* edit = qobject_cast<const QLineEdit*>(&item)) {
    text = edit->text();
  } else if (auto* multiLine = qobject_cast<const QPlainTextEdit*>(&item)) {
    text = multiLine->toPlainText();
  } else if (auto* label = qobject_cast<const QLabel*>(&item)) {
    text = label->text();
  } else if (auto* button = qobject_cast<const QAbstractButton*>(&item)) {
    text = button->text();
  } else if (auto* combo = qobject_cast<const QComboBox*>(&item)) {
    text = combo->currentText();
  } else if (auto* group = qobject_cast<const QGroupBox*>(&item)) {
    text = group->title();
  } else {
    text = item.windowTitle();
  }
  return text.toStdU16String();
}

void WriteItemText(QWidget& item, const std::u16string& text) {
  const QString value = QString::fromStdU16String(text);
  if (auto* edit = qobject_cast<QLineEdit*>(&item)) {
    edit->setText(value);
  } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(&item)) {
    multiLine->setPlainText(value);
  } else if (auto* label = qobject_cast<QLabel*>(&item)) {
    label->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(&item)) {
    button->setText(value);
  } else if (auto* combo = qobject_cast<QComboBox*>(&item)) {
    if (combo->isEditable()) {
      combo->setEditText(value);
    } else {
      // findText answers -1 for a text not in the list, and index -1 clears the selection, so an
      // unknown text does not leave the old entry showing. The match ignores case.
      combo->setCurrentIndex(combo->findText(value, Qt::MatchFixedString));
    }
  } else if (auto* group = qobject_cast<QGroupBox*>(&item)) {
    group->setTitle(value);
  } else {
    item.setWindowTitle(value);
  }
}

void SelectItemText(QWidget& item) {
  item.setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(&item)) {
    edit->selectAll();
  } else if (auto* multiLine = qobject_cast<QPlainTextEdit*>(&item)) {
    multiLine->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(&item)) {
    // lineEdit() is null for a combo that is not editable; such a combo only takes the focus.
    if (combo->lineEdit() != nullptr) combo->lineEdit()->selectAll();
  }
}

void SetRadioChecked(QAbstractButton& radio, bool checked) {
  QButtonGroup* group = radio.group();
  const bool exclusive = group != nullptr && group->exclusive();
  const bool autoExclusive = radio.autoExclusive();
  // Qt refuses to clear the checked button of an exclusive group or of auto-exclusive siblings, so
  // both rules are off during the change and then put back as they were found. While they are off,
  // checking this button leaves the others unchanged.
  if (group != nullptr) group->setExclusive(false);
  radio.setAutoExclusive(false);
  radio.setChecked(checked);
  radio.setAutoExclusive(autoExclusive);
  if (group != nullptr) group->setExclusive(exclusive);
}

/*
 * Copies values between dialog items and variables, one call per item, in the direction m_saving
 * sets. Each exchange method asks Item for its widget, and Item answers null once a check has
 * failed, so later calls leave both item and value alone. Nothing here clears that failed state,
 * so an exchange object serves one pass; CKVDialog::UpdateData builds a new one each time. A range
 * check belongs after the exchange that fills its value.
 */
#include "dialogs/base/data_exchange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_template.h"
#include "model/base/number_text.h"
#include "platform/ui_host.h"

QWidget* KVDataExchange::Item(int32_t id) const {
  return m_failed ? nullptr : FindDialogItem(&m_dialog, id);
}

void KVDataExchange::Text(int32_t id, std::u16string& value) {
  QWidget* item = Item(id);
  if (item == nullptr) return;
  if (m_saving) {
    value = ReadItemText(*item);
  } else {
    WriteItemText(*item, value);
  }
}

void KVDataExchange::Int(int32_t id, int32_t& value) {
  QWidget* item = Item(id);
  if (item == nullptr) return;
  if (m_saving) {
    value = ParseIntegerPrefix(ReadItemText(*item));
  } else {
    WriteItemText(*item, FormatDecimalText(value));
  }
}

void KVDataExchange::Double(int32_t id, double& value) {
  QWidget* item = Item(id);
  if (item == nullptr) return;
  if (m_saving) {
    value = ParseFloatPrefix(ReadItemText(*item));
  } else {
    WriteItemText(*item, FormatGeneralText(value));
  }
}

// Works on any QAbstractButton, but only a QCheckBox can report or take the indeterminate state.
// On a box that is not tristate, state 2 shows as unchecked.
void KVDataExchange::Check(int32_t id, int32_t& state) {
  auto* box = qobject_cast<QAbstractButton*>(Item(id));
  if (box == nullptr) return;
  auto* checkBox = qobject_cast<QCheckBox*>(box);
  if (m_saving) {
    state = checkBox != nullptr ? static_cast<int32_t>(checkBox->checkState() == Qt::Checked   ? 1
                                                       : checkBox->checkState() == Qt::Unchecked ? 0
                                                                                                 : 2)
                                : (box->isChecked() ? 1 : 0);
  } else if (checkBox != nullptr) {
    checkBox->setCheckState(state == 1 ? Qt::Checked : state == 2 && checkBox->isTristate() ? Qt::PartiallyChecked
                                                                                             : Qt::Unchecked);
  } else {
    box->setChecked(state == 1);
  }
}

void KVDataExchange::Radio(int32_t firstId, int32_t& index) {
  // Returning here keeps index unchanged after a failed check; past this point saving overwrites
  // it, with -1 when no button is checked.
  if (Item(firstId) == nullptr) return;
  int32_t checked = -1;
  int32_t position = 0;
  // The group ends at the first id that has no button. With firstId 100 and buttons 100 to 102,
  // index 1 turns position 1 on and positions 0 and 2 off, and position 3 ends the loop.
  for (auto* button = qobject_cast<QAbstractButton*>(Item(firstId)); button != nullptr;
       button = qobject_cast<QAbstractButton*>(Item(firstId + ++position))) {
    if (m_saving) {
      if (checked < 0 && button->isChecked()) checked = position;
    } else {
      SetRadioChecked(*button, position == index);
    }
  }
  if (m_saving) index = checked;
}

void KVDataExchange::ComboIndex(int32_t id, int32_t& index) {
  QWidget* item = Item(id);
  if (auto* combo = qobject_cast<QComboBox*>(item)) {
    if (m_saving) {
      index = combo->currentIndex();
    } else {
      // An index outside the entries, such as 3 with three of them, clears the selection.
      combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    }
  } else if (auto* list = qobject_cast<QListWidget*>(item)) {
    if (m_saving) {
      index = list->currentRow();
    } else {
      list->setCurrentRow(index >= 0 && index < list->count() ? index : -1);
    }
  }
}

void KVDataExchange::IntRange(int32_t id, int32_t value, int32_t min, int32_t max, const std::u16string& message) {
  if (!m_saving || m_failed) return;
  // Both bounds are allowed: with 1..10, the values 0 and 11 fail.
  if (value < min || value > max) Fail(id, message);
}

void KVDataExchange::Fail(int32_t id, const std::u16string& message, int icon) {
  // Only the first failure is reported, so one pass shows at most one message.
  if (m_failed) return;
  kvplatform::GetUiHost().ShowAppMessage(message, kvplatform::kMessageOkOnly | icon, std::u16string());
  if (QWidget* item = FindDialogItem(&m_dialog, id)) SelectItemText(*item);
  m_failed = true;
}

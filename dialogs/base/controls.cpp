/*
 * Finds a dialog's item by its id and passes each operation on to the Qt widget, if there is one.
 * The constructor and Attach both go through AttachToDialog, which alone sets the dialog and item
 * pointers. Those pointers turn null when Qt destroys the widget, so each operation tests the item
 * again before using it.
 */
#include "dialogs/base/controls.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTreeWidget>

#include "dialogs/base/control_text.h"
#include "dialogs/base/dialog_template.h"

CKVControl::CKVControl(QWidget* dialog, int32_t itemId) : m_itemId(itemId) { AttachToDialog(dialog); }

bool CKVControl::Attach(QWidget* dialog, int32_t itemId) {
  m_itemId = itemId;
  return AttachToDialog(dialog);
}

bool CKVControl::AttachToDialog(QWidget* dialog) {
  if (dialog == nullptr) return false;
  m_dialog = dialog;
  m_item = FindDialogItem(dialog, m_itemId);
  // A failed lookup also drops the item held before.
  return !m_item.isNull();
}

void CKVControl::GetText(std::u16string& text) const {
  if (m_item) text = ReadItemText(*m_item);
}

void CKVControl::SetText(const std::u16string& text) {
  if (m_item) WriteItemText(*m_item, text);
}

bool CKVControl::Enable() {
  if (!m_item) return false;
  m_item->setEnabled(true);
  m_item->update();
  return true;
}

bool CKVControl::Disable() {
  if (!m_item) return false;
  m_item->setEnabled(false);
  m_item->update();
  return true;
}

void CKVControl::Show() {
  if (m_item) m_item->show();
}

void CKVControl::Hide() {
  if (m_item) m_item->hide();
}

void CKVControl::SetFocus() {
  if (m_item) m_item->setFocus(Qt::OtherFocusReason);
}

void CKVControl::Invalidate() {
  if (m_item) m_item->update();
}

void CKVControl::Redraw() {
  if (m_item) m_item->repaint();
}

bool CKVControl::HasFocus() const {
  // Without the item test, a missing item would count as focused whenever no widget has the focus,
  // since both pointers are then null.
  return m_item && QApplication::focusWidget() == m_item.data();
}

namespace {

bool IsCheckingButton(const QWidget* item) {
  return qobject_cast<const QCheckBox*>(item) != nullptr || qobject_cast<const QRadioButton*>(item) != nullptr;
}

}  // namespace

void CKVControl::SetCheck(int32_t state) {
  auto* button = qobject_cast<QAbstractButton*>(m_item.data());
  if (button == nullptr) return;
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    // Qt turns a box tristate when it is set partially checked, so state 2 on a two-state box
    // clears it instead.
    box->setCheckState(state == 1                        ? Qt::Checked
                       : state == 2 && box->isTristate() ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
  } else if (IsCheckingButton(button)) {
    SetRadioChecked(*button, state != 0);
  } else {
    button->setDown(state != 0);
  }
}

int32_t CKVControl::GetCheck() const {
  auto* button = qobject_cast<QAbstractButton*>(m_item.data());
  if (button == nullptr) return 0;
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    return box->checkState() == Qt::Checked ? 1 : box->checkState() == Qt::PartiallyChecked ? 2 : 0;
  }
  // Reads what SetCheck wrote: the checked state of a radio button, the down state of a push
  // button. A radio button set with 2 reads back as 1.
  return IsCheckingButton(button) ? (button->isChecked() ? 1 : 0) : (button->isDown() ? 1 : 0);
}

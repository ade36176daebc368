/*
 * Small helpers that work at two levels: on a single Qt combo box, by text or item data, and on
 * the tool-bar buttons of a command, through the toolkit's per-command lookups or ComboButtonsOf.
 * The box helpers accept a null box and then do nothing or return empty text.
 */
#include "shell/toolbars/combo_functions.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "shell/toolbars/common_combo_button.h"
#include "toolkit/buttons/combo_box_button.h"

std::u16string GetComboText(const QComboBox* box) {
  if (box == nullptr) return {};
  const int at = box->currentIndex();
  // Qt keeps the index while the user types over it; the typed text is then the choice.
  if (at >= 0 && (!box->isEditable() || box->itemText(at) == box->currentText())) {
    return box->itemText(at).toStdU16String();
  }
  // With "100%" still selected and "85" typed over it, the texts differ and "85" is returned. A
  // fixed list with no selection gives an empty string.
  return box->isEditable() ? box->currentText().toStdU16String() : std::u16string();
}

void SelectComboText(QComboBox* box, const std::u16string& text) {
  if (box == nullptr) return;
  const QString wanted = QString::fromStdU16String(text);
  const int index = box->findText(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Index -1 also clears an editable box's text, so the wanted text must be set after this call.
  box->setCurrentIndex(index);
  if (index < 0 && box->isEditable()) box->setEditText(wanted);
}

void SelectComboItemByData(QComboBox* box, int64_t data) {
  if (box == nullptr) return;
  const int at = box->currentIndex();
  // Keeps the selection when several items carry the same data; the loop would jump to the first.
  // An item without data reads as 0.
  if (at >= 0 && box->itemData(at).toLongLong() == data) return;
  for (int i = 0; i < box->count(); ++i) {
    if (box->itemData(i).toLongLong() == data) {
      box->setCurrentIndex(i);
      return;
    }
  }
  box->setCurrentIndex(-1);
}

bool IsFocusWindow(const QWidget* widget) { return widget != nullptr && QApplication::focusWidget() == widget; }

bool ComboHasFocus() { return CKVSToolbarComboBoxButton::AnyComboHasFocus(); }

void UpdateComboButtonValue(uint32_t command, uint32_t value) {
  const int selected = CKVSToolbarComboBoxButton::GetCurSelForCommand(command);
  if (selected >= 0 && CKVSToolbarComboBoxButton::GetItemDataForCommand(command, selected) == value) return;
  CKVSToolbarComboBoxButton::SelectItemForCommand(command, value);
}

void RefreshComboButtons(uint32_t command, bool keepList) {
  for (CCommonComboBoxButton* button : ComboButtonsOf<CCommonComboBoxButton>(command)) {
    button->RefreshContent(!keepList);
  }
}

CCommonComboBoxButton* FindSourceComboButton(uint32_t command) {
  // A missing sender and a sender of another class both come out of the cast as null.
  auto* sender = dynamic_cast<CCommonComboBoxButton*>(CKVSToolbarComboBoxButton::FindSenderForCommand(command));
  if (sender == nullptr || sender->GetControl() == nullptr || sender->GetControl()->isHidden()) return nullptr;
  return sender;
}

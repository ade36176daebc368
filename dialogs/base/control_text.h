// The text of a dialog item, whatever kind of item it is (an edit's contents, a label's or
// button's caption, a combo's shown text), and the check state of its buttons.
#pragma once

#include <string>

class QAbstractButton;
class QWidget;

std::u16string ReadItemText(const QWidget& item);
void WriteItemText(QWidget& item, const std::u16string& text);
// Gives the item the focus and selects its whole text, where it has text to select.
void SelectItemText(QWidget& item);
// Checks or clears a radio button even when it is its group's checked one, as the dialogs'
// code may clear every button of a group.
void SetRadioChecked(QAbstractButton& radio, bool checked);

// The text of a dialog item, whatever kind of item it is (an edit's contents, a label's or
// button's caption, a combo's shown text).
#pragma once

#include <string>

class QWidget;

std::u16string ReadItemText(const QWidget& item);
void WriteItemText(QWidget& item, const std::u16string& text);
// Gives the item the focus and selects its whole text, where it has text to select.
void SelectItemText(QWidget& item);

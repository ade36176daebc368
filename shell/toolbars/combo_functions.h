// The small combo functions the view, the panels and the dialogs share: reading and setting a
// box's text, choosing by item data, and bringing every tool-bar button of a command up to date.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/bars/tool_bar.h"

class QComboBox;
class QWidget;
class CCommonComboBoxButton;

// The selected item's text, else what was typed into the edit field; empty without a box.
std::u16string GetComboText(const QComboBox* box);
// Selects the item with exactly that text; a text no item has shows in the edit field with
// nothing selected (a typed zoom or size). Nothing without a box.
void SelectComboText(QComboBox* box, const std::u16string& text);
// Selects the first item carrying the data, unless the selection carries it already; with no
// such item nothing is selected.
void SelectComboItemByData(QComboBox* box, int64_t data);
// True when the widget has the keyboard focus.
bool IsFocusWindow(const QWidget* widget);
// True from the moment a tool-bar combo takes the focus until one loses it: the idle updates
// leave the texts of the combos alone while the user types in one.
bool ComboHasFocus();

// Shows the item carrying `value` in the command's buttons, unless the first one shows it
// already (cheap enough for every idle update). A value no item carries changes nothing.
void UpdateComboButtonValue(uint32_t command, uint32_t value);
// The program combo button of the command whose box sent the command being handled, when that
// box exists and is shown; null otherwise.
CCommonComboBoxButton* FindSourceComboButton(uint32_t command);
// Every program combo button of the command on every bar refreshes, refilling its list unless
// `keepList`.
void RefreshComboButtons(uint32_t command, bool keepList);

// Every button of that class with the command, on every bar.
template <class Button>
std::vector<Button*> ComboButtonsOf(uint32_t command) {
  std::vector<CKVSToolbarButton*> buttons;
  CKVSToolBar::GetCommandButtons(command, &buttons);
  std::vector<Button*> found;
  for (CKVSToolbarButton* button : buttons) {
    if (auto* typed = dynamic_cast<Button*>(button)) found.push_back(typed);
  }
  return found;
}

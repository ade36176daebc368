// What the text sheet's paragraph, text block and tab pages share for their edits: lengths shown
// and read with unit names, and a handler for text the user types.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

// The length in the unit, with the unit's name.
void ShowLength(QWidget* page, int32_t id, double value, int unit);
// The item's text read as a length, a bare number in the default unit.
double ReadLength(QWidget* page, int32_t id, int defaultUnit);
// The leading decimal number of the text; 0 when it starts with none.
double ReadDecimal(std::u16string_view text);
// Called on each change the user types into the edit, never on text the page sets.
void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler);

// What the text sheet's paragraph, text block and tab pages share for their edits: lengths shown
// and read with unit names, and a handler for text the user types.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The smallest value of a field that takes any length, negative ones included.
inline constexpr double kAnyLength = -1e300;

// The length in the unit, with the unit's name.
void ShowLength(QWidget* page, int32_t id, double value, int unit);
// The item's text read as a length the user typed, a bare number in the default unit; a text
// that is no length, or one below `minimum`, is refused with the number message, the item
// focused with its text selected, and gives nothing.
std::optional<double> ReadTypedField(QWidget* page, int32_t id, int defaultUnit, double minimum = kAnyLength);
// Called on each change the user types into the edit, never on text the page sets.
void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler);

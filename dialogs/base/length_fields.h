// The one way a dialog shows and reads a typed length or number: lengths shown with their unit
// names, a typed value refused with the number message (the item focused, its text selected) so
// the dialog stays open, and a handler for text the user types.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

// The smallest value of a field that takes any length, negative ones included.
inline constexpr double kAnyLength = -1e300;

// The length in the unit, with the unit's name.
void ShowLength(QWidget* page, int32_t id, double value, int unit);
// The item's text read as a length the user typed, a bare number in the default unit; a text
// that is no length, or one below `minimum`, is refused with the number message, the item
// focused with its text selected, and gives nothing.
std::optional<double> ReadTypedField(QWidget* page, int32_t id, int defaultUnit, double minimum = kAnyLength);
// The item's text read as a whole decimal integer within min..max (blanks around it allowed);
// anything else is refused like a length, with `message` or the number message when empty.
std::optional<int32_t> ReadTypedInteger(QWidget* page, int32_t id, int32_t minimum, int32_t maximum,
                                        const std::u16string& message = {});
// The whole decimal integer ReadTypedInteger takes, read without a word; nothing for other text.
std::optional<int32_t> ParseTypedInteger(const std::u16string& text);
// Called on each change the user types into the edit, never on text the page sets.
void OnEditTyped(QWidget* page, int32_t id, std::function<void()> handler);

// The list formulas that Visio keeps in geometry cells, such as NURBS(...) and POLYLINE(...):
// their items and the numbers in them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Strips from the start every character that occurs in `head` (say u"NURBS(") and from the end
// every ")", then splits the rest at commas into items trimmed of white space.
std::vector<std::u16string_view> SplitVisioFormula(std::u16string_view text, std::u16string_view head);

// The number an item begins with; none when it begins with no number or the number is not
// finite, so that no infinity or NaN from a file reaches a cell.
std::optional<double> ReadVisioNumber(std::u16string_view item);

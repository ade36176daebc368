// Colours in Visio cell texts: "#RRGGBB" is a direct colour, any other text a palette number.
#pragma once

#include <optional>
#include <string_view>

#include "model/base/color/color.h"

// The RGB colour of a text that starts with '#' and three hexadecimal parts of one or two digits
// each; nothing for any other text.
std::optional<KV_COLOR> ScanVisioRgb(std::u16string_view text);
// The RGB colour of "#RRGGBB", else the palette index of the whole number n the text starts with
// (|n| & 0xFF, no colour for a negative n; 0 without a number).
KV_COLOR VisioColorWord(std::u16string_view text);

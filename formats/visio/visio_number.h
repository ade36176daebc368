// Numbers in the texts of Visio cells: the number at the start of the text (white space and a sign
// before it allowed, anything after it ignored), read the same whatever the process locale is.
// A value beyond the range of a double counts as no number, so no infinity or NaN that a damaged
// file writes reaches a cell.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "formats/xml/sax/xml_attributes.h"

// Nothing when the text holds no number at its start or the number is not finite.
std::optional<double> ReadVisioDouble(std::u16string_view text);
// The whole number at the start; values beyond 32 bits saturate. Nothing without digits.
std::optional<int32_t> ReadVisioInt(std::u16string_view text);

double ParseVisioDouble(std::u16string_view text, double fallback);
int32_t ParseVisioInt(std::u16string_view text, int32_t fallback);
// TRUE in any case, else a whole number other than 0; an empty text is false.
bool ParseVisioBool(std::u16string_view text);

// The arguments of a formula text such as POLYLINE(0, 0, 1, 2): every leading character that is
// one of `head`'s (the function's name and bracket) and every trailing ")" taken off, the rest
// split at commas and trimmed.
CAttributes VisioFormulaArguments(std::u16string_view formula, std::u16string_view head);

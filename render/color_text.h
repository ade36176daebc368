// The "#RRGGBB" colour text of the XML and web formats.
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"

// Reads "#RRGGBB" (upper or lower case; a shorter text is padded with "0" on the right) into an
// RGB colour word. The colour is first normalised to RGB (a palette index becomes black); false
// leaves it so when the text is not such a colour.
bool ParseHexColorText(std::u16string text, KV_COLOR& colour);
// "#RRGGBB" with upper-case digits from the word's low three bytes.
void FormatHexColorText(std::u16string& out, const KV_COLOR& colour);

uint8_t HexPairToByte(char16_t high, char16_t low);
std::u16string HexDigitsOfByte(int value);
std::u16string CharToString(char c);

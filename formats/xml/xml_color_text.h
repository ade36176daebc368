// The colour texts of the native XML file: "12", "-7", "0, 1", "RGB(255,0,0)", "CMYK(0,100,100,0)".
#pragma once

#include <string>
#include <string_view>

class KV_COLOR;

// The colour's formula text with its leading "_" dropped and every ";" turned into ","; a
// no-colour palette index 0 ("-0") becomes "0, 1", since a minus sign on 0 carries nothing.
std::u16string XmlColorText(const KV_COLOR& color);

// Reads a colour text: an optional prefix of at most five letters before "(" (RGB, RGBA, CMYK,
// CMYKA in any case pick the mode; other prefixes starting with R or C stay in palette mode), then
// numbers of at most ten digits ended by ",", ")" or the text's end. False on a text that breaks
// the form; the colour changes only when the count of numbers fits the mode.
bool ParseXmlColorText(std::string_view text, KV_COLOR& color);

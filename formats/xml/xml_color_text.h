// The colour texts of the native XML file: "12", "-7", "0, 1", "RGB(255,0,0)", "CMYK(0,100,100,0)".
#pragma once

#include <string>

class KV_COLOR;

// The colour's formula text with its leading "_" dropped and every ";" turned into ","; a
// no-colour palette index 0 ("-0") becomes "0, 1", since a minus sign on 0 carries nothing.
std::u16string XmlColorText(const KV_COLOR& color);

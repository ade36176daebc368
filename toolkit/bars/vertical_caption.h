// Captions of buttons on vertical bars: drawn in the downward vertical font, running top to
// bottom, with the mnemonic underline drawn by hand beside the text.
#pragma once

#include <string>

#include "model/base/draw/device_types.h"

class CKVMetaDC;

// Draws `text` (with '&' mnemonics) from `top` downwards, its first line at `right`; the
// mnemonic's mark is a line at `markX`. The port's font is restored afterwards.
void DrawVerticalCaption(CKVMetaDC& port, const std::u16string& text, int right, int top, int bottom,
                         int markX, COLORREF color);

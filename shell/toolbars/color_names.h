// The program's colour words as the tool-bar colour buttons see them: an RGB value from a picker
// turned into a colour word of the active document (its palette index when the palette has the
// value), and the name a colour cell shows as its tip ("Index={005}", "RGB={...}", "CMYK={...}").
#pragma once

#include <cstdint>
#include <string>

#include "model/base/color/color.h"
#include "model/base/draw/device_types.h"

class CColorMenuButton;

// How ColorFromColorRef reads an RGB value.
enum class KVColorRefMode : int {
  kIndexOrRgb = 0,  // the palette index when the palette holds the value, else RGB
  kIndexOnly = 1,   // the palette index, or refused
  kRgb = 2,
  kCmyk = 3,        // the low bits taken as a CMYK word
};

// The palette of the active document; null while none is active.
const KVColorTable* ActiveDocumentPalette();

// Sets `colour` from a picker's value; -1 only sets the no-colour bit. False only when the
// palette-only mode finds no entry (then `colour` is left). An unknown mode changes nothing.
bool ColorFromColorRef(COLORREF value, KV_COLOR& colour, KVColorRefMode mode, const KVColorTable* palette);

// The colour's name; without a palette (no active document) `name` is left as it was.
void FormatColorName(const KV_COLOR& colour, std::u16string& name, const KVColorTable* palette);

// The colour cells of the pickers show the name as their tip, registered under the screen colour.
// Nothing happens while no document is active.
void NameToolbarColor(const KV_COLOR& colour);
void NameToolbarPaletteColors(const CColorMenuButton& button);

// The default 256-colour palette of new documents and libraries, and lookups in a palette.
#pragma once

#include <cstdint>

#include "model/base/color/color.h"

void InitDefaultColorPalette(KVColorTable& palette);
// The first entry holding the colour, -1 for none.
int32_t FindPaletteColor(const KVColorTable& palette, const KV_COLOR& color);
// The 256 colour words of the other palette; nothing without one.
void CopyColorPalette(KVColorTable& palette, const KVColorTable* other);
// A palette-index colour answers its index; any other its nearest entry.
int PaletteIndexOf(const KVColorTable& palette, const KV_COLOR& colour);
// The first entry at the smallest squared RGB distance, each entry resolved without a table.
int NearestPaletteColor(const KVColorTable& palette, uint32_t rgb);

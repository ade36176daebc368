// Matching any colour to an entry of a document's 256-entry colour table.
#pragma once

#include "model/color.h"

// A palette-index colour answers its index; any other its nearest entry.
int PaletteIndexOf(const KVColorTable& palette, const KV_COLOR& colour);
// The first entry at the smallest squared RGB distance, each entry resolved without a table.
int NearestPaletteColor(const KVColorTable& palette, uint32_t rgb);
void ClearPaletteUsage(KVColorTable& palette);

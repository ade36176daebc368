// Matching any colour to an entry of a document's 256-entry colour table.
#pragma once

#include "model/base/color/color.h"
#include "model/base/color/color_palette.h"  // PaletteIndexOf, NearestPaletteColor

void ClearPaletteUsage(KVColorTable& palette);

/*
 * Zeroes the usage of every palette entry, changing nothing else.
 */
#include "render/palette.h"

void ClearPaletteUsage(KVColorTable& palette) {
  for (KV_COLOR_STORAGE& entry : palette) entry.usage = 0;
}

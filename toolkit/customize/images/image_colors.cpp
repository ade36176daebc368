/*
 * Translates between four fixed standard colours and the current system button colours, in both
 * directions, through one table of pairs built afresh from the toolkit's global data on each call.
 */
#include "toolkit/customize/images/image_colors.h"

#include <utility>

#include "toolkit/global_data.h"
#include "toolkit/toolkit_context.h"

namespace {

// Entries 0 to 19 of the default palette, as COLORREF (0x00BBGGRR).
constexpr COLORREF kDefaultPalette[kImagePaletteColors] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
    0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

std::array<std::pair<COLORREF, COLORREF>, 4> StandardColors() {
  const CKVSGlobalData& data = ToolkitGlobalData();
  return {{{0x000000, data.buttonText},
           {0x808080, data.buttonShadow},
           {0xC0C0C0, data.buttonFace},
           {0xFFFFFF, data.buttonHighlight}}};
}

}  // namespace

COLORREF StoredImageColor(COLORREF color) {
  for (const auto& [standard, system] : StandardColors())
    if (color == standard) return system;
  return color;
}

COLORREF ShownImageColor(COLORREF stored) {
  // The first match decides: if only the system's shadow and face colours are equal, such a pixel
  // reads as 0x808080, because that pair stands first.
  for (const auto& [standard, system] : StandardColors())
    if (stored == system) return standard;
  return stored;
}

std::array<COLORREF, kImagePaletteColors> ImagePaletteColors() {
  std::array<COLORREF, kImagePaletteColors> colors{};
  // Entries 0, 7, 12 and 19 are standard colours and are replaced; the other sixteen pass through.
  for (int i = 0; i < kImagePaletteColors; ++i) colors[i] = StoredImageColor(kDefaultPalette[i]);
  return colors;
}

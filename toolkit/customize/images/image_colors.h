// The colours of the button image editor. Button images hold black, the two greys and white as
// the current button text, shadow, face and highlight colours, so the editor writes and shows
// them through that mapping; its palette is the 20 colours of the system's default palette.
#pragma once

#include <array>

#include "model/base/draw/device_types.h"

inline constexpr int kImagePaletteColors = 20;

// A standard colour as it is stored in an image (the current system colour); others unchanged.
COLORREF StoredImageColor(COLORREF color);
// A stored pixel as the editor shows it: the current system colours read as the standard ones.
COLORREF ShownImageColor(COLORREF stored);
// The palette's colours, the standard ones as the current system colours.
std::array<COLORREF, kImagePaletteColors> ImagePaletteColors();

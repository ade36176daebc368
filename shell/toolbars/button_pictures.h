// The program's own button images: a small drawing for each command that has a button, painted
// at start into one 16 x 15 strip per tool-bar resource, so bars, palettes and menus show the same
// picture for a command. The background is the standard button face, which the bars map to the
// current colours.
#pragma once

#include <cstdint>
#include <span>

#include <QImage>

inline constexpr int kButtonImageWidth = 16;
inline constexpr int kButtonImageHeight = 15;

// Whether the command has a drawing of its own.
bool HasButtonPicture(uint32_t command);
// The command's image; a plain button face for a command without a drawing.
QImage DrawButtonPicture(uint32_t command);
// The images of the commands side by side, separators (0) left out.
QImage DrawButtonStrip(std::span<const uint32_t> commands);
// Registers the strip of every tool-bar and palette resource as the toolkit's bitmap of that id,
// unless that id has one already.
void RegisterToolBarBitmaps();

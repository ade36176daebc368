// A name shortened to a cell's width: whole when it fits with 2 pixels to spare, else as many of
// its first characters as fit followed by "...", never fewer than the first character.
#pragma once

#include <string>
#include <string_view>

class QFontMetrics;

std::u16string EllipsizeText(const QFontMetrics& metrics, std::u16string_view text, int width);

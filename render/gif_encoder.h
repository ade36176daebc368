// GIF files through giflib: Qt reads GIF but has no writer. True colour is reduced to one
// palette of at most 256 colours by giflib's median-cut quantiser; grey and black-and-white
// depths get fixed palettes so line drawings stay crisp.
#pragma once

#include <cstdint>
#include <vector>

// Encodes the opaque rows (top first, 4 bytes a pixel: blue, green, red, unused) at the
// kRasterDepth code's depth. False, with `out` empty, when the shape is unsound or giflib fails.
bool EncodeGifFile(const uint8_t* rows, int32_t width, int32_t height, int32_t rowSize,
                   int32_t depth, std::vector<uint8_t>& out);

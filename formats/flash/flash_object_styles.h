// The fill style of an object's fill description: solid, gradient over the object's bounds, or a
// bitmap (pattern cell or texture).
#pragma once

#include <cstdint>
#include <vector>

#include "formats/flash/geometry/flash_shape_records.h"
#include "formats/flash/swf/swf_records.h"

class CFlashMovie;
class FDTDefineShape;
struct CFlashFill;

// Whether a gradient kind is drawn as a bitmap texture rather than a gradient.
bool FlashGradientIsTexture(int32_t kind);
bool FlashGradientIsRadial(int32_t kind);
// The gradient square of SWF (32768 twips a side about the origin) laid over the bounds.
FMatrix FlashGradientMatrix(int32_t kind, const CFlashTwipsRect& bounds);

// Pixels of blue, green, red and alpha bytes (a word 0xAARRGGBB) as the bytes 0, red, green,
// blue of a 32-bit SWF bitmap.
std::vector<uint8_t> FlashArgbBytes(const std::vector<uint32_t>& pixels);

// Adds the fill's style to the shape (and any bitmap it needs to the movie); returns its index.
int FlashAddFillStyle(CFlashMovie& movie, FDTDefineShape& shape, const CFlashFill& fill, const CFlashTwipsRect& bounds);

// The icon block a dragged or copied item travels with under the object icon format: bits per
// pixel, rows, bytes per row (each int32, little-endian), then the rows. One encoder for every
// writer (the library windows, the view's transfer item) and one bounded reader for drops.
#pragma once

#include <cstdint>
#include <vector>

struct KVImageBlock;

// An icon block from outside larger than this is ignored; a master's own icon is 32 x 32.
inline constexpr int32_t kMaxDroppedIconSide = 256;

std::vector<uint8_t> EncodeIconBlock(const KVImageBlock& icon);
// False for a block whose header or size does not describe a 32-bit icon of at most
// kMaxDroppedIconSide pixels a side filled by its rows.
bool DecodeIconBlock(const std::vector<uint8_t>& bytes, KVImageBlock& icon);

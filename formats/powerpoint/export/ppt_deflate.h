// Compression of metafile blips: zlib format, level 6.
#pragma once

#include <cstdint>
#include <vector>

// The compressed bytes; empty when compression failed.
std::vector<uint8_t> PptDeflate(const uint8_t* bytes, uint32_t count);

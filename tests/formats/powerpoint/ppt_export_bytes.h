// Little-endian reads over bytes the export wrote, for the export's tests.
#pragma once

#include <cstdint>
#include <vector>

struct PptExportBytes {
  const std::vector<uint8_t>& bytes;

  uint32_t U8(size_t at) const { return at < bytes.size() ? bytes[at] : 0xFFFFFFFF; }
  uint32_t U16(size_t at) const { return at + 2 <= bytes.size() ? bytes[at] | (bytes[at + 1] << 8) : 0xFFFFFFFF; }
  uint32_t U32(size_t at) const {
    return at + 4 <= bytes.size() ? U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16) : 0xFFFFFFFF;
  }
  // The 16-bit values from `at`, `count` of them.
  std::vector<uint32_t> U16s(size_t at, size_t count) const {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count; ++i) out.push_back(U16(at + 2 * i));
    return out;
  }
};

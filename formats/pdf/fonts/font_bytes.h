// Big-endian reads from font data whose bounds the caller has checked, and the four-character
// table tags as numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr uint32_t FontTableTag(const char (&tag)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(tag[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(tag[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(tag[2])) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(tag[3]));
}

// Each read answers 0 for bytes outside the data, so a careless offset reads nothing real.
inline uint16_t FontU16(std::span<const uint8_t> data, size_t at) {
  if (at > data.size() || data.size() - at < 2) return 0;
  return static_cast<uint16_t>((data[at] << 8) | data[at + 1]);
}
inline int16_t FontS16(std::span<const uint8_t> data, size_t at) { return static_cast<int16_t>(FontU16(data, at)); }
inline uint32_t FontU32(std::span<const uint8_t> data, size_t at) {
  if (at > data.size() || data.size() - at < 4) return 0;
  return (static_cast<uint32_t>(data[at]) << 24) | (static_cast<uint32_t>(data[at + 1]) << 16) |
         (static_cast<uint32_t>(data[at + 2]) << 8) | static_cast<uint32_t>(data[at + 3]);
}

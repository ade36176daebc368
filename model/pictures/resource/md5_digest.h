// The MD5 message digest (RFC 1321); only the resource-id generator's random node id uses it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

std::array<uint8_t, 16> Md5Digest(const uint8_t* data, size_t size);

/*
 * Pads a copy of the input to whole 64-byte blocks, then mixes each block into four running 32-bit
 * words that become the 16 digest bytes. Words are assembled and taken apart byte by byte, so the
 * result does not depend on the machine's byte order. The table of constants is computed on the
 * first call and reused afterwards.
 */
#include "model/pictures/resource/md5_digest.h"

#include <cmath>
#include <vector>

namespace {

// One row per round of 16 steps.
constexpr uint32_t kMd5Shifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                     5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                     4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                     6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Needs n from 1 to 31, because a shift by 32 is undefined; the shifts in the table run from 4 to
// 23.
uint32_t RotateLeft(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

// The sine table: floor(abs(sin(i + 1)) * 2^32).
const std::array<uint32_t, 64>& Md5Constants() {
  static const std::array<uint32_t, 64> table = [] {
    std::array<uint32_t, 64> t{};
    for (size_t i = 0; i < t.size(); ++i) {
      // The angle is in radians. For i = 0, sin(1) is about 0.84147, which gives 0xd76aa478.
      t[i] = static_cast<uint32_t>(
          std::floor(std::fabs(std::sin(static_cast<double>(i + 1))) * 4294967296.0));
    }
    return t;
  }();
  return table;
}

}  // namespace

std::array<uint8_t, 16> Md5Digest(const uint8_t* data, size_t size) {
  std::vector<uint8_t> message(data, data + size);
  const uint64_t bitLength = static_cast<uint64_t>(size) * 8;
  // The marker byte is added even when the length already fits. Three input bytes grow to 4, then
  // 56, then 64; 56 input bytes no longer leave room for the length and grow to 128, two blocks.
  message.push_back(0x80);
  while (message.size() % 64 != 56) message.push_back(0);
  // The length in bits, taken before padding, goes in low byte first.
  for (int i = 0; i < 8; ++i) message.push_back(static_cast<uint8_t>(bitLength >> (8 * i)));

  uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const std::array<uint32_t, 64>& k = Md5Constants();
  for (size_t block = 0; block < message.size(); block += 64) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
      const uint8_t* p = &message[block + static_cast<size_t>(i) * 4];
      m[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t i = 0; i < 64; ++i) {
      uint32_t f = 0;
      uint32_t g = 0;
      if (i < 16) {
        f = (b & c) | (~b & d);
        // g picks the message word. The first round reads them in order; later rounds step by 5, 3
        // and 7 modulo 16, so each round still uses all 16 once. Step 16 reads word 1 and step 17
        // word 6.
        g = i;
      } else if (i < 32) {
        f = (d & b) | (~d & c);
        g = (5 * i + 1) % 16;
      } else if (i < 48) {
        f = b ^ c ^ d;
        g = (3 * i + 5) % 16;
      } else {
        f = c ^ (b | ~d);
        g = (7 * i) % 16;
      }
      // The old d is saved first, and c takes the old b before b changes; another order would feed
      // new values into the same step.
      const uint32_t next = d;
      d = c;
      c = b;
      b = b + RotateLeft(a + f + k[i] + m[g], kMd5Shifts[i]);
      a = next;
    }
    // The block's result is added to the state it began with, wrapping modulo 2^32, so blocks must
    // be processed in order.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
  }
  std::array<uint8_t, 16> digest{};
  for (int i = 0; i < 16; ++i)
    digest[static_cast<size_t>(i)] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
  return digest;
}

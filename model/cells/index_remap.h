// The (old, new) number pairs recorded while faces and hyperlinks of another table are merged in,
// so that the objects read afterwards can follow.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct KVIndexRemapList {
  static constexpr uint8_t kFacePairs = 0x01;
  static constexpr uint8_t kLinkPairs = 0x02;

  using Pairs = std::vector<std::pair<int32_t, int32_t>>;

  uint8_t flags = 0;
  Pairs facePairs;
  Pairs linkPairs;

  // The new number of the first pair whose old number is `old`, else `old` itself.
  static int32_t Map(const Pairs& pairs, int32_t old) {
    for (const auto& [from, to] : pairs) {
      if (from == old) return to;
    }
    return old;
  }
};

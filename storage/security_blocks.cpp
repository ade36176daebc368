/*
 * Converts 512-byte blocks to and from their 1024-byte stored form. Encoding splits the bytes into
 * 6-bit symbols, scatters filler, drops the symbols in order into the free positions and combines
 * bytes with the key. Decoding undoes the key, passes over bytes that are no symbols and joins the
 * rest. Both share one alphabet, built at first use.
 */
#include "storage/security_blocks.h"

#include <cmath>
#include <string_view>

namespace {

// The 64 symbols: distinct, nonzero byte values in a fixed order.
struct SecurityAlphabet {
  std::array<uint8_t, 64> symbols{};
  std::array<int16_t, 256> indexOf{};  // -1 for a byte that is no symbol
  std::array<uint8_t, 192> filler{};   // the other byte values: 255, then 0 to 254

  SecurityAlphabet() {
    indexOf.fill(-1);
    for (int i = 0; i < 64; ++i) {
      // Values run from 1 to 251, so 0 can mark a free position in EncodeSecurityBlock; i = 7
      // gives 270 % 251 + 1 = 20.
      symbols[i] = static_cast<uint8_t>((i * 37 + 11) % 251 + 1);  // 251 is prime: all distinct
      indexOf[symbols[i]] = static_cast<int16_t>(i);
    }
    size_t n = 0;
    if (indexOf[255] < 0) filler[n++] = 255;
    for (int b = 0; b < 255; ++b)
      if (indexOf[b] < 0) filler[n++] = static_cast<uint8_t>(b);
  }
};

const SecurityAlphabet& Alphabet() {
  static const SecurityAlphabet alphabet;
  return alphabet;
}

}  // namespace

CKVSAKey::CKVSAKey() {
  static constexpr std::string_view kKeyText =
      "Kalvenstrom Wirelattice keeps its user list apart from the drawing; ";
  constexpr double kSeed = 1103515245.0;
  constexpr double kDivisor = 7919.0;
  constexpr double kFactor = 65521.0;
  // Plain doubles (not extended precision) so that every platform builds the same key.
  double value = std::floor(kSeed / kDivisor);
  for (size_t i = 0; i < m_bytes.size(); ++i) {
    // Multiplying by the reciprocal can round differently from dividing, so rewriting this step
    // could change the key.
    value *= 1.0 / kDivisor;
    value = (value - std::floor(value)) * kFactor;
    auto step = static_cast<uint32_t>(value);
    m_bytes[i] = static_cast<uint8_t>(static_cast<uint8_t>(kKeyText[i % kKeyText.size()]) ^ (step & 0xFF));
  }
}

void EncodeSecurityBlock(const CKey& key, const KVSecurityBlock& block, KVSecurityStoredBlock& stored,
                         const KVSecurityRandom& random) {
  const SecurityAlphabet& alphabet = Alphabet();
  std::array<uint8_t, kSecuritySymbolCount> symbols{};
  int n = 0;
  // 170 groups of three bytes give 680 symbols and the last two bytes three more, 683 together;
  // bytes 65, 66, 67 become indexes 16, 20, 9, 3.
  for (int i = 0; i < kSecurityBlockBytes; i += 3) {
    uint8_t b0 = block[i];
    uint8_t b1 = block[i + 1];
    uint8_t b2 = i + 2 < kSecurityBlockBytes ? block[i + 2] : 0;
    symbols[n++] = alphabet.symbols[b0 >> 2];
    symbols[n++] = alphabet.symbols[((b0 & 3) << 4) | (b1 >> 4)];
    symbols[n++] = alphabet.symbols[((b1 & 15) << 2) | (b2 >> 6)];
    if (i + 2 < kSecurityBlockBytes) symbols[n++] = alphabet.symbols[b2 & 63];
  }

  stored.fill(0);
  int placed = 0;
  // 341 positions are counted, and a filler of 0 leaves its position free, so at least 683 remain
  // for the symbols.
  for (uint16_t attempts = 0; placed < kSecurityStoredBytes - kSecuritySymbolCount; ++attempts) {
    if (attempts == 0xFFFF) throw CSAException("Can not initialize randomizer!");
    uint32_t position = random() % kSecurityStoredBytes;
    if (stored[position] != 0) continue;
    stored[position] = alphabet.filler[random() % alphabet.filler.size()];  // filler 0 leaves room
    ++placed;
  }

  int next = 0;
  // The loop ends with the last symbol, so filler behind it stays without the key; decoding stops
  // at that same symbol.
  for (int k = 0; k < kSecurityStoredBytes && next < kSecuritySymbolCount; ++k) {
    uint8_t keyByte = *key.GetKeyByte(k);
    stored[k] = static_cast<uint8_t>((stored[k] != 0 ? stored[k] : symbols[next++]) ^ keyByte);
  }
}

void DecodeSecurityBlock(const CKey& key, const KVSecurityStoredBlock& stored, KVSecurityBlock& block) {
  const SecurityAlphabet& alphabet = Alphabet();
  block.fill(0);
  int values[4];
  int held = 0;
  int out = 0;
  for (int i = 0; i < kSecurityStoredBytes && out < kSecurityBlockBytes; ++i) {
    int index = alphabet.indexOf[static_cast<uint8_t>(stored[i] ^ *key.GetKeyByte(i))];
    if (index < 0) continue;
    values[held++] = index;
    // The last group holds three symbols for the last two bytes.
    if (held == 4 || (held == 3 && out == kSecurityBlockBytes - 2)) {
      // Indexes 16, 20, 9, 3 give back the bytes 65, 66, 67.
      block[out++] = static_cast<uint8_t>(values[0] << 2 | values[1] >> 4);
      block[out++] = static_cast<uint8_t>((values[1] & 15) << 4 | values[2] >> 2);
      if (held == 4 && out < kSecurityBlockBytes) block[out++] = static_cast<uint8_t>((values[2] & 3) << 6 | values[3]);
      held = 0;
    }
  }
}

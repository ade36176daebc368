// Reads SWF bit fields back, so tests check what a record means rather than only its bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

// One cursor, counted in bits from the start of the buffer, serves both bit fields and byte reads.
// A read past end_ touches no memory; it sets a flag that stays set, so a caller can read a whole
// record and check Overrun() once.
class SwfBitReader {
 public:
  explicit SwfBitReader(std::vector<uint8_t> bytes, size_t start = 0, size_t end = SIZE_MAX)
      : owned_(std::move(bytes)), data_(owned_.data()), bit_(start * 8), end_(std::min(end, owned_.size())) {}
  // Reads bytes the caller keeps alive, without copying them.
  SwfBitReader(const uint8_t* data, size_t size, size_t start, size_t end)
      : data_(data), bit_(start * 8), end_(std::min(end, size)) {}
  SwfBitReader(SwfBitReader&&) = default;  // a moved vector keeps its buffer
  SwfBitReader& operator=(SwfBitReader&&) = default;
  // A copied data_ would still point into the source's owned_ buffer.
  SwfBitReader(const SwfBitReader&) = delete;
  SwfBitReader& operator=(const SwfBitReader&) = delete;

  uint32_t Bits(int n) {
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
      if (bit_ / 8 >= end_) {
        overrun_ = true;
        return value;
      }
      value = (value << 1) | ((data_[bit_ / 8] >> (7 - bit_ % 8)) & 1u);
      ++bit_;
    }
    return value;
  }
  int32_t Signed(int n) {
    if (n == 0) return 0;
    const uint32_t v = Bits(n);
    // Fills the bits above the sign bit: the four bits 1110 give 14, and OR with 0xFFFFFFF0 makes
    // that -2. A width of 32 needs no fill and must skip the shift, which would be undefined.
    if (n < 32 && (v & (1u << (n - 1)))) return static_cast<int32_t>(v | ~((1u << n) - 1));
    return static_cast<int32_t>(v);
  }
  void Align() { bit_ = (bit_ + 7) / 8 * 8; }
  uint8_t U8() {
    Align();
    return static_cast<uint8_t>(Bits(8));
  }
  uint16_t U16() {
    // Read in its own statement, since the order in which | evaluates its operands is unspecified.
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t low = U16();
    return low | (static_cast<uint32_t>(U16()) << 16);
  }
  size_t BytePosition() const { return (bit_ + 7) / 8; }
  bool Overrun() const { return overrun_; }
  bool AtEnd() const { return bit_ / 8 >= end_; }

 private:
  // Declared before data_ because members are initialized in this order and data_ takes its
  // pointer from here.
  std::vector<uint8_t> owned_;
  const uint8_t* data_;
  size_t bit_;
  size_t end_;
  bool overrun_ = false;
};

// Walks shape records up to the end record, following the pen.
struct SwfEdgeWalk {
  bool ok = false;
  int64_t x = 0;
  int64_t y = 0;
  int edges = 0;
  int curvedEdges = 0;
  int moves = 0;
  int styleChanges = 0;
};

inline SwfEdgeWalk WalkSwfEdges(SwfBitReader& reader, int fillBits, int lineBits) {
  SwfEdgeWalk walk;
  for (int guard = 0; guard < 1000000 && !reader.Overrun(); ++guard) {
    if (reader.Bits(1) == 0) {
      const uint32_t flags = reader.Bits(5);
      if (flags == 0) {
        // Bits past the end come back as zero, so a truncated record can look like an end record.
        walk.ok = !reader.Overrun();
        return walk;
      }
      ++walk.styleChanges;
      if (flags & 0x10) return walk;  // new styles never occur in this writer's shapes
      if (flags & 1) {
        const int bits = static_cast<int>(reader.Bits(5));
        // A move gives the pen's absolute position, so it replaces x and y, while edges add to
        // them.
        walk.x = reader.Signed(bits);
        walk.y = reader.Signed(bits);
        ++walk.moves;
      }
      if (flags & 2) reader.Bits(fillBits);
      if (flags & 4) reader.Bits(fillBits);
      if (flags & 8) reader.Bits(lineBits);
      continue;
    }
    ++walk.edges;
    const bool straight = reader.Bits(1) == 1;
    // The stored width is two less than the real one, giving 2 to 17 bits.
    const int bits = static_cast<int>(reader.Bits(4)) + 2;
    if (straight) {
      if (reader.Bits(1) == 1) {
        walk.x += reader.Signed(bits);
        walk.y += reader.Signed(bits);
      } else if (reader.Bits(1) == 1) {
        walk.y += reader.Signed(bits);
      } else {
        walk.x += reader.Signed(bits);
      }
    } else {
      ++walk.curvedEdges;
      // First the control point's offset, then the anchor's offset from there, so the pen lands on
      // their sum.
      for (int i = 0; i < 2; ++i) {
        walk.x += reader.Signed(bits);
        walk.y += reader.Signed(bits);
      }
    }
  }
  return walk;
}

// A seekable byte stream over a memory block: either a block the stream owns and grows as it is
// written (records built before their place and length are known), or a block handed to it,
// fixed in size, read-only unless the caller allows writing (embedded data read on import).
// Failures are kept as a sticky error code and show only in the counts the calls return.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CPptMemStream {
 public:
  // A write was refused, or the block could not grow.
  static constexpr uint32_t kErrorWriteRefused = 3088;
  // A fixed block is full, or the initial block could not be allocated.
  static constexpr uint32_t kErrorBlockFull = 2321;
  // Flag of the constructor over a given block: writes are allowed.
  static constexpr uint32_t kFlagWritable = 2;
  // Seek target meaning the end of the data.
  static constexpr int64_t kSeekEnd = -1;
  // The largest block a growable stream grows to; the format's offsets are 32-bit.
  static constexpr size_t kMaxCapacity = 0x7FFFFFFF;

  // A growable stream: an owned block of the initial capacity that grows by at least the
  // increment (an increment below 16 becomes 16).
  explicit CPptMemStream(size_t initialCapacity = 512, size_t increment = 64);
  // A fixed stream over the caller's block of size bytes; writable only with kFlagWritable.
  CPptMemStream(uint8_t* block, size_t size, uint32_t flags);
  // A read-only fixed stream over the caller's bytes.
  struct ReadOnly {};
  CPptMemStream(const uint8_t* block, size_t size, ReadOnly);

  CPptMemStream(const CPptMemStream&) = delete;
  CPptMemStream& operator=(const CPptMemStream&) = delete;

  // The low 1, 2 or 4 bytes of the value, little-endian.
  CPptMemStream& Write8(uint32_t value);
  CPptMemStream& Write16(uint32_t value);
  CPptMemStream& Write32(uint32_t value);
  // The number of bytes written: 0 for n = 0, for a read-only stream and while an error is kept;
  // a full fixed block writes what fits.
  size_t WriteBytes(const void* buffer, size_t n);

  // One byte; out is unchanged and the short-read flag set at the end of the data.
  CPptMemStream& ReadByte(uint8_t& out);
  // The number of bytes read; fewer than n sets the short-read flag.
  size_t ReadBytes(void* buffer, size_t n);

  // Absolute position (kSeekEnd: the end of the data); returns the new position. Past the end a
  // growable stream grows, the gap reading as zeros; a fixed one stops at the end of its data.
  size_t Seek(int64_t position);
  size_t Skip(int64_t delta);
  size_t Tell() const { return m_position; }

  // Nothing is cached: every byte written is in the block at once.
  void Flush() {}

  const uint8_t* Data() const { return m_block; }
  size_t Size() const { return m_size; }
  size_t Capacity() const { return m_capacity; }
  size_t Increment() const { return m_increment; }
  bool Writable() const { return m_writable; }
  // A copy of the data written so far.
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(m_block, m_block + m_size); }

  uint32_t Error() const { return m_error; }
  bool ShortRead() const { return m_shortRead; }
  void ClearError() {
    m_error = 0;
    m_shortRead = false;
  }

 private:
  bool Grow(size_t n);
  void Fail(uint32_t code) {
    if (m_error == 0) m_error = code;
  }

  std::vector<uint8_t> m_owned;  // the block of a growable stream
  uint8_t* m_block = nullptr;
  size_t m_capacity = 0;
  size_t m_size = 0;
  size_t m_position = 0;
  size_t m_increment = 0;  // 0: a fixed block
  bool m_writable = false;
  uint32_t m_error = 0;
  bool m_shortRead = false;
};

/*
 * Keeps one block with a position, a data size and a capacity, where position <= size <= capacity
 * holds between calls. The integer writers go through WriteBytes and ReadByte through ReadBytes,
 * so bounds, growth and errors are handled there and in Seek. An increment of 0 marks a fixed
 * block, which Grow refuses to enlarge. The first error is kept and stops later writes, but not
 * reads, until it is cleared.
 */
#include "formats/powerpoint/records/ppt_mem_stream.h"

#include <algorithm>
#include <cstring>
#include <new>

// The lower limit of 16 also keeps a growable stream from having increment 0, the mark of a fixed
// block.
CPptMemStream::CPptMemStream(size_t initialCapacity, size_t increment)
    : m_increment(std::max<size_t>(increment, 16)), m_writable(true) {
  if (initialCapacity > kMaxCapacity) {
    Fail(kErrorBlockFull);
  } else {
    try {
      m_owned.assign(initialCapacity, 0);
      m_capacity = initialCapacity;
    } catch (const std::bad_alloc&) {
      Fail(kErrorBlockFull);
    }
  }
  m_block = m_owned.data();
}

// The whole block counts as data from the start, so it can be read at once and writes replace
// bytes in place. A null block gives an empty stream.
CPptMemStream::CPptMemStream(uint8_t* block, size_t size, uint32_t flags)
    : m_block(block),
      m_capacity(block ? size : 0),
      m_size(m_capacity),
      m_writable((flags & kFlagWritable) != 0) {}

CPptMemStream::CPptMemStream(const uint8_t* block, size_t size, ReadOnly)
    // Never written through: the stream is read-only.
    : m_block(const_cast<uint8_t*>(block)), m_capacity(block ? size : 0), m_size(m_capacity) {}

bool CPptMemStream::Grow(size_t n) {
  if (m_increment == 0 || n > kMaxCapacity - m_capacity) return false;
  try {
    m_owned.resize(m_capacity + n, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  m_capacity += n;
  // The resize may have moved the block, so pointers taken from Data() before it no longer hold.
  m_block = m_owned.data();
  return true;
}

CPptMemStream& CPptMemStream::Write8(uint32_t value) {
  const uint8_t byte = static_cast<uint8_t>(value);
  WriteBytes(&byte, 1);
  return *this;
}

CPptMemStream& CPptMemStream::Write16(uint32_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  WriteBytes(bytes, 2);
  return *this;
}

CPptMemStream& CPptMemStream::Write32(uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  WriteBytes(bytes, 4);
  return *this;
}

size_t CPptMemStream::WriteBytes(const void* buffer, size_t n) {
  if (n == 0 || !m_writable || m_error != 0) return 0;
  size_t room = m_capacity - m_position;
  if (n > room) {
    if (m_increment == 0) {
      // A full fixed block takes what fits and refuses the rest.
      Fail(kErrorBlockFull);
      n = room;
      if (n == 0) return 0;
    } else {
      // With capacity 512, increment 64 and position 510, writing 4 bytes falls 2 short and grows
      // the block to 1024; writing 100 falls 98 short and grows it by 512 + 98 to 1122.
      const size_t base = (m_capacity == 0 || m_capacity <= m_increment) ? m_increment : m_capacity;
      const size_t shortfall = n - room;
      // Small shortfalls grow by the whole base, so a large block doubles.
      const size_t grow = shortfall < m_increment ? base : base + shortfall;
      if (!Grow(grow)) {
        Fail(kErrorWriteRefused);
        return 0;
      }
    }
  }
  std::memcpy(m_block + m_position, buffer, n);
  m_position += n;
  // Writing over earlier data, as when a length is patched, must not shorten the stream.
  m_size = std::max(m_size, m_position);
  return n;
}

CPptMemStream& CPptMemStream::ReadByte(uint8_t& out) {
  ReadBytes(&out, 1);
  return *this;
}

size_t CPptMemStream::ReadBytes(void* buffer, size_t n) {
  const size_t count = std::min(n, m_size - std::min(m_position, m_size));
  if (count > 0) std::memcpy(buffer, m_block + m_position, count);
  m_position += count;
  if (count < n) m_shortRead = true;
  return count;
}

size_t CPptMemStream::Seek(int64_t position) {
  if (position == kSeekEnd) {
    m_position = m_size;
    return m_position;
  }
  // Negative targets other than kSeekEnd leave the position alone.
  if (position < 0) return m_position;
  const size_t target = static_cast<size_t>(position);
  if (target <= m_size) {
    m_position = target;
    return m_position;
  }
  if (target >= m_capacity) {
    // A fixed block cannot reach past its end; a growable one grows to hold the target.
    if (m_increment == 0 || target >= kMaxCapacity ||
        !Grow(m_increment + target - m_capacity + 1)) {
      if (m_increment != 0) Fail(kErrorWriteRefused);
      m_position = m_size;
      return m_position;
    }
  }
  // The gap between the old end and the target reads as zeros, never as stale bytes.
  std::memset(m_block + m_size, 0, target - m_size);
  m_size = target;
  m_position = target;
  return m_position;
}

size_t CPptMemStream::Skip(int64_t delta) {
  const int64_t target = static_cast<int64_t>(m_position) + delta;
  // The clamp matters: from position 3 a skip of -4 gives -1, which Seek would take as kSeekEnd.
  return Seek(target < 0 ? 0 : target);
}

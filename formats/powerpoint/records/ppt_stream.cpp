/*
 * A byte vector and a 32-bit position carry all access, and typed values are assembled from or
 * split into single bytes, so the host's byte order does not matter. Transfers and seeks report
 * through Answer, where negative codes raise the sticky failed flag; a short read is positive and
 * leaves it alone. A refused write or seek leaves the position where it was.
 */
#include "formats/powerpoint/records/ppt_stream.h"

#include <cstring>
#include <new>

template <typename T>
CPptStream& CPptStream::ReadLittleEndian(T& out) {
  uint8_t bytes[sizeof(T)] = {};
  uint32_t count = 0;
  // On a short read the caller's variable keeps its old value, yet the position has moved: with 3
  // bytes left, Read32 goes to the end and stores nothing.
  if (ReadBytes(bytes, sizeof(T), &count) == kOk) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | (T(bytes[i]) << (8 * i)));
    out = value;
  }
  return *this;
}

CPptStream& CPptStream::Read8(uint8_t& out) { return ReadLittleEndian(out); }
CPptStream& CPptStream::Read16(uint16_t& out) { return ReadLittleEndian(out); }
CPptStream& CPptStream::Read32(uint32_t& out) { return ReadLittleEndian(out); }

CPptStream& CPptStream::WriteLittleEndian(uint32_t value, uint32_t n) {
  uint8_t bytes[4];
  // The lowest byte goes first and bits above n bytes are dropped: Write16 of 0x12345 stores 45
  // 23.
  for (uint32_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
  WriteBytes(bytes, n);
  return *this;
}

CPptStream& CPptStream::Write8(uint32_t value) { return WriteLittleEndian(value, 1); }
CPptStream& CPptStream::Write16(uint32_t value) { return WriteLittleEndian(value, 2); }
CPptStream& CPptStream::Write32(uint32_t value) { return WriteLittleEndian(value, 4); }

int32_t CPptStream::ReadBytes(void* buffer, uint32_t n, uint32_t* count) {
  const size_t size = m_bytes.size();
  // A position beyond the end counts as nothing available; a plain subtraction would wrap.
  const size_t available = m_position < size ? size - m_position : 0;
  const uint32_t got = static_cast<uint32_t>(available < n ? available : n);
  if (got > 0) std::memcpy(buffer, m_bytes.data() + m_position, got);
  m_position += got;
  if (count) *count = got;
  return Answer(got < n ? kShortRead : kOk);
}

int32_t CPptStream::WriteBytes(const void* buffer, uint32_t n) {
  if (!m_writable) return Answer(kErrorAccessDenied);
  if (n == 0) return Answer(kOk);
  // Subtracting from the limit avoids overflow in the sum: with limit 100 and n = 10, position 90
  // is accepted and 91 refused.
  if (n > m_limit || m_position > m_limit - n) return Answer(kErrorMediumFull);
  const size_t end = size_t(m_position) + n;
  try {
    // Growing zero-fills whatever lies between the old end and the position.
    if (end > m_bytes.size()) m_bytes.resize(end, 0);
  } catch (const std::bad_alloc&) {
    return Answer(kErrorMediumFull);
  }
  std::memcpy(m_bytes.data() + m_position, buffer, n);
  m_position = static_cast<uint32_t>(end);
  return Answer(kOk);
}

int32_t CPptStream::Seek(uint32_t position, int origin) {
  int64_t target = 0;
  switch (origin) {
    case kFromStart:
      target = position == kInvalidPosition ? int64_t(m_bytes.size()) : int64_t(position);
      break;
    case kFromCurrent:
      // The offset is unsigned, so this origin and the next move only forward; Skip goes backward.
      target = int64_t(m_position) + position;
      break;
    case kFromEnd:
      target = int64_t(m_bytes.size()) + position;
      break;
    default:
      return Answer(kErrorInvalidSeek);
  }
  if (target > int64_t(m_limit)) return Answer(kErrorMediumFull);
  m_position = static_cast<uint32_t>(target);
  return Answer(kOk);
}

int32_t CPptStream::Skip(int32_t delta) {
  const int64_t target = int64_t(m_position) + delta;
  if (target < 0) return Answer(kErrorInvalidSeek);
  if (target > int64_t(m_limit)) return Answer(kErrorMediumFull);
  m_position = static_cast<uint32_t>(target);
  return Answer(kOk);
}

bool CPptStream::PopPosition() {
  if (m_saved.empty()) return false;
  // Saved positions are absolute and InsertZeros does not shift them, so one behind an insertion
  // point no longer marks the same byte.
  m_position = m_saved.back();
  m_saved.pop_back();
  return true;
}

int32_t CPptStream::InsertZeros(uint32_t n) {
  if (!m_writable) return Answer(kErrorAccessDenied);
  const size_t size = m_bytes.size();
  if (n > m_limit || size > size_t(m_limit) - n) return Answer(kErrorMediumFull);
  try {
    // A position past the end first brings the stream up to it.
    if (m_position > size) m_bytes.resize(m_position, 0);
    // The position now stands at the first zero, so the next write fills the gap rather than the
    // moved bytes.
    m_bytes.insert(m_bytes.begin() + m_position, n, uint8_t{0});
  } catch (const std::bad_alloc&) {
    return Answer(kErrorMediumFull);
  }
  return Answer(kOk);
}

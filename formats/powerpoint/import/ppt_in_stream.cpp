/*
 * Gives bounds-checked access to a block of bytes. The reads all go through Take, which either
 * copies the whole request and advances or changes only the result code. Wider values are put
 * together from single bytes, low byte first, so the byte order of the host does not matter. The
 * position is kept in 64 bits, apart from the size, because a seek may leave it past the end.
 */
#include "formats/powerpoint/import/ppt_in_stream.h"

#include <cstring>

CPptInStream::CPptInStream(const uint8_t* data, size_t size)
    : m_data(data), m_size(size > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<uint32_t>(size)) {
  if (m_data == nullptr) m_size = 0;
}

bool CPptInStream::Take(void* out, uint32_t n) {
  // The first test guards the subtraction: at position 12 of 10 bytes the unsigned difference
  // would wrap to a huge number and the copy would run outside the block.
  if (m_position > m_size || m_size - m_position < n) {
    m_result = kPptStreamShortRead;
    return false;
  }
  if (n > 0) std::memcpy(out, m_data + m_position, n);
  m_position += n;
  return true;
}

CPptInStream& CPptInStream::Read8(uint8_t& value) {
  uint8_t byte = 0;
  if (Take(&byte, 1)) value = byte;
  return *this;
}

CPptInStream& CPptInStream::Read16(uint16_t& value) {
  uint8_t bytes[2];
  if (Take(bytes, 2)) value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return *this;
}

CPptInStream& CPptInStream::Read32(uint32_t& value) {
  uint8_t bytes[4];
  if (Take(bytes, 4)) {
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  }
  return *this;
}

int32_t CPptInStream::ReadBytes(void* buffer, uint32_t n, uint32_t* count) {
  const bool read = Take(buffer, n);
  // The count speaks for this read alone, while the returned code may still carry the failure of
  // an earlier one.
  if (count != nullptr) *count = read ? n : 0;
  return m_result;
}

int32_t CPptInStream::Seek(int64_t position, int origin) {
  int64_t target = position;
  if (origin == kPptSeekSet && position == 0xFFFFFFFFll) target = m_size;
  else if (origin == kPptSeekCurrent) target = static_cast<int64_t>(m_position) + position;
  else if (origin == kPptSeekEnd) target = static_cast<int64_t>(m_size) + position;
  if (target < 0 || target > 0xFFFFFFFFll) {
    m_result = kPptStreamBadSeek;
    return m_result;
  }
  m_position = static_cast<uint64_t>(target);
  // This clears an earlier short read, and Skip does so too, so a chain of reads must be checked
  // before the next seek.
  m_result = kPptStreamOk;
  return m_result;
}

uint32_t CPptInStream::Tell() const {
  return m_position >= kPptBadPosition ? kPptBadPosition : static_cast<uint32_t>(m_position);
}

uint32_t CPptInStream::Remaining() const {
  return m_position >= m_size ? 0 : static_cast<uint32_t>(m_size - m_position);
}

void CPptInStream::PushPosition() { m_saved.push_back(m_position); }

void CPptInStream::PopPosition() {
  if (m_saved.empty()) return;
  m_position = m_saved.back();
  m_saved.pop_back();
}

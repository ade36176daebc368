/*
 * Encodes settings records as little-endian bytes and decodes them again. The writer's constructor
 * puts the tag and version ahead of any field, and the reader's constructor checks both before a
 * caller can read one. Reads pass through Need before they touch the buffer and then move m_at on,
 * so fields must be read in the order and widths they were written. A failed check throws
 * KVSRecordError.
 */
#include "toolkit/record_archive.h"

#include <cstring>

CKVSRecordWriter::CKVSRecordWriter() {
  m_bytes.assign(std::begin(kKVSRecordTag), std::end(kKVSRecordTag));
  PutU16(kKVSRecordVersion);
}

void CKVSRecordWriter::PutU16(uint16_t value) {
  m_bytes.push_back(static_cast<uint8_t>(value));
  m_bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void CKVSRecordWriter::PutU32(uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Cuts the text at the limit GetText applies, since GetCount would refuse a longer one when it is
// read back.
void CKVSRecordWriter::PutText(const std::u16string& text) {
  const size_t length = std::min<size_t>(text.size(), kKVSMaxRecordText);
  PutU32(static_cast<uint32_t>(length));
  for (size_t i = 0; i < length; ++i) PutU16(static_cast<uint16_t>(text[i]));
}

CKVSRecordReader::CKVSRecordReader(const uint8_t* bytes, size_t size)
    : m_bytes(bytes), m_size(bytes == nullptr ? 0 : size) {
  // A null buffer was given size 0 above, so this throws before memcmp can touch the pointer.
  Need(sizeof kKVSRecordTag);
  if (std::memcmp(m_bytes, kKVSRecordTag, sizeof kKVSRecordTag) != 0) {
    throw KVSRecordError("the record does not start with the toolkit's format tag");
  }
  m_at = sizeof kKVSRecordTag;
  m_version = GetU16();
  if (m_version == 0 || m_version > kKVSRecordVersion) {
    throw KVSRecordError("the record has an unknown version " + std::to_string(m_version));
  }
}

void CKVSRecordReader::Need(size_t bytes) const {
  // m_at never passes m_size, so the subtraction cannot wrap, while m_at + bytes could for a huge
  // request.
  if (bytes > m_size - m_at) throw KVSRecordError("the record ends early");
}

uint8_t CKVSRecordReader::GetU8() {
  Need(1);
  return m_bytes[m_at++];
}

uint16_t CKVSRecordReader::GetU16() {
  Need(2);
  const uint16_t value = static_cast<uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
  m_at += 2;
  return value;
}

uint32_t CKVSRecordReader::GetU32() {
  Need(4);
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | m_bytes[m_at + i];
  m_at += 4;
  return value;
}

bool CKVSRecordReader::GetBool() {
  const uint8_t value = GetU8();
  if (value > 1) throw KVSRecordError("the record has a flag that is neither 0 nor 1");
  return value == 1;
}

std::u16string CKVSRecordReader::GetText() {
  const uint32_t length = GetCount(kKVSMaxRecordText, 2);
  std::u16string text(length, u'\0');
  for (uint32_t i = 0; i < length; ++i) text[i] = static_cast<char16_t>(GetU16());
  return text;
}

uint32_t CKVSRecordReader::GetCount(uint32_t limit, uint32_t minItemBytes) {
  const uint32_t count = GetU32();
  if (count > limit) throw KVSRecordError("the record holds a count beyond its bound");
  // Dividing avoids an overflow in count * minItemBytes. With 19 bytes left and 2 per item, 19 / 2
  // is 9, so a count of 10 is refused before the caller allocates.
  if (minItemBytes > 0 && count > Remaining() / minItemBytes) {
    throw KVSRecordError("the record holds a count larger than its bytes");
  }
  return count;
}

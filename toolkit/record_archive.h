// The one encoding of the records the bars keep in the settings store: a format tag and a
// version first, then little-endian fields. Every count and length is bounded when read, by its
// own limit and by the bytes that are left, so a damaged record fails before it allocates.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by the reader when a record is short, names a class nobody expects or holds a count
// beyond its bound; the registry's readers catch it and answer false.
class KVSRecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr uint8_t kKVSRecordTag[4] = {'K', 'V', 'S', 'R'};
inline constexpr uint16_t kKVSRecordVersion = 1;
// Texts of buttons and class names; a caption is far shorter.
inline constexpr uint32_t kKVSMaxRecordText = 4096;

class CKVSRecordWriter {
 public:
  // Starts the record with the tag and the current version.
  CKVSRecordWriter();

  void PutU8(uint8_t value) { m_bytes.push_back(value); }
  void PutU16(uint16_t value);
  void PutU32(uint32_t value);
  void PutI32(int32_t value) { PutU32(static_cast<uint32_t>(value)); }
  void PutBool(bool value) { PutU8(value ? 1 : 0); }
  void PutText(const std::u16string& text);

  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<uint8_t> m_bytes;
};

class CKVSRecordReader {
 public:
  // Checks the tag and the version; a record of a later version than this program writes is
  // refused too, since its fields cannot be known.
  CKVSRecordReader(const uint8_t* bytes, size_t size);

  uint16_t Version() const { return m_version; }
  uint8_t GetU8();
  uint16_t GetU16();
  uint32_t GetU32();
  int32_t GetI32() { return static_cast<int32_t>(GetU32()); }
  bool GetBool();
  std::u16string GetText();
  // A count of items each at least `minItemBytes` long, at most `limit`.
  uint32_t GetCount(uint32_t limit, uint32_t minItemBytes);
  bool AtEnd() const { return m_at == m_size; }
  size_t Remaining() const { return m_size - m_at; }

 private:
  void Need(size_t bytes) const;

  const uint8_t* m_bytes;  // not owned
  size_t m_size;
  size_t m_at = 0;
  uint16_t m_version = 0;
};

// One record of an enhanced metafile seen through its own bounds: every field read checks that it
// lies inside the record, and a field outside it reads as zero, so damaged records cannot reach
// past their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The signature word of an enhanced metafile's header record.
inline constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"

class KVEmfRecord {
 public:
  KVEmfRecord(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

  uint32_t Type() const { return U32(0); }
  size_t Size() const { return m_size; }
  // Whether count bytes from offset lie inside the record (no overflow for any inputs).
  bool Has(size_t offset, size_t count) const {
    return offset <= m_size && count <= m_size - offset;
  }
  // The bytes at offset, or null when fewer than count remain.
  const uint8_t* Bytes(size_t offset, size_t count) const {
    return Has(offset, count) ? m_data + offset : nullptr;
  }
  uint32_t U32(size_t offset) const { return Read<uint32_t>(offset); }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
  uint16_t U16(size_t offset) const { return Read<uint16_t>(offset); }
  int16_t I16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
  uint8_t U8(size_t offset) const { return Has(offset, 1) ? m_data[offset] : 0; }
  float F32(size_t offset) const {
    const uint32_t bits = U32(offset);
    float value = 0.0F;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  // Metafiles are little-endian, as is every machine the program builds for.
  template <typename T>
  T Read(size_t offset) const {
    T value{};
    if (Has(offset, sizeof(T))) std::memcpy(&value, m_data + offset, sizeof(T));
    return value;
  }

  const uint8_t* m_data;
  size_t m_size;
};

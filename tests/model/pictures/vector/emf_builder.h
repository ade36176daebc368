// Builds small enhanced metafiles record by record for the reader's tests and fuzz seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Little-endian field bytes of one record body.
class EmfBody {
 public:
  EmfBody& I32(int32_t v) { return Put(&v, 4); }
  EmfBody& U32(uint32_t v) { return Put(&v, 4); }
  EmfBody& I16(int16_t v) { return Put(&v, 2); }
  EmfBody& U8(uint8_t v) { return Put(&v, 1); }
  EmfBody& F32(float v) { return Put(&v, 4); }
  EmfBody& I32s(std::initializer_list<int32_t> values) {
    for (int32_t v : values) I32(v);
    return *this;
  }
  EmfBody& Wide(const std::u16string& text, size_t units) {
    for (size_t i = 0; i < units; ++i) {
      const char16_t c = i < text.size() ? text[i] : u'\0';
      Put(&c, 2);
    }
    return *this;
  }
  EmfBody& Bytes(const std::vector<uint8_t>& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  size_t Size() const { return m_bytes.size(); }
  const std::vector<uint8_t>& Data() const { return m_bytes; }

 private:
  EmfBody& Put(const void* value, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return *this;
  }
  std::vector<uint8_t> m_bytes;
};

struct EmfHeaderFields {
  int32_t frame[4] = {0, 0, 1000, 1000};  // 0.01 mm
  int32_t devicePixels[2] = {100, 100};
  int32_t deviceMillimeters[2] = {10, 10};  // one list unit per pixel
  uint16_t handles = 8;
};

class EmfBuilder {
 public:
  explicit EmfBuilder(const EmfHeaderFields& header = {}) {
    EmfBody body;
    body.I32s({0, 0, 100, 100});  // bounds
    body.I32s({header.frame[0], header.frame[1], header.frame[2], header.frame[3]});
    body.U32(0x464D4520).U32(0x10000).U32(0).U32(0);  // signature, version, bytes, records
    body.I16(static_cast<int16_t>(header.handles)).I16(0);
    body.U32(0).U32(0).U32(0);  // description, palette
    body.I32(header.devicePixels[0]).I32(header.devicePixels[1]);
    body.I32(header.deviceMillimeters[0]).I32(header.deviceMillimeters[1]);
    Record(1, body);
  }
  EmfBuilder& Record(uint32_t type, const EmfBody& body) {
    EmfBody record;
    record.U32(type).U32(static_cast<uint32_t>(8 + body.Size())).Bytes(body.Data());
    m_bytes.insert(m_bytes.end(), record.Data().begin(), record.Data().end());
    return *this;
  }
  EmfBuilder& Record(uint32_t type, std::initializer_list<int32_t> fields) {
    return Record(type, EmfBody().I32s(fields));
  }
  // A 16-bit point record (polygon, polyline, Bezier): bounds, count, points.
  EmfBuilder& Points16(uint32_t type, std::initializer_list<int16_t> coordinates) {
    EmfBody body;
    body.I32s({0, 0, 0, 0}).U32(static_cast<uint32_t>(coordinates.size() / 2));
    for (int16_t c : coordinates) body.I16(c);
    return Record(type, body);
  }
  // The header's byte and record counts filled in, then EMR_EOF.
  std::vector<uint8_t> Finish() {
    Record(14, {0, 16, 20});
    std::vector<uint8_t> bytes = m_bytes;
    const auto total = static_cast<uint32_t>(bytes.size());
    std::memcpy(bytes.data() + 48, &total, 4);
    return bytes;
  }

 private:
  std::vector<uint8_t> m_bytes;
};

// A frame of 1 x 1 mm (10 model units) and 10 x 10 list units holding one black rectangle at
// 2..8: the smallest metafile that draws something a test can find.
inline std::vector<uint8_t> BlackRectangleEmf() {
  EmfHeaderFields header;
  header.frame[2] = 100;
  header.frame[3] = 100;
  header.devicePixels[0] = 10;
  header.devicePixels[1] = 10;
  header.deviceMillimeters[0] = 1;
  header.deviceMillimeters[1] = 1;
  return EmfBuilder(header)
      .Record(37, {static_cast<int32_t>(0x80000004)})  // black brush
      .Record(37, {static_cast<int32_t>(0x80000007)})  // black pen
      .Record(43, {2, 2, 8, 8})
      .Finish();
}

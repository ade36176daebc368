// Builds small Windows metafiles record by record for the rewriter's tests and fuzz seeds.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

class WmfBuilder {
 public:
  // The 9-word header with its object count.
  explicit WmfBuilder(uint16_t objects = 4) {
    Word(1).Word(9).Word(0x0300);
    Long(0);  // size in words, filled in by Finish
    Word(objects);
    Long(0).Word(0);  // largest record, no members
  }
  // A record of 16-bit arguments, in stored order.
  WmfBuilder& Record(uint16_t function, std::initializer_list<int16_t> words) {
    Long(static_cast<uint32_t>(3 + words.size())).Word(function);
    for (int16_t w : words) Word(static_cast<uint16_t>(w));
    return *this;
  }
  WmfBuilder& RecordWords(uint16_t function, const std::vector<int16_t>& words) {
    Long(static_cast<uint32_t>(3 + words.size())).Word(function);
    for (int16_t w : words) Word(static_cast<uint16_t>(w));
    return *this;
  }
  // A record of raw argument bytes (padded to a whole word).
  WmfBuilder& Raw(uint16_t function, std::vector<uint8_t> bytes) {
    if (bytes.size() % 2 != 0) bytes.push_back(0);
    Long(static_cast<uint32_t>(3 + bytes.size() / 2)).Word(function);
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
  }
  // A record whose size field is given as it is, followed by the given argument words.
  WmfBuilder& Sized(uint32_t words, uint16_t function, std::initializer_list<int16_t> arguments) {
    Long(words).Word(function);
    for (int16_t w : arguments) Word(static_cast<uint16_t>(w));
    return *this;
  }
  // The end record and the header's size.
  std::vector<uint8_t> Finish() {
    Record(0, {});
    std::vector<uint8_t> bytes = m_bytes;
    const auto words = static_cast<uint32_t>(bytes.size() / 2);
    std::memcpy(bytes.data() + 6, &words, 4);
    return bytes;
  }
  // The bytes so far, without an end record.
  const std::vector<uint8_t>& Bytes() const { return m_bytes; }

  WmfBuilder& Word(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v));
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  WmfBuilder& Long(uint32_t v) {
    return Word(static_cast<uint16_t>(v)).Word(static_cast<uint16_t>(v >> 16));
  }

 private:
  std::vector<uint8_t> m_bytes;
};

// Little-endian argument bytes of a record.
class WmfArguments {
 public:
  WmfArguments& I16(int16_t v) { return Put(&v, 2); }
  WmfArguments& U32(uint32_t v) { return Put(&v, 4); }
  WmfArguments& U8(uint8_t v) { return Put(&v, 1); }
  WmfArguments& Text(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  std::vector<uint8_t> Done() const { return m_bytes; }

 private:
  WmfArguments& Put(const void* value, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
    return *this;
  }
  std::vector<uint8_t> m_bytes;
};

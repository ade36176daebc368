// Builds small version-2 PICT pictures opcode by opcode (big-endian) for the reader's tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class PictBuilder {
 public:
  // A version-2 header with the given frame; an extended header when resolution is not 0.
  explicit PictBuilder(std::initializer_list<int16_t> frame = {0, 0, 100, 100},
                       int16_t resolution = 0, uint16_t version = 0x02FF) {
    Word(0);
    for (int16_t v : frame) Word(static_cast<uint16_t>(v));
    Word(0x0011).Word(version).Word(0x0C00);
    Word(resolution != 0 ? 0xFFFE : 0xFFFF).Word(0);
    Word(static_cast<uint16_t>(resolution)).Word(0).Word(static_cast<uint16_t>(resolution)).Word(0);
    for (int16_t v : frame) Word(static_cast<uint16_t>(v));
    Word(0).Word(0);
  }
  PictBuilder& Word(uint16_t v) {
    m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    m_bytes.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  PictBuilder& Byte(uint8_t v) {
    m_bytes.push_back(v);
    return *this;
  }
  // An opcode and its int16 data words.
  PictBuilder& Op(uint16_t opcode, std::initializer_list<int16_t> words = {}) {
    Word(opcode);
    for (int16_t w : words) Word(static_cast<uint16_t>(w));
    return *this;
  }
  PictBuilder& Words(std::initializer_list<int16_t> words) {
    for (int16_t w : words) Word(static_cast<uint16_t>(w));
    return *this;
  }
  PictBuilder& Bytes(std::initializer_list<uint8_t> bytes) {
    m_bytes.insert(m_bytes.end(), bytes);
    return *this;
  }
  PictBuilder& Text(const std::string& text) {
    Byte(static_cast<uint8_t>(text.size()));
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
  }
  // Pads to an even position, as opcodes are.
  PictBuilder& Align() {
    if (m_bytes.size() % 2 != 0) m_bytes.push_back(0);
    return *this;
  }
  std::vector<uint8_t> Finish() {
    Word(0x00FF);
    return m_bytes;
  }

 private:
  std::vector<uint8_t> m_bytes;
};

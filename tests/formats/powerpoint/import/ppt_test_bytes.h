// A tiny builder of PowerPoint record bytes for the import tests: atoms and containers by type,
// instance and body, nested by value.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

using PptBytes = std::vector<uint8_t>;

// Writes the low byte first and drops bits above 16, so a wider value is cut without notice.
inline void PptPut16(PptBytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void PptPut32(PptBytes& out, uint32_t value) {
  // The low half goes first: 576 becomes the bytes 40 02 00 00 in hex.
  PptPut16(out, value & 0xFFFF);
  PptPut16(out, value >> 16);
}

inline PptBytes PptLe32(std::initializer_list<uint32_t> values) {
  PptBytes out;
  for (uint32_t value : values) PptPut32(out, value);
  return out;
}

inline PptBytes PptLe16(std::initializer_list<uint32_t> values) {
  PptBytes out;
  for (uint32_t value : values) PptPut16(out, value);
  return out;
}

inline PptBytes PptJoin(std::initializer_list<PptBytes> parts) {
  PptBytes out;
  for (const PptBytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

inline PptBytes PptRecord(uint16_t type, uint16_t instance, uint16_t version, const PptBytes& body) {
  PptBytes out;
  // Version takes the low 4 bits and instance the 12 above: instance 1 with version 15 gives 0x1F.
  // An instance over 0xFFF would lose its top bits.
  PptPut16(out, static_cast<uint32_t>(instance << 4 | (version & 0x0F)));
  PptPut16(out, type);
  // The size counts the body alone, without this 8-byte header.
  PptPut32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

inline PptBytes PptAtom(uint16_t type, const PptBytes& body = {}, uint16_t instance = 0) {
  return PptRecord(type, instance, 0, body);
}

inline PptBytes PptContainer(uint16_t type, std::initializer_list<PptBytes> children,
                             uint16_t instance = 0) {
  // Version 15 is what marks a record as a container of other records.
  return PptRecord(type, instance, 15, PptJoin(children));
}

inline PptBytes PptUtf16Body(const std::u16string& text) {
  PptBytes out;
  // Adds no terminator; a test that needs one puts it into the string with an explicit length.
  for (char16_t unit : text) PptPut16(out, unit);
  return out;
}

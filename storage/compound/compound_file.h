// A reader of the structured storage (compound file) in which an embedded object keeps its
// streams: enough to take one stream out by name. Every sector number, chain and size is
// checked against the data, so damaged bytes give no stream rather than a bad read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The signature with which a compound file begins.
inline constexpr uint8_t kCompoundFileSignature[8] = {0xD0, 0xCF, 0x11, 0xE0,
                                                      0xA1, 0xB1, 0x1A, 0xE1};

class KVCompoundFile {
 public:
  // False when the bytes hold no sound header, allocation table or directory.
  bool Open(const uint8_t* data, size_t size);
  // The names of the streams directly or indirectly held by the root, in directory order.
  std::vector<std::u16string> StreamNames() const;
  // The stream's bytes; false when there is no such stream or its chain is damaged.
  bool ReadStream(const std::u16string& name, std::vector<uint8_t>& out) const;

 private:
  struct Entry {
    std::u16string name;
    uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    uint32_t start = 0;
    uint64_t size = 0;
  };
  const uint8_t* SectorAt(uint32_t sector) const;
  bool ReadChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size,
                 size_t unit, bool mini, std::vector<uint8_t>& out) const;

  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_sectorSize = 512;
  size_t m_miniSectorSize = 64;
  uint32_t m_miniCutoff = 4096;
  std::vector<uint32_t> m_fat;
  std::vector<uint32_t> m_miniFat;
  std::vector<uint8_t> m_miniStream;
  std::vector<Entry> m_entries;
};

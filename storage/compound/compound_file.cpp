/*
 * Reads a compound file held in memory and gives out its streams by name. Open checks the header,
 * then builds the allocation table, the directory entries, the mini table and the mini stream in
 * this order, because each is located through the earlier ones. ReadChain collects the bytes by
 * following a table, taking whole sectors from the file or small units from the mini stream. The
 * caller's data is kept by pointer, not copied, so it must stay alive while ReadStream is in use.
 */
#include "storage/compound/compound_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
// Numbers above this are marks, not sectors, so SectorAt refuses them.
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr size_t kCompoundHeaderSize = 512;
// The list starts at 0x4C, and 76 + 109 * 4 = 512 brings it exactly to the header's end.
constexpr size_t kHeaderTableEntries = 109;
constexpr size_t kDirectoryEntrySize = 128;

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

const uint8_t* KVCompoundFile::SectorAt(uint32_t sector) const {
  if (sector > kLastRegularSector) return nullptr;
  // The header takes up the first sector's place: with 512-byte sectors, sector 3 starts at 2048.
  const uint64_t offset = (static_cast<uint64_t>(sector) + 1) * m_sectorSize;
  if (offset > m_size || m_size - offset < m_sectorSize) return nullptr;
  return m_data + offset;
}

// Follows a chain of the table from `start`, `size` bytes long; a chain that loops, leaves the
// table or ends early is damaged.
bool KVCompoundFile::ReadChain(const std::vector<uint32_t>& table, uint32_t start, uint64_t size,
                               size_t unit, bool mini, std::vector<uint8_t>& out) const {
  out.clear();
  // Rounds up: 1000 bytes in units of 512 need 2, the second giving 488. A size of 0 succeeds with
  // empty output.
  const uint64_t units = (size + unit - 1) / unit;
  // A chain without repeats cannot have more units than the table has entries; this also bounds
  // the loop and the reserve.
  if (units > table.size()) return false;
  out.reserve(static_cast<size_t>(size));
  uint32_t sector = start;
  for (uint64_t i = 0; i < units; ++i) {
    if (sector >= table.size()) return false;
    const uint8_t* bytes = nullptr;
    if (mini) {
      const uint64_t offset = static_cast<uint64_t>(sector) * unit;
      if (offset + unit > m_miniStream.size()) return false;
      bytes = m_miniStream.data() + offset;
    } else {
      bytes = SectorAt(sector);
    }
    if (bytes == nullptr) return false;
    const size_t take = static_cast<size_t>(std::min<uint64_t>(unit, size - out.size()));
    out.insert(out.end(), bytes, bytes + take);
    sector = table[sector];
  }
  return true;
}

bool KVCompoundFile::Open(const uint8_t* data, size_t size) {
  m_data = data;
  m_size = size;
  // Cleared before the checks, so a refused file does not leave the previous one's streams behind.
  m_fat.clear();
  m_miniFat.clear();
  m_miniStream.clear();
  m_entries.clear();
  if (data == nullptr || size < kCompoundHeaderSize ||
      std::memcmp(data, kCompoundFileSignature, sizeof kCompoundFileSignature) != 0) {
    return false;
  }
  const uint16_t sectorShift = Le16(data + 0x1E);
  const uint16_t miniShift = Le16(data + 0x20);
  // Shifts 9 and 12 mean sectors of 512 and 4096 bytes, shift 6 mini sectors of 64.
  if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6) return false;
  m_sectorSize = size_t{1} << sectorShift;
  m_miniSectorSize = size_t{1} << miniShift;
  m_miniCutoff = Le32(data + 0x38);
  const uint32_t fatSectors = Le32(data + 0x2C);
  const uint32_t firstDirectory = Le32(data + 0x30);
  const uint32_t firstMiniFat = Le32(data + 0x3C);
  const uint32_t miniFatSectors = Le32(data + 0x40);
  uint32_t nextTableSector = Le32(data + 0x44);
  const size_t sectorCount = size / m_sectorSize;
  // Bounds both counts by the file's size before anything is allocated from them.
  if (fatSectors > sectorCount || miniFatSectors > sectorCount) return false;

  // The allocation table's sectors: the header's list, then the chained extension sectors.
  std::vector<uint32_t> fatSectorList;
  for (size_t i = 0; i < kHeaderTableEntries && fatSectorList.size() < fatSectors; ++i) {
    fatSectorList.push_back(Le32(data + 0x4C + 4 * i));
  }
  // The last slot links to the next extension sector, so 512 bytes hold 127 numbers.
  const size_t perTableSector = m_sectorSize / 4 - 1;
  for (size_t guard = 0; fatSectorList.size() < fatSectors; ++guard) {
    const uint8_t* bytes = SectorAt(nextTableSector);
    if (bytes == nullptr || guard > sectorCount) return false;
    for (size_t i = 0; i < perTableSector && fatSectorList.size() < fatSectors; ++i) {
      fatSectorList.push_back(Le32(bytes + 4 * i));
    }
    nextTableSector = Le32(bytes + 4 * perTableSector);
  }
  for (uint32_t sector : fatSectorList) {
    const uint8_t* bytes = SectorAt(sector);
    if (bytes == nullptr) return false;
    // Entry i of the table belongs to sector i, so the list's order must be kept.
    for (size_t i = 0; i < m_sectorSize / 4; ++i) m_fat.push_back(Le32(bytes + 4 * i));
  }

  std::vector<uint8_t> directory;
  uint64_t directoryBytes = 0;
  // Measures the directory by walking its chain. A loop ends after m_fat.size() + 1 steps, one
  // unit more than ReadChain accepts, and so is refused.
  for (uint32_t s = firstDirectory, n = 0; s < m_fat.size() && n <= m_fat.size(); s = m_fat[s], ++n) {
    directoryBytes += m_sectorSize;
  }
  if (directoryBytes == 0 ||
      !ReadChain(m_fat, firstDirectory, directoryBytes, m_sectorSize, false, directory)) {
    return false;
  }
  for (size_t offset = 0; offset + kDirectoryEntrySize <= directory.size();
       offset += kDirectoryEntrySize) {
    const uint8_t* raw = directory.data() + offset;
    Entry entry;
    entry.type = raw[0x42];
    if (entry.type == 0) continue;
    const uint16_t nameBytes = Le16(raw + 0x40);
    // Never reads beyond the 64-byte name field, whatever length is stored.
    for (size_t i = 0; i + 1 < nameBytes && i + 1 < 64; i += 2) {
      entry.name.push_back(static_cast<char16_t>(Le16(raw + i)));
    }
    // The stored length counts the terminating zero, which is no part of the name.
    while (!entry.name.empty() && entry.name.back() == u'\0') entry.name.pop_back();
    entry.start = Le32(raw + 0x74);
    entry.size = Le32(raw + 0x78);
    // The upper half of the size is used only with 4096-byte sectors.
    if (m_sectorSize == 4096) entry.size |= static_cast<uint64_t>(Le32(raw + 0x7C)) << 32;
    m_entries.push_back(entry);
  }
  // The first entry must be the root, whose start and size describe the mini stream.
  if (m_entries.empty() || m_entries.front().type != 5) return false;

  // Without a mini table, any non-empty stream below the cutoff fails in ReadChain.
  if (firstMiniFat != kEndOfChain && miniFatSectors > 0) {
    std::vector<uint8_t> miniFatBytes;
    if (!ReadChain(m_fat, firstMiniFat, static_cast<uint64_t>(miniFatSectors) * m_sectorSize,
                   m_sectorSize, false, miniFatBytes)) {
      return false;
    }
    for (size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) {
      m_miniFat.push_back(Le32(miniFatBytes.data() + i));
    }
    const Entry& root = m_entries.front();
    if (root.size > m_size ||
        !ReadChain(m_fat, root.start, root.size, m_sectorSize, false, m_miniStream)) {
      return false;
    }
  }
  return true;
}

std::vector<std::u16string> KVCompoundFile::StreamNames() const {
  std::vector<std::u16string> names;
  for (const Entry& entry : m_entries) {
    if (entry.type == 2) names.push_back(entry.name);
  }
  return names;
}

bool KVCompoundFile::ReadStream(const std::u16string& name, std::vector<uint8_t>& out) const {
  for (const Entry& entry : m_entries) {
    // Names are compared exactly and the first match wins; the storage a stream lies in is not
    // considered.
    if (entry.type != 2 || entry.name != name) continue;
    if (entry.size > m_size) return false;  // no stream is larger than the file holding it
    // With a cutoff of 4096, a stream of 4095 bytes comes from the mini stream and one of 4096
    // from regular sectors.
    if (entry.size < m_miniCutoff) {
      return ReadChain(m_miniFat, entry.start, entry.size, m_miniSectorSize, true, out);
    }
    return ReadChain(m_fat, entry.start, entry.size, m_sectorSize, false, out);
  }
  return false;
}

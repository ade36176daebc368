// The picture store of an exported presentation: one BSE record per picture in the drawing
// group's BStoreContainer, the blips themselves in the "Pictures" stream. An entry's index is
// its 1-based position; 0 means no picture.
#pragma once

#include <cstdint>
#include <vector>

class CPptStream;

inline constexpr uint8_t kPptBlipEmf = 2;
inline constexpr uint8_t kPptBlipJpeg = 5;
inline constexpr uint8_t kPptBlipDib = 7;

class CPptBlipStore {
 public:
  struct Entry {
    uint32_t uid = 0;         // running number of this export, then 12 zero bytes
    uint32_t offset = 0;      // of the blip record in "Pictures"
    uint32_t dataSize = 0;    // bytes after the blip record's fixed part
    uint32_t fixedSize = 0;   // header and fixed fields
    uint8_t type = 0;
  };

  uint32_t Count() const { return static_cast<uint32_t>(m_entries.size()); }
  const std::vector<Entry>& Entries() const { return m_entries; }
  // Size of the BStoreContainer, 0 when empty.
  uint32_t GetSize() const { return m_entries.empty() ? 0 : 8 + 44 * Count(); }
  void Write(CPptStream& stream) const;

  // A monochrome 8-pixel-wide bitmap of the given rows (top row first), white for 0 bits.
  uint32_t AddPatternBlip(CPptStream& pictures, const uint8_t* rows, uint32_t rowCount);
  // JPEG bytes (kPptBlipJpeg) or an enhanced metafile (kPptBlipEmf), stored compressed. 0 and
  // nothing written for any other type, for no bytes, or for a metafile that compresses to
  // nothing.
  uint32_t AddPictureBlip(CPptStream& pictures, const uint8_t* bytes, uint32_t count, uint8_t type);

 private:
  uint32_t AddEntry(uint32_t offset, uint8_t type, uint32_t dataSize, uint32_t fixedSize);
  void WriteUid(CPptStream& stream, uint32_t uid) const;

  std::vector<Entry> m_entries;
  uint32_t m_lastUid = 0;
};

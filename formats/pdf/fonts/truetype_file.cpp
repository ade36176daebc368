/*
 * Loads one face of a font file into memory and answers queries by slicing its bytes. ReadFile
 * hands the bytes to Open, which resolves the table directory, then the metrics found through it,
 * then the cmap. Later queries look their table up by tag, and the spans they return point into
 * m_data, so they must not outlive it or a reopening. A failed open leaves the object as newly
 * made.
 */
#include "formats/pdf/fonts/truetype_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace {

constexpr uint32_t kCollectionTag = FontTableTag("ttcf");
constexpr size_t kTableRecordSize = 16;

}  // namespace

bool TrueTypeFile::ReadFile(const std::string& path, uint32_t faceIndex) {
  *this = TrueTypeFile();
  // Opened at the end so that tellg gives the size; the seek back to 0 must come before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxFileSize) return false;
  std::vector<uint8_t> data(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(data.data()), size)) return false;
  return Open(std::move(data), faceIndex);
}

bool TrueTypeFile::Open(std::vector<uint8_t> data, uint32_t faceIndex) {
  *this = TrueTypeFile();
  if (data.size() > kMaxFileSize) return false;
  m_data = std::move(data);
  // The directory comes first because ReadMetrics finds its tables through m_tables.
  if (!ReadDirectory(faceIndex) || !ReadMetrics()) {
    *this = TrueTypeFile();
    return false;
  }
  // The result is not needed: a face without a usable cmap still opens, and GlyphIndexOf then
  // answers 0.
  FindUnicodeCmap();
  m_open = true;
  return true;
}

bool TrueTypeFile::ReadDirectory(uint32_t faceIndex) {
  const std::span<const uint8_t> file(m_data);
  size_t directory = 0;
  if (FontU32(file, 0) == kCollectionTag) {
    // A collection: numFonts at 8, then one offset a face. Only the asked face's entry is read.
    const uint32_t faces = FontU32(file, 8);
    // Computed in 64 bits: in 32 bits a face index of 0x40000000 would wrap round to entry 12 and
    // pass the size check.
    const uint64_t entry = 12 + 4 * uint64_t{faceIndex};
    if (faceIndex >= faces || entry + 4 > file.size()) return false;
    directory = FontU32(file, static_cast<size_t>(entry));
  } else if (faceIndex != 0) {
    return false;
  }
  if (directory > file.size() || file.size() - directory < 12) return false;
  const uint16_t count = FontU16(file, directory + 4);
  // Dividing the bytes left by the record size proves that all count records fit, so the loop
  // reads inside the file.
  if ((file.size() - directory - 12) / kTableRecordSize < count) return false;
  m_tables.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = directory + 12 + kTableRecordSize * i;
    // The checksum at offset 4 of the record is passed over.
    TableRecord record{FontU32(file, at), FontU32(file, at + 8), FontU32(file, at + 12)};
    // A table placed past the end of the file is as good as missing.
    if (record.offset > file.size() || file.size() - record.offset < record.length) continue;
    m_tables.push_back(record);
  }
  return true;
}

bool TrueTypeFile::ReadMetrics() {
  const std::span<const uint8_t> head = Table(FontTableTag("head"));
  const std::span<const uint8_t> maxp = Table(FontTableTag("maxp"));
  if (head.size() < 54 || maxp.size() < 6) return false;
  m_unitsPerEm = FontU16(head, 18);
  // This range also keeps zero out of the division in WidthInThousandths.
  if (m_unitsPerEm < 16 || m_unitsPerEm > 16384) return false;
  m_box = FontBox{FontS16(head, 36), FontS16(head, 38), FontS16(head, 40), FontS16(head, 42)};
  m_longLocations = FontS16(head, 50) != 0;
  m_glyphCount = FontU16(maxp, 4);
  const std::span<const uint8_t> hhea = Table(FontTableTag("hhea"));
  const std::span<const uint8_t> hmtx = Table(FontTableTag("hmtx"));
  // Each long metric is four bytes, of which the advance is the first two. A missing hhea reads as
  // 0 here, and AdvanceOf then gives 0.
  m_longMetrics = static_cast<uint16_t>(std::min<size_t>(FontU16(hhea, 34), hmtx.size() / 4));
  return true;
}

std::span<const uint8_t> TrueTypeFile::Table(uint32_t tag) const {
  // The first record with the tag counts. ReadDirectory kept only records that lie inside the
  // file, so subspan stays in bounds.
  for (const TableRecord& record : m_tables)
    if (record.tag == tag) return std::span<const uint8_t>(m_data).subspan(record.offset, record.length);
  return {};
}

int64_t TrueTypeFile::GetTableData(uint32_t tag, uint32_t offset, uint8_t* destination, uint32_t length) const {
  const std::span<const uint8_t> table = Table(tag);
  if (table.empty()) return -1;
  // In this length query offset and length are ignored.
  if (destination == nullptr) return static_cast<int64_t>(table.size());
  if (offset > table.size() || table.size() - offset < length) return -1;
  if (length > 0) std::memcpy(destination, table.data() + offset, length);
  return length;
}

std::vector<uint32_t> TrueTypeFile::TableTags() const {
  std::vector<uint32_t> tags;
  tags.reserve(m_tables.size());
  for (const TableRecord& record : m_tables) tags.push_back(record.tag);
  return tags;
}

bool TrueTypeFile::HasGlyphOutlines() const {
  return HasTable(FontTableTag("glyf")) && HasTable(FontTableTag("loca"));
}

uint16_t TrueTypeFile::AdvanceOf(uint16_t glyph) const {
  if (m_longMetrics == 0) return 0;
  // With 3 long metrics, glyph 10 takes metric 2, which starts at byte 8.
  const size_t metric = std::min<size_t>(glyph, m_longMetrics - 1u);
  return FontU16(Table(FontTableTag("hmtx")), 4 * metric);
}

int32_t TrueTypeFile::WidthInThousandths(uint16_t glyph) const {
  if (m_unitsPerEm == 0) return 0;
  // Adding half the em rounds to nearest: an advance of 1366 in an em of 2048 gives 667, where
  // plain division would give 666.
  return static_cast<int32_t>((int64_t{AdvanceOf(glyph)} * 1000 + m_unitsPerEm / 2) / m_unitsPerEm);
}

std::optional<std::span<const uint8_t>> TrueTypeFile::GlyphData(uint16_t glyph) const {
  if (glyph >= m_glyphCount) return std::nullopt;
  const std::span<const uint8_t> loca = Table(FontTableTag("loca"));
  const std::span<const uint8_t> glyf = Table(FontTableTag("glyf"));
  const size_t entry = m_longLocations ? 4 : 2;
  // The glyph's end is the start of the next one, so loca needs glyph + 2 entries: two even for
  // glyph 0.
  if (loca.size() / entry < size_t{glyph} + 2) return std::nullopt;
  const auto location = [&](size_t g) -> uint64_t {
    // Short locations are stored halved: an entry of 100 means byte 200 of glyf.
    return m_longLocations ? uint64_t{FontU32(loca, 4 * g)} : 2 * uint64_t{FontU16(loca, 2 * g)};
  };
  const uint64_t start = location(glyph), end = location(size_t{glyph} + 1);
  if (start > end || end > glyf.size()) return std::nullopt;
  return glyf.subspan(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

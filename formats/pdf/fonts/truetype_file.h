// One face of a TrueType font file, read whole: its tables found through the file's own directory
// (the face's own directory in a .ttc collection), the metrics of 'head', 'maxp', 'hhea' and
// 'hmtx', and the Unicode cmap. The file comes from outside: every offset, count and glyph number
// in it is checked against the bytes actually there, and what does not fit reads as missing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/pdf/fonts/font_bytes.h"

// The font box of 'head', in font units.
struct FontBox {
  int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class TrueTypeFile {
 public:
  // The largest file read (a collection of large CJK faces stays below it).
  static constexpr size_t kMaxFileSize = 256u << 20;

  // Reads the file whole and opens face `faceIndex` of it (0 for a single-face file). False when
  // it cannot be read or is no font with a sound 'head' and 'maxp'.
  bool ReadFile(const std::string& path, uint32_t faceIndex);
  // The same over bytes at hand (made fonts, fuzzing).
  bool Open(std::vector<uint8_t> data, uint32_t faceIndex);

  bool IsOpen() const { return m_open; }
  const std::vector<uint8_t>& Data() const { return m_data; }

  // The table's bytes; empty when the face has no such table or its directory entry points
  // past the end of the file.
  std::span<const uint8_t> Table(uint32_t tag) const;
  bool HasTable(uint32_t tag) const { return !Table(tag).empty(); }
  // Without a destination, the table's length; with one, copies `length` bytes of the table from
  // `offset` and answers `length`. -1 when there is no such table or the read would pass its end.
  int64_t GetTableData(uint32_t tag, uint32_t offset, uint8_t* destination, uint32_t length) const;
  // The tags of the face's directory, as it lists them (tables outside the file left out).
  std::vector<uint32_t> TableTags() const;

  // TrueType outlines: 'glyf' and 'loca' are there.
  bool HasGlyphOutlines() const;

  uint16_t UnitsPerEm() const { return m_unitsPerEm; }
  FontBox Box() const { return m_box; }
  bool LongLocations() const { return m_longLocations; }
  uint16_t GlyphCount() const { return m_glyphCount; }

  // The advance of a glyph in font units ('hmtx'; glyphs past the long metrics take the last one).
  uint16_t AdvanceOf(uint16_t glyph) const;
  // The advance in thousandths of the em, rounded.
  int32_t WidthInThousandths(uint16_t glyph) const;

  // A glyph's outline bytes through 'loca'; empty for a glyph without outline; none when the
  // glyph number is not below numGlyphs, 'loca' is too short for it, or its bytes pass the end
  // of 'glyf'.
  std::optional<std::span<const uint8_t>> GlyphData(uint16_t glyph) const;

  // The glyph of a UTF-16 code unit through the Unicode cmap (format 4 of record (3,1), or of a
  // symbol font's (3,0), where a code below 0x100 is looked up at 0xF000 + code). 0 when unmapped,
  // when the face has no such cmap, or when the cmap names a glyph the face does not have.
  uint16_t GlyphIndexOf(uint16_t code) const;
  bool HasUnicodeCmap() const { return !m_endCodes.empty(); }
  bool IsSymbolCmap() const { return m_symbolCmap; }

 private:
  struct TableRecord {
    uint32_t tag = 0, offset = 0, length = 0;
  };

  bool ReadDirectory(uint32_t faceIndex);
  bool ReadMetrics();
  // Selects and loads the cmap subtable; false leaves no cmap.
  bool FindUnicodeCmap();
  uint16_t CmapLookup(uint16_t code) const;

  std::vector<uint8_t> m_data;
  std::vector<TableRecord> m_tables;
  bool m_open = false;
  uint16_t m_unitsPerEm = 0;
  FontBox m_box;
  bool m_longLocations = true;
  uint16_t m_glyphCount = 0;
  uint16_t m_longMetrics = 0;  // hhea's numberOfHMetrics, bounded by 'hmtx'
  // The format 4 subtable in host order; m_rangeWords is the idRangeOffset array followed by the
  // glyph index array, up to the subtable's end.
  std::vector<uint16_t> m_endCodes, m_startCodes, m_deltas, m_rangeWords;
  bool m_symbolCmap = false;
};

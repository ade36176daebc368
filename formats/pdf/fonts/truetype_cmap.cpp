// The Unicode cmap of a face: the format 4 subtable of its (3,1) record, or of a symbol font's
// (3,0) record.
#include <algorithm>

#include "formats/pdf/fonts/truetype_file.h"

namespace {

constexpr uint16_t kWindowsPlatform = 3;
constexpr uint16_t kSymbolEncoding = 0;
constexpr uint16_t kUnicodeBmpEncoding = 1;
constexpr size_t kCmapFormat4Header = 14;

}  // namespace

bool TrueTypeFile::FindUnicodeCmap() {
  const std::span<const uint8_t> cmap = Table(FontTableTag("cmap"));
  if (cmap.size() < 4) return false;
  const size_t records = std::min<size_t>(FontU16(cmap, 2), (cmap.size() - 4) / 8);
  // The last fitting record counts.
  size_t chosen = 0, chosenLength = 0;
  bool found = false, symbol = false;
  for (size_t i = 0; i < records; ++i) {
    const size_t record = 4 + 8 * i;
    const uint16_t platform = FontU16(cmap, record), encoding = FontU16(cmap, record + 2);
    if (platform != kWindowsPlatform || (encoding != kUnicodeBmpEncoding && encoding != kSymbolEncoding)) continue;
    const size_t offset = FontU32(cmap, record + 4);
    if (offset > cmap.size() || cmap.size() - offset < kCmapFormat4Header || FontU16(cmap, offset) != 4) continue;
    chosen = offset;
    chosenLength = std::min<size_t>(FontU16(cmap, offset + 2), cmap.size() - offset);
    symbol = encoding == kSymbolEncoding;
    found = true;
  }
  if (!found) return false;
  const std::span<const uint8_t> subtable = cmap.subspan(chosen, chosenLength);
  const size_t segments = FontU16(subtable, 6) / 2;
  // endCode[n], a reserved word, startCode[n], idDelta[n], idRangeOffset[n]: all inside the subtable.
  if (segments == 0 || (subtable.size() < kCmapFormat4Header + 2) ||
      (subtable.size() - kCmapFormat4Header - 2) / 8 < segments)
    return false;
  const size_t ends = kCmapFormat4Header, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
               ranges = deltas + 2 * segments;
  m_endCodes.resize(segments);
  m_startCodes.resize(segments);
  m_deltas.resize(segments);
  for (size_t s = 0; s < segments; ++s) {
    m_endCodes[s] = FontU16(subtable, ends + 2 * s);
    m_startCodes[s] = FontU16(subtable, starts + 2 * s);
    m_deltas[s] = FontU16(subtable, deltas + 2 * s);
  }
  m_rangeWords.resize((subtable.size() - ranges) / 2);
  for (size_t w = 0; w < m_rangeWords.size(); ++w) m_rangeWords[w] = FontU16(subtable, ranges + 2 * w);
  m_symbolCmap = symbol;
  return true;
}

uint16_t TrueTypeFile::CmapLookup(uint16_t code) const {
  // The segments are ascending by their end codes: the first that ends at or after the code.
  const auto at = std::lower_bound(m_endCodes.begin(), m_endCodes.end(), code);
  if (at == m_endCodes.end()) return 0;
  const size_t s = static_cast<size_t>(at - m_endCodes.begin());
  if (code < m_startCodes[s]) return 0;
  const uint16_t rangeOffset = m_rangeWords[s];
  if (rangeOffset == 0) return static_cast<uint16_t>(code + m_deltas[s]);
  // The word rangeOffset / 2 + (code - start) words after the segment's own idRangeOffset word.
  const size_t word = s + rangeOffset / 2 + (code - m_startCodes[s]);
  if (word >= m_rangeWords.size()) return 0;
  const uint16_t glyph = m_rangeWords[word];
  return glyph == 0 ? 0 : static_cast<uint16_t>(glyph + m_deltas[s]);
}

uint16_t TrueTypeFile::GlyphIndexOf(uint16_t code) const {
  if (m_endCodes.empty()) return 0;
  uint16_t glyph = 0;
  // A symbol font's characters sit at 0xF000 and up; some map the plain codes as well.
  if (m_symbolCmap && code < 0x100) glyph = CmapLookup(static_cast<uint16_t>(0xF000 + code));
  if (glyph == 0) glyph = CmapLookup(code);
  return glyph < m_glyphCount ? glyph : 0;
}

/*
 * Builds a smaller TrueType file with outlines only for the asked glyphs, glyph 0 and the
 * components they are made of. MakeSubset completes the glyph list with SubsetCompositeWalk,
 * rebuilds glyf and loca from it, then writes the directory and the tables. Glyphs keep their
 * numbers, so component references and hmtx are copied unchanged. CollectCompositeGlyphs runs the
 * same walk for a single glyph on the caller's own list.
 */
#include "formats/pdf/fonts/truetype_subset.h"

#include <algorithm>
#include <span>

#include "formats/pdf/fonts/truetype_file.h"

namespace {

// Composite glyph flags.
constexpr uint16_t kArgsAreWords = 0x0001;
constexpr uint16_t kHaveScale = 0x0008;
constexpr uint16_t kMoreComponents = 0x0020;
constexpr uint16_t kHaveXYScale = 0x0040;
constexpr uint16_t kHaveTwoByTwo = 0x0080;
// Deeper nesting than any real font has; a deeper chain is a broken one.
constexpr int kMaxComponentDepth = 16;

// The tables of a subset, in this order.
constexpr uint32_t kSubsetTables[] = {
    FontTableTag("cvt "), FontTableTag("fpgm"), FontTableTag("glyf"), FontTableTag("head"), FontTableTag("hhea"),
    FontTableTag("hmtx"), FontTableTag("loca"), FontTableTag("maxp"), FontTableTag("prep")};

// Goes depth first through the components of a composite glyph and appends those not yet listed.
// The starting glyph itself is not added. After a false result, glyphs and listed may already hold
// some of the components.
struct SubsetCompositeWalk {
  const TrueTypeFile& font;
  std::vector<uint16_t>& glyphs;
  std::vector<bool>& listed;
  // Per glyph: 0 not walked, 1 its components being walked, 2 walked. A glyph is walked once, so
  // components shared down many levels cost no more than the glyphs there are.
  std::vector<uint8_t> state;

  bool Walk(uint16_t glyph, int depth) {
    // GlyphData refuses numbers past the glyph count, which keeps the state lookups below in
    // range.
    const std::optional<std::span<const uint8_t>> data = font.GlyphData(glyph);
    if (!data) return false;
    if (data->size() < 10 || FontS16(*data, 0) != -1) return true;  // empty or simple
    if (state[glyph] == 2) return true;
    // State 1 means the glyph was reached again from its own components, a cycle that would never
    // end.
    if (depth >= kMaxComponentDepth || state[glyph] == 1) return false;
    state[glyph] = 1;
    size_t at = 10;
    uint16_t flags = 0;
    do {
      // at never passes the end of the data, since each step is checked before it is taken, so the
      // subtraction cannot wrap.
      if (data->size() - at < 4) return false;
      flags = FontU16(*data, at);
      const uint16_t component = FontU16(*data, at + 2);
      // Four bytes of flags and glyph number, then the arguments and an optional scale: word
      // arguments with a single scale make 4 + 4 + 2 = 10 bytes.
      size_t size = 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2);
      if ((flags & kHaveScale) != 0) size += 2;
      else if ((flags & kHaveXYScale) != 0) size += 4;
      else if ((flags & kHaveTwoByTwo) != 0) size += 8;
      if (data->size() - at < size || component >= font.GlyphCount()) return false;
      if (!Walk(component, depth + 1)) return false;
      if (!listed[component]) {
        listed[component] = true;
        glyphs.push_back(component);
      }
      at += size;
    } while ((flags & kMoreComponents) != 0);
    state[glyph] = 2;
    return true;
  }
};

void PutSubsetU16(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  out[at] = static_cast<uint8_t>(value >> 8);
  out[at + 1] = static_cast<uint8_t>(value);
}
void PutSubsetU32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
  PutSubsetU16(out, at, value >> 16);
  PutSubsetU16(out, at + 2, value & 0xFFFF);
}

size_t RoundedToFour(size_t length) { return (length + 3) & ~size_t{3}; }

// Sums big-endian words modulo 2^32, with missing bytes at the end read as zero like the padding
// in the file. Bytes 01 02 03 04 05 give 0x01020304 + 0x05000000 = 0x06020304.
uint32_t SubsetTableChecksum(std::span<const uint8_t> data) {
  uint32_t sum = 0;
  for (size_t at = 0; at < data.size(); at += 4) {
    uint32_t word = 0;
    for (size_t b = 0; b < 4; ++b) word = (word << 8) | (at + b < data.size() ? data[at + b] : 0);
    sum += word;
  }
  return sum;
}

}  // namespace

bool CollectCompositeGlyphs(const TrueTypeFile& font, uint16_t glyph, std::vector<uint16_t>& glyphs,
                            std::vector<bool>& listed) {
  if (listed.size() < font.GlyphCount()) return false;
  SubsetCompositeWalk walk{font, glyphs, listed, std::vector<uint8_t>(font.GlyphCount(), 0)};
  return walk.Walk(glyph, 0);
}

// On success glyphs comes back sorted, without duplicates and with glyph 0 and all components
// added. A failure during or after the walk leaves it changed too.
std::optional<std::vector<uint8_t>> MakeSubset(const TrueTypeFile& font, std::vector<uint16_t>& glyphs) {
  if (!font.IsOpen() || !font.HasGlyphOutlines() || font.GlyphCount() == 0) return std::nullopt;
  const size_t glyphCount = font.GlyphCount();
  std::vector<bool> listed(glyphCount, false);
  std::vector<uint16_t> unique;
  unique.reserve(glyphs.size() + 1);
  for (uint16_t glyph : glyphs) {
    if (glyph >= glyphCount) return std::nullopt;
    if (!listed[glyph]) unique.push_back(glyph);
    listed[glyph] = true;
  }
  // Glyph 0 is the glyph shown for missing characters, so a font has to carry it.
  if (!listed[0]) {
    listed[0] = true;
    unique.insert(unique.begin(), 0);
  }
  glyphs = std::move(unique);
  SubsetCompositeWalk walk{font, glyphs, listed, std::vector<uint8_t>(glyphCount, 0)};
  // The walk appends to glyphs, so the count is taken beforehand and the loop uses indexes, which
  // a reallocation does not upset. Appended components have been walked already.
  for (size_t i = 0, n = glyphs.size(); i < n; ++i)
    if (!walk.Walk(glyphs[i], 0)) return std::nullopt;
  std::sort(glyphs.begin(), glyphs.end());

  // The new 'glyf' and the rewritten 'loca': an unlisted glyph starts where the next listed one
  // does, so it is empty.
  const std::span<const uint8_t> oldLoca = font.Table(FontTableTag("loca"));
  const bool longLocations = font.LongLocations();
  const size_t entry = longLocations ? 4 : 2;
  // putLocation writes entries 0 to glyphCount into the copy, so the old table must have room for
  // one more than the glyph count.
  if (oldLoca.size() / entry < glyphCount + 1) return std::nullopt;
  std::vector<uint8_t> loca(oldLoca.begin(), oldLoca.end());
  std::vector<uint8_t> glyf;
  const auto putLocation = [&](size_t g, size_t offset) {
    if (longLocations) PutSubsetU32(loca, 4 * g, static_cast<uint32_t>(offset));
    else PutSubsetU16(loca, 2 * g, static_cast<uint32_t>(offset / 2));
  };
  for (size_t g = 0; g < glyphCount; ++g) {
    putLocation(g, glyf.size());
    if (!listed[g]) continue;
    const std::optional<std::span<const uint8_t>> data = font.GlyphData(static_cast<uint16_t>(g));
    if (!data) return std::nullopt;
    glyf.insert(glyf.end(), data->begin(), data->end());
    // The padding also keeps the offsets even, which the halved short locations need.
    glyf.resize(RoundedToFour(glyf.size()), 0);
    // 0x1FFFE is twice 0xFFFF, the largest offset a short location can hold.
    if (glyf.size() > (longLocations ? size_t{UINT32_MAX} : size_t{0x1FFFE})) return std::nullopt;
  }
  // The closing entry gives the last glyph its end.
  putLocation(glyphCount, glyf.size());

  std::vector<std::pair<uint32_t, std::span<const uint8_t>>> tables;
  // kSubsetTables is in ascending tag order, as a font directory must be. The spans collected here
  // point into glyf and loca, which must not change until they are copied out.
  for (uint32_t tag : kSubsetTables) {
    std::span<const uint8_t> data = font.Table(tag);
    if (tag == FontTableTag("glyf")) data = glyf;
    else if (tag == FontTableTag("loca")) data = loca;
    else if (data.empty()) continue;
    tables.emplace_back(tag, data);
  }
  const size_t n = tables.size();
  size_t size = 12 + 16 * n;
  for (const auto& table : tables) size += RoundedToFour(table.second.size());
  if (size > UINT32_MAX) return std::nullopt;
  // The zero fill provides the padding between tables.
  std::vector<uint8_t> out(size, 0);
  uint32_t power = 1, log = 0;
  while (power * 2 <= n) power *= 2, ++log;
  PutSubsetU32(out, 0, 0x00010000);
  PutSubsetU16(out, 4, static_cast<uint32_t>(n));
  // The search fields follow from the largest power of two not above n: 9 tables give power 8 and
  // log 3, hence 128, 3 and 16.
  PutSubsetU16(out, 6, 16 * power);
  PutSubsetU16(out, 8, log);
  PutSubsetU16(out, 10, static_cast<uint32_t>(16 * n - 16 * power));
  size_t offset = 12 + 16 * n;
  for (size_t i = 0; i < n; ++i) {
    const auto& [tag, data] = tables[i];
    const size_t record = 12 + 16 * i;
    PutSubsetU32(out, record, tag);
    PutSubsetU32(out, record + 4, SubsetTableChecksum(data));
    PutSubsetU32(out, record + 8, static_cast<uint32_t>(offset));
    // The record holds the unpadded length, while the next offset moves on by the padded one.
    PutSubsetU32(out, record + 12, static_cast<uint32_t>(data.size()));
    std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(offset));
    offset += RoundedToFour(data.size());
  }
  return out;
}

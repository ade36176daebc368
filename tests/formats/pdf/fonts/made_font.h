// Small TrueType files made in the tests: a directory over the tables given, and the few tables
// the reader looks at, so a case shows exactly the bytes that matter to it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using FontBytes = std::vector<uint8_t>;

inline void PutU16(FontBytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}
inline void PutU32(FontBytes& out, uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}
inline uint32_t GetU16(const FontBytes& in, size_t at) { return (uint32_t{in.at(at)} << 8) | in.at(at + 1); }
inline uint32_t GetU32(const FontBytes& in, size_t at) { return (GetU16(in, at) << 16) | GetU16(in, at + 2); }

// Tables by tag; the directory lists them in tag order, each at a multiple of 4.
using MadeTables = std::map<std::string, FontBytes>;

// The face's offset table, directory and tables, with offsets counted from `base` (its place in
// a collection file).
inline FontBytes MakeFontFile(const MadeTables& tables, uint32_t base = 0) {
  FontBytes out;
  PutU32(out, 0x00010000);
  PutU16(out, static_cast<uint32_t>(tables.size()));
  PutU16(out, 0);
  PutU16(out, 0);
  PutU16(out, 0);
  uint32_t offset = 12 + 16 * static_cast<uint32_t>(tables.size());
  for (const auto& [tag, data] : tables) {
    for (char c : tag) out.push_back(static_cast<uint8_t>(c));
    PutU32(out, 0);
    PutU32(out, base + offset);
    PutU32(out, static_cast<uint32_t>(data.size()));
    offset += (static_cast<uint32_t>(data.size()) + 3) & ~3u;
  }
  for (const auto& [tag, data] : tables) {
    out.insert(out.end(), data.begin(), data.end());
    while (out.size() % 4 != 0) out.push_back(0);
  }
  return out;
}

// A collection file of the faces, each face's tables its own.
inline FontBytes MakeCollectionFile(const std::vector<MadeTables>& faces) {
  FontBytes out;
  PutU32(out, 0x74746366);  // "ttcf"
  PutU32(out, 0x00010000);
  PutU32(out, static_cast<uint32_t>(faces.size()));
  const size_t offsets = out.size();
  for (size_t i = 0; i < faces.size(); ++i) PutU32(out, 0);
  for (size_t i = 0; i < faces.size(); ++i) {
    const uint32_t base = static_cast<uint32_t>(out.size());
    for (int b = 0; b < 4; ++b) out[offsets + 4 * i + b] = static_cast<uint8_t>(base >> (24 - 8 * b));
    const FontBytes face = MakeFontFile(faces[i], base);
    out.insert(out.end(), face.begin(), face.end());
  }
  return out;
}

inline FontBytes MakeHead(uint32_t unitsPerEm, bool longLocations, int16_t xMin = -100, int16_t yMin = -200,
                          int16_t xMax = 900, int16_t yMax = 800) {
  FontBytes head(54, 0);
  head[0] = 0, head[1] = 1;  // version 1.0
  head[18] = static_cast<uint8_t>(unitsPerEm >> 8), head[19] = static_cast<uint8_t>(unitsPerEm);
  const int16_t box[] = {xMin, yMin, xMax, yMax};
  for (int i = 0; i < 4; ++i) {
    head[36 + 2 * i] = static_cast<uint8_t>(static_cast<uint16_t>(box[i]) >> 8);
    head[37 + 2 * i] = static_cast<uint8_t>(box[i]);
  }
  head[51] = longLocations ? 1 : 0;
  return head;
}

inline FontBytes MakeMaxp(uint32_t glyphs) {
  FontBytes maxp;
  PutU32(maxp, 0x00005000);
  PutU16(maxp, glyphs);
  return maxp;
}

inline FontBytes MakeHhea(uint32_t longMetrics) {
  FontBytes hhea(36, 0);
  hhea[34] = static_cast<uint8_t>(longMetrics >> 8), hhea[35] = static_cast<uint8_t>(longMetrics);
  return hhea;
}

inline FontBytes MakeHmtx(const std::vector<uint32_t>& advances) {
  FontBytes hmtx;
  for (uint32_t advance : advances) {
    PutU16(hmtx, advance);
    PutU16(hmtx, 0);
  }
  return hmtx;
}

// One segment of a format 4 subtable; glyphs, when given, go to the glyph index array.
struct MadeSegment {
  uint16_t start, end;
  int16_t delta;
  std::vector<uint16_t> glyphs;
};

// A format 4 subtable; the final 0xFFFF segment is the caller's.
inline FontBytes MakeCmap4(const std::vector<MadeSegment>& segments) {
  const uint32_t n = static_cast<uint32_t>(segments.size());
  std::vector<uint16_t> glyphArray;
  std::vector<uint32_t> rangeOffsets;
  for (uint32_t s = 0; s < n; ++s) {
    if (segments[s].glyphs.empty()) {
      rangeOffsets.push_back(0);
    } else {
      rangeOffsets.push_back(2 * (n - s + static_cast<uint32_t>(glyphArray.size())));
      glyphArray.insert(glyphArray.end(), segments[s].glyphs.begin(), segments[s].glyphs.end());
    }
  }
  FontBytes sub;
  PutU16(sub, 4);
  PutU16(sub, 16 + 8 * n + 2 * static_cast<uint32_t>(glyphArray.size()));
  PutU16(sub, 0);
  PutU16(sub, 2 * n);
  PutU16(sub, 0), PutU16(sub, 0), PutU16(sub, 0);
  for (const MadeSegment& s : segments) PutU16(sub, s.end);
  PutU16(sub, 0);
  for (const MadeSegment& s : segments) PutU16(sub, s.start);
  for (const MadeSegment& s : segments) PutU16(sub, static_cast<uint16_t>(s.delta));
  for (uint32_t r : rangeOffsets) PutU16(sub, r);
  for (uint16_t g : glyphArray) PutU16(sub, g);
  return sub;
}

// A 'cmap' of encoding records (platform, encoding) over their subtables.
inline FontBytes MakeCmap(const std::vector<std::pair<std::pair<uint16_t, uint16_t>, FontBytes>>& records) {
  FontBytes cmap;
  PutU16(cmap, 0);
  PutU16(cmap, static_cast<uint32_t>(records.size()));
  uint32_t offset = 4 + 8 * static_cast<uint32_t>(records.size());
  for (const auto& [ids, sub] : records) {
    PutU16(cmap, ids.first);
    PutU16(cmap, ids.second);
    PutU32(cmap, offset);
    offset += static_cast<uint32_t>(sub.size());
  }
  for (const auto& [ids, sub] : records) cmap.insert(cmap.end(), sub.begin(), sub.end());
  return cmap;
}

// A simple glyph: one contour of `points` on-curve points at the origin, `padding` bytes longer.
inline FontBytes MakeSimpleGlyph(uint32_t points = 3, size_t padding = 0) {
  FontBytes glyph;
  PutU16(glyph, 1);
  for (int i = 0; i < 4; ++i) PutU16(glyph, 0);
  PutU16(glyph, points - 1);
  PutU16(glyph, 0);  // no instructions
  for (uint32_t p = 0; p < points; ++p) glyph.push_back(0x31);  // on curve, x and y same
  glyph.resize(glyph.size() + padding, 0);
  return glyph;
}

// A composite glyph of the components, each with byte offsets and no scale.
inline FontBytes MakeCompositeGlyph(const std::vector<uint16_t>& components, uint16_t extraFlags = 0) {
  FontBytes glyph;
  PutU16(glyph, 0xFFFF);
  for (int i = 0; i < 4; ++i) PutU16(glyph, 0);
  for (size_t i = 0; i < components.size(); ++i) {
    const uint16_t more = i + 1 < components.size() ? 0x0020 : 0;
    PutU16(glyph, static_cast<uint32_t>(more | extraFlags));
    PutU16(glyph, components[i]);
    glyph.push_back(0), glyph.push_back(0);
  }
  return glyph;
}

// 'glyf' and 'loca' of the glyphs, in the long or short location format.
inline void PutGlyphs(MadeTables& tables, const std::vector<FontBytes>& glyphs, bool longLocations) {
  FontBytes glyf, loca;
  const auto location = [&](size_t at) { longLocations ? PutU32(loca, static_cast<uint32_t>(at)) : PutU16(loca, static_cast<uint32_t>(at / 2)); };
  for (const FontBytes& glyph : glyphs) {
    location(glyf.size());
    glyf.insert(glyf.end(), glyph.begin(), glyph.end());
    while (glyf.size() % (longLocations ? 4 : 2) != 0) glyf.push_back(0);
  }
  location(glyf.size());
  tables["glyf"] = glyf;
  tables["loca"] = loca;
}

// A whole small face: the glyphs, an advance each, the cmap segments ((3,1) record).
inline MadeTables MakeFaceTables(const std::vector<FontBytes>& glyphs, const std::vector<MadeSegment>& segments,
                                 bool longLocations = true, uint32_t unitsPerEm = 1000) {
  MadeTables tables;
  tables["head"] = MakeHead(unitsPerEm, longLocations);
  tables["maxp"] = MakeMaxp(static_cast<uint32_t>(glyphs.size()));
  tables["hhea"] = MakeHhea(static_cast<uint32_t>(glyphs.size()));
  std::vector<uint32_t> advances;
  for (size_t g = 0; g < glyphs.size(); ++g) advances.push_back(static_cast<uint32_t>(500 + 10 * g));
  tables["hmtx"] = MakeHmtx(advances);
  std::vector<MadeSegment> all = segments;
  all.push_back({0xFFFF, 0xFFFF, 1, {}});
  tables["cmap"] = MakeCmap({{{3, 1}, MakeCmap4(all)}});
  PutGlyphs(tables, glyphs, longLocations);
  return tables;
}

// The Type 3 fonts of an EPS file: one per 256 characters of each face and style the page draws
// text in, whose glyph procedures fill the face's outlines in its own units.
#include <charconv>
#include <cstdio>

#include "formats/pdf/eps/eps_writer.h"

namespace {

std::string Type3GlyphName(uint16_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "/U+%04X", character);
  return name;
}

// 1 / unitsPerEm exactly as printed, in the C locale.
std::string UnitScale(int32_t unitsPerEm) {
  char text[32];
  const double scale = 1.0 / (unitsPerEm > 0 ? unitsPerEm : 1000);
  const auto end = std::to_chars(text, text + sizeof text, scale, std::chars_format::fixed, 12).ptr;
  return std::string(text, end);
}

// A glyph's points as path operators: a conic point between two others becomes the cubic that
// draws the same quadratic curve.
void PutGlyphOutline(WriterOutput& out, const std::vector<GlyphPoint>& points) {
  for (size_t k = 0; k < points.size(); ++k) {
    const GlyphPoint& point = points[k];
    if (point.kind == kGlyphMove) {
      out.PutDouble(point.x).Put(" ").PutDouble(point.y).Put(" m").EndLine();
      continue;
    }
    const bool curve = point.kind == kGlyphConic && k > 0 && k + 1 < points.size() &&
                       points[k - 1].kind != kGlyphConic && points[k + 1].kind != kGlyphConic;
    if (!curve) {
      out.PutDouble(point.x).Put(" ").PutDouble(point.y).Put(" l").EndLine();
      continue;
    }
    const GlyphPoint& from = points[k - 1];
    const GlyphPoint& to = points[k + 1];
    out.PutFloat((from.x + 2 * point.x) / 3).Put(" ").PutFloat((from.y + 2 * point.y) / 3).Put(" ");
    out.PutFloat((to.x + 2 * point.x) / 3).Put(" ").PutFloat((to.y + 2 * point.y) / 3).Put(" ");
    out.PutDouble(to.x).Put(" ").PutDouble(to.y).Put(" c").EndLine();
    ++k;
  }
}

void PutBox(WriterOutput& out, const float box[4]) {
  out.PutFloat(box[0]).Put(" ").PutFloat(box[1]).Put(" ").PutFloat(box[2]).Put(" ").PutFloat(box[3]);
}

// The characters first to end of one font part.
void WriteType3Font(WriterOutput& out, const EPSFontEntry& font, size_t part) {
  const size_t first = part * kType3FontCharacters;
  const size_t end = std::min(font.characters.size(), first + kType3FontCharacters);
  const size_t count = end - first;
  out.Put("9 dict begin").EndLine();
  out.Put("/FontType\t3 def").EndLine();
  const std::string scale = UnitScale(font.unitsPerEm);
  out.Put("/FontMatrix\t[").Put(scale).Put(" 0 0 ").Put(scale).Put(" 0 0] def").EndLine();
  out.Put("/FontBBox\t[");
  PutBox(out, font.box);
  out.Put("] def").EndLine();
  out.Put("/Encoding 256 array def 0 1 255 {Encoding exch /.notdef put} for").EndLine();
  for (size_t k = first; k < end; ++k)
    out.Put("    Encoding ").PutSigned(static_cast<int64_t>(k - first)).Put(" ").Put(Type3GlyphName(font.characters[k]))
        .Put(" put").EndLine();
  out.Put("/CharProcs ").PutUnsigned(count + 1).Put(" dict def").EndLine();
  out.Put("CharProcs begin").EndLine();
  out.Put("/.notdef { } bind def").EndLine();
  for (size_t k = first; k < end; ++k) {
    if (k >= font.glyphs.size() || font.glyphs[k].empty()) continue;
    out.Put(Type3GlyphName(font.characters[k])).Put(" {").EndLine();
    PutGlyphOutline(out, font.glyphs[k]);
    // TrueType outlines are filled by the non-zero rule: overlapping contours stay filled.
    out.Put("fill").EndLine();
    out.Put("} bind def").EndLine();
  }
  out.Put("end").EndLine();
  // The advances live in the font itself, so that building a glyph defines nothing elsewhere.
  out.Put("/Widths ").PutUnsigned(count + 1).Put(" dict def").EndLine();
  out.Put("Widths begin").EndLine();
  out.Put("/.notdef 0 def").EndLine();
  for (size_t k = first; k < end; ++k)
    out.Put(Type3GlyphName(font.characters[k])).Put(" ").PutSigned(k < font.widths.size() ? font.widths[k] : 0)
        .Put(" def").EndLine();
  out.Put("end").EndLine();
  out.Put("/BuildGlyph").EndLine();
  out.Put("{").EndLine();
  out.Put("exch dup /Widths get 2 index 2 copy known not { pop /.notdef } if get").EndLine();
  out.Put("0 ");
  PutBox(out, font.box);
  out.Put(" setcachedevice").EndLine();
  out.Put("/CharProcs get exch").EndLine();
  out.Put("2 copy known not").EndLine();
  out.Put("{ pop /.notdef}").EndLine();
  out.Put("if").EndLine();
  out.Put("get exec").EndLine();
  out.Put("} bind def").EndLine();
  out.Put("/BuildChar {").EndLine();
  out.Put("  1 index /Encoding get exch get").EndLine();
  out.Put("  1 index /BuildGlyph get exec").EndLine();
  out.Put(" } bind def").EndLine();
  out.Put("currentdict").EndLine();
  out.Put("end").EndLine();
  out.Put("/").Put(EPSFWriter::FontName(font.key, part)).Put(" exch definefont pop").EndLine();
}

}  // namespace

void EPSFWriter::WriteType3Fonts(const std::vector<EPSFontEntry>& fonts) {
  m_fontIndex.clear();
  for (const EPSFontEntry& font : fonts) {
    FontIndex& index = m_fontIndex[static_cast<uint32_t>(font.key)];
    for (size_t k = 0; k < font.characters.size(); ++k) index.positions.emplace(font.characters[k], k);
    for (size_t part = 0; part < font.FontCount(); ++part) WriteType3Font(m_out, font, part);
  }
}

/*
 * Writes the PDF's block of font objects: for each entry with characters, a Type0 font with its
 * descendant, descriptor, maps and embedded subset. WriteFonts hands an entry to WriteFont, which
 * first has PrepareFontSubset fill the entry's widths along with the code map and the subset.
 * Object numbers go by position: a font's first number plus a fixed offset names each part, so
 * references can be written before the objects they point to. An entry takes up eight numbers
 * whether it is embedded, not embedded or empty.
 */
#include "formats/pdf/text/pdf_fonts.h"

#include <cstdio>
#include <cstring>

#include "formats/pdf/fonts/font_face_locator.h"
#include "formats/pdf/fonts/truetype_file.h"
#include "formats/pdf/fonts/truetype_subset.h"
#include "formats/pdf/pdf_writer.h"

namespace {

// From a font's first number f: Type0 font, descendant, descriptor, CID-to-glyph map and its
// length, subset and its length, ToUnicode map.
constexpr uint32_t kFontObjectCount = 8;
constexpr size_t kCodeCount = 0x10000;

// A zero byte also counts as a delimiter, because strchr finds the terminator; MakeBaseFontName
// escapes bytes below "!" in either case.
bool IsNameDelimiter(uint8_t c) {
  return std::strchr("()<>[]{}/%#", c) != nullptr;
}

// A face that embeds nothing still needs its widths: 0 keeps every glyph where the page puts it.
void ClearPreparedFont(FontEntry& font, PreparedFont& prepared) {
  // A face whose subset failed has already left its widths and code map behind, so both are
  // overwritten here.
  font.widths.assign(font.characters.size(), 0);
  // WriteFont writes the map object even when nothing is embedded and reads all 0x10000 entries,
  // so the map keeps its full size.
  prepared.codeMap.assign(kCodeCount, 0);
  prepared.subset.clear();
}

void WriteToUnicode(PDFWriter& writer, uint32_t number, const std::vector<uint16_t>& characters) {
  // Built whole before the object begins, so that its size is known for a direct /Length and no
  // separate length object is needed.
  const std::string cmap = ToUnicodeCMap(characters);
  WriterOutput& out = writer.Out();
  // Unfiltered, with its length in its own dictionary.
  writer.SetFilter(PdfFilter::kNone);
  writer.BeginObject(number);
  writer.BeginDict();
  out.Put("/Length ").PutUnsigned(cmap.size()).EndLine();
  writer.EndDict();
  writer.BeginStream();
  out.PutBytes(cmap.data(), cmap.size());
  writer.EndStream();
  writer.EndObject();
  writer.SetFilter(PdfFilter::kFlate);
}

void WriteFont(PDFWriter& writer, uint32_t f, uint32_t index, FontEntry& font) {
  WriterOutput& out = writer.Out();
  // Must come before the /W array is written, as this call fills the widths.
  const PreparedFont prepared = PrepareFontSubset(font);
  const std::string name = SubsetTag(index, font) + MakeBaseFontName(font.name, font.style);
  const bool embedded = !prepared.subset.empty();

  writer.BeginObject(f);
  writer.BeginDict();
  out.Put("/Type /Font").EndLine();
  out.Put("/Subtype /Type0").EndLine();
  out.Put("/BaseFont /").Put(name).EndLine();
  out.Put("/DescendantFonts [").PutReference(f + 1).Put(" R]").EndLine();
  // Identity-H takes each two-byte code unchanged as the CID, which is why the /W array, the
  // CID-to-glyph map and the ToUnicode map are all keyed by the same UTF-16 code unit.
  out.Put("/Encoding /Identity-H").EndLine();
  out.Put("/ToUnicode ").PutReference(f + 7).Put(" R").EndLine();
  writer.EndDict();
  writer.EndObject();

  writer.BeginObject(f + 1);
  writer.BeginDict();
  out.Put("/Type /Font").EndLine();
  out.Put("/Subtype /CIDFontType2").EndLine();
  out.Put("/BaseFont /").Put(name).EndLine();
  out.Put("/CIDToGIDMap ").PutReference(f + 3).Put(" R").EndLine();
  out.Put("/CIDSystemInfo").EndLine();
  writer.BeginDict();
  out.Put("/Registry (Adobe)").EndLine();
  out.Put("/Ordering (Identity)").EndLine();
  out.Put("/Supplement 0").EndLine();
  writer.EndDict();
  out.Put("/FontDescriptor ").PutReference(f + 2).Put(" R").EndLine();
  out.Put("/DW 1000").EndLine();
  out.Put("/W [").EndLine();
  // One entry a character, such as "65 [667]" for an A two thirds of an em wide. Relies on widths
  // being as long as characters, which preparation sees to even when it fails.
  for (size_t i = 0; i < font.characters.size(); ++i)
    out.PutSigned(font.characters[i]).Put(" [").PutUnsigned(static_cast<uint32_t>(font.widths[i])).Put("]").EndLine();
  out.Put("]").EndLine();
  writer.EndDict();
  writer.EndObject();

  writer.BeginObject(f + 2);
  writer.BeginDict();
  out.Put("/Type /FontDescriptor").EndLine();
  out.Put("/Ascent 720").EndLine();
  out.Put("/CapHeight 660").EndLine();
  out.Put("/Descent -270").EndLine();
  out.Put("/Flags 48").EndLine();
  out.Put("/FontBBox [-177 -269 1123 866]").EndLine();
  out.Put("/FontName /").Put(name).EndLine();
  out.Put("/ItalicAngle 0").EndLine();
  out.Put("/StemV 105").EndLine();
  // Left out when nothing is embedded, as f + 5 is then a free entry with no object behind it.
  if (embedded) out.Put("/FontFile2 ").PutReference(f + 5).Put(" R").EndLine();
  writer.EndDict();
  writer.EndObject();

  writer.SetFilter(PdfFilter::kFlate);
  writer.BeginObject(f + 3);
  writer.BeginDict();
  // The filtered size is known only once EndStream returns it, so the length is a reference to the
  // object written right after this one.
  out.Put("/Length ").PutReference(f + 4).Put(" R").EndLine();
  writer.WriteFilterEntry();
  writer.EndDict();
  writer.BeginStream();
  // Two bytes a CID, high byte first: glyph 0x0124 for code 0x41 puts 0x01 at byte 130 and 0x24 at
  // byte 131.
  std::vector<uint8_t> map(2 * kCodeCount);
  for (size_t c = 0; c < kCodeCount; ++c) {
    map[2 * c] = static_cast<uint8_t>(prepared.codeMap[c] >> 8);
    map[2 * c + 1] = static_cast<uint8_t>(prepared.codeMap[c]);
  }
  out.PutBytes(map.data(), map.size());
  uint64_t length = writer.EndStream();
  writer.EndObject();
  writer.WriteLengthObject(f + 4, length);

  if (embedded) {
    writer.BeginObject(f + 5);
    writer.BeginDict();
    out.Put("/Length ").PutReference(f + 6).Put(" R").EndLine();
    // The size of the font program before filtering, while /Length counts the bytes after it.
    out.Put("/Length1 ").PutUnsigned(prepared.subset.size()).EndLine();
    writer.WriteFilterEntry();
    writer.EndDict();
    writer.BeginStream();
    out.PutBytes(prepared.subset.data(), prepared.subset.size());
    length = writer.EndStream();
    writer.EndObject();
    writer.WriteLengthObject(f + 6, length);
  } else {
    // No face to embed: readers draw the text with a face of their own.
    writer.AddFreeEntries(2);
  }
  WriteToUnicode(writer, f + 7, font.characters);
}

}  // namespace

// "Times New" with style 1 gives "Times#20New,Bold".
std::string MakeBaseFontName(std::string_view name, uint8_t style) {
  std::string made;
  made.reserve(name.size() + 12);
  for (char c : name) {
    // A plain char can be negative; it would then print as FFFFFFE9 or the like, cut off by the
    // buffer, instead of as two digits.
    const uint8_t byte = static_cast<uint8_t>(c);
    if (byte < '!' || byte > '~' || IsNameDelimiter(byte)) {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "#%02X", byte);
      made += escaped;
    } else {
      made += c;
    }
  }
  static const char* const kStyleSuffixes[] = {"", ",Bold", ",Italic", ",BoldItalic"};
  // Higher style bits, such as the underline's 4, are masked off: style 5 still gives ",Bold".
  return made + kStyleSuffixes[style & 3];
}

std::string SubsetTag(uint32_t fontIndex, const FontEntry& font) {
  uint64_t hash = 0xCBF29CE484222325ull;
  const auto mix = [&](uint32_t value) {
    // Taken byte by byte through shifts, so the tag does not depend on the machine's byte order.
    for (int b = 0; b < 4; ++b) hash = (hash ^ ((value >> (8 * b)) & 0xFF)) * 0x100000001B3ull;
  };
  mix(fontIndex);
  mix(static_cast<uint32_t>(font.key));
  for (uint16_t c : font.characters) mix(c);
  std::string tag;
  // Six base-26 digits of the hash, lowest first.
  for (int i = 0; i < 6; ++i, hash /= 26) tag += static_cast<char>('A' + hash % 26);
  return tag + "+";
}

// On false the widths and code map are already filled from this face, so the caller has to run
// another face over them or clear them.
bool PrepareFontSubsetFrom(const TrueTypeFile& face, FontEntry& font, PreparedFont& prepared) {
  font.widths.assign(font.characters.size(), 0);
  std::vector<bool> shown(kCodeCount, false);
  for (uint16_t c : font.characters) shown[c] = true;
  // Glyph 0 first, then each shown character's glyph once, in code order.
  std::vector<uint16_t> glyphs = {0};
  // The extra slot keeps listed[0] valid even for a face that reports no glyphs.
  std::vector<bool> listed(face.GlyphCount() + size_t{1}, false);
  listed[0] = true;
  prepared.codeMap.assign(kCodeCount, 0);
  // The map covers every code, shown or not, but only glyphs of shown characters join the subset.
  // If the space and the no-break space share a glyph, it is listed once.
  for (size_t c = 0; c < kCodeCount - 1; ++c) {
    const uint16_t glyph = face.GlyphIndexOf(static_cast<uint16_t>(c));
    prepared.codeMap[c] = glyph;
    if (shown[c] && !listed[glyph]) {
      listed[glyph] = true;
      glyphs.push_back(glyph);
    }
  }
  prepared.codeMap[kCodeCount - 1] = prepared.codeMap[0];
  // Only now is the map complete, so a width can be looked up for code 0xFFFF too.
  for (size_t i = 0; i < font.characters.size(); ++i)
    font.widths[i] = face.WidthInThousandths(prepared.codeMap[font.characters[i]]);
  std::optional<std::vector<uint8_t>> subset = MakeSubset(face, glyphs);
  if (!subset) return false;
  prepared.subset = std::move(*subset);
  return true;
}

PreparedFont PrepareFontSubset(FontEntry& font) {
  PreparedFont prepared;
  TrueTypeFile face;
  // Both tries share face and prepared; PrepareFontSubsetFrom assigns the widths and code map
  // afresh, so nothing of the first try shows in the second.
  if (OpenFontFace(font.face, font.style, face) && PrepareFontSubsetFrom(face, font, prepared)) return prepared;
  // The face's file is broken: the fallback face draws the text.
  if (OpenFontFace(u"Arial", font.style, face) && PrepareFontSubsetFrom(face, font, prepared)) return prepared;
  ClearPreparedFont(font, prepared);
  return prepared;
}

std::string ToUnicodeCMap(const std::vector<uint16_t>& characters) {
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\r\n"
      "12 dict begin\r\n"
      "begincmap\r\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\r\n"
      "/CMapName /Adobe-Identity-UCS def\r\n"
      "/CMapType 2 def\r\n"
      "1 begincodespacerange\r\n"
      "<0000> <FFFF>\r\n"
      "endcodespacerange\r\n";
  // At most 100 mappings a block.
  for (size_t first = 0; first < characters.size(); first += 100) {
    // 250 characters make blocks of 100, 100 and 50; an empty list makes none.
    const size_t count = std::min<size_t>(100, characters.size() - first);
    cmap += std::to_string(count) + " beginbfchar\r\n";
    for (size_t i = first; i < first + count; ++i) {
      char line[24];
      std::snprintf(line, sizeof line, "<%04X> <%04X>\r\n", characters[i], characters[i]);
      cmap += line;
    }
    cmap += "endbfchar\r\n";
  }
  cmap +=
      "endcmap\r\n"
      "CMapName currentdict /CMap defineresource pop\r\n"
      "end\r\n"
      "end\r\n";
  return cmap;
}

void WriteFonts(PDFWriter& writer, std::vector<FontEntry>& fonts) {
  // f moves on by eight even for an entry without characters, so a font's number follows from its
  // index alone: the third font starts 16 after the block's start.
  uint32_t f = writer.BlockStart(kPdfBlockFonts);
  for (uint32_t index = 0; index < fonts.size() && !writer.Failed(); ++index, f += kFontObjectCount) {
    if (fonts[index].characters.empty()) writer.AddFreeEntries(kFontObjectCount);
    else WriteFont(writer, f, index, fonts[index]);
  }
  writer.SetFilter(PdfFilter::kFlate);
}

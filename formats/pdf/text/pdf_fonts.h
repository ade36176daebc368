// The fonts of the PDF export: each face and style the pages show becomes a Type0 font over a
// CIDFontType2 descendant whose CIDs are the text's UTF-16 code units, with the face embedded as
// a TrueType subset, a CID-to-glyph map and a ToUnicode map so readers extract the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/pdf/export_records.h"

class PDFWriter;
class TrueTypeFile;

// The font's PDF name: the face name with every byte outside "!" to "~", the delimiters and "#"
// written as #XX, then ",Bold", ",Italic" or ",BoldItalic" for the two low style bits.
std::string MakeBaseFontName(std::string_view name, uint8_t style);

// The tag that marks a subset's name: six capital letters, then "+", the same for the same font
// and characters, so a file is made the same twice.
std::string SubsetTag(uint32_t fontIndex, const FontEntry& font);

// What one font embeds.
struct PreparedFont {
  // Entry c: the glyph of code c in the embedded face (0xFFFF: the glyph of code 0).
  std::vector<uint16_t> codeMap;
  std::vector<uint8_t> subset;  // empty: nothing embedded
};

// Opens the entry's face (or the fallback face, when the face's file cannot be read or its
// subset cannot be made), fills the entry's widths (advance x 1000 / unitsPerEm) and makes the
// subset of the glyphs of its characters. A font neither face gives embeds nothing, its widths 0.
PreparedFont PrepareFontSubset(FontEntry& font);
// The same with the face at hand; false when its subset cannot be made.
bool PrepareFontSubsetFrom(const TrueTypeFile& face, FontEntry& font, PreparedFont& prepared);

// The ToUnicode map of the characters: each code unit to itself.
std::string ToUnicodeCMap(const std::vector<uint16_t>& characters);

// The font block: eight numbers a font from the block's start, written after the pages.
void WriteFonts(PDFWriter& writer, std::vector<FontEntry>& fonts);

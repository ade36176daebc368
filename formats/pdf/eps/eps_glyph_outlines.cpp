#include "formats/pdf/eps/eps_glyph_outlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

struct OutlineSink {
  std::vector<GlyphPoint>* points;
};

int AddGlyphPoint(const FT_Vector* to, int32_t kind, void* user) {
  static_cast<OutlineSink*>(user)->points->push_back(
      {static_cast<double>(to->x), static_cast<double>(to->y), kind});
  return 0;
}

int MoveToGlyphPoint(const FT_Vector* to, void* user) { return AddGlyphPoint(to, kGlyphMove, user); }
int LineToGlyphPoint(const FT_Vector* to, void* user) { return AddGlyphPoint(to, kGlyphLine, user); }
int ConicToGlyphPoint(const FT_Vector* control, const FT_Vector* to, void* user) {
  AddGlyphPoint(control, kGlyphConic, user);
  return AddGlyphPoint(to, kGlyphLine, user);
}
// TrueType outlines have no cubic steps; a face that has them (CFF) is drawn with the cubic's
// end points joined, which keeps the glyph's place and size.
int CubicToGlyphPoint(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) {
  return AddGlyphPoint(to, kGlyphLine, user);
}

void ClearOutlines(EPSFontEntry& font) {
  font.glyphs.assign(font.characters.size(), {});
  font.widths.assign(font.characters.size(), 0);
  for (float& side : font.box) side = 0;
  font.unitsPerEm = 1000;
}

// The glyph of a character: a symbol face's (3,0) map holds its codes from 0xF000 on.
FT_UInt GlyphOfCharacter(FT_Face face, uint16_t character) {
  FT_UInt glyph = FT_Get_Char_Index(face, character);
  if (glyph == 0 && character < 0x100 && face->charmap != nullptr && face->charmap->encoding == FT_ENCODING_MS_SYMBOL)
    glyph = FT_Get_Char_Index(face, 0xF000u + character);
  return glyph;
}

}  // namespace

bool CollectGlyphOutlines(EPSFontEntry& font, const std::string& fontFile, int faceIndex) {
  ClearOutlines(font);
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, fontFile.c_str(), faceIndex, &face) != 0 || !FT_IS_SCALABLE(face) ||
      face->units_per_EM == 0) {
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
    return false;
  }
  if (face->charmap == nullptr) FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL);
  font.unitsPerEm = face->units_per_EM;
  font.box[0] = static_cast<float>(face->bbox.xMin);
  font.box[1] = static_cast<float>(face->bbox.yMin);
  font.box[2] = static_cast<float>(face->bbox.xMax);
  font.box[3] = static_cast<float>(face->bbox.yMax);
  FT_Outline_Funcs steps{};
  steps.move_to = MoveToGlyphPoint;
  steps.line_to = LineToGlyphPoint;
  steps.conic_to = ConicToGlyphPoint;
  steps.cubic_to = CubicToGlyphPoint;
  for (size_t k = 0; k < font.characters.size(); ++k) {
    const FT_UInt glyph = GlyphOfCharacter(face, font.characters[k]);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
    font.widths[k] = static_cast<int32_t>(face->glyph->metrics.horiAdvance);
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) continue;
    OutlineSink sink{&font.glyphs[k]};
    if (FT_Outline_Decompose(&face->glyph->outline, &steps, &sink) != 0) font.glyphs[k].clear();
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

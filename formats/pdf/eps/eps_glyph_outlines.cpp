/*
 * Reads the outlines, advances and box of the characters a font entry lists, ready to be written
 * as a Type 3 font. CollectFaceOutlines finds a font file and hands it to CollectGlyphOutlines,
 * which loads each glyph with FreeType and lets the step callbacks append its points to the entry.
 * The glyphs and widths run parallel to the characters, and ClearOutlines sizes them before
 * anything can fail.
 */
#include "formats/pdf/eps/eps_glyph_outlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "formats/pdf/fonts/font_face_locator.h"
#include "formats/pdf/fonts/truetype_file.h"

namespace {

struct OutlineSink {
  std::vector<GlyphPoint>* points;
};

int AddGlyphPoint(const FT_Vector* to, int32_t kind, void* user) {
  static_cast<OutlineSink*>(user)->points->push_back(
      {static_cast<double>(to->x), static_cast<double>(to->y), kind});
  // Zero tells FT_Outline_Decompose to go on; any other value would stop it.
  return 0;
}

int MoveToGlyphPoint(const FT_Vector* to, void* user) { return AddGlyphPoint(to, kGlyphMove, user); }
int LineToGlyphPoint(const FT_Vector* to, void* user) { return AddGlyphPoint(to, kGlyphLine, user); }
int ConicToGlyphPoint(const FT_Vector* control, const FT_Vector* to, void* user) {
  // The control point goes in before the end point, because the font writer builds the curve from
  // a conic point and the points on either side of it.
  AddGlyphPoint(control, kGlyphConic, user);
  return AddGlyphPoint(to, kGlyphLine, user);
}
// TrueType outlines have no cubic steps; should one come, its end is joined straight.
int CubicToGlyphPoint(const FT_Vector*, const FT_Vector*, const FT_Vector* to, void* user) {
  return AddGlyphPoint(to, kGlyphLine, user);
}

void ClearOutlines(EPSFontEntry& font) {
  font.glyphs.assign(font.characters.size(), {});
  font.widths.assign(font.characters.size(), 0);
  for (float& side : font.box) side = 0;
  font.unitsPerEm = 1000;
}

// The face's file, or the substitute's when it has no TrueType outlines, as the PDF embeds it.
bool OpenEpsFace(std::u16string_view face, uint8_t style, TrueTypeFile& file, uint32_t& faceIndex) {
  // The substitute is looked up in the same style, and faceIndex is written just when a usable
  // file is found.
  for (std::u16string_view name : {face, std::u16string_view(u"Arial")}) {
    const std::optional<FontFaceLocation> location = LocateFontFace(name, style);
    if (location && file.ReadFile(location->path, location->faceIndex) && file.HasGlyphOutlines()) {
      faceIndex = location->faceIndex;
      return true;
    }
  }
  return false;
}

}  // namespace

bool CollectGlyphOutlines(EPSFontEntry& font, const TrueTypeFile& file, uint32_t faceIndex) {
  ClearOutlines(font);
  if (!file.IsOpen() || file.UnitsPerEm() == 0 || file.Data().empty()) return false;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  // FreeType reads these bytes in place and keeps no copy, so the file's data must stay alive
  // until FT_Done_Face.
  if (FT_New_Memory_Face(library, file.Data().data(), static_cast<FT_Long>(file.Data().size()),
                         static_cast<FT_Long>(faceIndex), &face) != 0) {
    FT_Done_FreeType(library);
    return false;
  }
  font.unitsPerEm = file.UnitsPerEm();
  const FontBox box = file.Box();
  font.box[0] = box.xMin;
  font.box[1] = box.yMin;
  font.box[2] = box.xMax;
  font.box[3] = box.yMax;
  FT_Outline_Funcs steps{};
  steps.move_to = MoveToGlyphPoint;
  steps.line_to = LineToGlyphPoint;
  steps.conic_to = ConicToGlyphPoint;
  steps.cubic_to = CubicToGlyphPoint;
  for (size_t k = 0; k < font.characters.size(); ++k) {
    const uint16_t glyph = file.GlyphIndexOf(font.characters[k]);
    // The advance is stored before the glyph is loaded, so a character whose outline fails still
    // moves the text on.
    font.widths[k] = file.AdvanceOf(glyph);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
      continue;
    OutlineSink sink{&font.glyphs[k]};
    // Points gathered before a failure are dropped, so that no partial outline is filled.
    if (FT_Outline_Decompose(&face->glyph->outline, &steps, &sink) != 0) font.glyphs[k].clear();
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return true;
}

bool CollectFaceOutlines(EPSFontEntry& font) {
  TrueTypeFile file;
  uint32_t faceIndex = 0;
  if (!OpenEpsFace(font.face, font.style, file, faceIndex)) {
    ClearOutlines(font);
    return false;
  }
  return CollectGlyphOutlines(font, file, faceIndex);
}

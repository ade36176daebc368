// The outlines, advances and box a Type 3 font draws, in the face's own units: the glyphs, the
// advances and the box through the face's own tables, the outlines decomposed by FreeType with
// no scaling and no hinting.
#pragma once

#include <cstdint>

#include "formats/pdf/eps/eps_font_entry.h"

class TrueTypeFile;

// Fills the entry's glyphs, widths, box and units per em from face faceIndex of the open file.
// False, leaving every character without an outline, a width of 0 and the box zero, when the
// face's outlines cannot be read; a character whose glyph cannot be loaded gets no outline.
bool CollectGlyphOutlines(EPSFontEntry& font, const TrueTypeFile& file, uint32_t faceIndex);
// The same from the file the entry's face and style are found in, or from the substitute's
// when that face has no TrueType outlines.
bool CollectFaceOutlines(EPSFontEntry& font);

// The outlines, advances and box a Type 3 font draws, read from a face file with FreeType in the
// face's own units (no scaling, no hinting).
#pragma once

#include <string>

#include "formats/pdf/eps/eps_font_entry.h"

// Fills the entry's glyphs, widths, box and units per em from face faceIndex of the file. False,
// leaving every character without an outline, a width of 0 and the box zero, when the file is not
// a face FreeType reads; a character whose glyph cannot be loaded gets no outline and width 0.
bool CollectGlyphOutlines(EPSFontEntry& font, const std::string& fontFile, int faceIndex);

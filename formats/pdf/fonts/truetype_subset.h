// A reduced TrueType file that keeps only the glyphs a document shows (with the components of its
// composite glyphs): 'glyf' and 'loca' rebuilt, the other tables a TrueType rasteriser needs
// ("cvt ", "fpgm", "head", "hhea", "hmtx", "maxp", "prep") copied as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class TrueTypeFile;

// Adds the components of `glyph`, when it is composite, to `glyphs` (each once; `listed` marks the
// glyphs already there, one flag a glyph of the face), components of components first. False when
// a component is not below numGlyphs, a component record passes the glyph's bytes, the glyph's
// bytes cannot be found, or the components name the glyph again (a cycle).
bool CollectCompositeGlyphs(const TrueTypeFile& font, uint16_t glyph, std::vector<uint16_t>& glyphs,
                            std::vector<bool>& listed);

// The subset of the glyphs (glyph 0 is added when missing), which the call completes with their
// components and sorts ascending. None when the file has no TrueType outlines, a glyph is not
// below numGlyphs, 'loca' is too short or points past 'glyf', or a composite glyph is broken.
std::optional<std::vector<uint8_t>> MakeSubset(const TrueTypeFile& font, std::vector<uint16_t>& glyphs);

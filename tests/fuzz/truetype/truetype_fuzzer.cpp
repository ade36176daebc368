// Feeds arbitrary bytes to the TrueType reader as a single face: the cmap lookup of the low code
// units and a spread of the others, the glyph data of every glyph and a subset of the glyphs the first codes map to. A
// refused file is fine; a crash, a read past the bytes, a glyph at or above numGlyphs from the
// cmap, or a subset that does not read back with the same glyphs is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/pdf/fonts/truetype_file.h"
#include "formats/pdf/fonts/truetype_subset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TrueTypeFile font;
  if (!font.Open(std::vector<uint8_t>(data, data + size), 0)) return 0;
  std::vector<uint16_t> glyphs;
  for (uint32_t code = 0; code < 0x10000; code += code < 0x200 ? 1 : 61) {
    const uint16_t glyph = font.GlyphIndexOf(static_cast<uint16_t>(code));
    if (glyph != 0 && glyph >= font.GlyphCount()) std::abort();
    if (glyph != 0 && glyphs.size() < 64) glyphs.push_back(glyph);
  }
  for (uint32_t g = 0; g < font.GlyphCount(); ++g) {
    (void)font.GlyphData(static_cast<uint16_t>(g));
    (void)font.WidthInThousandths(static_cast<uint16_t>(g));
  }
  const std::optional<std::vector<uint8_t>> subset = MakeSubset(font, glyphs);
  if (!subset) return 0;
  TrueTypeFile reduced;
  if (!reduced.Open(*subset, 0) || reduced.GlyphCount() != font.GlyphCount()) std::abort();
  for (uint16_t glyph : glyphs) {
    const auto before = font.GlyphData(glyph), after = reduced.GlyphData(glyph);
    if (!before || !after || after->size() < before->size()) std::abort();
    for (size_t i = 0; i < before->size(); ++i)
      if ((*before)[i] != (*after)[i]) std::abort();
  }
  return 0;
}

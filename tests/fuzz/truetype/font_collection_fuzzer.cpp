// Feeds arbitrary bytes to the TrueType reader as a collection file and opens each of its first
// faces through the face's own directory. A refused face is fine; a crash, a read past the bytes
// or a table that reaches past the file is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/pdf/fonts/truetype_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  for (uint32_t face = 0; face < 4; ++face) {
    TrueTypeFile font;
    if (!font.Open(bytes, face)) continue;
    for (uint32_t tag : font.TableTags()) {
      const std::span<const uint8_t> table = font.Table(tag);
      if (table.data() < font.Data().data() || table.data() + table.size() > font.Data().data() + font.Data().size())
        std::abort();
    }
    (void)font.GlyphIndexOf(u'A');
    (void)font.GlyphData(0);
  }
  return 0;
}

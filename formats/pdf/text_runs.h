// The runs of a text block as the export collects them: each character-format row's face, style
// and character set with the characters it covers, as the layout draws them.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class CIndexDecoder;
class CKVText;

struct CollectedTextRun {
  std::u16string_view face;
  uint8_t style = 0;
  bool symbol = false;  // the symbol character set
  std::u16string_view characters;
};

// A row covers its count of characters and stops at the end of the text; the last row covers the
// rest of the text, as the layout draws it.
void ForEachCollectedTextRun(const CKVText& text, const CIndexDecoder* decoder,
                             const std::function<void(const CollectedTextRun& run)>& visit);

// A colour-list property's text, "#RRGGBB;#RRGGBB;...", read into its colours and their texts in
// one normal form ("#" and six upper-case digits). Entries are separated by ";", so even a single
// colour is written with a ";" after it; an empty entry stands for black.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/base/color/color.h"

class CKVColorList {
 public:
  struct Entry {
    KV_COLOR color;  // of the RGB kind
    std::u16string text;
  };

  // Rebuilds the list from the text; answers whether the text was valid and stores the number of
  // colours in count (0 when invalid). An empty text empties the list and leaves count as it was.
  bool Parse(std::u16string_view text, int32_t& count);
  // False when the index is out of range; the outputs are then as they were.
  bool GetEntry(int32_t index, KV_COLOR& color, std::u16string& text) const;

  int32_t GetCount() const { return static_cast<int32_t>(m_entries.size()); }
  bool IsValid() const { return m_valid; }

 private:
  bool ParseEntries(const std::u16string& text);

  std::vector<Entry> m_entries;
  bool m_valid = false;
};

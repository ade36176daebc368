// A small list of texts: a text split at a separator character, each piece trimmed, as the
// list formulas of XML drawings (POLYLINE, NURBS) give their arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAttributes {
 public:
  // Every piece between separators, white space trimmed from both ends, empty pieces included: a
  // text without the separator gives one piece, an empty text one empty piece.
  CAttributes(std::u16string_view text, char16_t separator);

  int32_t GetCount() const { return static_cast<int32_t>(m_strings.size()); }
  // The caller keeps the index within the list.
  const std::u16string& GetAt(int32_t index) const { return m_strings[static_cast<size_t>(index)]; }

 private:
  std::vector<std::u16string> m_strings;
};

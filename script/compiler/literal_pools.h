// The two literal pools that carry token values from the scanner to the parser: identifier texts
// (8-bit) and string, date and text-constant literals (UTF-16). A token holds an index that is
// valid until the end of its statement, when the parser empties both pools.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

template <typename Text>
class LiteralPool {
 public:
  // Stores a copy at the next index and answers the index.
  int32_t Append(typename Text::const_pointer text, size_t length) {
    ++m_current;
    if (static_cast<size_t>(m_current) >= m_texts.size()) m_texts.resize(static_cast<size_t>(m_current) + 256);
    m_texts[static_cast<size_t>(m_current)].assign(text, length);
    return m_current;
  }
  int32_t Append(const Text& text) { return Append(text.data(), text.size()); }
  const Text& Get(int32_t index) const {
    static const Text kEmpty;
    return index >= 0 && static_cast<size_t>(index) < m_texts.size() ? m_texts[static_cast<size_t>(index)] : kEmpty;
  }
  // The current index back to -1; the stored texts stay until they are overwritten.
  void Rewind() { m_current = -1; }
  // Frees the texts too.
  void Empty() {
    m_texts.clear();
    m_current = -1;
  }
  int32_t Current() const { return m_current; }

 private:
  std::vector<Text> m_texts;
  int32_t m_current = -1;
};

using StringVector = LiteralPool<std::string>;
using CStringVector = LiteralPool<std::u16string>;

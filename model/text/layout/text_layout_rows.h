// Walking a text block's format rows in text order while laying out a string that need not be
// the block's own text: the last row covers everything beyond the rows' total.
#pragma once

#include <cstdint>

#include "model/text/text_block.h"

namespace kvtextlayout {

template <class Row>
class RowWalker {
 public:
  using Getter = Row* (CKVText::*)(int32_t) const;
  using Counter = int32_t (CKVText::*)() const;

  RowWalker(const CKVText& text, Getter get, Counter count)
      : m_text(text), m_get(get), m_count((text.*count)()) {
    Enter(0, 0);
  }

  // The row covering `position`; positions only move forwards between calls. A position at the
  // end of a row is found in the next row. Null when the block has no rows.
  Row* Seek(int32_t position) {
    while (position >= m_end && m_index + 1 < m_count) Enter(m_index + 1, m_end);
    return Current();
  }
  Row* Current() const { return (m_text.*m_get)(m_index); }
  int32_t Index() const { return m_index; }
  // Where the current row ends; the last row never ends.
  int32_t End() const { return m_index + 1 < m_count ? m_end : INT32_MAX; }

 private:
  void Enter(int32_t index, int32_t start) {
    m_index = index;
    const Row* row = (m_text.*m_get)(index);
    const int32_t count = row != nullptr ? row->GetCount() : 0;
    m_end = count > 0 && start <= INT32_MAX - count ? start + count : start;
  }

  const CKVText& m_text;
  Getter m_get;
  int32_t m_count;
  int32_t m_index = 0;
  int32_t m_end = 0;
};

inline RowWalker<CKVCharacterRow> CharacterRows(const CKVText& text) {
  return RowWalker<CKVCharacterRow>(text, &CKVText::GetCharacterRow,
                                    &CKVText::GetCharacterRowCount);
}

inline RowWalker<CKVParagraphRow> ParagraphRows(const CKVText& text) {
  return RowWalker<CKVParagraphRow>(text, &CKVText::GetParagraphRow,
                                    &CKVText::GetParagraphRowCount);
}

}  // namespace kvtextlayout

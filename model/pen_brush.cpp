/*
 * Resolves a brush's pattern number against a pattern list; the pointer returned lasts only until
 * that list reallocates.
 */
#include "model/pen_brush.h"

#include "model/pattern_list.h"

const CKVPattern* CKVBrush::GetPatternEntry(const CKVPatternList& list) const {
  if (list.patterns.empty()) return nullptr;
  if (pattern >= 1 && static_cast<size_t>(pattern) <= list.patterns.size()) {
    return &list.patterns[pattern - 1];
  }
  return &list.patterns.front();
}

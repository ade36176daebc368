/*
 * Finds a brush's pattern entry: of 69 entries, pattern 3 takes index 2, patterns 0 and 70 the
 * first.
 */
#include "model/base/color/pen_brush.h"

#include "model/base/color/pattern_list.h"

const CKVPattern* CKVBaseBrush::GetPatternEntry(const CKVPatternList& list) const {
  if (list.patterns.empty()) return nullptr;
  const int32_t entry = GetPattern() - 1;
  if (entry >= 0 && static_cast<size_t>(entry) < list.patterns.size()) {
    return &list.patterns[static_cast<size_t>(entry)];
  }
  return &list.patterns.front();
}

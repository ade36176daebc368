#include "model/base/color/pattern_list.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int32_t kTablePatterns = 49;  // from the built-in tables, the last ten look like the first
constexpr int32_t kDistinctTablePatterns = 39;
constexpr int32_t kPaintedPatterns = 20;  // painted by the port itself
constexpr int32_t kKindTable = 3;
constexpr int32_t kKindPainted = 5;

}  // namespace

void CKVPatternList::InitBuiltIn() {
  constexpr size_t kBuiltInCount = kTablePatterns + kPaintedPatterns;
  if (patterns.capacity() < kBuiltInCount) patterns.reserve(kBuiltInCount);
  for (int32_t i = 0; i < kTablePatterns; ++i) {
    patterns.push_back({kKindTable, i < kDistinctTablePatterns ? i : 0});
  }
  for (int32_t i = 0; i < kPaintedPatterns; ++i) patterns.push_back({kKindPainted, i});
}

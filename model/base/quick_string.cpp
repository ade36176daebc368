/*
 * Edits a string under signed, possibly out-of-range arguments by clamping them before they reach
 * the standard string.
 */
#include "model/base/quick_string.h"

#include <algorithm>

void CQuickString::Replace(int32_t position, const char16_t* chars, int32_t count,
                           int32_t removeCount) {
  if (count < 0 || chars == nullptr) count = 0;
  if (removeCount < 0) removeCount = 0;
  if (count == 0 && removeCount == 0) return;
  // The position is clamped first, so the subtraction below cannot wrap around.
  const size_t at = std::min(static_cast<size_t>(std::max(position, 0)), m_text.size());
  const size_t removed = std::min(static_cast<size_t>(removeCount), m_text.size() - at);
  m_text.replace(at, removed, chars, static_cast<size_t>(count));
}

void CQuickString::Reserve(int32_t newLength) {
  if (newLength <= 0) return;
  // For a non-empty text, 100 gives 12 extra, so 112 is reserved.
  const int32_t slack = m_text.empty() ? 0 : std::clamp(newLength / 8, 4, 1024);
  m_text.reserve(static_cast<size_t>(newLength) + static_cast<size_t>(slack));
}

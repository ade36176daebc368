/*
 * Finds characters and word boundaries by plain index scans that stop at the first zero character
 * or the end of the view, whichever comes first. The word searches classify characters one UTF-16
 * unit at a time.
 */
#include "formats/export/wide_text_search.h"

#include <algorithm>
#include <cwctype>

namespace {

char16_t CharAtOrTerminator(std::u16string_view text, size_t index) {
  return index < text.size() ? text[index] : char16_t{0};
}

// The text's own terminator may come before `length`; the view never reaches past its end.
int32_t UsableLength(std::u16string_view text, int32_t length) {
  size_t end = text.find(char16_t{0});
  if (end == std::u16string_view::npos) end = text.size();
  return int32_t(std::min<size_t>(size_t(length), end));
}

}  // namespace

int32_t ReverseFindChar(char16_t c, std::u16string_view text, int32_t limit) {
  if (limit == 0) return CharAtOrTerminator(text, 0) == c ? 0 : -1;
  size_t end = text.find(char16_t{0});
  if (end == std::u16string_view::npos) end = text.size();
  if (limit > 0) end = std::min(end, size_t(limit));
  // Starts on the terminator itself, so a search for zero succeeds. In "a.b.c" a full stop is
  // found at 3, or at 1 with a limit of 2.
  for (size_t i = end + 1; i-- > 0;) {
    if (CharAtOrTerminator(text, i) == c) return int32_t(i);
  }
  return -1;
}

int32_t IsWordSeparator(char16_t c) { return std::iswalnum(wint_t(c)) != 0 ? 0 : 1; }

int32_t FindWordEnd(std::u16string_view text, int32_t length, int32_t position) {
  if (position < 0 || length <= 0) return -1;
  if (position >= length) return length;
  const int32_t usable = UsableLength(text, length);
  // In "ab cd" with length 5, position 0 gives 2 and position 2 gives 5.
  int32_t i = position;
  while (i < usable && IsWordSeparator(text[size_t(i)])) ++i;
  if (i >= usable) return length;
  while (i < usable && !IsWordSeparator(text[size_t(i)])) ++i;
  return i < usable ? i : length;
}

int32_t FindWordStartBefore(std::u16string_view text, int32_t length, int32_t position) {
  if (position < 0 || length <= 0 || position > length) return -1;
  const int32_t usable = UsableLength(text, length);
  // In "ab cd" position 5 gives 2, while position 3 gives -1.
  int32_t i = std::min(position, usable) - 1;
  while (i >= 0 && IsWordSeparator(text[size_t(i)])) --i;
  if (i < 0) return -1;
  while (i >= 0 && !IsWordSeparator(text[size_t(i)])) --i;
  return i;
}

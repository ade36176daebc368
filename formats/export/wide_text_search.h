// Searches over wide text: the last occurrence of a character (a file name's extension) and the
// word boundaries the in-place text editor moves and selects by. A word character is one that
// iswalnum accepts; every other character separates words.
#pragma once

#include <cstdint>
#include <string_view>

// The last index at or before the first terminator (the end of the text) holding `c`, looking no
// further than `limit` when it is not negative; -1 when none. The end of the text counts as a
// terminating zero, so a search for 0 finds it.
int32_t ReverseFindChar(char16_t c, std::u16string_view text, int32_t limit = -1);

// 1 for a separator, 0 for a word character.
int32_t IsWordSeparator(char16_t c);

// The index just past the word at or after `position` (separators skipped first); `length` when
// the text ends first; -1 for a negative position or an empty text. `length` beyond the text is
// taken as the text's size.
int32_t FindWordEnd(std::u16string_view text, int32_t length, int32_t position);

// The index of the separator in front of the word before `position`; -1 when that word begins the
// text, only separators precede it, or the arguments are out of range. The word starts one past it.
int32_t FindWordStartBefore(std::u16string_view text, int32_t length, int32_t position);

/*
 * Finds the request's text in a string, either exactly or with both sides lower-cased first.
 * Lower-casing works one UTF-16 unit at a time and keeps lengths equal, so positions in the
 * lowered copy map straight back to the original.
 */
#include "dialogs/find/find_replace_params.h"

#include <cwctype>

namespace {

bool IsWordCharacter(char16_t c) { return std::iswalnum(static_cast<wint_t>(c)) != 0; }

}  // namespace

char16_t LowerForMatch(char16_t c) {
  // Surrogate halves are no characters of their own; towlower must not see them.
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  return static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
}

// Every field but lowerFind is copied by hand, so a new field must be added here or copies lose
// it.
void KVFindReplaceParams::CopyFrom(const KVFindReplaceParams& other) {
  findText = other.findText;
  replaceText = other.replaceText;
  folder = other.folder;
  reserved1 = other.reserved1;
  reserved2 = other.reserved2;
  wholeWord = other.wholeWord;
  matchCase = other.matchCase;
  allPages = other.allPages;
  backward = other.backward;
  linked = other.linked;
  inFolder = other.inFolder;
  subFolders = other.subFolders;
  action = other.action;
}

void KVFindReplaceParams::RefreshLowerFind() const {
  lowerFind.resize(findText.size());
  for (size_t i = 0; i < findText.size(); ++i) lowerFind[i] = LowerForMatch(findText[i]);
}

int32_t KVFindReplaceParams::Match(std::u16string_view text, int32_t start) const {
  if (findText.empty() || start < 0) return -1;
  const size_t from = static_cast<size_t>(start);
  // The first test keeps the unsigned subtraction from wrapping.
  if (from >= text.size() || text.size() - from < findText.size()) return -1;
  size_t found = std::u16string_view::npos;
  if (matchCase) {
    found = text.find(findText, from);
  } else {
    // Made again for every match: a caller may have changed the find text in place.
    RefreshLowerFind();
    std::u16string lower(text.substr(from));
    for (char16_t& c : lower) c = LowerForMatch(c);
    const size_t at = lower.find(lowerFind);
    // The lowered copy begins at start: "TWO" in "One two" from 4 is found at 0, giving 4.
    if (at != std::u16string::npos) found = at + from;
  }
  if (found == std::u16string_view::npos) return -1;
  // "cat" in "concat cat" from 0 is found at 3, after an "n", giving -1; from 4 it gives 7.
  if (wholeWord) {
    const size_t end = found + findText.size();
    if (found > 0 && IsWordCharacter(text[found - 1])) return -1;
    if (end < text.size() && IsWordCharacter(text[end])) return -1;
  }
  return static_cast<int32_t>(found);
}

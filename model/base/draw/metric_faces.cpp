/*
 * Scans a small fixed table for the face name, folding ASCII case, and returns a new string
 * holding the substitute or the name itself.
 */
#include "model/base/draw/metric_faces.h"

#include <algorithm>

namespace {

struct KVFaceSubstitute {
  std::u16string_view windowsFace;
  std::u16string_view installedFace;
};

// The one table of substitutes.
constexpr KVFaceSubstitute kFaceSubstitutes[] = {
    {u"Arial", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Times", u"Liberation Serif"},
    {u"MS Serif", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},
};

char16_t FoldAscii(char16_t c) {
  // 'A' (65) becomes 'a' (97); accented letters stay as they are.
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
}

bool SameFace(std::u16string_view a, std::u16string_view b) {
  // The sizes must be compared first, since std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return FoldAscii(x) == FoldAscii(y); });
}

}  // namespace

std::u16string MetricCompatibleFace(std::u16string_view face) {
  for (const KVFaceSubstitute& entry : kFaceSubstitutes) {
    // Only whole names match, so "Arial Black" does not take Arial's substitute.
    if (SameFace(face, entry.windowsFace)) return std::u16string(entry.installedFace);
  }
  return std::u16string(face);
}

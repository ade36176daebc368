// Which font file the system's font configuration draws a family with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kvplatform {

struct FontFileMatch {
  std::string path;         // UTF-8
  uint32_t faceIndex = 0;   // the face within a collection file; 0 for a single-face file
  std::string format;       // the outline format as the configuration names it: "TrueType", "CFF", ...
};

// The file the configuration picks for the family (UTF-8) at an OpenType weight (400 regular,
// 700 bold) and slant, substitutes included, just as the text layout gets it. None when the
// configuration finds no file at all.
std::optional<FontFileMatch> MatchFontFile(const std::string& family, int weight, bool italic);

}  // namespace kvplatform

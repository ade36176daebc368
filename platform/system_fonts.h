// The installed font faces as the system's font configuration lists them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvplatform {

struct SystemFontFace {
  std::string family;  // UTF-8
  std::string format;  // the outline format: "TrueType", "CFF", "Type 1", ...
  // Bit i set: the face covers languages[i] of the list asked for.
  uint32_t languages = 0;
};

// One entry per face. `languages` holds language tags ("en", "zh-tw"); at most 32 count.
std::vector<SystemFontFace> ListSystemFonts(const std::vector<std::string>& languages);

}  // namespace kvplatform

#include "platform/font_files.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace kvplatform {

std::optional<FontFileMatch> MatchFontFile(const std::string& family, int weight, bool italic) {
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  Pattern asked(FcPatternCreate(), &FcPatternDestroy);
  if (asked == nullptr) return std::nullopt;
  FcPatternAddString(asked.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(asked.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(asked.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The process-wide configuration, the one the text layout matches with.
  if (!FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern)) return std::nullopt;
  FcDefaultSubstitute(asked.get());
  FcResult result = FcResultNoMatch;
  Pattern found(FcFontMatch(nullptr, asked.get(), &result), &FcPatternDestroy);
  if (found == nullptr || result != FcResultMatch) return std::nullopt;
  FcChar8* file = nullptr;
  if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  FontFileMatch match;
  match.path = reinterpret_cast<const char*>(file);
  int index = 0;
  // The high half of the index names an instance of a variable font; its face is the low half.
  if (FcPatternGetInteger(found.get(), FC_INDEX, 0, &index) == FcResultMatch && index > 0)
    match.faceIndex = static_cast<uint32_t>(index) & 0xFFFF;
  FcChar8* format = nullptr;
  if (FcPatternGetString(found.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch && format != nullptr)
    match.format = reinterpret_cast<const char*>(format);
  return match;
}

}  // namespace kvplatform

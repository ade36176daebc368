#include "platform/system_fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace kvplatform {

std::vector<SystemFontFace> ListSystemFonts(const std::vector<std::string>& languages) {
  std::vector<SystemFontFace> faces;
  // A configuration of our own, so the enumeration leaves the process-wide one alone.
  using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
  Config config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
  if (config == nullptr) return faces;
  using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
  using ObjectSet = std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)>;
  using FontSet = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;
  Pattern all(FcPatternCreate(), &FcPatternDestroy);
  ObjectSet fields(FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, nullptr), &FcObjectSetDestroy);
  if (all == nullptr || fields == nullptr) return faces;
  FontSet listed(FcFontList(config.get(), all.get(), fields.get()), &FcFontSetDestroy);
  if (listed == nullptr) return faces;
  const size_t languageCount = std::min<size_t>(languages.size(), 32);
  for (int i = 0; i < listed->nfont; ++i) {
    FcPattern* font = listed->fonts[i];
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) continue;
    SystemFontFace face;
    face.family = reinterpret_cast<const char*>(family);
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch) {
      face.format = reinterpret_cast<const char*>(format);
    }
    FcLangSet* covered = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &covered) == FcResultMatch) {
      for (size_t l = 0; l < languageCount; ++l) {
        const auto* tag = reinterpret_cast<const FcChar8*>(languages[l].c_str());
        if (FcLangSetHasLang(covered, tag) == FcLangEqual) face.languages |= uint32_t{1} << l;
      }
    }
    faces.push_back(std::move(face));
  }
  return faces;
}

}  // namespace kvplatform

// The installed fonts as fontconfig lists them. Fontconfig speaks of languages, the model of font
// character sets: a face is listed in each character set whose language it covers.
#include <fontconfig/fontconfig.h>

#include <cstring>
#include <memory>

#include "model/installed_fonts.h"
#include "platform/text_encoding.h"

namespace {

struct CharsetLanguage {
  const char* language;
  uint8_t charset;
  const char16_t* scriptName;
};

constexpr CharsetLanguage kCharsets[] = {
    {"en", 0, u"Western"},        {"pl", 238, u"Central European"},
    {"ru", 204, u"Cyrillic"},     {"el", 161, u"Greek"},
    {"tr", 162, u"Turkish"},      {"he", 177, u"Hebrew"},
    {"ar", 178, u"Arabic"},       {"lt", 186, u"Baltic"},
    {"vi", 163, u"Vietnamese"},   {"th", 222, u"Thai"},
    {"ja", 128, u"Japanese"},     {"ko", 129, u"Hangul"},
    {"zh-cn", 134, u"CHINESE_GB2312"}, {"zh-tw", 136, u"CHINESE_BIG5"},
};

// TrueType and OpenType outlines count as TrueType; every other format is drawn by the device.
uint8_t TypeBitsOf(FcPattern* font) {
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return 0;
  const char* text = reinterpret_cast<const char*>(format);
  if (std::strcmp(text, "TrueType") == 0 || std::strcmp(text, "CFF") == 0) {
    return KVInstalledFont::kTrueType;
  }
  return KVInstalledFont::kDevice;
}

class FontconfigSource : public KVFontSource {
 public:
  std::vector<KVEnumeratedFont> EnumerateFonts() override {
    std::vector<KVEnumeratedFont> fonts;
    // A configuration of our own, so the enumeration leaves the process-wide one alone.
    using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
    Config config(FcInitLoadConfigAndFonts(), &FcConfigDestroy);
    if (config == nullptr) return fonts;
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    using ObjectSet = std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)>;
    using FontSet = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;
    Pattern all(FcPatternCreate(), &FcPatternDestroy);
    ObjectSet fields(FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_LANG, nullptr),
                     &FcObjectSetDestroy);
    if (all == nullptr || fields == nullptr) return fonts;
    FontSet listed(FcFontList(config.get(), all.get(), fields.get()), &FcFontSetDestroy);
    if (listed == nullptr) return fonts;
    for (int i = 0; i < listed->nfont; ++i) AddFont(listed->fonts[i], fonts);
    return fonts;
  }

 private:
  static void AddFont(FcPattern* font, std::vector<KVEnumeratedFont>& fonts) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch) return;
    KVEnumeratedFont entry;
    entry.face = kvplatform::Utf8ToUtf16String(reinterpret_cast<const char*>(family));
    entry.typeBits = TypeBitsOf(font);
    FcLangSet* languages = nullptr;
    const bool hasLanguages = FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch;
    bool listed = false;
    for (const CharsetLanguage& charset : kCharsets) {
      const auto* language = reinterpret_cast<const FcChar8*>(charset.language);
      if (!hasLanguages || FcLangSetHasLang(languages, language) != FcLangEqual) continue;
      entry.charset = charset.charset;
      entry.scriptName = charset.scriptName;
      fonts.push_back(entry);
      listed = true;
    }
    if (!listed) {  // symbol and other fonts without a known language
      entry.charset = 0;
      entry.scriptName = kCharsets[0].scriptName;
      fonts.push_back(entry);
    }
  }
};

}  // namespace

std::unique_ptr<KVFontSource> MakeSystemFontSource() { return std::make_unique<FontconfigSource>(); }

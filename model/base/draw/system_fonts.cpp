// The installed fonts as the system lists them. The system speaks of languages, the model of font
// character sets: a face is listed in each character set whose language it covers.
#include <iterator>
#include <memory>
#include <string>

#include "model/base/draw/installed_fonts.h"
#include "platform/system_fonts.h"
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
uint8_t TypeBitsOf(const std::string& format) {
  if (format.empty()) return 0;
  if (format == "TrueType" || format == "CFF") return KVInstalledFont::kTrueType;
  return KVInstalledFont::kDevice;
}

class InstalledFaceSource : public KVFontSource {
 public:
  std::vector<KVEnumeratedFont> EnumerateFonts() override {
    std::vector<std::string> languages;
    for (const CharsetLanguage& charset : kCharsets) languages.emplace_back(charset.language);
    std::vector<KVEnumeratedFont> fonts;
    for (const kvplatform::SystemFontFace& face : kvplatform::ListSystemFonts(languages)) {
      AddFont(face, fonts);
    }
    return fonts;
  }

 private:
  static void AddFont(const kvplatform::SystemFontFace& face, std::vector<KVEnumeratedFont>& fonts) {
    KVEnumeratedFont entry;
    entry.face = kvplatform::Utf8ToUtf16String(face.family);
    entry.typeBits = TypeBitsOf(face.format);
    bool listed = false;
    for (size_t i = 0; i < std::size(kCharsets); ++i) {
      if ((face.languages & (uint32_t{1} << i)) == 0) continue;
      entry.charset = kCharsets[i].charset;
      entry.scriptName = kCharsets[i].scriptName;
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

std::unique_ptr<KVFontSource> MakeSystemFontSource() { return std::make_unique<InstalledFaceSource>(); }

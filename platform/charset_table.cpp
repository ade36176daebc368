// The GDI character sets of fonts, the code pages their text is in, and the locales that name a
// code page on the clipboard.
#include "platform/code_pages.h"

namespace kvplatform {
namespace {

constexpr int kDefaultCharset = 1;

struct CharsetCodePage {
  int charset;
  int codePage;
};

constexpr CharsetCodePage kCharsets[] = {
    {0, 1252},     // ANSI
    {2, 42},       // SYMBOL
    {77, 10000},   // MAC
    {128, 932},    // SHIFTJIS
    {129, 949},    // HANGUL
    {130, 1361},   // JOHAB
    {134, 936},    // GB2312
    {136, 950},    // CHINESEBIG5
    {161, 1253},   // GREEK
    {162, 1254},   // TURKISH
    {163, 1258},   // VIETNAMESE
    {177, 1255},   // HEBREW
    {178, 1256},   // ARABIC
    {186, 1257},   // BALTIC
    {204, 1251},   // RUSSIAN
    {222, 874},    // THAI
    {238, 1250},   // EASTEUROPE
    {255, 437},    // OEM
};

// A locale's primary language and the ANSI code page its text is in; the first locale given for a
// code page is the one a clipboard text in it is marked with.
struct LanguageCodePage {
  uint32_t language;
  uint32_t locale;
  int codePage;
};

constexpr LanguageCodePage kLanguages[] = {
    {0x09, 0x0409, 1252},  // English first: the locale 1252 text is marked with
    {0x07, 0x0407, 1252}, {0x0C, 0x040C, 1252}, {0x0A, 0x0C0A, 1252}, {0x10, 0x0410, 1252},
    {0x13, 0x0413, 1252}, {0x16, 0x0416, 1252}, {0x1D, 0x041D, 1252}, {0x06, 0x0406, 1252},
    {0x14, 0x0414, 1252}, {0x0B, 0x040B, 1252}, {0x0F, 0x040F, 1252}, {0x03, 0x0403, 1252},
    {0x19, 0x0419, 1251}, {0x22, 0x0422, 1251}, {0x02, 0x0402, 1251}, {0x23, 0x0423, 1251},
    {0x2F, 0x042F, 1251},
    {0x05, 0x0405, 1250}, {0x15, 0x0415, 1250}, {0x0E, 0x040E, 1250}, {0x1B, 0x041B, 1250},
    {0x24, 0x0424, 1250}, {0x18, 0x0418, 1250}, {0x1C, 0x041C, 1250},
    {0x08, 0x0408, 1253}, {0x1F, 0x041F, 1254}, {0x0D, 0x040D, 1255}, {0x01, 0x0401, 1256},
    {0x25, 0x0425, 1257}, {0x26, 0x0426, 1257}, {0x27, 0x0427, 1257}, {0x2A, 0x042A, 1258},
    {0x1E, 0x041E, 874},   {0x11, 0x0411, 932},  {0x12, 0x0412, 949},
};

constexpr uint32_t kLanguageChinese = 0x04;
constexpr uint32_t kLocaleChineseSimplified = 0x0804;
constexpr uint32_t kLocaleChineseTraditional = 0x0404;

}  // namespace

int LocaleToCodePage(uint32_t locale) {
  const uint32_t language = locale & 0x3FF;
  if (language == kLanguageChinese) {
    // Simplified for the People's Republic and Singapore, traditional elsewhere.
    const uint32_t sublanguage = (locale >> 10) & 0x3F;
    return sublanguage == 2 || sublanguage == 4 ? 936 : 950;
  }
  for (const LanguageCodePage& entry : kLanguages) {
    if (entry.language == language) return entry.codePage;
  }
  return -1;
}

uint32_t CodePageToLocale(int codePage) {
  if (codePage == 936) return kLocaleChineseSimplified;
  if (codePage == 950) return kLocaleChineseTraditional;
  for (const LanguageCodePage& entry : kLanguages) {
    if (entry.codePage == codePage) return entry.locale;
  }
  return 0;
}

int CharsetToCodePage(int charset) {
  charset &= 0xFF;
  if (charset == kDefaultCharset) return AnsiCodePage();
  for (const CharsetCodePage& entry : kCharsets) {
    if (entry.charset == charset) return entry.codePage;
  }
  return -1;
}

int CodePageToCharset(int codePage) {
  for (const CharsetCodePage& entry : kCharsets) {
    if (entry.codePage == codePage) return entry.charset;
  }
  return -1;
}

}  // namespace kvplatform

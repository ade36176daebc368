#include "wizards/sitemap/site_page_source.h"

#include "platform/text_encoding.h"
#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

bool SitePageIsUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    size_t more = 0;
    char32_t c = 0;
    if (lead < 0x80) { ++i; continue; }
    if (lead >= 0xC2 && lead <= 0xDF) { more = 1; c = lead & 0x1F; }
    else if (lead >= 0xE0 && lead <= 0xEF) { more = 2; c = lead & 0x0F; }
    else if (lead >= 0xF0 && lead <= 0xF4) { more = 3; c = lead & 0x07; }
    else return false;
    if (bytes.size() - i <= more) return false;
    for (size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      c = (c << 6) | (next & 0x3F);
    }
    const char32_t least = more == 1 ? 0x80 : more == 2 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

}  // namespace

std::u16string DecodeSitePage(std::string_view bytes) {
  if (SitePageIsUtf8(bytes)) return kvplatform::Utf8ToUtf16String(bytes);
  return WidenBytes(bytes);
}

}  // namespace kvwiz

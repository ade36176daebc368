/*
 * Hands out fixed web addresses as fresh strings; the update address alone is put together from
 * parts.
 */
#include "shell/help/web_addresses.h"

namespace {

constexpr char16_t kProductSite[] = u"https://wirelattice.kalvenstrom.example/";
constexpr char16_t kMakerSite[] = u"https://www.brennoch.example/";
constexpr char16_t kConverterPage[] = u"https://wirelattice.kalvenstrom.example/converter/";
constexpr char16_t kWebSearch[] = u"https://duckduckgo.com/";
constexpr char16_t kUpdateHost[] = u"https://update.kalvenstrom.example";
constexpr char16_t kUpdatePage[] = u"/scripts/resources/newversion.php";

}  // namespace

std::u16string ProductWebSiteAddress() { return kProductSite; }

std::u16string MakerWebSiteAddress() { return kMakerSite; }

std::u16string ConverterPageAddress() { return kConverterPage; }

std::u16string DefaultWebSearchAddress() { return kWebSearch; }

// The first part has to be a std::u16string, since two literals cannot be joined with +; the
// result ends in "newversion.php?lang=en&platf=win&prod=wirelattice".
std::u16string UpdateCheckAddress() {
  return std::u16string(kUpdateHost) + kUpdatePage + u"?lang=" + u"en" + u"&platf=" + u"win" + u"&prod=" +
         u"wirelattice";
}

/*
 * Holds the product's and the maker's web addresses, and joins the update check's address from
 * host, page and a query with fixed values for language, platform and product.
 */
#include "app/help/web_addresses.h"

namespace {

constexpr char16_t kProductSite[] = u"https://wirelattice.kalvenstrom.example/";
constexpr char16_t kMakerSite[] = u"https://www.brennoch.example/";
constexpr char16_t kUpdateHost[] = u"https://update.kalvenstrom.example";
constexpr char16_t kUpdatePage[] = u"/scripts/resources/newversion.php";

}  // namespace

std::u16string ProductWebSiteAddress() { return kProductSite; }

std::u16string MakerWebSiteAddress() { return kMakerSite; }

std::u16string UpdateCheckAddress() {
  return std::u16string(kUpdateHost) + kUpdatePage + u"?lang=" + u"en" + u"&platf=" + u"linux" + u"&prod=" +
         u"wirelattice";
}

// The older site mapper's own reading of addresses: five texts (scheme with its ":" and "//",
// host, ":port", path, query) that are joined back by plain concatenation, and the resolving of
// links against the page being read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvwiz {

struct SiteUrlParts {
  std::u16string scheme;  // lower case, "http://", "mailto:"; empty for a relative address
  std::u16string host;
  std::u16string port;    // ":8080" or empty
  std::u16string path;    // from its first "/"; "/" is kept empty
  std::u16string query;   // from its "?"; "?" is kept empty
  std::u16string Joined() const { return scheme + host + port + path + query; }
};

// Link kinds of the links file; a met link carries the kind name with "Met " in front.
enum SiteLinkKind : int32_t {
  kSiteKindNone = 0, kSiteHomePage = 1, kSiteWebPage = 2, kSiteFtp = 3, kSiteFile = 4,
  kSiteMail = 5, kSiteNews = 6, kSiteGopher = 7, kSiteWais = 8, kSiteProspero = 9, kSiteAfs = 10,
  kSiteCid = 11, kSiteMid = 12, kSiteScript = 13, kSiteJavaScript = 14, kSiteGraphic = 15,
  kSiteMultimedia = 16, kSiteDownload = 17, kSiteUnknown = 18, kSiteOutHost = 19,
  kSiteErrorHttp = 20,
};
// "Home page" ... "ErrorHTTP"; "Met Home page" when met; empty for a kind outside 1..20.
std::u16string SiteKindName(int32_t kind, bool met);

std::u16string SiteUrlScheme(std::u16string_view address);
std::u16string SiteUrlHost(std::u16string_view address);
std::u16string SiteUrlPort(std::u16string_view address);
std::u16string SiteUrlPath(std::u16string_view address);
std::u16string SiteUrlQuery(std::u16string_view address);
std::u16string SiteUrlExtension(std::u16string_view address);
// All five parts, with a path "/" and a query "?" kept empty.
SiteUrlParts SplitSiteUrl(std::u16string_view address);
int32_t SiteSchemeKind(std::u16string_view scheme);
// A link against the page whose parts are `base`.
std::u16string MakeSiteUrlAbsolute(const SiteUrlParts& base, std::u16string_view link);

}  // namespace kvwiz

#include "wizards/sitemap/site_url.h"

#include <array>

#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

bool SiteUrlIsSlash(char16_t c) { return c == u'/' || c == u'\\'; }

// The address after its scheme; the scheme is matched without regard to case, so "HTTP://Host"
// still has its host.
std::u16string_view SiteUrlAfterScheme(std::u16string_view address) {
  const std::u16string scheme = SiteUrlScheme(address);
  size_t start = 0;
  while (start < address.size() && (address[start] == u' ' || address[start] == u'\t')) ++start;
  if (scheme.empty() || address.size() - start < scheme.size()) return address;
  if (!EqualsNoCase(address.substr(start, scheme.size()), scheme)) return address;
  return address.substr(start + scheme.size());
}

std::u16string_view SiteUrlCutBefore(std::u16string_view text, std::u16string_view stops) {
  const size_t at = text.find_first_of(stops);
  return at == std::u16string_view::npos ? text : text.substr(0, at);
}

std::u16string_view SiteUrlAfterHost(std::u16string_view address) {
  const std::u16string_view rest = SiteUrlAfterScheme(address);
  return rest.substr(SiteUrlCutBefore(rest, u":/?#").size());
}

std::u16string_view SiteUrlAfterPort(std::u16string_view address) {
  const std::u16string_view rest = SiteUrlAfterHost(address);
  return rest.substr(SiteUrlCutBefore(rest, u"/?#").size());
}

std::u16string_view SiteUrlAfterPath(std::u16string_view address) {
  const std::u16string_view rest = SiteUrlAfterPort(address);
  return rest.substr(SiteUrlCutBefore(rest, u"?#").size());
}

// Removes from the last "/" to the end; a path without one becomes empty.
void SiteUrlCutAtLastSlash(std::u16string& path) {
  const size_t at = path.rfind(u'/');
  path.resize(at == std::u16string::npos ? 0 : at);
}

}  // namespace

std::u16string SiteKindName(int32_t kind, bool met) {
  static constexpr std::array<const char16_t*, 20> kNames = {
      u"Home page", u"Web page", u"FTP", u"File", u"Mail", u"News", u"Gopher", u"WAIS",
      u"Prospero", u"AFS", u"CID", u"MID", u"Script", u"JavaScript", u"Graphic",
      u"Multimedia", u"Download", u"Unknown", u"OutHost", u"ErrorHTTP"};
  if (kind < 1 || kind > 20) return {};
  std::u16string name = met ? u"Met " : u"";
  return name + kNames[static_cast<size_t>(kind - 1)];
}

std::u16string SiteUrlScheme(std::u16string_view address) {
  const size_t colon = address.find(u':');
  if (colon == std::u16string_view::npos) return {};
  size_t start = 0;
  while (start < colon && (address[start] == u' ' || address[start] == u'\t')) ++start;
  std::u16string scheme(address.substr(start, colon + 1 - start));
  if (colon + 2 < address.size() && SiteUrlIsSlash(address[colon + 1]) &&
      SiteUrlIsSlash(address[colon + 2]))
    scheme += u"//";
  if (scheme.find_first_of(u".?#!@$%&+=") != std::u16string::npos) return {};
  return LowerAscii(scheme);
}

std::u16string SiteUrlHost(std::u16string_view address) {
  return std::u16string(SiteUrlCutBefore(SiteUrlAfterScheme(address), u":/?#"));
}

std::u16string SiteUrlPort(std::u16string_view address) {
  const std::u16string_view rest = SiteUrlAfterHost(address);
  return std::u16string(SiteUrlCutBefore(rest, u"/?#"));
}

std::u16string SiteUrlPath(std::u16string_view address) {
  return std::u16string(SiteUrlCutBefore(SiteUrlAfterPort(address), u"?#"));
}

std::u16string SiteUrlQuery(std::u16string_view address) {
  return std::u16string(SiteUrlCutBefore(SiteUrlAfterPath(address), u"#"));
}

std::u16string SiteUrlExtension(std::u16string_view address) {
  const std::u16string path = SiteUrlPath(address);
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return {};
  std::u16string extension = path.substr(dot + 1);
  if (extension.find(u'/') != std::u16string::npos) return {};
  return extension;
}

SiteUrlParts SplitSiteUrl(std::u16string_view address) {
  SiteUrlParts parts;
  parts.scheme = SiteUrlScheme(address);
  parts.host = SiteUrlHost(address);
  parts.port = SiteUrlPort(address);
  parts.path = SiteUrlPath(address);
  parts.query = SiteUrlQuery(address);
  if (parts.path == u"/") parts.path.clear();
  if (parts.query == u"?") parts.query.clear();
  return parts;
}

int32_t SiteSchemeKind(std::u16string_view scheme) {
  struct SchemeRow { const char16_t* scheme; int32_t kind; };
  static constexpr SchemeRow kRows[] = {
      {u"http://", kSiteWebPage}, {u"https://", kSiteWebPage}, {u"ftp://", kSiteFtp},
      {u"file://", kSiteFile}, {u"mailto:", kSiteMail}, {u"smtp:", kSiteMail},
      {u"news:", kSiteNews}, {u"nntp:", kSiteNews}, {u"gopher://", kSiteGopher},
      {u"wais://", kSiteWais}, {u"prospero://", kSiteProspero}, {u"afs://", kSiteAfs},
      {u"cid:", kSiteCid}, {u"mid:", kSiteMid}, {u"javascript:", kSiteJavaScript}};
  if (scheme.empty()) return kSiteKindNone;
  for (const SchemeRow& row : kRows)
    if (EqualsNoCase(scheme, row.scheme)) return row.kind;
  return kSiteUnknown;
}

std::u16string MakeSiteUrlAbsolute(const SiteUrlParts& base, std::u16string_view link) {
  while (!link.empty() && (link.front() == u' ' || link.front() == u'\t')) link.remove_prefix(1);
  const std::u16string origin = base.scheme + base.host + base.port;
  std::u16string path = base.path;
  if (link.empty()) return origin + path;
  if (link.substr(0, 2) == u"//") return base.scheme + std::u16string(link.substr(2));
  if (link == u"/") return origin;
  if (link.front() == u'/') return origin + std::u16string(link);
  if (link.substr(0, 2) == u"./") {
    SiteUrlCutAtLastSlash(path);
    return origin + path + std::u16string(link.substr(1));
  }
  if (link.substr(0, 3) == u"../") {
    size_t ups = 0;
    while (link.substr(0, 3) == u"../") {
      link.remove_prefix(3);
      ++ups;
    }
    for (size_t i = 0; i <= ups; ++i) SiteUrlCutAtLastSlash(path);
    std::u16string rest = u"/" + std::u16string(link);
    if (path.empty() && rest == u"/") rest.clear();
    return origin + path + rest;
  }
  const size_t slash = path.rfind(u'/');
  path = slash == std::u16string::npos ? u"/" : path.substr(0, slash + 1);
  return origin + path + std::u16string(link);
}

}  // namespace kvwiz

// The old mapper's address parts and link resolving decide which page a link names and whether
// it is followed.
#include "wizards/sitemap/site_url.h"

#include <gtest/gtest.h>

#include "wizards/scan/url_text.h"

namespace kvwiz {
namespace {

TEST(SiteUrlTest, SplitsIntoFiveParts) {
  struct SplitCase {
    const char16_t* address;
    const char16_t* scheme;
    const char16_t* host;
    const char16_t* port;
    const char16_t* path;
    const char16_t* query;
  };
  const SplitCase cases[] = {
      {u"http://www.x.com:8080/a/b.html?q=1#frag", u"http://", u"www.x.com", u":8080", u"/a/b.html", u"?q=1"},
      {u"  https://x.org/", u"https://", u"x.org", u"", u"", u""},
      {u"http://x.org/?", u"http://", u"x.org", u"", u"", u""},
      // A scheme in capitals is lower-cased and still found at the start.
      {u"HTTP://Host.example/P", u"http://", u"Host.example", u"", u"/P", u""},
      // A one-label host is a host as written.
      {u"http://localhost:8000/x", u"http://", u"localhost", u":8000", u"/x", u""},
      {u"mailto:me@x.com", u"mailto:", u"me@x.com", u"", u"", u""},
      {u"page.html?x=a:b", u"", u"page.html", u"", u"", u"?x=a:b"},
  };
  for (const SplitCase& c : cases) {
    const SiteUrlParts parts = SplitSiteUrl(c.address);
    SCOPED_TRACE(NarrowLowBytes(c.address));
    EXPECT_EQ(parts.scheme, c.scheme);
    EXPECT_EQ(parts.host, c.host);
    EXPECT_EQ(parts.port, c.port);
    EXPECT_EQ(parts.path, c.path);
    EXPECT_EQ(parts.query, c.query);
  }
}

TEST(SiteUrlTest, SchemesAndExtensions) {
  struct KindCase { const char16_t* address; int32_t kind; };
  const KindCase kinds[] = {
      {u"http://a.b/", kSiteWebPage}, {u"HTTPS://a.b/", kSiteWebPage}, {u"ftp://a.b/", kSiteFtp},
      {u"file:///tmp", kSiteFile}, {u"mailto:x@y", kSiteMail}, {u"nntp:group", kSiteNews},
      {u"javascript:void(0)", kSiteJavaScript}, {u"telnet://h", kSiteUnknown},
      {u"a.b?c=d:e", kSiteKindNone}, {u"", kSiteKindNone}};
  for (const KindCase& c : kinds)
    EXPECT_EQ(SiteSchemeKind(SiteUrlScheme(c.address)), c.kind) << NarrowLowBytes(c.address);
  EXPECT_EQ(SiteUrlExtension(u"http://h.c/a/b.GIF?x.y"), u"GIF");
  EXPECT_EQ(SiteUrlExtension(u"http://h.c/a.d/b"), u"");
  EXPECT_EQ(SiteUrlExtension(u"http://h.c/a"), u"");
}

TEST(SiteUrlTest, ResolvesAgainstTheBase) {
  const SiteUrlParts base = SplitSiteUrl(u"http://h.com:81/dir/sub/page.html?q");
  struct ResolveCase { const char16_t* link; const char16_t* expected; };
  const ResolveCase cases[] = {
      {u"x.html", u"http://h.com:81/dir/sub/x.html"},
      {u"./x.html", u"http://h.com:81/dir/sub/x.html"},
      {u"../x.html", u"http://h.com:81/dir/x.html"},
      {u"../../x.html", u"http://h.com:81/x.html"},
      {u"../../../../x.html", u"http://h.com:81/x.html"},
      {u"/x.html", u"http://h.com:81/x.html"},
      {u"/", u"http://h.com:81"},
      {u"//other.org/y", u"http://other.org/y"},
      {u"", u"http://h.com:81/dir/sub/page.html"},
      {u"  ?a=b", u"http://h.com:81/dir/sub/?a=b"},
  };
  for (const ResolveCase& c : cases)
    EXPECT_EQ(MakeSiteUrlAbsolute(base, c.link), c.expected) << NarrowLowBytes(c.link);
  EXPECT_EQ(MakeSiteUrlAbsolute(SplitSiteUrl(u"http://h.com"), u"a.html"), u"http://h.com/a.html");
}

TEST(SiteUrlTest, KindNames) {
  EXPECT_EQ(SiteKindName(kSiteHomePage, false), u"Home page");
  EXPECT_EQ(SiteKindName(kSiteGraphic, true), u"Met Graphic");
  EXPECT_EQ(SiteKindName(kSiteErrorHttp, false), u"ErrorHTTP");
  EXPECT_EQ(SiteKindName(0, false), u"");
  EXPECT_EQ(SiteKindName(21, true), u"");
}

}  // namespace
}  // namespace kvwiz

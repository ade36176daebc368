// The URL routines decide which links a scan follows and where their items hang in the tree.
#include "wizards/scan/url_routines.h"
#include "wizards/scan/url_text.h"

#include <gtest/gtest.h>

namespace kvwiz {
namespace {

struct UrlCase {
  const char16_t* input;
  const char16_t* expected;
};

TEST(UrlRoutinesTest, NormalizePathDropsDotSegmentsButNeverTheHost) {
  const UrlCase cases[] = {
      {u"a/b/../c", u"a/c"},
      {u"a/./b", u"a/b"},
      {u"http://h/a/b/../../c", u"http://h/c"},
      {u"http://h/../x", u"http://h/x"},
      {u"a\\b\\..\\c", u"a\\c"},
      {u"http://h/a/.well-known", u"http://h/a/.well-known"},
      {u"http://h/a/..b", u"http://h/a/..b"},
      {u"http://h/a/b/..", u"http://h/a"},
      {u"", u""},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(NormalizePath(c.input), c.expected);
}

TEST(UrlRoutinesTest, BaseFolderOfPagesAndFolders) {
  const UrlCase cases[] = {
      {u"http://h/a/b/page.html", u"http://h/a/b"},
      {u"http://h/dir/", u"http://h/dir"},
      {u"http://h/dir", u"http://h/dir"},
      {u"http://h/dir/page.html?x=a/b.c#top", u"http://h/dir"},
      {u"http://host.example", u"http://host.example"},
      {u"http://h/dir/name.", u"http://h/dir/name."},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(BaseFolder(c.input), c.expected) << NarrowLowBytes(c.input);
}

TEST(UrlRoutinesTest, ResolveUrlAgainstThePageItWasFoundOn) {
  const struct {
    const char16_t* base;
    const char16_t* link;
    const char16_t* expected;
  } cases[] = {
      {u"http://h/a/b/page.html", u"../x.gif", u"http://h/a/x.gif"},
      {u"http://h/dir/", u"/img/a.gif", u"http://h/img/a.gif"},
      {u"http://h/dir/p.html", u"page.html?x=1:2", u"page.html?x=1:2"},
      {u"http://h/dir/p.html", u"mailto:a@b", u"mailto:a@b"},
      {u"http://h/dir/p.html", u"sub/./q.html", u"http://h/dir/sub/q.html"},
      {u"ftp://h/pub/", u"readme.txt", u"ftp://h/pub/readme.txt"},
      {u"http://h", u"x.html", u"http://h/x.html"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveURL(c.base, c.link), c.expected) << NarrowLowBytes(c.link);
}

TEST(UrlRoutinesTest, FileNamesAndExtensions) {
  EXPECT_EQ(FileNameOf(u"http://h/a/page.html?x"), u"page.html");
  EXPECT_EQ(FileNameOf(u"http://h/a.b/page"), u"http://h/a.b/page");
  EXPECT_EQ(FileNameOf(u"http://h/a/x.tar.gz"), u"http://h/a/x.tar.gz");
  EXPECT_EQ(ExtensionOf(u"http://h/a.b/page"), u"");
  EXPECT_EQ(ExtensionOf(u"index.PHP?x=1"), u"PHP");
  EXPECT_EQ(ExtensionOf(u"http://h/p.htm#a.b"), u"htm");
  EXPECT_EQ(ExtensionOf(u"page.html"), u"html");
}

TEST(UrlRoutinesTest, AddressParts) {
  UrlParts parts = SplitUrl(u"ftp://anna:secret@files.example:2121/pub/a%20b?x#y");
  ASSERT_TRUE(parts.valid);
  EXPECT_EQ(parts.scheme, u"ftp");
  EXPECT_EQ(parts.user, u"anna");
  EXPECT_EQ(parts.password, u"secret");
  EXPECT_EQ(parts.host, u"files.example");
  EXPECT_EQ(parts.port, 2121);
  EXPECT_EQ(parts.path, u"/pub/a%20b?x#y");
  EXPECT_EQ(HostOf(u"http://[::1]:8080/x"), u"[::1]");
  EXPECT_EQ(ObjectPathOf(u"http://h"), u"");
  EXPECT_FALSE(SplitUrl(u"no scheme here").valid);
  EXPECT_EQ(SplitUrl(u"http://h:99999/").port, 0);
}

TEST(UrlRoutinesTest, ProtocolNames) {
  const UrlCase cases[] = {
      {u"http://h/", u"HTTP"},        {u"HTTPS://h/", u"HTTPS"},   {u"mailto:a@b", u"MAIL"},
      {u"ftp://h/", u"FTP"},          {u"news:comp.x", u"NEWS"},   {u"file:///tmp/x", u"FILE"},
      {u"Localhost:8080/x", u"FILE"}, {u"relative/page.html", u"FILE"},
      {u"javascript:go()", u"JAVASCRIPT"},
  };
  for (const UrlCase& c : cases) EXPECT_EQ(ProtocolOf(c.input), c.expected) << NarrowLowBytes(c.input);
}

TEST(UrlRoutinesTest, CredentialsGoAfterTheScheme) {
  EXPECT_EQ(AddCredentials(u"ftp://h/pub", u"anna", u"pw"), u"ftp://anna:pw@h/pub");
  EXPECT_EQ(AddCredentials(u"ftp://h/pub", u"anna", u""), u"ftp://anna@h/pub");
  EXPECT_EQ(AddCredentials(u"ftp://bob@h/pub", u"anna", u"pw"), u"ftp://bob@h/pub");
  EXPECT_EQ(AddCredentials(u"pub/readme", u"anna", u"pw"), u"pub/readme");
}

}  // namespace
}  // namespace kvwiz

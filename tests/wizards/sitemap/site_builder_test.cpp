// The builder turns a links file into folders and pages that a browser and xmllint accept, and
// nothing an address says can put a file outside the output folder.
#include "wizards/sitemap/site_builder.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "wizards/scan/url_text.h"
#include "wizards/sitemap/links_file.h"

namespace kvwiz {
namespace {

std::string BuiltFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool BuiltPageIsQuietHtml(const std::filesystem::path& path) {
  const std::string command = "xmllint --html --noout '" + path.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  return pclose(pipe) == 0 && output.empty();
}

TEST(SiteBuilderPlaceTest, FoldersAndFilesOfAddresses) {
  struct PlaceCase {
    const char16_t* address;
    const char16_t* host;
    std::vector<std::u16string> folder;
    const char16_t* file;
  };
  const PlaceCase cases[] = {
      {u"http://www.Site.com/a/b/page.html?x=1/2", u"Site", {u"a", u"b"}, u"page.html"},
      {u"http://site.com/a/b/", u"site", {u"a", u"b"}, u""},
      {u"http:\\\\site.com\\a\\f.gif", u"site", {u"a"}, u"f.gif"},
      {u"http://localhost:8000/x", u"", {u"x"}, u""},
      {u"http://site.com", u"", {}, u""},
      {u"site.com/a", u"", {}, u""},
      {u"http://site.com/../../etc/./x/..", u"site", {u"etc", u"x"}, u""},
      {u"http://site.com/a/..", u"site", {u"a"}, u""},
  };
  for (const PlaceCase& c : cases) {
    const SiteBuilderPlace place = SiteBuilderPlaceOf(c.address);
    SCOPED_TRACE(NarrowLowBytes(c.address));
    EXPECT_EQ(place.host, c.host);
    EXPECT_EQ(place.folder, c.folder);
    EXPECT_EQ(place.file, c.file);
  }
}

TEST(LinksFileTest, SplitsLinesAndFields) {
  const std::vector<std::string_view> lines = LinksFileLines("1\t0\ta\tHome page\r\n\n2\t1\tb\n3");
  ASSERT_EQ(lines.size(), 3u);
  const LinksFileLine full = SplitLinksFileLine(lines[0]);
  EXPECT_EQ(full.number, u"1");
  EXPECT_EQ(full.parent, u"0");
  EXPECT_EQ(full.address, u"a");
  EXPECT_EQ(full.kind, u"Home page");
  EXPECT_EQ(SplitLinksFileLine(lines[1]).kind, u"");
  EXPECT_EQ(SplitLinksFileLine(lines[2]).parent, u"");
  EXPECT_EQ(SplitLinksFileLine("1\t2\t3\t4\t5").kind, u"4");
}

TEST(SiteBuilderTest, ReadingCountsStepsAndAddsTheScheme) {
  CBuilder builder;
  ASSERT_EQ(builder.ReadLinksText("1\t0\ts.com/\tHome page\n2\t1\ts.com/a.html\tWeb page\n"
                                  "3\t1\tm@s.com\tMail\n4\t2\ts.com/p.gif\tGraphic\n",
                                  nullptr),
            SiteBuildAnswer::Done);
  EXPECT_EQ(builder.LinkCount(), 4u);
  EXPECT_EQ(builder.PairCount(), 3u);
  // Three pages and files, two parents.
  EXPECT_EQ(builder.StepCount(), 5);
  CBuilder missing;
  EXPECT_EQ(missing.ReadLinks("/nonexistent/links.txt", nullptr), SiteBuildAnswer::CannotOpen);
}

TEST(SiteBuilderTest, OnlyTheStartPage) {
  TempFolder folder;
  CBuilder builder;
  ASSERT_EQ(builder.ReadLinksText("1\t0\thttp://www.s.com/\tHome page\n", nullptr), SiteBuildAnswer::Done);
  ASSERT_EQ(builder.BuildSite(folder.path(), u"index.htm", nullptr), SiteBuildAnswer::Done);
  EXPECT_EQ(BuiltFileText(folder.path() / "s" / "index.htm"), "<html>\n<body>\n\n</body>\n</html>");
  EXPECT_FALSE(builder.HadFileErrors());
  EXPECT_TRUE(BuiltPageIsQuietHtml(folder.path() / "s" / "index.htm"));
}

TEST(SiteBuilderTest, PagesListTheirChildrenWithRelativeLinks) {
  TempFolder folder;
  const std::filesystem::path links = folder.path() / "links.txt";
  std::ofstream(links, std::ios::binary)
      << "1\t0\thttp://s.com/d/e/index.html\tHome page\n"
         "2\t1\thttp://s.com/d/f/g.html\tWeb page\n"
         "3\t1\thttp://s.com/d/e/sub/\tWeb page\n"
         "4\t1\thttp://o.org/x/y.gif\tGraphic\n"
         "5\t1\tmailto:a@s.com?subject=\"x\"&b='<y>'\tMail\n"
         "6\t1\thttp://s.com/d/e/sub/\tMet Web page\n"
         "7\t2\thttp://s.com/q.zip\tDownload\n";
  CBuilder builder;
  ASSERT_EQ(builder.ReadLinks(links, nullptr), SiteBuildAnswer::Done);
  const std::filesystem::path out = folder.path() / "out";
  ASSERT_EQ(builder.BuildSite(out, u"default.html", nullptr), SiteBuildAnswer::Done);
  EXPECT_FALSE(builder.HadFileErrors());
  const std::filesystem::path home = out / "s" / "d" / "e" / "index.html";
  EXPECT_EQ(BuiltFileText(home),
            "<html>\n<body>\n"
            "<a href=\"../f/g.html\">http://s.com/d/f/g.html</a><br>\n"
            "<a href=\"sub/default.html\">http://s.com/d/e/sub/</a><br>\n"
            "<a href=\"../../../o/x/y.gif\">http://o.org/x/y.gif</a><br>\n"
            "<a href=\"mailto:a@s.com?subject=&quot;x&quot;&amp;b=&#39;&lt;y&gt;&#39;\">"
            "mailto:a@s.com?subject=\"x\"&amp;b='&lt;y&gt;'</a><br>\n"
            "<a href=\"sub/default.html\">http://s.com/d/e/sub/</a><br>\n"
            "</body>\n</html>");
  EXPECT_EQ(BuiltFileText(out / "s" / "d" / "f" / "g.html"),
            "<html>\n<body>\n<a href=\"../../q.zip\">http://s.com/q.zip</a><br>\n</body>\n</html>");
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "s" / "d" / "e" / "sub" / "default.html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "o" / "x" / "y.gif"));
  EXPECT_EQ(std::filesystem::file_size(out / "s" / "q.zip"), 0u);
  EXPECT_TRUE(BuiltPageIsQuietHtml(home));
  EXPECT_TRUE(BuiltPageIsQuietHtml(out / "s" / "d" / "f" / "g.html"));
}

TEST(SiteBuilderTest, NothingLandsOutsideTheOutputFolder) {
  TempFolder folder;
  const std::filesystem::path out = folder.path() / "out";
  CBuilder builder;
  ASSERT_EQ(builder.ReadLinksText("1\t0\thttp://s.com/../../escape.html\tHome page\n"
                                  "2\t1\thttp://../x/../../y.html\tWeb page\n"
                                  "3\t1\thttp://s.com/..\tWeb page\n",
                                  nullptr),
            SiteBuildAnswer::Done);
  ASSERT_EQ(builder.BuildSite(out, u"../index.htm", nullptr), SiteBuildAnswer::Done);
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename(), "out");
  EXPECT_TRUE(std::filesystem::is_regular_file(out / "s" / "escape.html"));
}

TEST(SiteBuilderTest, StoppingEndsThePass) {
  class StopSiteBuild : public SiteBuildProgress {
   public:
    bool StopRequested() override { return true; }
  } stop;
  CBuilder builder;
  EXPECT_EQ(builder.ReadLinksText("1\t0\thttp://s.com/\tHome page\n", &stop), SiteBuildAnswer::Stopped);
  TempFolder folder;
  ASSERT_EQ(builder.ReadLinksText("1\t0\thttp://s.com/\tHome page\n", nullptr), SiteBuildAnswer::Done);
  EXPECT_EQ(builder.BuildSite(folder.path(), u"index.htm", &stop), SiteBuildAnswer::Stopped);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "s"));
}

}  // namespace
}  // namespace kvwiz

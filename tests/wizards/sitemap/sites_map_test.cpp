// The crawl over a fake site: which pages are read, what the links file says, and that a crawl
// without limits still ends.
#include "wizards/sitemap/sites_map.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "wizards/sitemap/page_line_scanner.h"

namespace kvwiz {
namespace {

// Serves a site from a map of address to page text. Each address asked for is noted in opened
// before the lookup, so a page that is not in the map still counts as a read. An unknown address
// answers NotOpened and leaves bytes as they were.
class FakeSitePages : public SitePageSource {
 public:
  std::map<std::u16string, std::string> pages;
  std::vector<std::u16string> opened;
  SitePageOpen Open(const std::u16string& address, std::string& bytes) override {
    opened.push_back(address);
    const auto found = pages.find(address);
    if (found == pages.end()) return SitePageOpen::NotOpened;
    bytes = found->second;
    return SitePageOpen::Opened;
  }
};

// Every page links to a next one that nobody has seen: a site without end.
class EndlessSitePages : public SitePageSource {
 public:
  int32_t reads = 0;
  // The page text is built from the read counter, so neither link ever repeats an earlier one.
  // Each read offers one relative page on the same host and one page on a new host. A crawl can
  // therefore only end through a limit or a stop.
  SitePageOpen Open(const std::u16string&, std::string& bytes) override {
    ++reads;
    bytes = "<a href=\"p" + std::to_string(reads) + ".html\">n</a><a href=\"http://other" +
            std::to_string(reads) + ".org/\">o</a>";
    return SitePageOpen::Opened;
  }
};

class StopAfterSitePages : public SiteCrawlProgress {
 public:
  explicit StopAfterSitePages(int32_t polls) : m_left(polls) {}
  // The count is tested before it is lowered: with 20 polls, the first 20 calls answer false and
  // the 21st answers true, as does each one after it.
  bool StopRequested() override { return m_left-- <= 0; }
 private:
  int32_t m_left;
};

// Reads in binary mode so that the comparison sees the exact line ends and bytes. A file that
// cannot be opened gives an empty text.
std::string SiteMapFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PageLineScannerTest, FindsAnchorAndBaseHrefs) {
  // The lines of a case go to one scanner in turn, and values holds the links expected from all of
  // them together, in order. That lets a tag or a comment begin on one line and end on the next,
  // as in the split.html and after.html cases.
  struct ScanCase { std::vector<const char16_t*> lines; std::vector<const char16_t*> values; };
  const ScanCase cases[] = {
      {{u"<a href=\"x.html\">x</a>"}, {u"x.html"}},
      {{u"<A HREF='y.html' class=z>"}, {u"y.html"}},
      {{u"<a href = \"sp.html\">"}, {u"sp.html"}},
      {{u"<a title=t href=bare.html target=_top>"}, {u"bare.html"}},
      {{u"<a", u"href=\"split.html\">"}, {u"split.html"}},
      {{u"<!-- <a href=\"hidden.html\">", u"--> <a href=\"after.html\">"}, {u"after.html"}},
      {{u"<abbr href=\"no.html\">", u"<area href=\"no2.html\">"}, {}},
      {{u"<a href=\"\">", u"<a name=top>"}, {}},
      {{u"<base href=\"http://b.org/d/\">"}, {u"http://b.org/d/"}},
      {{u"<a hrefx=\"no.html\"><a xhref=\"no.html\">"}, {}},
  };
  for (const ScanCase& c : cases) {
    PageLineScanner scanner;
    std::vector<PageLinkFound> found;
    for (const char16_t* line : c.lines) scanner.ScanLine(line, found);
    // The sizes must match before the loop below may index c.values with the positions of found,
    // hence an assertion that leaves the test. The message shows just the first character of the
    // case's first line.
    ASSERT_EQ(found.size(), c.values.size()) << std::string(c.lines[0], c.lines[0] + 1);
    for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i].value, c.values[i]);
  }
}

TEST(PageLineScannerTest, AnUnendedTagStaysBounded) {
  PageLineScanner scanner;
  std::vector<PageLinkFound> found;
  // One hundred lines of 4096 characters put 409600 characters inside a single open tag. The
  // scanner must still report one link when the tag is closed, but with a value no longer than
  // kMaxTagText, so an unended tag cannot make it hold the whole rest of a page.
  const std::u16string line(4096, u'x');
  scanner.ScanLine(u"<a href=", found);
  for (int i = 0; i < 100; ++i) scanner.ScanLine(line, found);
  scanner.ScanLine(u">", found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_LE(found[0].value.size(), PageLineScanner::kMaxTagText);
}

TEST(DecodeSitePageTest, Utf8OrOneCharacterAByte) {
  // The three inputs are a valid two-byte sequence, a lone byte that is not UTF-8, and three bytes
  // that would encode a surrogate. UTF-8 does not allow surrogates, so the last one falls back to
  // one character a byte and gives three characters.
  EXPECT_EQ(DecodeSitePage("caf\xC3\xA9"), u"caf\u00E9");
  EXPECT_EQ(DecodeSitePage("caf\xE9"), u"caf\u00E9");
  EXPECT_EQ(DecodeSitePage("\xED\xA0\x80"), u"\u00ED\u00A0\u0080");
}

class SitesMapTest : public ::testing::Test {
 protected:
  FakeSitePages site;
  // The map is built on site, so site has to be declared first: members are constructed in this
  // order and destroyed in the reverse one.
  CSitesMap map{site};
};

// The page holds ten links but adds eight lines: the second a.html and the link to the page's own
// #top are dropped. The fields are line number, number of the line whose page held the link (0 for
// a start page), address and kind. The host decides before the file extension does, so the same
// PIC.GIF is a Graphic here and an OutHost elsewhere; another port counts as another host too.
TEST_F(SitesMapTest, KindsOfLinksOnAStartPage) {
  site.pages[u"http://s.com/index.html"] =
      "<a href=\"a.html\"><a href=\"PIC.GIF\"><a href=\"http://o.org/PIC.GIF\">\n"
      "<a href=\"clip.mp3\"><a href=\"run.cgi\"><a href=\"f.zip\"><a href=\"mailto:m@s.com\">\n"
      "<a href=\"index.html#top\"><a href=\"a.html\"><a href=\"http://s.com:81/\">";
  ASSERT_EQ(map.Crawl({u"s.com/index.html"}, SiteCrawlOptions{}, nullptr), SiteCrawlResult::Completed);
  EXPECT_EQ(map.MapText(),
            "1\t0\thttp://s.com/index.html\tHome page\n"
            "2\t1\thttp://s.com/a.html\tWeb page\n"
            "3\t1\thttp://s.com/PIC.GIF\tGraphic\n"
            "4\t1\thttp://o.org/PIC.GIF\tOutHost\n"
            "5\t1\thttp://s.com/clip.mp3\tMultimedia\n"
            "6\t1\thttp://s.com/run.cgi\tScript\n"
            "7\t1\thttp://s.com/f.zip\tDownload\n"
            "8\t1\tmailto:m@s.com\tMail\n"
            "9\t1\thttp://s.com:81\tOutHost\n");
  // Depth 2: only the start page is read.
  EXPECT_EQ(site.opened, std::vector<std::u16string>{u"http://s.com/index.html"});
}

TEST_F(SitesMapTest, OneLabelHostsAreComparedAsWritten) {
  site.pages[u"http://localhost:8000"] = "<a href=\"/in.html\"><a href=\"http://otherhost/x.html\">";
  site.pages[u"http://localhost:8000/in.html"] = "";
  // The options are the depth, the flag to stay on the start host, and the log path. Depth 3 lets
  // the page linked from the start page be read as well. The slash after the start address is
  // dropped, which is why the fake pages are keyed without it.
  ASSERT_EQ(map.Crawl({u"http://localhost:8000/"}, SiteCrawlOptions{3, true, {}}, nullptr),
            SiteCrawlResult::Completed);
  ASSERT_EQ(map.Links().Count(), 3);
  EXPECT_EQ(map.Links().At(1).kind, kSiteWebPage);
  EXPECT_EQ(map.Links().At(2).kind, kSiteOutHost);
  // The page on the start host is read; the other host is not.
  EXPECT_EQ(site.opened, (std::vector<std::u16string>{u"http://localhost:8000", u"http://localhost:8000/in.html"}));
}

TEST_F(SitesMapTest, LinksFoundAgainAreMetAndNotRead) {
  site.pages[u"http://s.com"] = "<a href=\"a.html\"><a href=\"b.html\">";
  site.pages[u"http://s.com/a.html"] = "<a href=\"b.html\"><a href=\"/\"><a href=\"a.html\">";
  site.pages[u"http://s.com/b.html"] = "<a href=\"c.html\"><a href=\"c.html\">";
  ASSERT_EQ(map.Crawl({u"http://s.com"}, SiteCrawlOptions{0, false, {}}, nullptr), SiteCrawlResult::Completed);
  EXPECT_EQ(map.MapText(),
            "1\t0\thttp://s.com\tHome page\n"
            "2\t1\thttp://s.com/a.html\tWeb page\n"
            "3\t1\thttp://s.com/b.html\tWeb page\n"
            "4\t2\thttp://s.com/b.html\tMet Web page\n"
            "5\t2\thttp://s.com\tMet Home page\n"
            "6\t3\thttp://s.com/c.html\tErrorHTTP\n");
  EXPECT_EQ(site.opened.size(), 4u);  // s.com, a, b, c (c is missing: ErrorHTTP)
  // The count covers the a and b lines; the Met lines belong to the page that repeated the link.
  EXPECT_EQ(map.Links().At(0).children, 2);
}

TEST_F(SitesMapTest, BaseTagMovesLaterLinks) {
  // The base tag stands between the two links on purpose: one.html is resolved against the page's
  // own address and two.html against the base. The base itself is no link, so the count stays at
  // three.
  site.pages[u"http://s.com"] = "<a href=\"one.html\"><base href=\"http://s.com/deep/\"><a href=\"two.html\">";
  map.Crawl({u"http://s.com"}, SiteCrawlOptions{}, nullptr);
  ASSERT_EQ(map.Links().Count(), 3);
  EXPECT_EQ(map.Links().At(1).address, u"http://s.com/one.html");
  EXPECT_EQ(map.Links().At(2).address, u"http://s.com/deep/two.html");
}

TEST(SitesMapEndlessTest, UnlimitedDepthStaysOnTheHostAndEnds) {
  EndlessSitePages site;
  CSitesMap map(site);
  // Depth 0 with other hosts allowed would read every linked host: host only is forced.
  SiteCrawlOptions options{0, false, {}};
  // The start page is one link and each page read adds two. After 249 reads there are 1 + 2 * 249
  // = 499 links, so the 250th read adds its first link, reaches 500 and ends the crawl as Full.
  options.maxLinks = 500;
  EXPECT_EQ(map.Crawl({u"http://s.com"}, options, nullptr), SiteCrawlResult::Full);
  EXPECT_EQ(map.Links().Count(), 500);
  EXPECT_EQ(site.reads, 250);
}

TEST(SitesMapEndlessTest, TheUserStops) {
  EndlessSitePages site;
  CSitesMap map(site);
  StopAfterSitePages stop(20);
  EXPECT_EQ(map.Crawl({u"http://s.com"}, SiteCrawlOptions{0, true, {}}, &stop), SiteCrawlResult::Stopped);
  // The stop comes on the 21st poll. Fewer than 20 reads by then means the crawl must poll more
  // often than once a page.
  EXPECT_LT(site.reads, 20);
}

TEST_F(SitesMapTest, LogBesideTheLinksFileAndAddressesThatWouldBreakFields) {
  TempFolder folder;
  const std::filesystem::path links = folder.path() / "links.txt";
  site.pages[u"http://s.com"] = "<a href=\"a\tb.html\"><a href='q\"x.html'><a href=\"caf\xC3\xA9.html\">";
  SiteCrawlOptions options;
  // The log path is the links path with its file name replaced, so both files land in the same
  // folder.
  options.logPath = SiteMapLogPathFor(links);
  EXPECT_EQ(options.logPath, folder.path() / "log.txt");
  ASSERT_EQ(map.Crawl({u"http://s.com"}, options, nullptr), SiteCrawlResult::Completed);
  ASSERT_TRUE(map.WriteMap(links));
  // The log keeps each href as the page wrote it, raw tab and quote included, after the start
  // address between two blank lines. The links file below has the same addresses made absolute,
  // with the tab as %09 and the quote as %22, because either character would upset a tab-separated
  // reader.
  EXPECT_EQ(SiteMapFileText(options.logPath),
            "\nhttp://s.com\n\na\tb.html\nq\"x.html\ncaf\xC3\xA9.html\n");
  EXPECT_EQ(SiteMapFileText(links),
            "1\t0\thttp://s.com\tHome page\n"
            "2\t1\thttp://s.com/a%09b.html\tWeb page\n"
            "3\t1\thttp://s.com/q%22x.html\tWeb page\n"
            "4\t1\thttp://s.com/caf\xC3\xA9.html\tWeb page\n");
  // Python's csv reads four fields a line.
  const std::string command = "python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], "
                              "encoding='utf-8', newline=''), delimiter='\\t')); "
                              "sys.exit(0 if len(rows)==4 and all(len(r)==4 for r in rows) and "
                              "rows[3][2].endswith('caf\\u00e9.html') else 1)\" '" + links.string() + "'";
  // The script exits with 0 only if there are four rows of four fields and the last address still
  // ends in the accented name, so a broken separator, quote or encoding makes this fail.
  EXPECT_EQ(std::system(command.c_str()), 0);
  // WriteMap reports a folder that does not exist; it does not create it.
  EXPECT_FALSE(map.WriteMap(folder.path() / "missing" / "links.txt"));
}

TEST(SitesMapStartTest, PageThatFailsIsErrorHttp) {
  class BrokenSitePages : public SitePageSource {
   public:
    SitePageOpen Open(const std::u16string&, std::string&) override { return SitePageOpen::Failed; }
  } broken;
  TempFolder folder;
  CSitesMap map(broken);
  SiteCrawlOptions options;
  options.logPath = folder.path() / "log.txt";
  // The same start given twice is listed once and logged once. The failed read does not fail the
  // crawl, which still answers Completed; the start line turns from Home page into ErrorHTTP and
  // the log gets an error line.
  ASSERT_EQ(map.Crawl({u"s.com", u"s.com"}, options, nullptr), SiteCrawlResult::Completed);
  ASSERT_EQ(map.Links().Count(), 1);
  EXPECT_EQ(map.MapText(), "1\t0\thttp://s.com\tErrorHTTP\n");
  EXPECT_EQ(SiteMapFileText(options.logPath), "\nhttp://s.com\n\nerror open url: http://s.com\n");
}

}  // namespace
}  // namespace kvwiz

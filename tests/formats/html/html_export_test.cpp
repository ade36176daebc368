// The web-page export: the pages' text (golden for small documents), the files of a page set,
// the page images decoded back, and the faults of outside text and failed files.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "formats/html/html_export.h"
#include "formats/html/html_page.h"
#include "model/base/file_failure.h"
#include "model/base/progress.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/document_file_state.h"
#include "model/document_storage/document_file.h"
#include "model/drawables/shapes/shape.h"
#include "model/pictures/resource/image_record.h"
#include "model/pictures/resource/raster_calls.h"
#include "platform/text_encoding.h"
#include "render/ports/install_ports.h"
#include "render/ports/port_dc.h"
#include "render/raster_lib_qt.h"
#include "tests/formats/picture_file_facts.h"
#include "tests/support/temp_folder.h"

namespace {

// The tests build small drawings in memory, export them into temporary folders and read the
// written files back as text, as decoded images or through outside checkers. The fixture installs
// this host in SetUp, so what the exporter tells the user lands in a vector as UTF-8. The
// page-text tests need no fixture, since they hand structures straight to the text builder.
// Drawings are saved to disk only where the export has to load them through a link.
class HtmlRecordedMessages : public KVMessageHost {
 public:
  void ShowMessage(const std::u16string& text) override { messages.push_back(kvplatform::Utf16ToUtf8String(text)); }
  std::vector<std::string> messages;
};

// Binary mode keeps line ends as written. A file that cannot be opened gives an empty string, so a
// check that some text is absent needs another check that the file was written.
std::string HtmlReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's exit status and what it printed on both streams.
int HtmlRunChecker(const std::string& command, std::string& output) {
  // A pipe opened for reading carries standard output alone; the redirection adds the error
  // stream, where checkers put their complaints.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  // The output is read to its end before pclose waits for the program. The result is a wait
  // status, not an exit code: a program ended by a signal gives -1, which no real exit code (0 to
  // 255) can equal.
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An empty path, or one holding NOTFOUND, counts as not installed. The file itself is not probed.
bool HtmlHasProgram(const char* program) {
  return !std::string(program).empty() && std::string(program).find("NOTFOUND") == std::string::npos;
}

// A 100 x 50 mm drawing saved as plan.kvd with three pages (ids 1, 2, 3); the first holds a
// red box whose link is `address`.
struct HtmlPlan {
  CKVDocument document;
  // Points into the document and is not deleted here, so it must not be used after the plan is
  // gone.
  CKVShape* box = nullptr;

  explicit HtmlPlan(const std::filesystem::path& folder, int32_t pages = 3) {
    document.InitNewDocument();
    document.SetCustomPaper(u"100 mm", u"50 mm", false);
    // Only sets the name; nothing is saved here. The name supplies the "plan" in plan(Page-2).htm,
    // and relative file links start from its folder.
    document.SetPathName((folder / "plan.kvd").u16string());
    // The new document already has its first page, so the loop starts at 1: pages = 3 adds two,
    // pages = 1 adds none.
    for (int32_t i = 1; i < pages; ++i) {
      document.InsertPage(CKVPage::CreatePage(document.NewPageId(), &document), -1, false);
    }
    CKVPage* page = document.GetPageAt(0);
    document.BeginUserAction(true);
    // Coordinates are tenths of a millimetre, so the page is 1000 x 500 and the box covers 20 to
    // 60 mm across and 10 to 40 mm in the other direction. The pixel test relies on these numbers.
    box = page->DrawRect({200, 100}, {600, 400});
    box->GetFillPart().SetPattern(1);
    // Red is the low byte of this colour word, so 0x0000FF is pure red.
    box->GetFillPart().SetFillColorRGB(0x0000FF);
    document.EndUserAction(false);
  }
  // Registers the link in the document's book and puts the returned id in the box's cell. The cell
  // holds one id, so a later call replaces the box's link. Page links use pageId with an empty
  // text; file links use both, where -1 leads to the file's first page.
  void Link(int32_t kind, const std::u16string& text, int32_t pageId = 0) {
    KVHyperlinkDesc desc;
    desc.kind = kind;
    desc.text = text;
    desc.pageId = pageId;
    const int32_t id = document.GetHyperlinkBook().AddLink(desc);
    box->GetHyperlinkCell().SetInt(id);
  }
};

// Each export here starts from these options and changes only what its test is about. PNG in true
// colour loses nothing, so colours can be compared exactly.
KVHtmlExportOptions HtmlPngOptions() {
  KVHtmlExportOptions options;
  options.imageFormat = kHtmlImagePng;
  options.depth = kRasterDepthTrueColour;
  return options;
}

class HtmlExportTest : public ::testing::Test {
 protected:
  // The application object comes first because Qt's fonts and pixmaps depend on it; the drawing
  // ports and the raster library are installed after it.
  void SetUp() override {
    EnsureGuiApplication();
    InstallDrawingPorts();
    InstallRasterLib();
    SetMessageHost(&host);
  }
  // The message host is a process-wide pointer to a fixture member, so it is cleared before the
  // member is destroyed.
  void TearDown() override { SetMessageHost(nullptr); }
  // The name may hold a subfolder, as in "site/index.html"; the folder is not created here.
  std::u16string Target(const std::string& name) const { return (folder.path() / name).u16string(); }

  // The test framework builds a new fixture for each test, so each starts with its own folder and
  // an empty message list.
  TempFolder folder;
  HtmlRecordedMessages host;
};

// Compares whole pages, so tabs, line breaks and odd spacing such as "vspace =10  alt" are part of
// what is fixed. The first page leaves its title empty and gets "Kalvenstrom document" in the
// title, the description and the keywords.
TEST(HtmlPage, GoldenPages) {
  KVHtmlPageText plain;
  plain.imageSource = u"index.png";
  // Also names the arrow pictures: "png" gives back.png and next.png in the second page.
  plain.imageExtension = u"png";
  EXPECT_EQ(BuildHtmlPage(plain),
            "<HTML>\n\t<HEAD>\n\t\t<TITLE>Kalvenstrom document</TITLE>\n"
            "\t\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "\t\t<META name=\"Kalvenstrom\" content=\"index.png,Kalvenstrom document\">\n"
            "\t\t<META name=\"GENERATOR\" content=\"Kalvenstrom V\">\n"
            "\t\t<META name=\"Keywords\" content=\"Kalvenstrom document\">\n"
            "\t</HEAD>\n\t<BODY bgcolor=\"#ffffff\" leftmargin=0 topmargin=0>\n"
            "\t\t<CENTER>\n\t\t\t<IMG src=\"index.png\" vspace =10  alt=\"\" border=\"0\" >\n\t\t</CENTER>\n"
            "\t</BODY>\n</HTML>");

  // Areas come out last first; both arrows; the colour word's bytes are 0x00BBGGRR.
  KVHtmlPageText linked = plain;
  linked.title = u"Net plan";
  // Read from the low byte up this is FF, CC, 33, which the page writes in red, green, blue order
  // as #ffcc33.
  linked.backgroundRgb = 0x0033CCFF;
  linked.imageMap = true;
  linked.pageLinks = true;
  linked.previousFile = u"index.html";
  linked.nextFile = u"plan(Page-3).htm";
  // Coordinates are cut toward zero, not rounded or floored: 1.9 becomes 1, 2.1 becomes 2 and -3.7
  // becomes -3.
  linked.areas.push_back({{{1.9, 2.1}, {-3.7, 4}}, u"first.htm", nullptr});
  // A single point still makes an area; its list reads "5,6" with no comma at the end.
  linked.areas.push_back({{{5, 6}}, u"second.htm", nullptr});
  EXPECT_EQ(BuildHtmlPage(linked),
            "<HTML>\n\t<HEAD>\n\t\t<TITLE>Net plan</TITLE>\n"
            "\t\t<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
            "\t\t<META name=\"Kalvenstrom\" content=\"index.png,Net plan\">\n"
            "\t\t<META name=\"GENERATOR\" content=\"Kalvenstrom V\">\n"
            "\t\t<META name=\"Keywords\" content=\"Net plan\">\n"
            "\t</HEAD>\n\t<BODY bgcolor=\"#ffcc33\" leftmargin=0 topmargin=0>\n"
            "\t\t<CENTER>\n\t\t\t<IMG src=\"index.png\" vspace =10  alt=\"\" border=\"0\" usemap=\"#KalvenstromMap\">\n"
            "\t\t</CENTER>\n\t\t<MAP name=\"KalvenstromMap\">\n"
            "\t\t\t<AREA shape=poly coords=\"5,6\" href=\"second.htm\">\n"
            "\t\t\t<AREA shape=poly coords=\"1,2,-3,4\" href=\"first.htm\">\n"
            "\t\t</MAP>\n\t\t<HR>\n\t\t<CENTER>\n"
            "\t\t\t<A href=\"index.html\"><IMG src=\"back.png\" alt=\"[Back]\" border=\"0\"></A>\n"
            "\t\t\t<A href=\"plan(Page-3).htm\"><IMG src=\"next.png\" alt=\"[Next]\" border=\"0\"></A>\n"
            "\t\t</CENTER>\n\t</BODY>\n</HTML>");
}

// Puts markup characters into each kind of inserted text: the title, the picture's name, an area's
// address and an arrow's target. All four must come out as entities, while other characters only
// change encoding.
TEST(HtmlPage, EveryInsertedTextIsEscaped) {
  KVHtmlPageText page;
  page.title = u"A \"quoted\" <b>&</b> t\u00eftle";
  page.imageSource = u"a&b\".png";
  page.imageMap = true;
  page.pageLinks = true;
  page.nextFile = u"x\"onclick=\"y.htm";
  page.areas.push_back({{{0, 0}}, u"http://e.com/?a=1&b=\"><script>", nullptr});
  const std::string html = BuildHtmlPage(page);
  // The letter U+00EF comes out as its two UTF-8 bytes, C3 AF, not as an entity, which agrees with
  // the charset the page declares.
  EXPECT_NE(html.find("<TITLE>A &quot;quoted&quot; &lt;b&gt;&amp;&lt;/b&gt; t\xc3\xaftle</TITLE>"), std::string::npos);
  EXPECT_NE(html.find("src=\"a&amp;b&quot;.png\""), std::string::npos);
  EXPECT_NE(html.find("href=\"http://e.com/?a=1&amp;b=&quot;&gt;&lt;script&gt;\""), std::string::npos);
  // Left as it is, the quote after x would close the href and turn the rest into an attribute of
  // its own.
  EXPECT_NE(html.find("href=\"x&quot;onclick=&quot;y.htm\""), std::string::npos);
  // The page writes no script element itself, so a hit could only come from the inserted address.
  EXPECT_EQ(html.find("<script>"), std::string::npos);
}

// The folder is put in front as given, with its slash, and an empty base name falls back to
// "default".
TEST(HtmlPage, PageFileNames) {
  EXPECT_EQ(HtmlPageFileName(u"/site/", u"plan", 3), u"/site/plan(Page-3).htm");
  EXPECT_EQ(HtmlPageFileName(u"", u"", 12), u"default(Page-12).htm");
}

TEST(HtmlPage, DocumentsOfOneFileNameGetCounters) {
  CKVDocument a, b, c;
  // One object serves all rows, so their order matters: each counter depends on the names given
  // out before it.
  KVHtmlDocumentNames names;
  // The first document asks twice and gets "plan" both times, because a name stays with its
  // document. Plan.kvd clashes despite its capital and becomes Plan-2 in its own spelling;
  // plan.kvx clashes because the extension does not count, and becomes plan-3. Only the last
  // extension is cut, so net.v1.kvd gives net.v1.
  const struct {
    const CKVDocument* document;
    const char16_t* file;
    const char16_t* base;
  } cases[] = {
      {&a, u"/x/plan.kvd", u"plan"},  {&b, u"/y/Plan.kvd", u"Plan-2"}, {&a, u"/x/plan.kvd", u"plan"},
      {&c, u"/z/plan.kvx", u"plan-3"}, {nullptr, u"/w/net.v1.kvd", u"net.v1"},
  };
  for (const auto& k : cases) EXPECT_EQ(names.BaseNameOf(k.document, k.file), k.base) << kvplatform::Utf16ToUtf8String(k.file);
}

// The first page takes the name of the target file and the others are named after the drawing and
// their page id. Each image shares its page's base name.
TEST_F(HtmlExportTest, APageSetWritesEveryPageItsImageAndTheArrows) {
  HtmlPlan plan(folder.path());
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("index.html"), HtmlPngOptions()));
  EXPECT_TRUE(host.messages.empty());
  for (const char* name : {"index.html", "plan(Page-2).htm", "plan(Page-3).htm", "index.png", "plan(Page-2).png",
                           "plan(Page-3).png", "back.png", "next.png"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / name)) << name;
  }
  // No temporary file is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), std::filesystem::directory_iterator()), 8);
  // The middle page is the one with both neighbours. Its back arrow must lead to index.html, the
  // name page 1 was really written under, and not to plan(Page-1).htm.
  const std::string middle = HtmlReadText(folder.path() / "plan(Page-2).htm");
  EXPECT_NE(middle.find("<A href=\"index.html\"><IMG src=\"back.png\""), std::string::npos);
  EXPECT_NE(middle.find("<A href=\"plan(Page-3).htm\"><IMG src=\"next.png\""), std::string::npos);
  EXPECT_NE(middle.find("<IMG src=\"plan(Page-2).png\""), std::string::npos);

  // A single page: no arrows, no links.
  TempFolder one;
  // A separate folder is needed here: the first export has already left a back.png in the
  // fixture's folder.
  HtmlPlan single(one.path(), 1);
  CKVHTMLFormat alone;
  ASSERT_TRUE(alone.Export(single.document, (one.path() / "one.htm").u16string(), HtmlPngOptions()));
  EXPECT_FALSE(std::filesystem::exists(one.path() / "back.png"));
  EXPECT_EQ(HtmlReadText(one.path() / "one.htm").find("<HR>"), std::string::npos);
}

// The new folder takes the target's name without its extension, so index.html ends up at
// index/index.html. Later pages and the arrow pictures must go there too, or the relative links
// between them would break.
TEST_F(HtmlExportTest, CreateFolderPutsEverythingInAFolderNamedAfterTheFile) {
  HtmlPlan plan(folder.path(), 2);
  KVHtmlExportOptions options = HtmlPngOptions();
  options.createFolder = true;
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("index.html"), options));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "index" / "index.html"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "index" / "plan(Page-2).htm"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "index" / "next.png"));
}

TEST_F(HtmlExportTest, PageImagesDecodeBackInEveryFormat) {
  // GIF and PNG must give back the exact colours; JPEG is lossy, so its colours are held to
  // ranges.
  const struct {
    int32_t format;
    const char* file;
    const char* magic;
    bool exact;
  } cases[] = {{kHtmlImageGif, "index.gif", "GIF8", true},
               {kHtmlImagePng, "index.png", "\x89PNG", true},
               {kHtmlImageJpeg, "index.jpg", "\xff\xd8\xff", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.file);
    TempFolder site;
    // Two pages are the fewest that bring arrow pictures, which are checked at the end of each
    // case.
    HtmlPlan plan(site.path(), 2);
    KVHtmlExportOptions options = HtmlPngOptions();
    options.imageFormat = k.format;
    CKVHTMLFormat format;
    ASSERT_TRUE(format.Export(plan.document, (site.path() / "index.html").u16string(), options));
    const std::vector<uint8_t> bytes = ReadFileBytes((site.path() / k.file).string());
    // Guards the iterator arithmetic below, since the longest signature takes four bytes from the
    // front.
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(std::strlen(k.magic))), k.magic);
    std::unique_ptr<KVImageRecord> image;
    int32_t kind = 0;
    DecodeRasterImage(bytes.data(), static_cast<int32_t>(bytes.size()), image, &kind);
    ASSERT_NE(image, nullptr);
    // The red box covers the middle of the page, the paper the corner.
    const auto pixel = [&](int x, int y) {
      const uint8_t* p = image->rows.data() + static_cast<size_t>(y) * image->rowSize + x * 4;
      return (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
    };
    // The box's centre: (200 + 600) / 2 = 400 of 1000 is two fifths of the width, and (100 + 400)
    // / 2 = 250 of 500 is half the height. Being centred vertically, the box is hit whichever way
    // the rows run.
    const uint32_t middle = pixel(image->width * 2 / 5, image->height / 2);
    const uint32_t corner = pixel(1, 1);
    if (k.exact) {
      EXPECT_EQ(middle, 0xFF0000u);
      EXPECT_EQ(corner, 0xFFFFFFu);
    } else {
      // Red must stay above 0xE0 and green below 0x30, which leaves room for compression error;
      // blue and the paper corner are not compared for JPEG.
      EXPECT_GT(middle >> 16, 0xE0u);
      EXPECT_LT((middle >> 8) & 0xFF, 0x30u);
    }
    // The arrows are written in the pages' image format, so their extension and signature change
    // with it.
    const std::string arrowName = "back." + kvplatform::Utf16ToUtf8String(HtmlImageExtension(k.format));
    const std::vector<uint8_t> arrow = ReadFileBytes((site.path() / arrowName).string());
    // The smaller of the two lengths keeps the range inside a short or empty file, so the
    // comparison fails instead of reading past the end.
    EXPECT_EQ(std::string(arrow.begin(), arrow.begin() + static_cast<long>(std::min(arrow.size(), std::strlen(k.magic)))), k.magic);
  }
}

TEST_F(HtmlExportTest, LinksBecomeAreasWithResolvedAndEscapedHrefs) {
  const struct {
    int32_t kind;
    const char16_t* text;
    int32_t pageId;
    const char* href;
  } cases[] = {
      {kLinkAddress, u"www.example.com/?a=1&b=\"2\"", 0, "http://www.example.com/?a=1&amp;b=&quot;2&quot;"},
      {kLinkAddress, u"https://example.com/", 0, "https://example.com/"},
      {kLinkAddress, u"example.com", 0, "http://example.com"},
      {kLinkPage, u"", 2, "plan(Page-2).htm"},
      {kLinkPage, u"", 1, "index.html"},
      {kLinkFile, u"docs/readme.txt", 0, "docs/readme.txt"},
      {kLinkFile, u"other.kvd", 4, "other(Page-4).htm"},
      {kLinkFile, u"other.KVX", -1, "other(Page-1).htm"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.href);
    TempFolder site;
    HtmlPlan plan(site.path());
    plan.Link(k.kind, k.text, k.pageId);
    CKVHTMLFormat format;
    ASSERT_TRUE(format.Export(plan.document, (site.path() / "index.html").u16string(), HtmlPngOptions()));
    const std::string html = HtmlReadText(site.path() / "index.html");
    const size_t area = html.find("<AREA shape=poly coords=\"");
    ASSERT_NE(area, std::string::npos) << html;
    EXPECT_NE(html.find(std::string("href=\"") + k.href + "\">", area), std::string::npos) << html;
    // The box's outline: five points inside the picture.
    int x = -1, y = -1;
    // 25 is the length of the text searched for above, so reading starts at the first number. Only
    // the first point is parsed.
    ASSERT_EQ(std::sscanf(html.c_str() + area + 25, "%d,%d", &x, &y), 2);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
  }
}

TEST_F(HtmlExportTest, BackgroundIsTheColourInRgb) {
  // The page needs plain red, green and blue, so a CMYK colour has to be converted before it is
  // written. The expected values show that converted channels end at 01, not 00: full black gives
  // #010101.
  const struct {
    const char16_t* colour;
    const char* bgcolor;
  } cases[] = {// The CMYK words' own bytes would read #003219 and #000019.
               {u"_RGB(255;204;51)", "#ffcc33"}, {u"_CMYK(0;100;100;0)", "#ff0101"}, {u"_CMYK(0;0;0;100)", "#010101"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.bgcolor);
    TempFolder site;
    HtmlPlan plan(site.path(), 1);
    KVHtmlExportOptions options = HtmlPngOptions();
    options.background.FromText(k.colour);
    CKVHTMLFormat format;
    ASSERT_TRUE(format.Export(plan.document, (site.path() / "index.html").u16string(), options));
    const std::string html = HtmlReadText(site.path() / "index.html");
    EXPECT_NE(html.find(std::string("bgcolor=\"") + k.bgcolor + "\""), std::string::npos) << html.substr(0, 400);
  }
}

// Two obstacles hit different files: page 2 loses its text but keeps its image, page 3 the other
// way round. The export must report both in page order and still write everything else.
TEST_F(HtmlExportTest, EachFailedFileIsReportedAndTheRunAnswersFalse) {
  HtmlPlan plan(folder.path());
  // A folder in the way of the second page and of the third page's image.
  std::filesystem::create_directory(folder.path() / "plan(Page-2).htm");
  std::filesystem::create_directory(folder.path() / "plan(Page-3).png");
  {
    std::ofstream earlier(folder.path() / "index.html");
    earlier << "earlier";
  }
  CKVHTMLFormat format;
  EXPECT_FALSE(format.Export(plan.document, Target("index.html"), HtmlPngOptions()));
  ASSERT_EQ(host.messages.size(), 2u);
  // rfind with position 0 answering 0 means "starts with". The rest of the message, after the
  // path, is left open.
  EXPECT_EQ(host.messages[0].rfind("Error writing file: " + (folder.path() / "plan(Page-2).htm").string(), 0), 0u)
      << host.messages[0];
  EXPECT_EQ(host.messages[1].rfind("Error writing file: " + (folder.path() / "plan(Page-3).png").string(), 0), 0u)
      << host.messages[1];
  EXPECT_EQ(format.GetFailedFiles().size(), 2u);
  // The other files are written: the run goes on past a failure.
  EXPECT_NE(HtmlReadText(folder.path() / "index.html").find("<HTML>"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "plan(Page-3).htm"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "plan(Page-2).png"));

  // A folder that cannot be made: nothing is written, and the user is told.
  host.messages.clear();
  KVHtmlExportOptions options = HtmlPngOptions();
  options.createFolder = true;
  // This plain file sits exactly where blocked.html would get its folder. The temporary stream
  // closes at the end of the statement, before the export runs.
  std::ofstream(folder.path() / "blocked") << "a file";
  CKVHTMLFormat blocked;
  EXPECT_FALSE(blocked.Export(plan.document, (folder.path() / "blocked.html").u16string(), options));
  EXPECT_EQ(host.messages.size(), 1u);
}

TEST_F(HtmlExportTest, XmllintAndTidyReadEveryPage) {
  // Either checker alone is enough to run the test; it is skipped only when both are missing.
  if (!HtmlHasProgram(KV_XMLLINT_PROGRAM) && !HtmlHasProgram(KV_TIDY_PROGRAM))
    GTEST_SKIP() << "neither xmllint nor tidy is installed";
  HtmlPlan plan(folder.path());
  plan.Link(kLinkAddress, u"www.example.com/?a=\"<x>\"&b");
  plan.document.GetTitleCell().SetValue(u"Net \"plan\" <1> & more");
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("index.html"), HtmlPngOptions()));
  for (const std::u16string& page : format.GetPageFiles()) {
    const std::string path = kvplatform::Utf16ToUtf8String(page);
    SCOPED_TRACE(path);
    if (HtmlHasProgram(KV_XMLLINT_PROGRAM)) {
      std::string output;
      // The single quotes keep the shell from reading the parentheses in names such as
      // plan(Page-2).htm. They work as long as the path holds no single quote.
      EXPECT_EQ(HtmlRunChecker(std::string(KV_XMLLINT_PROGRAM) + " --html --noout '" + path + "'", output), 0) << output;
      // Silence is required as well as status 0, so a complaint that leaves the status unchanged
      // still fails the test.
      EXPECT_EQ(output, "");
    }
    if (HtmlHasProgram(KV_TIDY_PROGRAM)) {
      // tidy answers 1 for warnings (the page keeps its old-style attributes) and 2 for errors.
      std::string output;
      const int status = HtmlRunChecker(std::string(KV_TIDY_PROGRAM) + " -q -e '" + path + "'", output);
      // Rules out the -1 that stands for a checker that did not start or did not exit normally;
      // without it, -1 would pass the check below.
      EXPECT_GE(status, 0);
      EXPECT_LT(status, 2) << output;
    }
  }
}

// Drawings linked from the exported one: the chain of file links is followed once per drawing,
// a second drawing named plan.kvd gets its own page names, links go to the pages written, and
// previous/next stay inside each drawing.
TEST_F(HtmlExportTest, LinkedDrawingsAreWrittenOnceAndTheirLinksResolved) {
  // Drawings and output lie in different folders, so a link such as parts/plan.kvd resolves only
  // from the drawing's own folder, not from site.
  for (const char* sub : {"parts", "site", "own"}) std::filesystem::create_directories(folder.path() / sub);
  {
    HtmlPlan part(folder.path() / "parts", 2);  // parts/plan.kvd: pages 1 and 2
    // Relative to parts, so it leads to third.kvd one level up.
    part.Link(kLinkFile, u"../third.kvd", -1);
    ASSERT_TRUE(SaveNativeDocumentFile(part.document, (folder.path() / "parts" / "plan.kvd").u16string()));
  }
  {
    HtmlPlan third(folder.path(), 1);
    // Closes the loop plan, parts/plan, third, plan. The exported drawing is never saved, so this
    // link has to be matched to the open document, not loaded from disk.
    third.Link(kLinkFile, u"plan.kvd", 2);  // back to the exported drawing
    ASSERT_TRUE(SaveNativeDocumentFile(third.document, (folder.path() / "third.kvd").u16string()));
  }
  HtmlPlan plan(folder.path(), 2);
  plan.Link(kLinkFile, u"parts/plan.kvd", -1);
  KVHtmlExportOptions options = HtmlPngOptions();
  options.linkedDocuments = true;
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("site/index.html"), options)) << testing::PrintToString(host.messages);
  std::vector<std::string> files;
  for (const std::u16string& page : format.GetPageFiles())
    files.push_back(std::filesystem::path(page).filename().string());
  // The exported drawing's pages come first, then each linked drawing in the order the chain
  // reaches it, once despite the loop. Only the exported drawing's first page takes the target's
  // name; linked ones start at (Page-1).
  EXPECT_EQ(files, (std::vector<std::string>{"index.html", "plan(Page-2).htm", "plan-2(Page-1).htm",
                                             "plan-2(Page-2).htm", "third(Page-1).htm"}));
  const std::filesystem::path site = folder.path() / "site";
  EXPECT_NE(HtmlReadText(site / "index.html").find("href=\"plan-2(Page-1).htm\">"), std::string::npos);
  EXPECT_NE(HtmlReadText(site / "plan-2(Page-1).htm").find("href=\"third(Page-1).htm\">"), std::string::npos);
  EXPECT_NE(HtmlReadText(site / "third(Page-1).htm").find("href=\"plan(Page-2).htm\">"), std::string::npos);
  const std::string lastOwn = HtmlReadText(site / "plan(Page-2).htm");
  // Page 2 is followed in the list by a page of the second drawing, so an arrow built from the
  // list alone would show up here.
  EXPECT_EQ(lastOwn.find("next.png"), std::string::npos) << "no next arrow into another drawing";
  const std::string linkedFirst = HtmlReadText(site / "plan-2(Page-1).htm");
  EXPECT_EQ(linkedFirst.find("back.png"), std::string::npos);
  EXPECT_NE(linkedFirst.find("<A href=\"plan-2(Page-2).htm\"><IMG src=\"next.png\""), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(site / "third(Page-1).png"));

  // Without the switch the links stay links to the files' first pages and nothing else is written.
  CKVHTMLFormat own;
  ASSERT_TRUE(own.Export(plan.document, Target("own/index.html"), HtmlPngOptions()));
  EXPECT_EQ(own.GetPageFiles().size(), 2u);
  // The linked drawing is not written here, so it gets no counter: the name is plan(Page-1).htm,
  // built from the file name alone, not plan-2(Page-1).htm.
  EXPECT_NE(HtmlReadText(folder.path() / "own" / "index.html").find("href=\"plan(Page-1).htm\">"), std::string::npos);
}

TEST_F(HtmlExportTest, AChainOfLinkedDrawingsStopsAtTheLimit) {
  // Three more than the limit, so that the limit and not the end of the chain stops the export.
  const size_t chain = kHtmlMaxLinkedDocuments + 3;
  std::filesystem::create_directories(folder.path() / "site");
  for (size_t i = 1; i <= chain; ++i) {
    HtmlPlan link(folder.path(), 1);
    // Each drawing links to the next: d1 to d2, d2 to d3. The last one names a file that is not
    // made, which the export must never reach.
    link.Link(kLinkFile, kvplatform::Utf8ToUtf16String("d" + std::to_string(i + 1) + ".kvd"), -1);
    const std::string name = "d" + std::to_string(i) + ".kvd";
    ASSERT_TRUE(SaveNativeDocumentFile(link.document, (folder.path() / name).u16string()));
  }
  HtmlPlan plan(folder.path(), 1);
  plan.Link(kLinkFile, u"d1.kvd", -1);
  KVHtmlExportOptions options = HtmlPngOptions();
  options.linkedDocuments = true;
  options.hyperlinks = true;
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("site/index.html"), options));
  // One page of the exported drawing plus one for each linked drawing up to the limit. Stopping
  // there is no failure: Export still answers true.
  EXPECT_EQ(format.GetPageFiles().size(), 1 + kHtmlMaxLinkedDocuments);
}

// Keeps the latest position and remembers whether it ever fell. Steps go through SetPos, so both
// ways of moving are watched; setting the same position again does not count as moving back.
class HtmlRecordingProgress : public CKVProgressInterface {
 public:
  void StepIt() override { SetPos(position + 1); }
  int32_t GetPos() override { return position; }
  void SetPos(int32_t value) override {
    if (value < position) movedBack = true;
    position = value;
  }
  int32_t GetUpperLimit() override { return 100; }
  int32_t position = 0;
  bool movedBack = false;
};

TEST_F(HtmlExportTest, ProgressNamesEachPageImageAndEndsAtTheTop) {
  HtmlPlan plan(folder.path());
  HtmlRecordingProgress progress;
  std::vector<std::string> texts;
  KVHtmlExportOptions options = HtmlPngOptions();
  // The options hold the address of a local object, and the callback below refers to a local list;
  // both must outlive the export.
  options.progress = &progress;
  options.progressText = [&](const std::u16string& text) { texts.push_back(kvplatform::Utf16ToUtf8String(text)); };
  CKVHTMLFormat format;
  ASSERT_TRUE(format.Export(plan.document, Target("index.html"), options));
  // One text for the page list, then one for each page image in page order, named by file without
  // its folder. The arrow pictures are not announced.
  EXPECT_EQ(texts, (std::vector<std::string>{"Retrieve page list to export...", "Exporting image index.png",
                                             "Exporting image plan(Page-2).png", "Exporting image plan(Page-3).png"}));
  EXPECT_EQ(progress.position, 100);
  EXPECT_FALSE(progress.movedBack);
}

}  // namespace

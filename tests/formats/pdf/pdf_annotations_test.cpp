// Link annotations: the targets as readers take them, and links that lead nowhere left out.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/formats/pdf/pdf_resource_fixture.h"

namespace {

// Builds link records, has whole documents written with them and checks the annotation objects,
// the /Annots entries of the page and the cross-reference lines that come out. A page refers to
// links by index into the document's list, and the object number of a link follows from that index
// and the page count, which is why the expected numbers depend on how many pages each test asks
// for. The link rectangle is the same throughout, with fractions that show up in the four decimals
// written.
LinkEntry Link(int32_t kind, std::string target = {}, int32_t page = 0) {
  LinkEntry link;
  link.kind = kind;
  link.target = std::move(target);
  link.targetPage = page;
  link.x1 = 10;
  link.y1 = 20.5;
  link.x2 = 30;
  link.y2 = 40.25;
  return link;
}

struct TargetCase {
  const char* name;
  LinkEntry link;
  const char* action;
};

// Web targets are percent-encoded for blanks and bytes from 0x80, while file paths use octal
// escapes. These have three digits, so the tab before "1.kvd" becomes \011 and the file name's own
// 1 follows as a separate character. Parentheses and backslashes get a backslash, as they would
// otherwise disturb the PDF string.
const TargetCase kTargets[] = {
    {"url", Link(kLinkUrl, "http://example.net/a"),
     "/A\r\n<<\r\n/Type /Action\r\n/S /URI\r\n/URI (http://example.net/a)\r\n>>\r\n"},
    {"url with parentheses and a backslash", Link(kLinkUrl, "http://x/(a)\\b"), "/URI (http://x/\\(a\\)\\\\b)\r\n"},
    {"url with blanks and bytes from 0x80", Link(kLinkUrl, "http://x/r\xC3\xA4um 1"),
     "/URI (http://x/r%C3%A4um%201)\r\n"},
    {"file path as UTF-8 with a tab", Link(kLinkFile, "C:\\Net\\r\xC3\xA4um\t1.kvd"),
     "/A\r\n<<\r\n/Type /Action\r\n/S /Launch\r\n/F (C:\\\\Net\\\\r\\303\\244um\\0111.kvd)\r\n>>\r\n"},
    {"url from the wide target", [] {
       // The narrow target stays empty, so the address can come only from the wide one: U+00E9
       // turns into the UTF-8 bytes C3 A9 and then %C3%A9.
       LinkEntry link = Link(kLinkUrl);
       link.wideTarget = u"http://x/\u00E9 1";
       return link;
     }(),
     "/URI (http://x/%C3%A9%201)\r\n"},
    {"page", Link(kLinkPage, {}, 2), "/Dest [17 0 R /XYZ null null null]\r\n"},
};

TEST(PdfAnnotations, EachLinkKindNamesItsTarget) {
  for (const TargetCase& c : kTargets) {
    SCOPED_TRACE(c.name);
    ResourceDocument document;
    document.pages = FixturePages(10);
    // The link is attached to the first page, object 15, where /Annots is looked up below.
    document.pages[0].links = {0};
    document.links = {c.link};
    const PdfReadBack pdf = WrittenResourceDocument(document);
    // Ten pages: page tree root 14, pages 15 to 24, contents from 25, the links block at 45.
    ASSERT_EQ(pdf.size, 46u);
    const std::string& annotation = pdf.objects.at(45);
    const std::string head =
        "45 0 obj\r\n<<\r\n/Type /Annot\r\n/Rect [10.0000 20.5000 30.0000 40.2500]\r\n/Border [0 0 0]\r\n"
        "/Subtype /Link\r\n";
    EXPECT_EQ(annotation.compare(0, head.size(), head), 0) << annotation;
    EXPECT_NE(annotation.find(c.action), std::string::npos) << annotation;
    EXPECT_NE(pdf.objects.at(15).find("/Annots [45 0 R]\r\n"), std::string::npos);
  }
}

// A link to a page that is gone, or with no kind, gets a free number and no place in /Annots.
TEST(PdfAnnotations, LinksThatLeadNowhereAreLeftOut) {
  ResourceDocument document;
  document.pages = FixturePages(2);
  // Links 0 to 4 take objects 13 to 17. Index 2 is already out of range with two pages, so link 3
  // is dropped like link 0 with -1, while link 4 reaches the second page, object 8.
  document.links = {Link(kLinkPage, {}, -1), Link(kLinkUrl, "http://x/"), Link(kLinkNone), Link(kLinkPage, {}, 2),
                    Link(kLinkPage, {}, 1)};
  document.pages[0].links = {0, 1, 2, 3, 4};
  const PdfReadBack pdf = WrittenResourceDocument(document);
  // Two pages: links from 13.
  ASSERT_EQ(pdf.size, 18u);
  EXPECT_EQ(pdf.xrefLines[13], "0000000000 00000 f");
  EXPECT_EQ(pdf.xrefLines[15], "0000000000 00000 f");
  EXPECT_EQ(pdf.xrefLines[16], "0000000000 00000 f");
  EXPECT_NE(pdf.objects.at(17).find("/Dest [8 0 R /XYZ null null null]"), std::string::npos);
  EXPECT_NE(pdf.objects.at(7).find("/Annots [14 0 R 17 0 R]\r\n"), std::string::npos) << pdf.objects.at(7);
}

}  // namespace

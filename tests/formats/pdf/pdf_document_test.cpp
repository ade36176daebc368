// The file skeleton the PDF writer writes: object numbering, outlines, page tree, page
// resources, content streams, the cross-reference table and the trailer.
#include <stdlib.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/formats/pdf/pdf_document_fixture.h"
#include "tests/formats/pdf/pdf_read_back.h"

namespace {

// Writes small documents into memory and compares their bytes, either raw or split into objects by
// ReadPdf, with the expected PDF text. The tests lean on a fixed numbering: info, catalog and
// outline root are 1 to 3, followed by the outline items, the page tree, the pages, and a content
// stream and a length object for each page, with fonts, patterns, images and links after them.
// Numbers must be allocated before anything is written, because earlier objects refer to later
// ones. The page resource tests stop after the page tree instead of writing a complete file.
PdfReadBack WriteFixture(int pageCount, float width = 595.3f, float height = 841.9f) {
  MemoryPdf pdf;
  EXPECT_TRUE(WriteFixtureDocument(pdf.writer(), FixturePages(pageCount, width, height)));
  return ReadPdf(pdf.Bytes());
}

// Matches a whole line, with line ends on both sides, so "/Count 1" is not found in "/Count 10".
bool Has(const std::string& object, const std::string& line) {
  return object.find("\r\n" + line + "\r\n") != std::string::npos;
}

TEST(PdfDocument, OnePageIsObjectsOneToEight) {
  const PdfReadBack pdf = WriteFixture(1);
  EXPECT_EQ(pdf.bytes.substr(0, 10), "%PDF-1.3\r\n");
  ASSERT_EQ(pdf.size, 9u);
  // Indexed by object number; slot 0 is unused because object 0 is the head of the free list. The
  // line end after "/Type /Page" keeps it from matching "/Type /Pages".
  const char* kinds[] = {"", "/Producer ", "/Type /Catalog", "/Type /Outlines", "/Dest [6 0 R", "/Type /Pages",
                         "/Type /Page\r\n", "/Length 8 0 R", "0 obj\r\n"};
  for (unsigned n = 1; n < pdf.size; ++n) {
    ASSERT_TRUE(pdf.objects.count(n)) << "object " << n;
    // rfind with position 0 can match only at the start, so this tests that the object begins with
    // its own number.
    EXPECT_EQ(pdf.objects.at(n).rfind(std::to_string(n) + " 0 obj\r\n", 0), 0u) << pdf.objects.at(n);
    EXPECT_NE(pdf.objects.at(n).find(kinds[n]), std::string::npos) << pdf.objects.at(n);
  }
  // A single outline item is both first and last and has no neighbours, so /Prev and /Next must be
  // absent.
  const std::string& root = pdf.objects.at(3);
  EXPECT_TRUE(Has(root, "/Count 1") && Has(root, "/First 4 0 R") && Has(root, "/Last 4 0 R")) << root;
  const std::string& item = pdf.objects.at(4);
  EXPECT_EQ(item.find("/Prev"), std::string::npos);
  EXPECT_EQ(item.find("/Next"), std::string::npos);
  // The box is written in whole units, rounded to the nearest: 595.3 gives 595 and 841.9 gives
  // 842.
  EXPECT_TRUE(Has(pdf.objects.at(6), "/MediaBox [0 0 595 842]")) << pdf.objects.at(6);
}

TEST(PdfDocument, PagesAndOutlinesFollowTheNumbering) {
  const PdfReadBack pdf = WriteFixture(3);
  // Three pages: outline items 4 to 6, page tree 7, pages 8 to 10, contents from 11.
  ASSERT_EQ(pdf.size, 3u * 4 + 5);
  EXPECT_TRUE(Has(pdf.objects.at(7), "/Kids [8 0 R 9 0 R 10 0 R]")) << pdf.objects.at(7);
  EXPECT_TRUE(Has(pdf.objects.at(5), "/Prev 4 0 R") && Has(pdf.objects.at(5), "/Next 6 0 R"));
  EXPECT_TRUE(Has(pdf.objects.at(6), "/Dest [10 0 R /XYZ null null null]"));
  // Contents and lengths alternate, so page k has its stream at 11 + 2k: the second page, object
  // 9, points to 13, whose length is in 14.
  EXPECT_TRUE(Has(pdf.objects.at(9), "/Contents 13 0 R")) << pdf.objects.at(9);
  EXPECT_TRUE(Has(pdf.objects.at(13), "/Length 14 0 R"));
}

TEST(PdfDocument, TwoPagesAreKidsSevenAndEight) {
  const PdfReadBack pdf = WriteFixture(2);
  EXPECT_TRUE(Has(pdf.objects.at(6), "/Kids [7 0 R 8 0 R]")) << pdf.objects.at(6);
}

TEST(PdfDocument, ContentStreamsHoldThePageDrawingCompressedWithTheirLength) {
  const PdfReadBack pdf = WriteFixture(2);
  // With two pages the streams are objects 9 and 11, and the object after each holds its length.
  for (unsigned content : {9u, 11u}) {
    const std::string& object = pdf.objects.at(content);
    ASSERT_TRUE(Has(object, "/Filter /FlateDecode")) << object;
    const std::string data = StreamData(object);
    EXPECT_EQ(data.rfind("1.500 w\r\n[3.000 1.000 ] 0 d\r\n1.000 0.000 0.000 RG\r\n72.0000 72.0000 m\r\n", 0), 0u)
        << data;
    EXPECT_NE(data.find("h\r\nf*\r\n"), std::string::npos);
    // The 8 skips "stream" and its line end. The search for "endstream" runs from the back, and
    // the length counts every byte in between, so the writer must put no extra line end after the
    // compressed data.
    const size_t begin = object.find("stream\r\n") + 8;
    const size_t length = object.rfind("endstream") - begin;
    EXPECT_LT(length, data.size());
    EXPECT_EQ(pdf.objects.at(content + 1), std::to_string(content + 1) + " 0 obj\r\n" + std::to_string(length) +
                                              "\r\nendobj");
  }
}

TEST(PdfDocument, InfoHoldsTheTextsAsUtf16AndTheExportTime) {
  ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  // The time is fixed through the environment while the document is written, and the variable is
  // removed right after so that other tests see the real clock. The value counts seconds since
  // 1970 and is printed as UTC, hence the Z.
  const PdfReadBack pdf = WriteFixture(1);
  ::unsetenv("SOURCE_DATE_EPOCH");
  const std::string& info = pdf.objects.at(1);
  // Texts are hex strings of big-endian UTF-16 after the mark FEFF; the Cyrillic letter U+0416
  // appears as 0416 between two blanks (0020).
  EXPECT_TRUE(Has(info, "/Title <FEFF005200610063006B0020041600200070006C0061006E>")) << info;
  EXPECT_TRUE(Has(info, "/Keywords <FEFF007200610063006B>")) << info;
  EXPECT_TRUE(Has(info, "/CreationDate (D:20231114221320Z)")) << info;
}

TEST(PdfDocument, EmptyTextsAreEmptyStrings) {
  MemoryPdf memory;
  PDFWriter& writer = memory.writer();
  // Info is object 1, but its number still has to be allocated before it can be written. The raw
  // bytes are searched because a file with no table or trailer cannot be read back as a whole.
  ASSERT_TRUE(writer.AllocateObjectNumbers(1, 0, 0, 0, 0, 0));
  writer.WriteInfo(u"", u"", u"", u"", u"");
  EXPECT_NE(memory.Bytes().find("\r\n/Title <FEFF>\r\n/Subject <FEFF>\r\n"), std::string::npos) << memory.Bytes();
}

TEST(PdfDocument, CrossReferenceTableHasSizeLinesOfTwentyBytesAtTheObjects) {
  const PdfReadBack pdf = WriteFixture(2);
  ASSERT_EQ(pdf.xrefLines.size(), pdf.size);
  EXPECT_EQ(pdf.xrefLines[0], "0000000000 65535 f");
  const size_t table = pdf.bytes.find("xref\r\n0 13\r\n");
  ASSERT_NE(table, std::string::npos);
  // "xref" with its line end and "0 13" with its own take 6 bytes each, so the first entry begins
  // 12 bytes further on.
  const size_t first = table + 12;
  // An entry is ten digits, a blank, five digits, a blank and a letter, 18 bytes in all, plus the
  // two-byte line end. Readers find entry n by multiplying by 20, so a shorter line end would
  // shift all later entries.
  for (size_t n = 0; n < pdf.size; ++n) EXPECT_EQ(pdf.bytes.substr(first + 20 * n + 18, 2), "\r\n") << n;
  for (size_t n = 1; n < pdf.size; ++n) {
    const size_t offset = std::stoull(pdf.xrefLines[n].substr(0, 10));
    // The 8 is the length of " 0 obj" with its line end; the offset must hit the object's first
    // digit exactly.
    EXPECT_EQ(pdf.bytes.compare(offset, std::to_string(n).size() + 8, std::to_string(n) + " 0 obj\r\n"), 0) << n;
  }
  EXPECT_NE(pdf.bytes.find("trailer\r\n<<\r\n/Size 13\r\n/Root 2 0 R\r\n/Info 1 0 R\r\n>>\r\nstartxref\r\n" +
                           std::to_string(table) + "\r\n%%EOF\r\n"),
            std::string::npos);
}

// The page dictionary of page 0 of a document with the given resources.
std::string PageWith(const PageEntry& page, const std::vector<ImageEntry>& images, const std::vector<int>& hatches,
                     const std::vector<GradientEntry>& gradients, const std::vector<FontEntry>& fonts,
                     const std::vector<LinkEntry>& links) {
  // Follows the fixture's call order up to WritePages. With one page the outline item is 4, the
  // tree 5 and the page 6. The result runs from there to the end of what was written, not just to
  // the end of the page object, and is empty if the page is not found.
  MemoryPdf memory;
  PDFWriter& writer = memory.writer();
  EXPECT_TRUE(writer.AllocateObjectNumbers(1, hatches.size(), gradients.size(), images.size(), fonts.size(),
                                           links.size()));
  writer.WriteHeader();
  writer.WriteInfo(u"", u"", u"", u"", u"");
  writer.WriteCatalog();
  writer.WriteOutlines({page});
  writer.WritePages({page}, images, hatches, gradients, fonts, links);
  EXPECT_FALSE(writer.Failed());
  const std::string bytes = memory.Bytes();
  const size_t begin = bytes.find("6 0 obj\r\n");
  return begin == std::string::npos ? std::string() : bytes.substr(begin);
}

TEST(PdfPageResources, APageWithoutResourcesHasProcSetAndColourSpacesOnly) {
  // The whole text is compared, so any added entry, such as an empty /Font or /Annots, fails the
  // test.
  const std::string page = PageWith(FixturePages(1)[0], {}, {}, {}, {}, {});
  EXPECT_EQ(page,
            "6 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 5 0 R\r\n/MediaBox [0 0 595 842]\r\n/Resources\r\n<<\r\n"
            "/ProcSet [/PDF /Text /ImageC]\r\n/ColorSpace\r\n<<\r\n"
            "/KVCl [/Pattern /DeviceRGB] /KVKl [/Pattern /DeviceCMYK] /KVKo [/DeviceCMYK] /KVCo [/DeviceRGB]\r\n"
            ">>\r\n>>\r\n/Contents 7 0 R\r\n>>\r\nendobj\r\n");
}

TEST(PdfPageResources, EachResourceIsNamedOncePerPage) {
  PageEntry page = FixturePages(1)[0];
  // A picture drawn twice lists its image twice; so may a background page and its page.
  page.images = {1, 0, 1};
  page.fonts = {0, 1, 0};
  page.hatches = {1, 0, 1};
  page.gradients = {0, 0};
  page.links = {0, 1, 0, 2};
  // Resource names come from the key, object numbers from the position in the list: the image at
  // index 1 is named KVI41 but is object 40 + 2 * 1 = 42. Names appear in the order of first use
  // on the page, so 41 comes before 40.
  const std::vector<ImageEntry> images = {{.key = 40}, {.key = 41}};
  // The second font has no characters, so it is left out of /Font although the page lists it.
  const std::vector<FontEntry> fonts = {{.key = 9, .characters = {u'A'}}, {.key = 10}};
  const std::vector<GradientEntry> gradients = {{.key = 201}};
  std::vector<LinkEntry> links(3);
  links[0].kind = kLinkUrl;
  links[1].kind = kLinkPage;
  links[1].targetPage = -1;  // its page is gone
  links[2].kind = kLinkPage;
  const std::string text = PageWith(page, images, {5, 7}, gradients, fonts, links);
  // Fonts 9 + 8i, patterns 25 + 5i (gradients after the two hatches), images 40 + 2i, links 44 + i.
  EXPECT_NE(text.find("/XObject\r\n<<\r\n/KVI41 42 0 R\r\n /KVI40 40 0 R\r\n>>\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("/Font <<\r\n/F9 9 0 R\r\n>>\r\n"), std::string::npos) << text;
  // The gradient follows the two hatches in one shared run of pattern numbers: 25 + 5 * 2 = 35.
  EXPECT_NE(text.find("/Pattern\r\n<<\r\n/KVPD7 30 0 R /KVPD5 25 0 R\r\n/KVPD201 35 0 R\r\n>>\r\n"),
            std::string::npos)
      << text;
  // Link 1 keeps its number 45 but is missing here, and link 0, listed twice, appears once.
  EXPECT_NE(text.find("/Annots [44 0 R 46 0 R]\r\n"), std::string::npos) << text;
}

}  // namespace

// The fonts of exported text: names, subset tags, widths and code maps from the real faces, the
// font objects in the file, and what the independent readers (pdffonts, pdftotext, mutool, qpdf,
// fonttools) make of a drawing with text.
#include "formats/pdf/text/pdf_fonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "formats/pdf/fonts/font_face_locator.h"
#include "formats/pdf/fonts/truetype_file.h"
#include "formats/pdf/pdf_export_device.h"
#include "model/base/draw/measure_port.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/layout/text_layout.h"
#include "model/text/text_block.h"
#include "model/text/text_rows.h"
#include "render/ports/install_ports.h"
#include "tests/formats/pdf/fonts/made_font.h"
#include "tests/formats/pdf/pdf_document_fixture.h"
#include "tests/formats/pdf/pdf_read_back.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds an entry as the text export would hand it over, with widths still unset. The name is made
// by narrowing each UTF-16 unit to a char, so the face name must be ASCII.
FontEntry FontOf(const std::u16string& face, uint8_t style, std::u16string characters) {
  FontEntry font;
  font.face = face;
  font.name = std::string(face.begin(), face.end());
  font.style = style;
  font.characters.assign(characters.begin(), characters.end());
  return font;
}

TEST(PdfFontsTest, BaseFontNamesEscapeWhatWouldBreakTheNameToken) {
  // Style bit 1 is bold, 2 italic and 4 underline, so 7 gives the same name as 3. The number sign
  // starts an escape and so must be escaped itself. Text outside ASCII is escaped byte by byte:
  // the two UTF-8 bytes C3 A9 become two escapes.
  const struct {
    std::string name;
    uint8_t style;
    const char* made;
  } cases[] = {
      {"Times New Roman", 3, "Times#20New#20Roman,BoldItalic"},
      {"Arial", 1, "Arial,Bold"},
      {"Arial", 2, "Arial,Italic"},
      {"Arial", 4, "Arial"},  // underline is no part of the name
      {"Arial", 7, "Arial,BoldItalic"},
      {"A#B/C(D)<E>[F]{G}%H", 0, "A#23B#2FC#28D#29#3CE#3E#5BF#5D#7BG#7D#25H"},
      {"Caf\xC3\xA9\tX", 0, "Caf#C3#A9#09X"},
      {"", 1, ",Bold"},
  };
  for (const auto& c : cases) EXPECT_EQ(MakeBaseFontName(c.name, c.style), c.made) << c.name;
}

TEST(PdfFontsTest, SubsetTagsAreSixCapitalsAndAPlusTheSameForTheSameFont) {
  // The two entries differ in their characters alone, so different tags for them show that the
  // shown characters go into the tag.
  const FontEntry a = FontOf(u"Arial", 0, u"AB"), b = FontOf(u"Arial", 0, u"AC");
  EXPECT_TRUE(std::regex_match(SubsetTag(0, a), std::regex("[A-Z]{6}\\+")));
  EXPECT_EQ(SubsetTag(0, a), SubsetTag(0, a));
  EXPECT_NE(SubsetTag(0, a), SubsetTag(0, b));
  // The first argument counts too: the same font at another index gets another tag.
  EXPECT_NE(SubsetTag(0, a), SubsetTag(1, a));
}

TEST(PdfFontsTest, TheToUnicodeMapNamesEachCharacterAsItselfInBlocksOfAHundred) {
  std::vector<uint16_t> characters;
  // Fills 0x0100 to 0x0195, which is 150 codes; with the euro sign there are 151.
  for (uint16_t c = 0x100; c < 0x100 + 150; ++c) characters.push_back(c);
  characters.push_back(0x20AC);
  const std::string cmap = ToUnicodeCMap(characters);
  EXPECT_NE(cmap.find("1 begincodespacerange\r\n<0000> <FFFF>\r\nendcodespacerange"), std::string::npos);
  // A bfchar block may hold at most 100 entries, so 151 codes split into 100 and 51. The second
  // block starts at 0x0100 + 100 = 0x0164.
  EXPECT_NE(cmap.find("100 beginbfchar\r\n<0100> <0100>\r\n"), std::string::npos);
  EXPECT_NE(cmap.find("51 beginbfchar\r\n<0164> <0164>\r\n"), std::string::npos);
  EXPECT_NE(cmap.find("<20AC> <20AC>\r\nendbfchar"), std::string::npos);
  EXPECT_NE(cmap.find("endcmap"), std::string::npos);
}

TEST(PdfFontsTest, WidthsAndTheCodeMapComeFromTheFace) {
  // Arial is drawn with Liberation Sans, Arial's metrics: A 1366, space 569 of 2048 units.
  FontEntry font = FontOf(u"Arial", 0, u" AB\uE000");
  const PreparedFont prepared = PrepareFontSubset(font);
  ASSERT_FALSE(prepared.subset.empty());
  // An unmapped code is drawn with glyph 0 and takes its width (1536 units).
  EXPECT_EQ(font.widths, (std::vector<int32_t>{278, 667, 667, 750}));
  // The map has one entry for each 16-bit code, so it can be indexed by a code without a range
  // check.
  ASSERT_EQ(prepared.codeMap.size(), 0x10000u);
  EXPECT_EQ(prepared.codeMap[u'A'], 36);
  EXPECT_EQ(prepared.codeMap[0xE000], 0);
  EXPECT_EQ(prepared.codeMap[0xFFFF], prepared.codeMap[0]);
  EXPECT_NE(prepared.codeMap[u'z'], 0);  // every code the face maps, shown or not
  TrueTypeFile subset;
  ASSERT_TRUE(subset.Open(prepared.subset, 0));
  // Glyphs keep their numbers in the subset: A is still glyph 36, so the code map of the full face
  // fits the subset too. The glyph for z keeps its number but has no outline.
  EXPECT_FALSE(subset.GlyphData(36)->empty());
  EXPECT_TRUE(subset.GlyphData(prepared.codeMap[u'z'])->empty());  // not shown, not kept

  // Bold faces are wider: Liberation Sans Bold's B is 1479 units.
  FontEntry bold = FontOf(u"Arial", 1, u"B");
  // The call is made for its side effect, since the widths are written into the entry passed in;
  // 1479 x 1000 / 2048 is 722.
  PrepareFontSubset(bold);
  EXPECT_EQ(bold.widths, (std::vector<int32_t>{722}));
}

TEST(PdfFontsTest, AFaceWhoseGlyphsAreBrokenMakesNoSubset) {
  std::vector<FontBytes> glyphs(40, MakeSimpleGlyph());
  // The face maps codes 0x20 to 0x7E with an offset of -29, so A, code 65, lands on glyph 36. A
  // composite glyph that contains itself can never be resolved.
  glyphs[36] = MakeCompositeGlyph({36});  // A names itself
  TrueTypeFile face;
  ASSERT_TRUE(face.Open(MakeFontFile(MakeFaceTables(glyphs, {{0x20, 0x7E, -29, {}}})), 0));
  FontEntry font = FontOf(u"Made", 0, u"A");
  PreparedFont prepared;
  EXPECT_FALSE(PrepareFontSubsetFrom(face, font, prepared));
  EXPECT_TRUE(prepared.subset.empty());
  // The widths are filled in although the subset failed, so a caller that falls back to another
  // face has to overwrite them.
  EXPECT_EQ(font.widths, (std::vector<int32_t>{860}));  // 500 + 10 x 36 of 1000 units
}

// An installed face whose subset cannot be made: the fallback face's subset and widths instead.
TEST(PdfFontsTest, AnInstalledFaceThatFailsFallsBackToTheSubstituteFace) {
  TempFolder folder;
  std::vector<FontBytes> glyphs(40, MakeSimpleGlyph());
  glyphs[36] = MakeCompositeGlyph({36});
  // Without a name table the configuration names the family after the file.
  const std::filesystem::path path = folder.path() / "KvBrokenCycle.ttf";
  const FontBytes bytes = MakeFontFile(MakeFaceTables(glyphs, {{0x20, 0x7E, -29, {}}}));
  // The stream is a temporary, so the file is complete and closed before fontconfig scans it on
  // the next step.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())));
  // Makes sure that fontconfig finds the made file under this name. Were a substitute returned
  // here already, the rest would pass without the failing face having been tried.
  const std::optional<FontFaceLocation> located = LocateFontFace(u"KvBrokenCycle", 0);
  ASSERT_TRUE(located.has_value());
  ASSERT_EQ(located->path, path.string());
  FontEntry font = FontOf(u"KvBrokenCycle", 0, u"A");
  const PreparedFont prepared = PrepareFontSubset(font);
  EXPECT_FALSE(prepared.subset.empty());
  // The failed attempt leaves 860 in the entry, so 667 shows that the widths were replaced
  // together with the subset. Mixed, the text would be spaced for one face and drawn with another.
  EXPECT_EQ(font.widths, (std::vector<int32_t>{667}));  // Liberation Sans's A, not the made 860
  EXPECT_EQ(prepared.codeMap[u'A'], 36);
  // Application fonts belong to the process-wide configuration, so they are cleared for the tests
  // that follow.
  FcConfigAppFontClear(nullptr);
}

// The font block of a file with an empty font between two others: each font's eight numbers.
TEST(PdfFontsTest, EachFontTakesEightNumbersAndAnEmptyOneLeavesThemFree) {
  std::vector<FontEntry> fonts = {FontOf(u"Arial", 0, u"AB"), FontOf(u"Arial", 1, u""),
                                  FontOf(u"Times New Roman", 2, u"x")};
  // The key makes the font's name on the page, F10 to F12 here, while the page's own list holds
  // indexes into the vector.
  for (uint32_t i = 0; i < fonts.size(); ++i) fonts[i].key = static_cast<int32_t>(10 + i);
  std::vector<PageEntry> pages = FixturePages(1);
  pages[0].fonts = {0, 1, 2};
  MemoryPdf memory;
  PDFWriter& writer = memory.writer();
  // All numbers are handed out before anything is written, so the page can refer to fonts whose
  // objects follow later in the file.
  ASSERT_TRUE(writer.AllocateObjectNumbers(1, 0, 0, 0, fonts.size(), 0));
  writer.WriteHeader();
  writer.WriteInfo(u"Fonts", u"", u"", u"", u"");
  writer.WriteCatalog();
  writer.WriteOutlines(pages);
  writer.WritePages(pages, {}, {}, {}, fonts, {});
  writer.BeginPage(0);
  writer.EndPage(0);
  // The fonts come after the pages and before the cross-reference table, which needs the offset of
  // each object.
  WriteFonts(writer, fonts);
  writer.WriteXref();
  writer.WriteTrailer();
  ASSERT_FALSE(writer.Failed());
  const PdfReadBack pdf = ReadPdf(memory.Bytes());
  const uint32_t f = writer.BlockStart(kPdfBlockFonts);
  // The empty font: eight free numbers, and no /F name on the page.
  for (uint32_t n = f + 8; n < f + 16; ++n) EXPECT_EQ(pdf.objects.count(n), 0u) << n;
  const std::string& page = pdf.objects.at(writer.PageObject(0));
  EXPECT_NE(page.find("/F10 " + std::to_string(f) + " 0 R"), std::string::npos) << page;
  EXPECT_EQ(page.find("/F11 "), std::string::npos) << page;
  EXPECT_NE(page.find("/F12 " + std::to_string(f + 16) + " 0 R"), std::string::npos) << page;

  const std::string& type0 = pdf.objects.at(f);
  EXPECT_TRUE(std::regex_search(type0, std::regex("/BaseFont /[A-Z]{6}\\+Arial\r\n")));
  EXPECT_NE(type0.find("/Encoding /Identity-H"), std::string::npos);
  EXPECT_NE(type0.find("/ToUnicode " + std::to_string(f + 7) + " 0 R"), std::string::npos);
  const std::string& cid = pdf.objects.at(f + 1);
  // Each width is listed under its character code, 65 for A and 66 for B, because the encoding
  // passes codes through unchanged as CIDs.
  EXPECT_NE(cid.find("/W [\r\n65 [667]\r\n66 [667]\r\n]"), std::string::npos) << cid;
  EXPECT_TRUE(std::regex_search(pdf.objects.at(f + 17), std::regex("/BaseFont /[A-Z]{6}\\+Times#20New#20Roman,Italic")));
  // The CID-to-glyph map: two bytes a code, high first.
  const std::string map = StreamData(pdf.objects.at(f + 3));
  // 65536 codes of two bytes each. The entry for A therefore sits at bytes 130 and 131, and an
  // unmapped code such as 0xE000 holds two zero bytes, glyph 0.
  ASSERT_EQ(map.size(), 131072u);
  EXPECT_EQ(static_cast<uint8_t>(map[2 * 65]) * 256 + static_cast<uint8_t>(map[2 * 65 + 1]), 36);
  EXPECT_EQ(map.substr(2 * 0xE000, 2), std::string(2, '\0'));
  // The embedded subset, its unpacked size in /Length1.
  const std::string& program = pdf.objects.at(f + 5);
  const std::string subset = StreamData(program);
  // The stream data is compared after unpacking, so its size must equal the number stated in the
  // dictionary; the subset must also open as a font by itself.
  EXPECT_NE(program.find("/Length1 " + std::to_string(subset.size())), std::string::npos);
  TrueTypeFile embedded;
  EXPECT_TRUE(embedded.Open(std::vector<uint8_t>(subset.begin(), subset.end()), 0));
  // The ToUnicode map, unfiltered with a direct length.
  const std::string& toUnicode = pdf.objects.at(f + 7);
  const std::string data = StreamData(toUnicode);
  EXPECT_NE(toUnicode.find("/Length " + std::to_string(data.size()) + "\r\n"), std::string::npos) << toUnicode;
  EXPECT_NE(data.find("<0041> <0041>\r\n<0042> <0042>"), std::string::npos);
}

// A drawing of three boxes with text in three faces, exported and read by the peers.
class PdfTextPeers : public ::testing::Test {
 protected:
  // The ports and the metrics cache are shared by the whole process. The cache is emptied after
  // the ports are installed, so that no widths measured earlier are used for these texts.
  PdfTextPeers() {
    InstallDrawingPorts();
    TheFontMetricsCache().Forget();
    document.InitNewDocument();
    document.BeginUserAction(true);
    CKVPage& page = *document.GetPageAt(0);
    // The boxes are 300 units high and start 500 apart, so no text overlaps another and the
    // readers see three separate pieces.
    AddBox(page, {100, 100}, u"Router 42", u"Arial", 0);
    AddBox(page, {100, 600}, u"Backbone", u"Times New Roman", 1);
    AddBox(page, {100, 1100}, u"Gr\u00FC\u00DFe \u20AC5", u"DejaVu Sans", 2);
    document.EndUserAction(false);
  }
  ~PdfTextPeers() override {
    // Takes the measuring port out again and drops what it measured, so later tests do not lay out
    // text with leftovers from this fixture.
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }

  // Puts a box with one run of text into the drawing. The face is stored in the row as the index
  // the document gives it, so the same document must be used for the lookup and the page.
  void AddBox(CKVPage& page, KV_DPOINT corner, const std::u16string& chars, const std::u16string& face, uint8_t style) {
    CKVShape* box = page.DrawRect(corner, {corner.x + 1200, corner.y + 300});
    CKVText& text = *box->GetTextBlock();
    text.SetTextDirect(chars.data(), static_cast<int32_t>(chars.size()));
    // The first character row is fetched after the text is set and then changed directly. Because
    // that goes past the text block, its stored advances have to be invalidated at the end.
    CKVCharacterRow& row = *text.GetCharacterRow(0);
    row.m_font.SetValue(document.GetIndexDecoder().FindOrAddFace(face));
    row.m_style.SetValue(style);
    row.m_size.SetValue(24);
    text.InvalidateCharAdvances();
  }

  std::filesystem::path Exported() {
    const std::filesystem::path path = folder.path() / "text.pdf";
    PDFExportDevice device;
    // An ASSERT cannot be used in a function that returns a value, so a failed export is recorded
    // here and the path is still returned.
    EXPECT_TRUE(device.Export(&document, path.string()));
    return path;
  }

  CKVDocument document;
  TempFolder folder;
};

TEST_F(PdfTextPeers, TheReadersFindEachFontEmbeddedAndTheTextAsDrawn) {
  const std::filesystem::path pdf = Exported();
  const std::string quoted = "'" + pdf.string() + "'";
  const std::string qpdf = PeerProgram(KV_QPDF_PROGRAM, "qpdf");
  // qpdf and mutool are optional and are passed over when absent, but without pdffonts the rest of
  // the test is skipped.
  if (!qpdf.empty()) {
    const CommandResult checked = RunProgram(qpdf + " --check " + quoted);
    EXPECT_EQ(checked.status, 0) << checked.output;
  }
  const std::string pdffonts = PeerProgram("", "pdffonts");
  if (pdffonts.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  const CommandResult fonts = RunProgram(pdffonts + " " + quoted);
  ASSERT_EQ(fonts.status, 0) << fonts.output;
  // name, type "CID TrueType", encoding "Identity-H", emb yes, sub yes, uni yes.
  const std::regex row("[A-Z]{6}\\+(.+?) +CID TrueType +Identity-H +yes yes yes");
  std::vector<std::string> named;
  // The pattern demands yes for embedded, subset and Unicode map, so a font that lacks one of them
  // drops out of the list and the comparison below fails. The captured name leaves out the tag.
  for (std::sregex_iterator it(fonts.output.begin(), fonts.output.end(), row), end; it != end; ++it)
    named.push_back((*it)[1]);
  // Sorted so that the order in which the fonts were written does not matter.
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (std::vector<std::string>{"Arial", "DejaVu Sans,Italic", "Times New Roman,Bold"}))
      << fonts.output;

  // The text can be found only if the codes on the page lead back to characters; the third piece
  // tests this with letters outside ASCII and the euro sign.
  const CommandResult text = RunProgram("pdftotext " + quoted + " -");
  EXPECT_EQ(text.status, 0);
  for (const char* words : {"Router 42", "Backbone", "Gr\u00FC\u00DFe \u20AC5"})
    EXPECT_NE(text.output.find(words), std::string::npos) << words << "\n" << text.output;
  const std::string mutool = PeerProgram("", "mutool");
  if (!mutool.empty()) {
    const CommandResult drawn = RunProgram(mutool + " draw -q -F txt -o - " + quoted);
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    // A font or content stream mupdf cannot read is reported, though the run succeeds.
    EXPECT_EQ(drawn.output.find("error"), std::string::npos) << drawn.output;
    for (const char* words : {"Router 42", "Backbone", "Gr\u00FC\u00DFe \u20AC5"})
      EXPECT_NE(drawn.output.find(words), std::string::npos) << words << "\n" << drawn.output;
  }
}

TEST_F(PdfTextPeers, FonttoolsReadsTheEmbeddedSubsets) {
  if (RunProgram("command -v ttx >/dev/null").status != 0) GTEST_SKIP() << "fonttools is not installed";
  const PdfReadBack pdf = ReadPdf(ReadFileBytes(Exported()));
  int read = 0;
  for (const auto& [number, object] : pdf.objects) {
    // The /Length1 key marks an embedded font program, so other objects are passed over.
    if (object.find("/Length1 ") == std::string::npos) continue;
    const std::string subset = StreamData(object);
    const std::filesystem::path path = folder.path() / ("subset" + std::to_string(number) + ".ttf");
    std::ofstream(path, std::ios::binary) << subset;
    const CommandResult listed = RunProgram("ttx -l '" + path.string() + "'");
    EXPECT_EQ(listed.status, 0) << listed.output;
    // These are the tables a reader needs for glyphs addressed by number. A character map is not
    // asked for, because the PDF carries its own CID-to-glyph map.
    for (const char* tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"})
      EXPECT_NE(listed.output.find(tag), std::string::npos) << tag << "\n" << listed.output;
    ++read;
  }
  // One subset for each of the three faces. Without this count the test would pass if the loop
  // found no font at all.
  EXPECT_EQ(read, 3);
}

}  // namespace

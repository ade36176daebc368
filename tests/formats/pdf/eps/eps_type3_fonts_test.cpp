// The Type 3 fonts of an EPS file: what each defines, in the face's own units, and how text
// shows its characters by their place in the font.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/pdf/eps/eps_glyph_outlines.h"
#include "formats/pdf/fonts/truetype_file.h"
#include "tests/formats/pdf/eps/memory_eps.h"

namespace {

// Hits may overlap, because the search resumes one character after the start of the previous hit.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Outlines start empty and every width is 500, so a case replaces just the entries it is about.
// The four box values differ, which makes a swapped edge visible in the written box.
EPSFontEntry Font(int32_t key, std::vector<uint16_t> characters) {
  EPSFontEntry font;
  font.key = key;
  font.characters = std::move(characters);
  // The sizes are read from the entry because the parameter has been moved from. Characters,
  // outlines and widths run parallel: one index means the same character in the three lists.
  font.glyphs.resize(font.characters.size());
  font.widths.assign(font.characters.size(), 500);
  font.unitsPerEm = 2048;
  font.box[0] = -100;
  font.box[1] = -400;
  font.box[2] = 1800;
  font.box[3] = 1900;
  return font;
}

// The list stops at (0, 100) and has no line back to the start; the fourth side is left to closing
// the contour.
std::vector<GlyphPoint> Square() {
  return {{0, 0, kGlyphMove}, {100, 0, kGlyphLine}, {100, 100, kGlyphLine}, {0, 100, kGlyphLine}};
}

TEST(EpsType3Fonts, AnEntryWithoutCharactersDefinesNoFont) {
  MemoryEps eps;
  const std::vector<EPSFontEntry> fonts{Font(5, {})};
  eps.writer().WriteType3Fonts(fonts);
  EXPECT_EQ(eps.Bytes(), "");
}

TEST(EpsType3Fonts, AFontIsInTheFaceUnitsWithAMatrixOfOneOverTheEm) {
  std::vector<EPSFontEntry> fonts{Font(7, {u'A', u' ', 0x00E9})};
  fonts[0].glyphs[0] = Square();
  fonts[0].glyphs[2] = Square();
  fonts[0].widths = {1366, 569, 1139};
  MemoryEps eps;
  eps.writer().WriteType3Fonts(fonts);
  const std::string bytes = eps.Bytes();
  // 1 / 2048 is 0.00048828125, written here with twelve decimals. With the three decimals used for
  // the box it would become 0.000 and collapse the font.
  EXPECT_NE(bytes.find("/FontMatrix\t[0.000488281250 0 0 0.000488281250 0 0] def\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("/FontBBox\t[-100.000 -400.000 1800.000 1900.000] def\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("/Encoding 256 array def"), std::string::npos);
  // Codes are positions in the character list, not character values: U+00E9 is third and so takes
  // code 2.
  EXPECT_NE(bytes.find("    Encoding 0 /U+0041 put\r\n    Encoding 1 /U+0020 put\r\n    Encoding 2 /U+00E9 put\r\n"),
            std::string::npos);
  // Both dictionaries have room for one entry more than the three characters.
  EXPECT_NE(bytes.find("/CharProcs 4 dict def"), std::string::npos);
  EXPECT_NE(bytes.find("/Widths 4 dict def"), std::string::npos);
  // The space has a width but no procedure: it draws nothing and advances.
  EXPECT_NE(bytes.find("/U+0020 569 def"), std::string::npos);
  EXPECT_EQ(bytes.find("/U+0020 {"), std::string::npos);
  EXPECT_NE(bytes.find("/U+00E9 {\r\n0.0000 0.0000 m\r\n100.0000 0.0000 l\r\n"), std::string::npos);
  // The operator takes the advance in x and y, then the box. The matched text starts at the y
  // advance of 0, so it does not depend on a character's width.
  EXPECT_NE(bytes.find("0 -100.000 -400.000 1800.000 1900.000 setcachedevice"), std::string::npos);
  EXPECT_NE(bytes.find("/F7 exch definefont pop\r\n"), std::string::npos);
}

TEST(EpsType3Fonts, AConicPointBetweenTwoOthersIsDrawnAsTheSameCurveInCubicForm) {
  std::vector<EPSFontEntry> fonts{Font(1, {u'o'})};
  // A conic step of a decomposed outline: control point, then its end; the midpoint of two
  // controls is an end of its own.
  fonts[0].glyphs[0] = {{0, 0, kGlyphMove}, {30, 60, kGlyphConic}, {60, 0, kGlyphLine}, {90, -60, kGlyphConic},
                        {120, 0, kGlyphLine}};
  MemoryEps eps;
  eps.writer().WriteType3Fonts(fonts);
  const std::string bytes = eps.Bytes();
  // A conic with ends P0, P2 and control P1 equals the cubic whose controls lie two thirds of the
  // way from each end to P1. From (0, 0) by (30, 60) to (60, 0) that gives (20, 40) and (40, 40).
  // The point after a conic is the curve's end, so no separate line is drawn to it.
  EXPECT_NE(bytes.find("0.0000 0.0000 m\r\n20.000 40.000 40.000 40.000 60.0000 0.0000 c\r\n"
                       "80.000 -40.000 100.000 -40.000 120.0000 0.0000 c\r\nfill\r\n"),
            std::string::npos)
      << bytes;
}

TEST(EpsType3Fonts, DefinitionAndSelectionNameAKeyFromTwoToTheThirtyFirstAlike) {
  // As an int32_t this key is negative; the names below print it unsigned, 0xC0000005 =
  // 3221225477. If definition and selection differed in this, findfont would look for a name that
  // was not defined.
  const std::vector<EPSFontEntry> fonts{Font(static_cast<int32_t>(0xC0000005u), {u'x'})};
  MemoryEps eps;
  eps.writer().WriteType3Fonts(fonts);
  eps.writer().SetFont(fonts[0].key, 10);
  const std::string bytes = eps.Bytes();
  EXPECT_NE(bytes.find("/F3221225477 exch definefont pop"), std::string::npos);
  EXPECT_NE(bytes.find("/F3221225477 findfont"), std::string::npos);
}

TEST(EpsType3Fonts, TextShowsEachCharacterByItsPlaceInTheFont) {
  const std::vector<EPSFontEntry> fonts{Font(3, {u'B', u'A'})};
  MemoryEps eps;
  eps.writer().WriteType3Fonts(fonts);
  // The length of the definitions is taken before any text, so the comparison below sees only what
  // the text calls add.
  const size_t fontBytes = eps.Bytes().size();
  eps.writer().SetFont(3, 12);
  eps.writer().ShowChar(0, 0, u'A', 0);
  // A is second in the font and B first, hence \001 and \000. U+0141 is not in the font and comes
  // out as \101, which is 0x41, its low byte.
  eps.writer().ShowString(0, 0, u"AB\u0141", 0);
  EXPECT_EQ(eps.Bytes().substr(fontBytes),
            "/F3 findfont 12.000 scalefont setfont\r\n0.000 0.000 m\r\n(\\001) show\r\n"
            "0.000 0.000 m\r\n(\\001\\000\\101) show\r\n");
}

// 600 characters make parts of 256, 256 and 88, and with the one spare entry the dictionaries have
// sizes 257, 257 and 89. The first part keeps the plain name; the later ones add .1 and .2.
TEST(EpsType3Fonts, MoreThan256CharactersAreSplitIntoFontsOfAtMost256) {
  std::vector<uint16_t> characters;
  for (uint16_t c = 0x4E00; c < 0x4E00 + 600; ++c) characters.push_back(c);
  const std::vector<EPSFontEntry> fonts{Font(9, characters)};
  MemoryEps eps;
  eps.writer().WriteType3Fonts(fonts);
  const std::string definitions = eps.Bytes();
  EXPECT_EQ(Count(definitions, "definefont"), 3u);
  EXPECT_NE(definitions.find("/F9 exch definefont"), std::string::npos);
  EXPECT_NE(definitions.find("/F9.1 exch definefont"), std::string::npos);
  EXPECT_NE(definitions.find("/F9.2 exch definefont"), std::string::npos);
  EXPECT_EQ(Count(definitions, "/CharProcs 257 dict def"), 2u);
  EXPECT_EQ(Count(definitions, "/CharProcs 89 dict def"), 1u);
  // The 300th character is the 44th of the second font.
  EXPECT_NE(definitions.find("    Encoding 43 /U+4F2B put"), std::string::npos);

  eps.writer().BeginText();
  eps.writer().SetFont(9, 10);
  // The places in the whole list are 0, 299, 300 and 1. The middle two fall in the second part as
  // 299 - 256 = 43 and 44, octal 053 and 054.
  const std::u16string text = {0x4E00, 0x4F2B, 0x4F2C, 0x4E01};
  eps.writer().ShowString(5, 6, text.c_str(), 0);
  eps.writer().EndText();
  // Only the first piece has a move: show leaves the current point after its text, so the next
  // part's font continues from there. Neighbours in the same part share one string.
  EXPECT_EQ(eps.Bytes().substr(definitions.size()),
            "gsave\r\n/F9 findfont 10.000 scalefont setfont\r\n5.000 6.000 m\r\n(\\000) show\r\n"
            "/F9.1 findfont 10.000 scalefont setfont\r\n(\\053\\054) show\r\n"
            "/F9 findfont 10.000 scalefont setfont\r\n(\\001) show\r\ngrestore\r\n");
}

// The outlines of real faces, read with FreeType in their own units.
const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char kLiberationSans[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

TEST(EpsGlyphOutlines, AreReadInTheFaceUnits) {
  struct FaceCase {
    const char* file;
    int32_t unitsPerEm;
  };
  for (const FaceCase& face : {FaceCase{kDejaVuSans, 2048}, FaceCase{kLiberationSans, 2048}}) {
    // The skip returns from the whole test, so a missing first face also leaves the second unread.
    if (FILE* probe = std::fopen(face.file, "rb")) std::fclose(probe);
    else GTEST_SKIP() << face.file << " is not installed";
    TrueTypeFile file;
    ASSERT_TRUE(file.ReadFile(face.file, 0)) << face.file;
    EPSFontEntry font;
    font.characters = {u'H', u' ', 0x00E9};
    ASSERT_TRUE(CollectGlyphOutlines(font, file, 0)) << face.file;
    EXPECT_EQ(font.unitsPerEm, face.unitsPerEm);
    ASSERT_EQ(font.glyphs.size(), 3u);
    ASSERT_FALSE(font.glyphs[0].empty());
    EXPECT_EQ(font.glyphs[0].front().kind, kGlyphMove);
    EXPECT_TRUE(font.glyphs[1].empty()) << "a space has no outline";
    EXPECT_FALSE(font.glyphs[2].empty()) << "a composite glyph has the outlines of its parts";
    // This includes the space, which has an advance though its outline is empty.
    for (int32_t width : font.widths) EXPECT_GT(width, 0);
    EXPECT_LT(font.box[0], 0);
    EXPECT_GT(font.box[3], 1500);
  }
}

// Failure still leaves one outline and one width per character, so code that indexes them by
// character stays in range.
TEST(EpsGlyphOutlines, AFileThatIsNoFaceLeavesEveryCharacterEmpty) {
  EPSFontEntry font;
  font.characters = {u'H', u'i'};
  TrueTypeFile closed;
  EXPECT_FALSE(CollectGlyphOutlines(font, closed, 0));
  EXPECT_EQ(font.glyphs.size(), 2u);
  EXPECT_EQ(font.widths, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(font.box[2], 0);
}

}  // namespace

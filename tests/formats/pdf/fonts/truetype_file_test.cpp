/*
 * Checks the TrueType reader against fonts assembled in memory and against faces installed on the
 * system. The in-memory tests build a set of tables, pack them into file bytes, open those and
 * query metrics, glyph data, raw tables or cmap results. Damage goes either into a table before
 * packing, so that the directory still describes what is there, or into the packed bytes, so that
 * the directory or a header states something untrue. The locator test at the end goes from a face
 * name and style to a font path and opens what was found.
 */
#include "formats/pdf/fonts/truetype_file.h"

#include <gtest/gtest.h>

#include "formats/pdf/fonts/font_face_locator.h"
#include "tests/formats/pdf/fonts/made_font.h"

namespace {

const char kLiberationSans[] = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// One cmap segment for printable ASCII with idDelta -29, so 'A' (65) maps to glyph 36 and the
// space (32) to glyph 3.
std::vector<MadeSegment> LatinSegment() { return {{0x20, 0x7E, -29, {}}}; }

// Uses EXPECT because gtest's ASSERT macros need a void function. Callers often pass a temporary
// and query the result in later statements, so these tests rely on an opened file that does not
// refer back to the caller's bytes.
TrueTypeFile OpenMade(const FontBytes& bytes, uint32_t face = 0) {
  TrueTypeFile file;
  EXPECT_TRUE(file.Open(bytes, face));
  return file;
}

TEST(TrueTypeFileTest, ReadsTheMetricsAndCmapOfAnInstalledFace) {
  TrueTypeFile file;
  ASSERT_TRUE(file.ReadFile(kLiberationSans, 0));
  EXPECT_EQ(file.UnitsPerEm(), 2048);
  EXPECT_TRUE(file.HasGlyphOutlines());
  EXPECT_GT(file.GlyphCount(), 2000);
  // The metrics of Arial's: A is glyph 36, 1366 units wide, 667 thousandths of the em.
  const uint16_t a = file.GlyphIndexOf(u'A');
  EXPECT_EQ(a, 36);
  EXPECT_EQ(file.AdvanceOf(a), 1366);
  // 1366 * 1000 / 2048 is 666.99, so 667 also shows that the width is rounded, not cut.
  EXPECT_EQ(file.WidthInThousandths(a), 667);
  EXPECT_EQ(file.WidthInThousandths(file.GlyphIndexOf(u' ')), 278);
  EXPECT_NE(file.GlyphIndexOf(u'\u20AC'), 0);  // the euro sign, through the glyph index array
  EXPECT_EQ(file.GlyphIndexOf(0xE000), 0);     // private use: unmapped
  EXPECT_LT(file.Box().xMin, 0);
  EXPECT_GT(file.Box().yMax, 1800);
}

TEST(TrueTypeFileTest, RefusesWhatIsNoFaceOrNoFileOfIt) {
  const FontBytes sound = MakeFontFile(MakeFaceTables({MakeSimpleGlyph()}, LatinSegment()));
  MadeTables noMaxp = MakeFaceTables({MakeSimpleGlyph()}, LatinSegment());
  noMaxp.erase("maxp");
  MadeTables tinyEm = MakeFaceTables({MakeSimpleGlyph()}, LatinSegment(), true, 1);
  FontBytes tablesPastEnd = sound;
  // Byte 4 is the high byte of the 16-bit table count. The count becomes at least 0x7F00, or 32512
  // entries of 16 bytes, over 500 KB of directory.
  tablesPastEnd[4] = 0x7F;  // numTables far past the file's bytes
  const struct {
    const char* what;
    FontBytes bytes;
    uint32_t face;
  } cases[] = {
      {"empty", {}, 0},
      {"a few bytes", {0, 1, 0, 0, 0}, 0},
      {"no maxp", MakeFontFile(noMaxp), 0},
      {"unitsPerEm 1", MakeFontFile(tinyEm), 0},
      {"directory past the end", tablesPastEnd, 0},
      {"face 1 of a single face", sound, 1},
      {"face 2 of a two-face collection", MakeCollectionFile({noMaxp, noMaxp}), 2},
  };
  // A refused Open must leave an object that can still be queried: it reports itself closed, maps
  // codes to glyph 0 and returns -1 for table data.
  for (const auto& c : cases) {
    TrueTypeFile file;
    EXPECT_FALSE(file.Open(c.bytes, c.face)) << c.what;
    EXPECT_FALSE(file.IsOpen()) << c.what;
    EXPECT_EQ(file.GlyphIndexOf(u'A'), 0) << c.what;
    EXPECT_EQ(file.GetTableData(FontTableTag("head"), 0, nullptr, 0), -1) << c.what;
  }
  TrueTypeFile missing;
  EXPECT_FALSE(missing.ReadFile("/nonexistent/font.ttf", 0));
}

// The two faces differ in em size, glyph count and loca format, so tables taken from the wrong
// face's directory would show up in one of the values checked below.
TEST(TrueTypeFileTest, ACollectionOpensTheAskedFaceThroughItsOwnDirectory) {
  MadeTables first = MakeFaceTables({MakeSimpleGlyph()}, LatinSegment(), true, 1000);
  MadeTables second = MakeFaceTables({MakeSimpleGlyph(), MakeSimpleGlyph()}, LatinSegment(), false, 2048);
  const FontBytes collection = MakeCollectionFile({first, second});
  TrueTypeFile face0 = OpenMade(collection, 0), face1 = OpenMade(collection, 1);
  EXPECT_EQ(face0.UnitsPerEm(), 1000);
  EXPECT_EQ(face0.GlyphCount(), 1);
  EXPECT_EQ(face1.UnitsPerEm(), 2048);
  EXPECT_EQ(face1.GlyphCount(), 2);
  EXPECT_FALSE(face1.LongLocations());
  // A collection whose face offset points past the file is refused.
  FontBytes broken = collection;
  // A collection header has a tag, a version and a face count of 4 bytes each, then the face
  // offsets. Byte 12 is therefore the top byte of the first offset, which now lies about 2 GB into
  // the file.
  broken[12] = 0x7F;
  TrueTypeFile file;
  EXPECT_FALSE(file.Open(broken, 0));
}

TEST(TrueTypeFileTest, TablesAreReadOnlyInsideTheirBounds) {
  MadeTables tables = MakeFaceTables({MakeSimpleGlyph()}, LatinSegment());
  tables["prep"] = {1, 2, 3, 4, 5};
  FontBytes bytes = MakeFontFile(tables);
  const TrueTypeFile file = OpenMade(bytes);
  const uint32_t prep = FontTableTag("prep");
  uint8_t out[8] = {};
  // A null buffer with length 0 asks for the table's size; an absent table answers -1 instead, as
  // fpgm does below.
  EXPECT_EQ(file.GetTableData(prep, 0, nullptr, 0), 5);
  // Offset 1 plus length 4 ends exactly at the table's 5 bytes and is allowed. Offset 2 plus 4
  // would reach 6, and is refused as a whole instead of being shortened.
  EXPECT_EQ(file.GetTableData(prep, 1, out, 4), 4);
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[3], 5);
  EXPECT_EQ(file.GetTableData(prep, 2, out, 4), -1);  // would pass the table's end
  // An offset past the end is an error even when no bytes are asked for.
  EXPECT_EQ(file.GetTableData(prep, 9, out, 0), -1);
  EXPECT_EQ(file.GetTableData(FontTableTag("fpgm"), 0, nullptr, 0), -1);

  // A directory entry whose table lies past the end of the file reads as no table.
  size_t entry = 12;
  while (GetU32(bytes, entry) != prep) entry += 16;
  // A directory entry holds tag, checksum, offset and length, so byte 12 is the length's top byte:
  // 5 becomes 0x10000005. The file must still open, with just this table missing.
  bytes[entry + 12] = 0x10;  // length far past the file
  const TrueTypeFile cut = OpenMade(bytes);
  EXPECT_FALSE(cut.HasTable(prep));
  EXPECT_TRUE(cut.HasTable(FontTableTag("head")));
}

TEST(TrueTypeFileTest, AdvancesComeFromHmtxAndLaterGlyphsTakeTheLastLongMetric) {
  MadeTables tables = MakeFaceTables({MakeSimpleGlyph(), MakeSimpleGlyph(), MakeSimpleGlyph()}, LatinSegment(),
                                     true, 2048);
  // Two long metrics for three glyphs: glyph 2 has none of its own and repeats the advance of
  // glyph 1.
  tables["hhea"] = MakeHhea(2);
  tables["hmtx"] = MakeHmtx({1000, 1229});
  const TrueTypeFile file = OpenMade(MakeFontFile(tables));
  EXPECT_EQ(file.AdvanceOf(0), 1000);
  EXPECT_EQ(file.AdvanceOf(2), 1229);
  EXPECT_EQ(file.WidthInThousandths(0), 488);  // 488.28
  EXPECT_EQ(file.WidthInThousandths(1), 600);  // 600.10

  // numberOfHMetrics past the table's end counts only the metrics present; none gives 0.
  tables["hhea"] = MakeHhea(500);
  EXPECT_EQ(OpenMade(MakeFontFile(tables)).AdvanceOf(7), 1229);
  tables.erase("hmtx");
  EXPECT_EQ(OpenMade(MakeFontFile(tables)).AdvanceOf(0), 0);
}

TEST(TrueTypeFileTest, GlyphDataIsBoundedByLocaGlyfAndNumGlyphs) {
  const std::vector<FontBytes> glyphs = {MakeSimpleGlyph(), FontBytes(), MakeSimpleGlyph(5)};
  for (bool longLocations : {true, false}) {
    MadeTables tables = MakeFaceTables(glyphs, LatinSegment(), longLocations);
    const TrueTypeFile file = OpenMade(MakeFontFile(tables));
    ASSERT_TRUE(file.GlyphData(0).has_value());
    // The long format pads 17 bytes to 20. The short one stores offsets divided by two, so an even
    // length of 18 is enough.
    EXPECT_EQ(file.GlyphData(0)->size(), longLocations ? 20u : 18u);  // 17 bytes, padded
    // Two equal loca offsets mean a glyph without an outline, such as a space. That is a valid
    // empty result, unlike the missing value for a glyph that cannot be read.
    EXPECT_TRUE(file.GlyphData(1).has_value());
    EXPECT_TRUE(file.GlyphData(1)->empty());
    EXPECT_FALSE(file.GlyphData(3).has_value());  // not below numGlyphs

    MadeTables shortLoca = tables;
    // Removes the last loca entry, which is the end offset of glyph 2; without it the glyph's
    // length is unknown.
    shortLoca["loca"].resize(shortLoca["loca"].size() - (longLocations ? 4 : 2));
    EXPECT_FALSE(OpenMade(MakeFontFile(shortLoca)).GlyphData(2).has_value());
    MadeTables shortGlyf = tables;
    shortGlyf["glyf"].resize(shortGlyf["glyf"].size() - 4);
    EXPECT_FALSE(OpenMade(MakeFontFile(shortGlyf)).GlyphData(2).has_value());
    EXPECT_TRUE(OpenMade(MakeFontFile(shortGlyf)).GlyphData(0).has_value());
  }
}

// Each record pairs a (platform, encoding) key with its subtable; a `glyph` of 0 means that the
// code must stay unmapped.
struct CmapCase {
  const char* what;
  std::vector<std::pair<std::pair<uint16_t, uint16_t>, FontBytes>> records;
  uint16_t code;
  uint16_t glyph;
};

TEST(TrueTypeFileTest, TheUnicodeCmapMapsCodesWithinItsSubtable) {
  const FontBytes latin = MakeCmap4({{0x20, 0x7E, -29, {}}, {0xFFFF, 0xFFFF, 1, {}}});
  // Maps 'A' to 45, a valid glyph of the test font, so reading the wrong record gives 45 instead
  // of the expected 36.
  const FontBytes other = MakeCmap4({{0x20, 0x7E, -20, {}}, {0xFFFF, 0xFFFF, 1, {}}});
  // Array values have idDelta added unless they are 0: 'C' gives 12 + 5 = 17, while 'B' stays 0
  // and does not become 5.
  const FontBytes array = MakeCmap4({{0x41, 0x43, 5, {10, 0, 12}}, {0xFFFF, 0xFFFF, 1, {}}});
  // The delta works modulo 65536: 0xF041 lies 33 past the segment's start, and 33 + 3 is glyph 36.
  const FontBytes symbol = MakeCmap4({{0xF020, 0xF07E, static_cast<int16_t>(3 - 0xF020), {}}, {0xFFFF, 0xFFFF, 1, {}}});
  const FontBytes bigDelta = MakeCmap4({{0x20, 0x7E, 1000, {}}, {0xFFFF, 0xFFFF, 1, {}}});
  FontBytes arrayPastEnd = array;
  // The sum is 29, the low byte of the first idRangeOffset at byte 28. That offset counts from its
  // own position, so the word for 'A' is sought at 28 + 64 = 92, beyond this small subtable.
  arrayPastEnd[14 + 2 * 2 + 2 + 4 * 2 + 1] = 0x40;  // the first segment's idRangeOffset far out
  FontBytes tooManySegments = latin;
  // 200 stands for 100 segments, whose four arrays alone would take 800 bytes.
  tooManySegments[7] = 200;  // segCountX2 past the subtable
  FontBytes format6 = latin;
  format6[1] = 6;
  const CmapCase cases[] = {
      {"segment with idDelta", {{{3, 1}, latin}}, u'A', 36},
      {"below the segment", {{{3, 1}, latin}}, 0x10, 0},
      {"(3,1) among (0,3) and (3,10)", {{{0, 3}, other}, {{3, 1}, latin}, {{3, 10}, other}}, u'A', 36},
      {"the last (3,1) record counts", {{{3, 1}, other}, {{3, 1}, latin}}, u'A', 36},
      {"no Windows record", {{{0, 3}, latin}}, u'A', 0},
      {"format 6 is not read", {{{3, 1}, format6}}, u'A', 0},
      {"glyph index array", {{{3, 1}, array}}, u'C', 17},
      {"0 in the array stays 0", {{{3, 1}, array}}, u'B', 0},
      {"array word past the subtable", {{{3, 1}, arrayPastEnd}}, u'A', 0},
      {"segments past the subtable", {{{3, 1}, tooManySegments}}, u'A', 0},
      {"glyph at or above numGlyphs", {{{3, 1}, bigDelta}}, u'A', 0},
      {"symbol code below 0x100 at 0xF000 + code", {{{3, 0}, symbol}}, u'A', 36},
      {"symbol code at its own place", {{{3, 0}, symbol}}, 0xF041, 36},
      {"symbol mapping leaves a plain font alone", {{{3, 1}, symbol}}, u'A', 0},
  };
  // With 100 glyphs the expected 36 and 17 are valid, while the big delta gives 65 + 1000 = 1065,
  // which must come back as 0.
  std::vector<FontBytes> glyphs(100, MakeSimpleGlyph());
  for (const CmapCase& c : cases) {
    MadeTables tables = MakeFaceTables(glyphs, {});
    tables["cmap"] = MakeCmap(c.records);
    const TrueTypeFile file = OpenMade(MakeFontFile(tables));
    EXPECT_EQ(file.GlyphIndexOf(c.code), c.glyph) << c.what;
  }
}

TEST(FontFaceLocatorTest, FindsTheFileTheLayoutDrawsAFaceWith) {
  const struct {
    std::u16string face;
    uint8_t style;
    const char* file;
  } cases[] = {
      {u"Arial", 0, "LiberationSans-Regular.ttf"},
      {u"arial", 1, "LiberationSans-Bold.ttf"},
      {u"Times New Roman", 2, "LiberationSerif-Italic.ttf"},
      {u"Courier New", 3, "LiberationMono-BoldItalic.ttf"},
      {u"DejaVu Sans", 1, "DejaVuSans-Bold.ttf"},
  };
  for (const auto& c : cases) {
    const std::optional<FontFaceLocation> location = LocateFontFace(c.face, c.style);
    ASSERT_TRUE(location.has_value()) << c.file;
    // The leading slash makes the whole file name match, not just its ending.
    EXPECT_TRUE(location->path.ends_with(std::string("/") + c.file)) << location->path;
    EXPECT_EQ(location->faceIndex, 0u);
    TrueTypeFile file;
    EXPECT_TRUE(OpenFontFace(c.face, c.style, file)) << c.file;
    EXPECT_TRUE(file.HasGlyphOutlines());
  }
  // A face the system lacks is drawn with the configuration's substitute, which opens as well.
  TrueTypeFile file;
  EXPECT_TRUE(OpenFontFace(u"No Such Face", 0, file));
  EXPECT_NE(file.GlyphIndexOf(u'A'), 0);
}

}  // namespace

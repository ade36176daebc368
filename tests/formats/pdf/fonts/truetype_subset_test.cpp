/*
 * Checks the subset maker by opening its output with the same TrueType reader that supplied the
 * source, and by reading directory fields straight from the bytes. A source font is built from
 * tables or read from disk, a glyph list goes in, and both the new file and the changed list are
 * examined. Glyph numbers stay as they were: dropped glyphs become empty, so the loca table keeps
 * its full length. Broken glyph data must give no subset at all, and a real face is finally handed
 * to fonttools as an independent reader.
 */
#include "formats/pdf/fonts/truetype_subset.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "formats/pdf/fonts/truetype_file.h"
#include "tests/formats/pdf/fonts/made_font.h"

namespace {

const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TrueTypeFile OpenSubsetSource(const MadeTables& tables) {
  TrueTypeFile file;
  EXPECT_TRUE(file.Open(MakeFontFile(tables), 0));
  return file;
}

// Glyph g is a simple glyph of 3 + g % 5 points (lengths 17 to 21 bytes: every rounding shows).
std::vector<FontBytes> SimpleGlyphs(size_t count) {
  std::vector<FontBytes> glyphs;
  for (size_t g = 0; g < count; ++g) glyphs.push_back(MakeSimpleGlyph(3 + static_cast<uint32_t>(g % 5)));
  return glyphs;
}

// Gives a byte offset for both loca formats, since short entries hold half the offset. The table
// has one entry more than there are glyphs, so `g` may equal the glyph count.
uint32_t LocaEntry(const TrueTypeFile& file, size_t g) {
  const std::span<const uint8_t> loca = file.Table(FontTableTag("loca"));
  return file.LongLocations() ? FontU32(loca, 4 * g) : 2u * FontU16(loca, 2 * g);
}

TEST(TrueTypeSubsetTest, KeepsTheListedGlyphsAndLeavesTheOthersEmpty) {
  for (bool longLocations : {true, false}) {
    const std::vector<FontBytes> glyphs = SimpleGlyphs(100);
    const TrueTypeFile source = OpenSubsetSource(MakeFaceTables(glyphs, {}, longLocations));
    // The list is both input and output: glyph 0 is added, and the result comes back in ascending
    // order.
    std::vector<uint16_t> list = {36};
    const std::optional<std::vector<uint8_t>> subset = MakeSubset(source, list);
    ASSERT_TRUE(subset.has_value());
    EXPECT_EQ(list, (std::vector<uint16_t>{0, 36}));
    TrueTypeFile file;
    ASSERT_TRUE(file.Open(*subset, 0));
    // Glyph 0 has 17 bytes and glyph 36 has 3 + 36 % 5 = 4 points in 18 bytes. Both are padded to
    // 20, so `first` is 20 and `second` is 40, in the short format too.
    const uint32_t first = (static_cast<uint32_t>(glyphs[0].size()) + 3) & ~3u;
    const uint32_t second = first + ((static_cast<uint32_t>(glyphs[36].size()) + 3) & ~3u);
    EXPECT_EQ(LocaEntry(file, 0), 0u);
    // Entries 1 to 36 all hold the end of glyph 0, which makes glyphs 1 to 35 empty and starts
    // glyph 36 there. From entry 37 on, each holds the end of glyph 36.
    for (size_t g = 1; g <= 36; ++g) EXPECT_EQ(LocaEntry(file, g), first) << g;
    for (size_t g = 37; g <= 100; ++g) EXPECT_EQ(LocaEntry(file, g), second) << g;
    EXPECT_EQ(file.Table(FontTableTag("glyf")).size(), second);
    ASSERT_TRUE(file.GlyphData(36).has_value());
    // The stored glyph can end in padding, so the comparison covers just the source glyph's own
    // length.
    const FontBytes kept(file.GlyphData(36)->begin(), file.GlyphData(36)->begin() + glyphs[36].size());
    EXPECT_EQ(kept, glyphs[36]);
    EXPECT_EQ(file.GlyphCount(), 100);  // maxp is copied
  }
}

TEST(TrueTypeSubsetTest, TheDirectoryListsTheKeptTablesWithSearchFieldsAndChecksums) {
  const struct {
    bool hinted;
    uint32_t tables, searchRange, entrySelector, rangeShift;
  } cases[] = {{true, 9, 128, 3, 16}, {false, 6, 64, 2, 32}};
  for (const auto& c : cases) {
    MadeTables tables = MakeFaceTables(SimpleGlyphs(3), {});
    tables["name"] = FontBytes(20, 7);  // not kept
    // The 3-byte fpgm and the 2-byte prep end inside a 32-bit word, so their checksums depend on
    // the zero fill.
    if (c.hinted) tables["cvt "] = {0, 1, 0, 2}, tables["fpgm"] = {0xB0, 1, 2}, tables["prep"] = {0xB0, 0};
    const TrueTypeFile source = OpenSubsetSource(tables);
    std::vector<uint16_t> list = {1};
    const std::optional<std::vector<uint8_t>> subset = MakeSubset(source, list);
    ASSERT_TRUE(subset.has_value());
    const FontBytes& out = *subset;
    EXPECT_EQ(GetU32(out, 0), 0x00010000u);
    EXPECT_EQ(GetU16(out, 4), c.tables);
    EXPECT_EQ(GetU16(out, 6), c.searchRange);
    EXPECT_EQ(GetU16(out, 8), c.entrySelector);
    EXPECT_EQ(GetU16(out, 10), c.rangeShift);
    size_t expectedSize = 12 + 16 * c.tables;
    std::string order;
    for (uint32_t t = 0; t < c.tables; ++t) {
      const size_t record = 12 + 16 * t;
      for (int b = 0; b < 4; ++b) order += static_cast<char>(out[record + b]);
      order += ',';
      const uint32_t offset = GetU32(out, record + 8), length = GetU32(out, record + 12);
      EXPECT_EQ(offset % 4, 0u);
      uint32_t sum = 0;
      for (uint32_t at = 0; at < length; at += 4) {
        uint32_t word = 0;
        // Bytes past the table's length count as 0, so the 3-byte fpgm B0 01 02 sums to
        // 0xB0010200.
        for (uint32_t b = 0; b < 4; ++b) word = (word << 8) | (at + b < length ? out[offset + at + b] : 0);
        sum += word;
      }
      EXPECT_EQ(GetU32(out, record + 4), sum) << order;
      // The last table is padded as well. The exact total leaves no room for gaps between tables
      // or for trailing bytes.
      expectedSize += (length + 3) & ~3u;
    }
    // Tags must stand in ascending byte order, because readers may search the directory by
    // halving.
    EXPECT_EQ(order, c.hinted ? "cvt ,fpgm,glyf,head,hhea,hmtx,loca,maxp,prep," : "glyf,head,hhea,hmtx,loca,maxp,");
    EXPECT_EQ(out.size(), expectedSize);
  }
}

TEST(TrueTypeSubsetTest, CompositeGlyphsBringTheirComponentsAtEveryDepth) {
  // 1 is made of 2 and 3, 3 of 4, 4 of 5; 6 is left out. The records have every size there is.
  std::vector<FontBytes> glyphs = SimpleGlyphs(7);
  // The flags choose word arguments and a single scale, which makes records of 4 + 4 + 2 = 10
  // bytes. Component 3 is found only if the first record is stepped over by exactly that size.
  glyphs[1] = MakeCompositeGlyph({2, 3}, 0x0001 | 0x0008);
  glyphs[3] = MakeCompositeGlyph({4}, 0x0080);
  glyphs[4] = MakeCompositeGlyph({5}, 0x0040);
  glyphs[5] = MakeSimpleGlyph();
  const TrueTypeFile source = OpenSubsetSource(MakeFaceTables(glyphs, {}));
  // The repeated 1 must come out once.
  std::vector<uint16_t> list = {1, 1};
  ASSERT_TRUE(MakeSubset(source, list).has_value());
  EXPECT_EQ(list, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5}));

  std::vector<uint16_t> collected;
  std::vector<bool> listed(7, false);
  EXPECT_TRUE(CollectCompositeGlyphs(source, 1, collected, listed));
  // The starting glyph is not collected itself. Component 2 comes first, then 3 is followed down
  // through 4 to 5, and each is added on the way back up.
  EXPECT_EQ(collected, (std::vector<uint16_t>{2, 5, 4, 3}));  // a component's own components first
}

TEST(TrueTypeSubsetTest, BrokenGlyphDataMakesNoSubset) {
  const auto composite = [](std::vector<uint16_t> components) { return MakeCompositeGlyph(components); };
  const struct {
    const char* what;
    // Glyph changes are made before the tables are built, so loca and glyf still agree. Table
    // changes come afterwards and break that agreement. A null function skips its step.
    std::function<void(std::vector<FontBytes>&)> breakGlyphs;
    std::function<void(MadeTables&)> breakTables;
    std::vector<uint16_t> list;
  } cases[] = {
      {"a glyph naming itself", [&](auto& g) { g[1] = composite({1}); }, nullptr, {1}},
      {"two glyphs naming each other", [&](auto& g) { g[1] = composite({2}), g[2] = composite({3}), g[3] = composite({1}); },
       nullptr, {1}},
      {"a component at numGlyphs", [&](auto& g) { g[1] = composite({40}); }, nullptr, {1}},
      {"a record past the glyph's bytes", [&](auto& g) { g[1] = composite({2}), g[1][10] = 0x00, g[1][11] = 0x81; },
       nullptr, {1}},
      {"a record list that says more follow", [&](auto& g) { g[1] = composite({2}), g[1][11] = 0x20; }, nullptr, {1}},
      {"a listed glyph at numGlyphs", nullptr, nullptr, {30}},
      {"a short loca", nullptr, [](MadeTables& t) { t["loca"].resize(8); }, {1}},
      {"offsets past glyf", nullptr, [](MadeTables& t) { t["glyf"].resize(t["glyf"].size() - 8); }, {29}},
      {"no glyf", nullptr, [](MadeTables& t) { t.erase("glyf"); }, {1}},
  };
  for (const auto& c : cases) {
    std::vector<FontBytes> glyphs = SimpleGlyphs(30);
    if (c.breakGlyphs) c.breakGlyphs(glyphs);
    MadeTables tables = MakeFaceTables(glyphs, {});
    if (c.breakTables) c.breakTables(tables);
    const TrueTypeFile source = OpenSubsetSource(tables);
    // MakeSubset changes the list it is given, so each case works on a copy.
    std::vector<uint16_t> list = c.list;
    EXPECT_FALSE(MakeSubset(source, list).has_value()) << c.what;
  }
  // A chain of components deeper than any font nests them.
  std::vector<FontBytes> chain = SimpleGlyphs(40);
  // Glyphs 1 to 38 each name the next one and glyph 39 is simple. There is no cycle and every
  // number is valid, so the depth of the nesting is what gets refused.
  for (uint16_t g = 1; g < 39; ++g) chain[g] = composite({static_cast<uint16_t>(g + 1)});
  std::vector<uint16_t> list = {1};
  EXPECT_FALSE(MakeSubset(OpenSubsetSource(MakeFaceTables(chain, {})), list).has_value());
  TrueTypeFile closed;
  EXPECT_FALSE(MakeSubset(closed, list).has_value());
}

// DejaVu Sans draws accented letters as composites of the letter and the accent.
TEST(TrueTypeSubsetTest, ARealFaceSubsetReadsBackWithItsGlyphsAndAPeerReadsIt) {
  TrueTypeFile source;
  ASSERT_TRUE(source.ReadFile(kDejaVuSans, 0));
  std::vector<uint16_t> list;
  for (char16_t c : std::u16string(u"Hello \u00C4\u00E9")) list.push_back(source.GlyphIndexOf(c));
  const std::vector<uint16_t> asked = list;
  const std::optional<std::vector<uint8_t>> subset = MakeSubset(source, list);
  ASSERT_TRUE(subset.has_value());
  EXPECT_GT(list.size(), asked.size() - 1);  // the accents' components came in
  EXPECT_LT(subset->size(), source.Data().size() / 10);
  TrueTypeFile file;
  ASSERT_TRUE(file.Open(*subset, 0));
  for (uint16_t glyph : list) {
    ASSERT_TRUE(file.GlyphData(glyph).has_value());
    const std::span<const uint8_t> was = *source.GlyphData(glyph);
    EXPECT_TRUE(std::equal(was.begin(), was.end(), file.GlyphData(glyph)->begin())) << glyph;
    EXPECT_EQ(file.AdvanceOf(glyph), source.AdvanceOf(glyph));
  }
  // 'z' was not asked for: its number still exists in the subset, but without an outline.
  EXPECT_TRUE(file.GlyphData(source.GlyphIndexOf(u'z'))->empty());

  // fonttools reads the subset's tables.
  if (std::system("command -v ttx >/dev/null 2>&1") != 0) GTEST_SKIP() << "ttx (fonttools) is not installed";
  const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "dejavu-subset.ttf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before ttx opens it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(subset->data()),
                                                static_cast<std::streamsize>(subset->size()));
  const std::string command = "ttx -l '" + path.string() + "' 2>&1";
  std::string listing;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) listing += buffer;
    EXPECT_EQ(pclose(pipe), 0) << listing;
  }
  for (const char* tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"})
    EXPECT_NE(listing.find(tag), std::string::npos) << tag << "\n" << listing;
  // The listing above reads the directory. Dumping glyf makes ttx decode the outlines too, and the
  // text itself is thrown away.
  const std::string dump = "ttx -q -t glyf -o - '" + path.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(dump.c_str()), 0);
}

}  // namespace

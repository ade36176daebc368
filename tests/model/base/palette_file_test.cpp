#include "model/base/color/palette_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "model/base/color/color_palette.h"
#include "platform/text_encoding.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uint32_t kBlack = KV_COLOR::kRgb;

// A table with every kind of word a document can hold, not only direct colours.
KVColorTable MixedTable() {
  KVColorTable table;
  InitDefaultColorPalette(table);
  const uint32_t words[] = {
      0x10FF8000,  // RGB
      0x20193200,  // CMYK
      0x2FFFFFFF,  // CMYK past 100: kept as a word
      7,           // palette index
      0x0FFFFFFF,  // the largest index
      0x900000FF,  // RGB with no colour
      0x80000003,  // index with no colour
      0x40000000,  // reserved kind
      0x1F000001,  // RGB with stray bits
      0x70123456,  // every kind bit
  };
  for (size_t i = 0; i < std::size(words); ++i) table[i * 23].color = KV_COLOR(words[i]);
  return table;
}

std::vector<uint32_t> Words(const KVColorTable& table) {
  std::vector<uint32_t> words;
  for (const KV_COLOR_STORAGE& entry : table) words.push_back(entry.color.GetWord());
  return words;
}

// The words a file keeps of the table: a palette index goes out as black.
std::vector<uint32_t> WordsAsWritten(const KVColorTable& table) {
  std::vector<uint32_t> words = Words(table);
  for (uint32_t& word : words) {
    if ((word & (KV_COLOR::kNone | KV_COLOR::kKindMask)) == 0) word = kBlack;
  }
  return words;
}

KVColorTable Filled(uint32_t word) {
  KVColorTable table;
  for (KV_COLOR_STORAGE& entry : table) entry.color = KV_COLOR(word);
  return table;
}

struct LineCase {
  const char* line;
  uint32_t word;
};

// Every entry but a palette index reads back as it was written.
TEST(KVPaletteFile, EveryEntryReadsBackAsItWasWritten) {
  KVColorTable defaults;
  InitDefaultColorPalette(defaults);
  for (const KVColorTable& written : {defaults, MixedTable()}) {
    const std::string text = WritePaletteText(written);
    KVColorTable read = Filled(0x10123456);
    EXPECT_TRUE(ReadPaletteText(text, read).empty()) << text;
    EXPECT_EQ(Words(read), WordsAsWritten(written));
  }
}

TEST(KVPaletteFile, EntriesAreWrittenInTheFormsOfTheFormat) {
  const LineCase cases[] = {
      {"RGB(0,128,255)", 0x10FF8000},
      {"CMYK(0,50,25,0)", 0x20000000 | 25u << 14 | 50u << 7},
      {"RGB(0,0,0)", 7},
      {"RGB(0,0,0)", 0x0FFFFFFF},
  };
  for (const LineCase& c : cases) EXPECT_EQ(PaletteLineOf(KV_COLOR(c.word)), c.line) << c.word;
}

TEST(KVPaletteFile, ReadsEachForm) {
  const LineCase cases[] = {
      {"RGB(255,128,0)", 0x100080FF},
      {"RGB(0,0,0)\r", 0x10000000},  // a file written with CR LF line ends
      {"CMYK(100,0,50,100)", 0x20000000 | 100u << 21 | 50u << 14 | 100},
      {"255\t128\t0", 0x100080FF},
      {"INDEX(12)", 12},
      {"WORD(0x900000FF)", 0x900000FF},
      {"RGB(1,2,3)  ", 0x10030201},
  };
  for (const LineCase& c : cases) {
    const std::optional<KV_COLOR> colour = ParsePaletteLine(c.line);
    ASSERT_TRUE(colour.has_value()) << c.line;
    EXPECT_EQ(colour->GetWord(), c.word) << c.line;
  }
}

TEST(KVPaletteFile, BadLinesKeepTheirEntriesAndAreNamed) {
  const char* bad[] = {
      "",                     // empty line
      "RGB(256,0,0)",         // past 255
      "RGB(1,2)",             // too few numbers
      "RGB(1,2,3,4)",         // too many
      "RGB(-1,0,0)",          // a sign
      "RGB(1,2,3",            // no closing bracket
      "RGB (1,2,3)",          // a blank before the bracket
      "CMYK(101,0,0,0)",      // past 100
      "CMYK(0,0,0)",          // too few
      "C",                    // a bare letter
      "255\t128",             // two numbers
      "255 128 0",            // blanks for tabs
      "99999999999\t0\t0",    // a number too long to hold
      "INDEX(268435456)",     // past the index range
      "WORD(0x1234)",         // short word
      "WORD(0xGGGGGGGG)",     // no hex digits
      "blue",
      "\xff\xfe\x00",         // binary
  };
  for (const char* line : bad) {
    EXPECT_FALSE(ParsePaletteLine(line).has_value()) << line;
    KVColorTable table = Filled(0x10445566);
    const std::string text = std::string("RGB(1,1,1)\n") + line + "\nRGB(3,3,3)\n";
    EXPECT_EQ(ReadPaletteText(text, table), std::vector<int32_t>{2}) << line;
    EXPECT_EQ(table[0].color.GetWord(), 0x10010101u);
    EXPECT_EQ(table[1].color.GetWord(), 0x10445566u) << "the entry as it was, not black: " << line;
    EXPECT_EQ(table[2].color.GetWord(), 0x10030303u) << "later lines keep their entries: " << line;
  }
}

TEST(KVPaletteFile, TheMessageNamesTheBadLines) {
  EXPECT_TRUE(PaletteBadLinesMessage({}).empty());
  const std::string one = kvplatform::Utf16ToUtf8String(PaletteBadLinesMessage({17}));
  EXPECT_NE(one.find("Line 17 "), std::string::npos) << one;
  std::vector<int32_t> many;
  for (int32_t line = 1; line <= 40; ++line) many.push_back(line);
  const std::string text = kvplatform::Utf16ToUtf8String(PaletteBadLinesMessage(many));
  EXPECT_NE(text.find("Lines 1, 2,"), std::string::npos) << text;
  EXPECT_NE(text.find("30 more"), std::string::npos) << text;
}

TEST(KVPaletteFile, ATruncatedFileLeavesTheRestBlack) {
  KVColorTable table = Filled(0x10445566);
  EXPECT_TRUE(ReadPaletteText("RGB(9,9,9)\nRGB(8,8,8)", table).empty());
  EXPECT_EQ(table[1].color.GetWord(), 0x10080808u);  // a last line without its line end
  for (size_t i = 2; i < table.size(); ++i) EXPECT_EQ(table[i].color.GetWord(), kBlack) << i;
}

TEST(KVPaletteFile, LinesPastTheTableAreNotRead) {
  std::string text = WritePaletteText(Filled(0x10010203));
  text += "not a colour\nRGB(1,1,1)\n";
  KVColorTable table = Filled(0);
  EXPECT_TRUE(ReadPaletteText(text, table).empty());
  EXPECT_EQ(Words(table), Words(Filled(0x10010203)));
}

class KVPaletteFileOnDisk : public testing::Test {
 protected:
  std::u16string PathOf(const char* name) const {
    return kvplatform::Utf8ToUtf16String((folder.path() / name).string());
  }
  void WriteRaw(const char* name, const std::string& bytes) const {
    std::ofstream(folder.path() / name, std::ios::binary) << bytes;
  }
  TempFolder folder;
};

TEST_F(KVPaletteFileOnDisk, ASavedPaletteLoadsEqual) {
  const KVColorTable written = MixedTable();
  std::string failure;
  ASSERT_TRUE(SavePaletteFile(PathOf("mixed.pal"), written, failure)) << failure;
  KVColorTable read = Filled(0);
  std::vector<int32_t> badLines{99};
  EXPECT_EQ(LoadPaletteFile(PathOf("mixed.pal"), read, badLines), KVPaletteLoad::kLoaded);
  EXPECT_TRUE(badLines.empty());
  EXPECT_EQ(Words(read), WordsAsWritten(written));
}

TEST_F(KVPaletteFileOnDisk, FilesThatAreNoPaletteChangeNothing) {
  WriteRaw("long.pal", std::string(static_cast<size_t>(kPaletteFileMaxBytes) + 1, '1'));
  std::filesystem::create_directory(folder.path() / "folder.pal");
  struct Case {
    std::u16string path;
    KVPaletteLoad outcome;
  };
  const Case cases[] = {
      {PathOf("long.pal"), KVPaletteLoad::kTooLarge},
      {PathOf("missing.pal"), KVPaletteLoad::kCannotOpen},
      {PathOf("folder.pal"), KVPaletteLoad::kCannotOpen},
      {u"/dev/zero", KVPaletteLoad::kCannotOpen},  // would never end
  };
  for (const Case& c : cases) {
    KVColorTable table = Filled(0x10445566);
    std::vector<int32_t> badLines;
    EXPECT_EQ(LoadPaletteFile(c.path, table, badLines), c.outcome) << kvplatform::Utf16ToUtf8String(c.path);
    EXPECT_EQ(Words(table), Words(Filled(0x10445566)));
    EXPECT_FALSE(PaletteLoadFailureMessage(c.outcome).empty());
  }
}

TEST_F(KVPaletteFileOnDisk, ASaveThatFailsSaysWhy) {
  std::string failure;
  EXPECT_FALSE(SavePaletteFile(PathOf("no-such-folder/x.pal"), MixedTable(), failure));
  EXPECT_FALSE(failure.empty());
}

}  // namespace

/*
 * Builds small presentation streams in memory and checks which character and paragraph styles the
 * importer takes from them. PptReadStyles lays down a Document with an Environment and then a main
 * master, indexes the Document, and hands both to the style sheet, which the tests query by text
 * type and level. The last test leaves the sheet aside and runs the two exception readers straight
 * over a stream.
 */
#include <gtest/gtest.h>

#include "formats/powerpoint/import/document/ppt_text_styles.h"
#include "formats/powerpoint/import/records/ppt_record_types.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

// Paragraph and character exceptions with nothing set.
const PptBytes kPptEmptyLevel = PptLe32({0, 0});

// An empty paragraph exception and a character exception that sets the size only.
PptBytes PptSizeLevel(uint16_t size) { return PptJoin({PptLe32({0}), PptLe32({1u << 17}), PptLe16({size})}); }

// The body is a 16-bit level count followed by the levels back to back; the text type travels
// outside the body, as the atom's third argument. With `levelNumbers` a 16-bit index, counted from
// 0, stands before each level.
PptBytes PptStyleAtom(uint16_t type, std::initializer_list<PptBytes> levels, bool levelNumbers = false) {
  PptBytes body = PptLe16({static_cast<uint32_t>(levels.size())});
  uint32_t number = 0;
  for (const PptBytes& level : levels) {
    if (levelNumbers) PptPut16(body, number++);
    body.insert(body.end(), level.begin(), level.end());
  }
  return PptAtom(kPptTextMasterStyleAtom, body, type);
}

struct PptStyled {
  PptBytes bytes;
  CPptRecordIndex document;
  CPptTextStyleSheet sheet;
};

// Reads the styles of a main master holding `children`, with an Environment of `environment`.
void PptReadStyles(std::initializer_list<PptBytes> children, const PptBytes& environment,
                   PptStyled& out) {
  out.bytes = PptJoin({PptContainer(kPptDocument, {PptRecord(kPptEnvironment, 0, 15, environment)}),
                       PptContainer(kPptMainMaster, children)});
  CPptStream stream(out.bytes);
  out.document.Build(stream, false, 0);
  // Two nested 8-byte headers, the Document's and the Environment's, come before the environment
  // bytes, so the master starts at 16 plus their size and its first child 8 bytes later.
  const uint32_t master = 16 + static_cast<uint32_t>(environment.size());
  stream.Seek(master + 8);
  out.sheet.ReadMasterStyles(stream, static_cast<uint32_t>(out.bytes.size()), out.document);
  // Reading the styles must leave the stream on the master's first child, so that a caller can go
  // on walking the children from there.
  EXPECT_EQ(stream.Tell(), master + 8);
}

TEST(PptTextStylesTest, DefaultsWithoutAtoms) {
  PptStyled styled;
  PptReadStyles({PptAtom(kPptSlideAtom, PptBytes(24))}, {}, styled);
  struct Case {
    int type;
    uint16_t size;
    uint32_t color;
    uint32_t bullet;
    int16_t spaceBefore;
  };
  const Case cases[] = {{0, 44, 0x08000003, 0, 0}, {1, 32, 0x08000001, 1, 20}, {2, 12, 0x08000001, 0, 30},
                        {4, 24, 0x08000001, 0, 0}, {5, 32, 0x08000001, 1, 20}, {6, 44, 0x08000003, 0, 0},
                        {7, 32, 0x08000001, 1, 20}, {8, 32, 0x08000001, 1, 20}};
  for (const Case& c : cases) {
    for (int level = 0; level < kPptTextLevels; ++level) {
      EXPECT_EQ(styled.sheet.Char(c.type, level).size, c.size) << c.type;
      EXPECT_EQ(styled.sheet.Char(c.type, level).color, c.color) << c.type;
      EXPECT_EQ(styled.sheet.Para(c.type, level).bullet, c.bullet) << c.type;
      EXPECT_EQ(styled.sheet.Para(c.type, level).spaceBefore, c.spaceBefore) << c.type;
      EXPECT_EQ(styled.sheet.Para(c.type, level).alignment, 1) << c.type;
    }
  }
}

TEST(PptTextStylesTest, LevelsStartFromTheOneAbove) {
  PptStyled styled;
  PptReadStyles({PptStyleAtom(1, {PptSizeLevel(40), kPptEmptyLevel, kPptEmptyLevel})},
                {}, styled);
  // Level 0 sets 40; levels 1 and 2 are in the atom but empty, so they keep what they took from
  // the level above. Levels 3 and 4 are not in the atom and stay at the default of 32.
  const uint16_t expected[] = {40, 40, 40, 32, 32};
  for (int level = 0; level < kPptTextLevels; ++level) {
    EXPECT_EQ(styled.sheet.Char(1, level).size, expected[level]) << level;
  }
  EXPECT_EQ(styled.sheet.Char(7, 0).size, 40);  // half body follows the body at the end
}

TEST(PptTextStylesTest, CentredTypesCopyTheirBaseWhenRead) {
  const PptBytes title = PptStyleAtom(0, {PptSizeLevel(50)});
  const PptBytes centred = PptStyleAtom(6, {kPptEmptyLevel}, true);
  // The type 6 level sets nothing itself, so its size shows what type 0 held when the atom was
  // read: 50 after the title atom, but the default 44 when the title comes later, and the later
  // title no longer reaches it.
  PptStyled after;
  PptReadStyles({title, centred}, {}, after);
  EXPECT_EQ(after.sheet.Char(6, 0).size, 50);
  PptStyled before;
  PptReadStyles({centred, title}, {}, before);
  EXPECT_EQ(before.sheet.Char(6, 0).size, 44);
  EXPECT_EQ(before.sheet.Char(0, 0).size, 50);
}

TEST(PptTextStylesTest, RunEndsAtAnotherRecordAndOddAtomsChangeNothing) {
  PptBytes nine = PptLe16({9});
  for (int i = 0; i < 5; ++i) {
    const PptBytes level = PptSizeLevel(static_cast<uint16_t>(10 + i));
    nine.insert(nine.end(), level.begin(), level.end());
  }
  PptStyled styled;
  // The type 0 atom with size 70 stands behind a slide atom, which ends the run of style atoms, so
  // type 0 keeps its default.
  PptReadStyles({PptAtom(kPptTextMasterStyleAtom, nine, 2), PptStyleAtom(12, {PptSizeLevel(99)}),
                 PptAtom(kPptSlideAtom, PptBytes(24)), PptStyleAtom(0, {PptSizeLevel(70)})},
                {}, styled);
  EXPECT_EQ(styled.sheet.Char(2, 4).size, 14);  // nine levels read as five
  EXPECT_EQ(styled.sheet.Char(0, 0).size, 44);  // after the interruption
}

TEST(PptTextStylesTest, EnvironmentSuppliesTheOtherType) {
  PptStyled styled;
  PptReadStyles({PptStyleAtom(0, {kPptEmptyLevel})},
                PptJoin({PptAtom(2005), PptStyleAtom(4, {PptSizeLevel(18)})}), styled);
  EXPECT_EQ(styled.sheet.Char(4, 0).size, 18);
  PptStyled own;
  PptReadStyles({PptStyleAtom(4, {PptSizeLevel(20)})},
                PptStyleAtom(4, {PptSizeLevel(18)}), own);
  EXPECT_EQ(own.sheet.Char(4, 0).size, 20);
}

TEST(PptTextStylesTest, ExceptionFieldsAndTheirReplacements) {
  // Paragraph: bullet flags, colour 0x00FF0000, alignment 6, two tab stops; character: bold,
  // colour 0, then a size that must be found after the tab stops.
  const PptBytes para = PptJoin({PptLe32({1u | 1u << 5 | 1u << 11 | 1u << 20}), PptLe16({1}), PptLe32({0x00FF0000}),
                                 PptLe16({6, 2}), PptLe32({100, 200})});
  const PptBytes chars = PptJoin({PptLe32({1u | 1u << 17 | 1u << 18}), PptLe16({1, 28}), PptLe32({0})});
  PptBytes bytes = PptJoin({para, chars});
  CPptStream stream(bytes);
  PptParaLevel paraLevel;
  PptCharLevel charLevel;
  ASSERT_TRUE(PptReadParaException(stream, paraLevel));
  ASSERT_TRUE(PptReadCharException(stream, charLevel));
  // All 34 bytes must be used, 22 for the paragraph and 12 for the characters; a skipped tab stop
  // would have the character mask read from the wrong place.
  EXPECT_EQ(stream.Tell(), bytes.size());
  EXPECT_EQ(paraLevel.bullet, 1u);
  // A colour with a zero top byte is replaced by 0x08000000, here and for the character colour 0
  // below, whereas 0xFE00FF00 is kept as it is.
  EXPECT_EQ(paraLevel.bulletColor, 0x08000000u);
  EXPECT_EQ(paraLevel.alignment, 2);
  EXPECT_EQ(charLevel.style, 1);
  EXPECT_EQ(charLevel.size, 28);
  EXPECT_EQ(charLevel.color, 0x08000000u);

  const PptBytes rgb = PptJoin({PptLe32({1u << 18}), PptLe32({0xFE00FF00})});
  CPptStream rgbStream(rgb);
  ASSERT_TRUE(PptReadCharException(rgbStream, charLevel));
  EXPECT_EQ(charLevel.color, 0xFE00FF00u);

  // A tab-stop count past the stream fails without moving past it.
  const PptBytes tabs = PptJoin({PptLe32({1u << 20}), PptLe16({0xFFFF})});
  // 65535 tab stops would need 262140 bytes, and none follow the count.
  CPptStream tabStream(tabs);
  EXPECT_FALSE(PptReadParaException(tabStream, paraLevel));
}

}  // namespace

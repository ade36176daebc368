// The colour-word steps the colour choosers share: palette resolution, scheme switches, the
// channels shown and the word made from edited channels, with the no-colour bit kept throughout.
#include <gtest/gtest.h>

#include "model/base/color/color_palette.h"
#include "toolkit/colors/color_word.h"

namespace {

// Checks the functions that turn one colour word into another: an index into its palette entry,
// RGB into CMYK and back, a word into editable channels and channels into a word. The tests build
// words from a kind constant and value bits, pass them with the fixture's palette or with none,
// and compare the results exactly. Red sits in the lowest byte of an RGB word, and CMYK
// percentages take seven bits each from the bottom up. The fixture is built anew for each test, so
// its palette never carries a change from one to the next.
constexpr uint32_t kRed = KV_COLOR::kRgb | 0x0000FF;
// Cyan 10, magenta 20, yellow 30, black 40.
constexpr uint32_t kSomeCmyk = KV_COLOR::kCmyk | 10 | 20 << 7 | 30 << 14 | 40 << 21;

class ColorWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // After this call index 1 is red and index 2 yellow, and tests below rely on both. Entry 200
    // is then overwritten with a CMYK colour, so that one index leads to the other scheme.
    InitDefaultColorPalette(m_table);
    m_table[200].color = KV_COLOR(kSomeCmyk);
  }
  KV_COLOR_WA WithBytes(uint32_t word, uint8_t transparency) {
    KV_COLOR_WA colour(word);
    // Non-zero side bytes let a test tell a word passed through whole from one rebuilt from the
    // palette.
    colour.transparency = transparency;
    colour.changes = KV_COLOR_WA::kColorChanged;
    return colour;
  }
  KVColorTable m_table;
};

TEST_F(ColorWordTest, ResolvingReplacesAnIndexByItsEntry) {
  struct Case {
    const char* name;
    uint32_t word;
    bool withTable;
    uint32_t resolved;
    bool bytesCleared;
  };
  const Case cases[] = {
      {"index", 1, true, kRed, true},
      {"index without colour", KV_COLOR::kNone | 1, true, KV_COLOR::kNone | kRed, true},
      {"index of a CMYK entry", 200, true, kSomeCmyk, true},
      {"no table: the grey it shows", 0x40, false, KV_COLOR::kRgb | 0x404040, true},
      {"direct colour stays", KV_COLOR::kRgb | 0x123456, true, KV_COLOR::kRgb | 0x123456, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A resolved index must come back with transparency 0 and no change flags, while a direct
    // colour keeps its 40 and its flag. Without a table the index itself is repeated in each
    // channel, so 0x40 gives 0x404040.
    const KV_COLOR_WA resolved = ResolveColor(WithBytes(c.word, 40), c.withTable ? &m_table : nullptr);
    EXPECT_EQ(resolved.GetWord(), c.resolved);
    EXPECT_EQ(resolved.transparency, c.bytesCleared ? 0 : 40);
    EXPECT_EQ(resolved.changes, c.bytesCleared ? 0 : KV_COLOR_WA::kColorChanged);
  }
}

TEST_F(ColorWordTest, SchemeSwitchesConvertAndKeepTheNoColourBit) {
  for (const uint32_t none : {0u, KV_COLOR::kNone}) {
    SCOPED_TRACE(none);
    const KV_COLOR_WA cmyk = ToScheme(KV_COLOR_WA(none | kRed), KVColorScheme::kCmyk, &m_table);
    // Red has no cyan, full magenta and yellow, and no black.
    EXPECT_EQ(cmyk.GetWord(), none | KV_COLOR::kCmyk | 0 | 100 << 7 | 100 << 14 | 0 << 21);
    // 100 percent becomes 254, not 255: red does not come back whole.
    const KV_COLOR_WA rgb = ToScheme(cmyk, KVColorScheme::kRgb, &m_table);
    // Green and blue each come out as 255 - 254 = 1.
    EXPECT_EQ(rgb.GetWord(), none | KV_COLOR::kRgb | 0xFF | 1 << 8 | 1 << 16);
    // A switch to the scheme the colour has leaves it alone.
    EXPECT_EQ(ToScheme(rgb, KVColorScheme::kRgb, &m_table).GetWord(), rgb.GetWord());
  }
  // A palette index is resolved before it is converted.
  EXPECT_EQ(ToScheme(KV_COLOR_WA(1), KVColorScheme::kCmyk, &m_table).GetWord(),
            KV_COLOR::kCmyk | 100 << 7 | 100 << 14);
}

TEST_F(ColorWordTest, SchemeFollowsTheColourOrItsEntry) {
  EXPECT_EQ(SchemeOf(KV_COLOR(kRed), &m_table), KVColorScheme::kRgb);
  EXPECT_EQ(SchemeOf(KV_COLOR(kSomeCmyk | KV_COLOR::kNone), &m_table), KVColorScheme::kCmyk);
  EXPECT_EQ(SchemeOf(KV_COLOR(200), &m_table), KVColorScheme::kCmyk);
  EXPECT_EQ(SchemeOf(KV_COLOR(1), &m_table), KVColorScheme::kRgb);
}

TEST_F(ColorWordTest, ChannelsOfEachKind) {
  const KVColorChannels red{KVColorScheme::kRgb, {255, 0, 0, 0}};
  const KVColorChannels some{KVColorScheme::kCmyk, {10, 20, 30, 40}};
  // Channels are read from the low byte up: 0x30201F gives red 0x1F, green 0x20 and blue 0x30. The
  // fourth slot stays 0 for RGB.
  EXPECT_EQ(ChannelsOf(KV_COLOR(KV_COLOR::kRgb | 0x30201F), &m_table),
            (KVColorChannels{KVColorScheme::kRgb, {0x1F, 0x20, 0x30, 0}}));
  EXPECT_EQ(ChannelsOf(KV_COLOR(kSomeCmyk), &m_table), some);
  EXPECT_EQ(ChannelsOf(KV_COLOR(KV_COLOR::kNone | 1), &m_table), red);
  EXPECT_EQ(ChannelsOf(KV_COLOR(200), &m_table), some);
  // Nothing to show: the controls keep what they show.
  EXPECT_EQ(ChannelsOf(KV_COLOR(0x40), nullptr), (KVColorChannels{KVColorScheme::kRgb, {64, 64, 64, 0}}));
  EXPECT_FALSE(ChannelsOf(KV_COLOR(KV_COLOR::kReserved), &m_table).has_value());
  EXPECT_EQ(red.Count(), 3);
  EXPECT_EQ(some.Count(), 4);
}

TEST_F(ColorWordTest, EditedChannelsAreHeldToTheirRange) {
  struct Case {
    KVColorChannels channels;
    uint32_t word;
  };
  // For RGB, 300 is cut to 255, -5 is raised to 0 and the fourth value, 99, is dropped. For CMYK
  // the limits are 0 and 100, which also keeps each value inside its seven bits.
  const Case cases[] = {
      {{KVColorScheme::kRgb, {300, -5, 7, 99}}, KV_COLOR::kRgb | 0xFF | 7 << 16},
      {{KVColorScheme::kCmyk, {101, 50, -1, 100}}, KV_COLOR::kCmyk | 100 | 50 << 7 | 0 << 14 | 100 << 21},
      {{KVColorScheme::kCmyk, {10, 20, 30, 40}}, kSomeCmyk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorOfChannels(c.channels).GetWord(), c.word);
    // Shown again, the clamped channels read back as the word's.
    EXPECT_EQ(ColorOfChannels(*ChannelsOf(ColorOfChannels(c.channels), nullptr)).GetWord(), c.word);
  }
}

TEST_F(ColorWordTest, ScreenColourLeavesTheNoColourBitOut) {
  EXPECT_EQ(ScreenColorOf(KV_COLOR(KV_COLOR::kNone | kRed), &m_table), 0x0000FFu);
  EXPECT_EQ(ScreenColorOf(KV_COLOR(KV_COLOR::kNone | 1), &m_table), 0x0000FFu);
  EXPECT_EQ(ScreenColorOf(KV_COLOR(2), &m_table), 0x00FFFFu);
}

TEST_F(ColorWordTest, TransparencyIsAPercentage) {
  EXPECT_EQ(TransparencyPercent(-3), 0);
  EXPECT_EQ(TransparencyPercent(55), 55);
  EXPECT_EQ(TransparencyPercent(250), 100);
}

TEST_F(ColorWordTest, NoColourBitIsCopiedBothWays) {
  // The first argument gives the value and the second only the bit, so the bit can be removed as
  // well as added while the 5 stays.
  EXPECT_EQ(WithNoneBitOf(KV_COLOR(KV_COLOR::kNone | 5), KV_COLOR(7)).GetWord(), 5u);
  EXPECT_EQ(WithNoneBitOf(KV_COLOR(5), KV_COLOR(KV_COLOR::kNone | 7)).GetWord(), KV_COLOR::kNone | 5);
}

}  // namespace

// Colour-list texts as property values hold them: which texts are lists, and the colours and
// normal texts they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/lists/color_list.h"

namespace {

struct ColourListCase {
  std::u16string text;
  bool valid;
  std::vector<std::u16string> texts;  // the entries' normal texts, in order
};

// The colour words the normal texts stand for: red lowest, then green, then blue.
uint32_t WordOf(const std::u16string& text) {
  const auto pair = [&](size_t at) {
    return static_cast<uint32_t>(std::stoul(std::string(text.begin() + at, text.begin() + at + 2), nullptr, 16));
  };
  return KV_COLOR::kRgb | pair(1) | (pair(3) << 8) | (pair(5) << 16);
}

class ColourListParseTest : public ::testing::TestWithParam<ColourListCase> {};

TEST_P(ColourListParseTest, GivesTheColoursAndTheirNormalTexts) {
  const ColourListCase& sample = GetParam();
  CKVColorList list;
  int32_t count = -1;
  EXPECT_EQ(list.Parse(sample.text, count), sample.valid);
  ASSERT_EQ(count, static_cast<int32_t>(sample.texts.size()));
  for (int32_t index = 0; index < count; ++index) {
    KV_COLOR colour;
    std::u16string text;
    ASSERT_TRUE(list.GetEntry(index, colour, text));
    EXPECT_EQ(text, sample.texts[static_cast<size_t>(index)]);
    EXPECT_EQ(colour.GetWord(), WordOf(text));
  }
  KV_COLOR past;
  std::u16string pastText = u"kept";
  EXPECT_FALSE(list.GetEntry(count, past, pastText));
  EXPECT_EQ(pastText, u"kept");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColourListParseTest,
    ::testing::Values(ColourListCase{u"#ff0000;#00FF00", true, {u"#FF0000", u"#00FF00"}},
                      ColourListCase{u"#FF0000;", true, {u"#FF0000"}},
                      ColourListCase{u"#FF0000", false, {}},
                      ColourListCase{u"#FF0000;;#0000FF", true, {u"#FF0000", u"#000000", u"#0000FF"}},
                      ColourListCase{u" # 12 34 56 ; #abcdef ;", true, {u"#123456", u"#ABCDEF"}},
                      // Missing digits are zeros: a single F is a dark red, a bare # is black.
                      ColourListCase{u"#F;#;", true, {u"#F00000", u"#000000"}},
                      ColourListCase{u";", true, {u"#000000"}},
                      ColourListCase{u"#12345678;", false, {}},
                      ColourListCase{u"#GG0000;", false, {}},
                      ColourListCase{u"red;", false, {}},
                      ColourListCase{u"#FF0000;blue", false, {}},
                      // What stands before the first entry is not read.
                      ColourListCase{u"colours: #00FF00;", true, {u"#00FF00"}}));

TEST(ColourListTest, AnEmptyTextEmptiesTheListAndLeavesTheCount) {
  CKVColorList list;
  int32_t count = 0;
  ASSERT_TRUE(list.Parse(u"#010203;#040506;", count));
  ASSERT_EQ(count, 2);
  EXPECT_FALSE(list.Parse(u"", count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_FALSE(list.IsValid());
}

TEST(ColourListTest, AnInvalidTextLeavesNoEntryOfTheOneBefore) {
  CKVColorList list;
  int32_t count = 0;
  ASSERT_TRUE(list.Parse(u"#010203;", count));
  EXPECT_FALSE(list.Parse(u"#010203;#XYZ;", count));
  EXPECT_EQ(count, 0);
  KV_COLOR colour;
  std::u16string text;
  EXPECT_FALSE(list.GetEntry(0, colour, text));
}

}  // namespace

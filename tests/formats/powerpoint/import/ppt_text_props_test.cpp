#include <gtest/gtest.h>

#include "formats/powerpoint/import/shapes/ppt_text_props.h"
#include "tests/formats/powerpoint/import/ppt_test_bytes.h"

namespace {

TEST(PptTextPropsTest, ParagraphAndCharacterRuns) {
  // Two paragraphs over 10 characters: the first centred with spacing, at level 0x0300 (its
  // high byte, 3); the second at 0x0900 (4 at most) with two tab stops to pass. Then two
  // character runs.
  const PptBytes body = PptJoin({
      PptLe32({6}), PptLe16({0x0300}), PptLe32({0x800 | 0x1000 | 0x2000}), PptLe16({1, 80, 12}),
      PptLe32({4}), PptLe16({0x0900}), PptLe32({0x100000 | 0x4000}), PptLe16({30, 2}), PptLe32({100, 200}),
      PptLe32({0x10003}), PptLe32({0x1 | 0x20000 | 0x40000 | 0x80000}), PptLe16({1, 28}), PptLe32({0x05000000}),
      PptLe16({static_cast<uint16_t>(-25)}),
      PptLe32({4}), PptLe32({0x40000 | 0x8000000}), PptLe32({0xFE00FF00}), PptLe16({7}),
  });
  CPptStream stream(body);
  const PptStyleTextProp props = PptReadStyleTextProp(stream, static_cast<uint32_t>(body.size()), 2, 10);
  ASSERT_EQ(props.paragraphs.size(), 2u);
  EXPECT_EQ(props.paragraphs[0].level, 3);
  EXPECT_EQ(props.paragraphs[0].alignment, 1);
  EXPECT_EQ(props.paragraphs[0].lineSpacing, 80);
  EXPECT_EQ(props.paragraphs[0].spaceBefore, 12);
  EXPECT_EQ(props.paragraphs[1].level, 4);
  EXPECT_EQ(props.paragraphs[1].spaceAfter, 30);
  ASSERT_EQ(props.characters.size(), 2u);
  EXPECT_EQ(props.characters[0].count, 3u);  // the low 16 bits
  EXPECT_EQ(props.characters[0].style, 1);
  EXPECT_EQ(props.characters[0].size, 28);
  EXPECT_EQ(props.characters[0].color, 0x08000005u);
  EXPECT_EQ(props.characters[0].position, -25);
  EXPECT_EQ(props.characters[1].color, 0xFE00FF00u);
  EXPECT_EQ(stream.Tell(), body.size());
}

TEST(PptTextPropsTest, RunsStopAtTheBodyAndTheText) {
  // A paragraph run whose fields run past the body is dropped, and so is everything after.
  const PptBytes cut = PptJoin({PptLe32({5}), PptLe16({0}), PptLe32({0x800}), PptBytes{1}});
  CPptStream stream(PptJoin({cut, PptBytes(40, 0xFF)}));
  PptStyleTextProp props = PptReadStyleTextProp(stream, static_cast<uint32_t>(cut.size()), 3, 5);
  EXPECT_TRUE(props.paragraphs.empty());
  EXPECT_TRUE(props.characters.empty());

  // Paragraph runs end once their counts pass the text; a huge paragraph count costs nothing.
  const PptBytes runs = PptJoin({PptLe32({20}), PptLe16({0}), PptLe32({0}), PptLe32({1}), PptLe16({0}), PptLe32({0})});
  CPptStream second(runs);
  props = PptReadStyleTextProp(second, static_cast<uint32_t>(runs.size()), 0xFFFFFFFF, 5);
  EXPECT_EQ(props.paragraphs.size(), 1u);
}

TEST(PptTextPropsTest, RulerMargins) {
  // Levels and tab size, one tab stop, then margins of levels 1 and 3 and an indent of level 1.
  const PptBytes body = PptJoin({PptLe32({0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x100}), PptLe16({5, 576, 1, 100, 0}),
                                 PptLe16({144, 50, 288})});
  CPptStream stream(body);
  const auto margins = PptReadTextRuler(stream, static_cast<uint32_t>(body.size()));
  EXPECT_EQ(margins[0], 144);
  EXPECT_FALSE(margins[1].has_value());
  EXPECT_EQ(margins[2], 288);
  CPptStream empty(PptLe32({0xF8}));
  EXPECT_FALSE(PptReadTextRuler(empty, 4)[0].has_value());
}

TEST(PptTextPropsTest, ShapeTextLineBreaks) {
  const PptShapeText chars = PptShapeTextFromChars(std::u16string(u"A\rB\vC\nD"));
  EXPECT_EQ(chars.text, u"A\nB\nC\nD");
  EXPECT_EQ(chars.paragraphs, 3u);  // the line feed already there is not counted
  const PptShapeText bytes = PptShapeTextFromBytes(std::u16string(u"A\vB\nC\0rest", 10));
  EXPECT_EQ(bytes.text, u"A\nB\nC");
  EXPECT_EQ(bytes.paragraphs, 3u);
}

TEST(PptTextPropsTest, SpacingLengths) {
  const struct {
    int16_t value;
    double size;
    double length;
  } cases[] = {{50, 20, 35.277777777777777}, {0, 20, 0}, {-576, 20, 254}, {-288, 99, 127}};
  for (const auto& c : cases) EXPECT_NEAR(PptSpacingLength(c.value, c.size), c.length, 1e-9) << c.value;
}

}  // namespace

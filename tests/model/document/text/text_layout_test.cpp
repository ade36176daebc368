/*
 * Tests how a text block is laid out: line breaks, tabs, alignment, spacing, hit tests, measuring,
 * run boxes and the relayout after an edit. A typical test sets format cells, calls its fixture's
 * Layout and compares the lines and character advances with multiples of one character width and
 * one line height, which a fixed measuring port makes predictable. Where a test changes a laid out
 * block and wants a full layout, it invalidates the advances first. The last tests place the block
 * on a document page and feed it extreme format values.
 */
#include "model/drawables/shapes/shape.h"
#include "model/text/layout/text_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "model/document/document.h"
#include "model/cells/hyperlink.h"
#include "model/document/containers/master_doc.h"
#include "model/text/text_block.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

using kvtest::LayoutFixture;
// The cases below place kChar between 31.75 and 32: four characters reach the default tab step of
// 127, and 48 is already past the middle of the second character. Six characters therefore fit in
// a width of 200 and seven do not.
constexpr double kChar = LayoutFixture::kChar;
constexpr double kLine = LayoutFixture::kLine;

// The ends hold, for each line, the index just past its last character, counting spaces and line
// feeds, so the last end is the text length.
struct BreakCase {
  const char* name;
  std::u16string text;
  double width;
  std::vector<int32_t> ends;
};

TEST(TextLayout, LinesBreakAtSpacesHyphensAndWhereAWordRunsOut) {
  // At width 200, "aaa bbb ccc" gets as far as "aaa bb" before a character fails to fit, so the
  // break goes back behind the space and the line ends at 4. "abcdefghij" has no such place and is
  // cut after the six characters that fit. A line feed belongs to the line it closes, so "ab" with
  // a final line feed ends at 3 and the empty line after it ends at 3 too.
  const BreakCase cases[] = {
      {"fits", u"ab cd", 200.0, {5}},
      {"after the last space", u"aaa bbb ccc", 200.0, {4, 8, 11}},
      {"after a hyphen", u"aaa-bbbb", 200.0, {4, 8}},
      {"space just before the break", u"aaaaa bb", 200.0, {6, 8}},
      {"long word before the first misfit", u"abcdefghij", 200.0, {6, 10}},
      {"wide characters stand alone", u"WW", 100.0, {1, 2, 2}},
      {"hard line ends", u"aa\nbb", 200.0, {3, 5}},
      {"final line feed adds an empty line", u"ab\n", 200.0, {3, 3}},
      {"empty text", u"", 200.0, {0}},
  };
  for (const BreakCase& c : cases) {
    LayoutFixture f;
    f.Layout(c.text, c.width);
    EXPECT_EQ(f.LineEnds(), c.ends) << c.name;
  }
}

TEST(TextLayout, LineWidthsFlagsAndHeightsFollowTheBreaks) {
  LayoutFixture f;
  f.Layout(u"aaa bbb ccc\nd");
  ASSERT_EQ(f.LineEnds(), (std::vector<int32_t>{4, 8, 12, 13}));
  EXPECT_DOUBLE_EQ(f.Line(0).width, 4 * kChar);  // the space stays on the line
  EXPECT_DOUBLE_EQ(f.Line(2).width, 3 * kChar);  // the line feed adds nothing
  EXPECT_EQ(f.Line(0).flags, KVTextLine::kFirstOfParagraph | KVTextLine::kSpacingNotNegative);
  EXPECT_EQ(f.Line(1).flags, KVTextLine::kSpacingNotNegative);
  EXPECT_EQ(f.Line(2).flags, KVTextLine::kEndsWithLineFeed | KVTextLine::kSpacingNotNegative);
  EXPECT_EQ(f.Line(3).flags, KVTextLine::kFirstOfParagraph | KVTextLine::kSpacingNotNegative);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(f.Line(i).y, i * kLine);
    EXPECT_DOUBLE_EQ(f.Line(i).height, kLine);
    ASSERT_NE(f.Line(i).font, nullptr);
    EXPECT_EQ(f.Line(i).font->size, 72);
  }
  // The line feed is character 11, so the visible part stops there although the line's end is 12.
  // The right edge adds 16 to the width for the line feed.
  EXPECT_EQ(f.Line(2).VisibleEnd(), 11);
  EXPECT_DOUBLE_EQ(f.Line(2).RightEdge(), 3 * kChar + 16.0);
}

TEST(TextLayout, AnEmptyTextIsOneLineOfTheFirstRowsHeight) {
  LayoutFixture f;
  f.Layout(u"");
  // With no character to measure, the height still comes from the first character row, so the line
  // is a full kLine high.
  ASSERT_EQ(f.text->GetLines().Count(), 1);
  EXPECT_DOUBLE_EQ(f.Line(0).height, kLine);
  EXPECT_DOUBLE_EQ(f.Line(0).width, 0.0);
  EXPECT_DOUBLE_EQ(GetTextHeight(f.text->GetLines()), kLine);
}

// A stop is an alignment and a position. Alignment 0 is left, 1 right, 2 centre, 3 decimal point
// and 4 decimal comma.
struct TabCase {
  const char* name;
  std::vector<std::pair<uint8_t, float>> stops;
  std::u16string text;
  int32_t probe;  // a character whose left edge is checked
  double probeX;
  double lineWidth;
};

TEST(TextLayout, TabsAdvanceToStopsAndAlignTheTextAfterThem) {
  // An aligned tab gives up width to the text behind it: with a right stop at 200, "ab" starts at
  // 200 - 2 * kChar and ends at 200. "abc" is wider than the stop at 40 allows, so its tab shrinks
  // to nothing and the text starts at 0 and runs past the stop. At a decimal stop the separator
  // itself starts on the position: the comma of "3,25" is at 254, and three characters follow from
  // there.
  const TabCase cases[] = {
      {"default step from 0", {}, u"\tX", 1, 127.0, 127.0 + kChar},
      {"default stop strictly beyond x", {}, u"aaaa\tX", 5, 254.0, 254.0 + kChar},
      {"stops in vector order", {{0, 50.0f}, {0, 300.0f}}, u"\ta\tb", 3, 300.0, 300.0 + kChar},
      {"right tab", {{1, 200.0f}}, u"\tab", 1, 200.0 - 2 * kChar, 200.0},
      {"centre tab", {{2, 200.0f}}, u"\tab", 1, 200.0 - kChar, 200.0 + kChar},
      {"decimal point", {{3, 254.0f}}, u"\t12.5", 3, 254.0, 254.0 + 2 * kChar},
      {"decimal comma", {{4, 254.0f}}, u"\t3,25", 2, 254.0, 254.0 + 3 * kChar},
      {"right tab used up", {{1, 40.0f}}, u"\tabc", 2, kChar, 3 * kChar},
  };
  for (const TabCase& c : cases) {
    LayoutFixture f;
    for (const auto& [align, position] : c.stops) f.AddTab(align, position);
    // A width of 2000 keeps each case on one line, so only the tabs decide the positions.
    f.Layout(c.text, 2000.0);
    ASSERT_EQ(f.LineEnds().size(), 1u) << c.name;
    EXPECT_DOUBLE_EQ(XOfChar(f.text->GetLines(), c.probe, 0, f.text->GetCharAdvances()), c.probeX)
        << c.name;
    EXPECT_DOUBLE_EQ(f.Line(0).width, c.lineWidth) << c.name;
  }
}

TEST(TextLayout, ATabThatDoesNotFitStartsTheNextLineFromItsFirstStop) {
  LayoutFixture f;
  f.Layout(u"aaaaa\tb", 200.0);
  // Five characters end near 160, and the next stop, 254, lies past the width of 200. The tab
  // moves to the second line, where it is measured again from 0 and reaches the stop at 127.
  ASSERT_EQ(f.LineEnds(), (std::vector<int32_t>{5, 7}));
  EXPECT_DOUBLE_EQ(f.text->GetCharAdvances().At(5), 127.0);
  EXPECT_DOUBLE_EQ(XOfChar(f.text->GetLines(), 6, 1, f.text->GetCharAdvances()), 127.0);
}

TEST(TextLayout, NextTabStopWithTheDefaultStep) {
  LayoutFixture f;
  // Starting at -1 shows that the 0 checked below was written by NextTabStop.
  int32_t align = -1;
  EXPECT_DOUBLE_EQ(NextTabStop(*f.text, 0.0, align), 127.0);
  EXPECT_EQ(align, 0);
  // A stop must lie strictly beyond x, otherwise a tab that starts exactly at 127 would have no
  // width.
  EXPECT_DOUBLE_EQ(NextTabStop(*f.text, 127.0, align), 254.0);
  // A step that is not positive falls back to the fresh block's step instead of never moving.
  f.text->GetFormat().m_defTabStop.SetValue(0.0f);
  EXPECT_DOUBLE_EQ(NextTabStop(*f.text, 10.0, align), 127.0);
}

// Alignment 0 is left, 1 centre and 2 right. The expected x is the line's left end in a box 200
// wide.
struct AlignCase {
  uint8_t hAlign;
  float leftMargin;
  float rightMargin;
  double x;
};

TEST(TextLayout, HorizontalAlignmentPlacesTheLineInsideTheMargins) {
  // The margins narrow the box before the line is placed: 10 on each side leaves 180, and a right
  // aligned line of two characters starts at 10 + 180 - 2 * kChar.
  const AlignCase cases[] = {
      {0, 0.0f, 0.0f, 0.0},
      {1, 0.0f, 0.0f, (200.0 - 2 * kChar) / 2.0},
      {2, 0.0f, 0.0f, 200.0 - 2 * kChar},
      {2, 10.0f, 10.0f, 10.0 + 180.0 - 2 * kChar},
      {0, 250.0f, 0.0f, 200.0},  // a left end past the box stops at its width
  };
  for (const AlignCase& c : cases) {
    LayoutFixture f;
    f.text->GetParagraphRow(0)->m_hAlign.SetValue(c.hAlign);
    f.text->GetFormat().m_leftMargin.SetValue(c.leftMargin);
    f.text->GetFormat().m_rightMargin.SetValue(c.rightMargin);
    f.Layout(u"ab");
    EXPECT_DOUBLE_EQ(f.Line(0).x, c.x) << int(c.hAlign) << " " << c.leftMargin;
  }
}

struct VerticalCase {
  uint8_t align;
  float top;
  float bottom;
  double y;
};

TEST(TextLayout, VerticalAlignmentMovesTheLinesAndMayMoveThemAboveTheTop) {
  // Alignment 0 is top, 1 middle and 2 bottom. In the last case the sum comes to 94 - kLine: the
  // line's bottom rests on the bottom margin of 6, and the top margin cancels out.
  const VerticalCase cases[] = {
      {0, 0.0f, 0.0f, 0.0},
      {0, 10.0f, 0.0f, 10.0},
      {1, 0.0f, 0.0f, (100.0 - kLine) / 2.0},  // taller than the box of 100: above the top
      {2, 0.0f, 0.0f, 100.0 - kLine},
      {2, 10.0f, 6.0f, 100.0 - 6.0 - (10.0 + kLine) + 10.0},
  };
  for (const VerticalCase& c : cases) {
    LayoutFixture f;
    f.text->GetFormat().m_verticalAlign.SetValue(c.align);
    f.text->GetFormat().m_topMargin.SetValue(c.top);
    f.text->GetFormat().m_bottomMargin.SetValue(c.bottom);
    f.Layout(u"ab");
    EXPECT_DOUBLE_EQ(f.Line(0).y, c.y) << int(c.align);
  }
}

TEST(TextLayout, LineSpacingGivesTheLineHeight) {
  // Zero keeps the font's own line height, a positive value is the height itself, and a negative
  // one is a percentage of the own height, so -150 gives 1.5 * kLine.
  const std::pair<float, double> cases[] = {{0.0f, kLine},
                                            {300.0f, 300.0},
                                            {-150.0f, 1.5 * kLine},
                                            {-100.0f, kLine},
                                            {-50.0f, kLine / 2}};
  for (const auto& [spacing, height] : cases) {
    LayoutFixture f;
    f.text->GetParagraphRow(0)->m_lineSpacing.SetValue(spacing);
    f.Layout(u"a\nb");
    EXPECT_DOUBLE_EQ(f.Line(0).height, height) << spacing;
    EXPECT_DOUBLE_EQ(f.Line(1).y, height) << spacing;
    // Zero counts as not negative, so the flag alone does not tell a fixed height from the font's
    // own.
    EXPECT_EQ((f.Line(0).flags & KVTextLine::kSpacingNotNegative) != 0, spacing >= 0.0f);
  }
}

TEST(TextLayout, ParagraphSpacingAndIndents) {
  LayoutFixture f;
  CKVParagraphRow& row = *f.text->GetParagraphRow(0);
  row.m_spaceBefore.SetValue(10.0f);
  row.m_spaceAfter.SetValue(20.0f);
  f.Layout(u"a\nb");
  EXPECT_DOUBLE_EQ(f.Line(0).y, 0.0);  // no space before the first paragraph
  // The space after one paragraph and the space before the next add up, 20 + 10; the larger does
  // not replace the smaller.
  EXPECT_DOUBLE_EQ(f.Line(1).y, kLine + 20.0 + 10.0);

  LayoutFixture g;
  CKVParagraphRow& indented = *g.text->GetParagraphRow(0);
  indented.m_firstIndent.SetValue(20.0f);
  indented.m_leftIndent.SetValue(10.0f);
  indented.m_rightIndent.SetValue(5.0f);
  // The first line has 200 - 30 - 5 for five characters, the next 200 - 10 - 5.
  g.Layout(u"abcdefgh\nij");
  // The first line's 165 holds five characters. The second line's 185 would hold five as well,
  // enough for "fgh" and its line feed, which gives the end 9.
  EXPECT_EQ(g.LineEnds(), (std::vector<int32_t>{5, 9, 11}));
  EXPECT_DOUBLE_EQ(g.Line(0).x, 30.0);
  // The wrapped line keeps the left indent of 10 and drops the first indent, which is added to it
  // on the lines at 30.
  EXPECT_DOUBLE_EQ(g.Line(1).x, 10.0);
  EXPECT_DOUBLE_EQ(g.Line(2).x, 30.0);  // every hard paragraph starts with the first indent
}

TEST(TextLayout, CaretIndexFollowsTheHalvesOfTheCharacters) {
  LayoutFixture f;
  const KVTextLines& lines = f.Layout(u"abc\nde");
  const KVCharAdvances& advances = f.text->GetCharAdvances();
  // The caret goes to the nearer side of a character. The middle of the second one lies between 47
  // and 48, so 47 gives index 1 and 48 gives 2. A point far to the right stops at 3, before the
  // line feed.
  const std::pair<double, int32_t> cases[] = {{-5.0, 0}, {10.0, 0},      {20.0, 1}, {47.0, 1},
                                              {48.0, 2}, {3 * kChar, 3}, {500.0, 3}};
  for (const auto& [x, index] : cases) {
    EXPECT_EQ(CharIndexAtX(lines, 0, x, advances, false), index) << x;
  }
  EXPECT_EQ(CharIndexAtX(lines, 0, 500.0, advances, true), 4);  // after the line feed
  int32_t line = -1;
  EXPECT_EQ(HitTestCaret(lines, {40.0, kLine + 1.0}, advances, false, line), 5);
  EXPECT_EQ(line, 1);
}

TEST(TextLayout, CharacterHitsOnlyInsideTheLines) {
  LayoutFixture f;
  const KVTextLines& lines = f.Layout(u"abc\n\nd");
  const KVCharAdvances& advances = f.text->GetCharAdvances();
  struct HitCase {
    KV_DPOINT point;
    int32_t index;
    int32_t line;
  };
  // Unlike the caret test, a point outside the lines gives -1 and not the nearest position. The
  // right edge still counts, so 3 * kChar hits the c at index 2. Both line feeds take an index,
  // which makes the d character 5.
  const HitCase cases[] = {
      {{10.0, 100.0}, 0, 0},        {{40.0, 100.0}, 1, 0},
      {{3 * kChar, 0.0}, 2, 0},     {{-1.0, 100.0}, -1, -1},
      {{5.0, -1.0}, -1, -1},        {{5.0, kLine + 5}, -1, -1},  // empty line
      {{5.0, 2 * kLine + 5}, 5, 2}, {{5.0, 3 * kLine + 1}, -1, -1},
  };
  for (const HitCase& c : cases) {
    // No case expects 7, so the comparison also shows that a miss sets the line to -1.
    int32_t line = 7;
    EXPECT_EQ(HitTestChar(lines, c.point, advances, line), c.index)
        << c.point.x << "," << c.point.y;
    EXPECT_EQ(line, c.line) << c.point.x << "," << c.point.y;
  }
}

TEST(TextLayout, LinesOfPositionsAndHeights) {
  LayoutFixture f;
  const KVTextLines& lines = f.Layout(u"aa\nbb");
  EXPECT_EQ(LineAtY(lines, 0.0), 0);
  EXPECT_EQ(LineAtY(lines, kLine - 1), 0);
  EXPECT_EQ(LineAtY(lines, kLine), 1);
  // A y below the text gives the last line.
  EXPECT_EQ(LineAtY(lines, 5000.0), 1);
  EXPECT_EQ(LineOfChar(lines, 3, false, 0), 1);
  EXPECT_EQ(LineOfChar(lines, 3, true, 0), 0);
  // The search includes the line it starts from. When no line is left, the result is the line
  // count, here 2.
  EXPECT_EQ(NextParagraphLine(lines, 1, KVTextLine::kFirstOfParagraph), 1);
  EXPECT_EQ(NextParagraphLine(lines, 2, KVTextLine::kFirstOfParagraph), 2);
  const KV_DPOINT caret = f.text->GetCaretPoint(1, 4);
  EXPECT_DOUBLE_EQ(caret.x, kChar);
  EXPECT_DOUBLE_EQ(caret.y, kLine);
  EXPECT_DOUBLE_EQ(XOfChar(lines, 3, 0, f.text->GetCharAdvances()), 2 * kChar + 16.0);
  KV_DRECT bounds;
  GetTextBounds(lines, bounds);
  // The 16 that XOfChar adds behind a line feed is not part of the bounds.
  EXPECT_DOUBLE_EQ(bounds.right, 2 * kChar);
  EXPECT_DOUBLE_EQ(bounds.bottom, 2 * kLine);
}

TEST(TextLayout, NaturalSizeOfTheOwnTextAndOfAnotherString) {
  LayoutFixture f;
  f.text->GetFormat().m_leftMargin.SetValue(10.0f);
  f.text->GetFormat().m_rightMargin.SetValue(20.0f);
  f.text->GetFormat().m_topMargin.SetValue(4.0f);
  f.text->GetFormat().m_bottomMargin.SetValue(6.0f);
  f.Layout(u"ab\nabcd");
  // The margins add 10 + 20 = 30 to each width and 4 + 6 = 10 to each height below.
  EXPECT_DOUBLE_EQ(f.text->GetNaturalWidth(), 30.0 + 4 * kChar);
  // The tab runs from the end of the a to the stop at 127, so the width of the a is already inside
  // the 127.
  EXPECT_DOUBLE_EQ(f.text->MeasureTextWidth(u"a\tb"), 30.0 + 127.0 + kChar);
  // Measuring another string leaves the block's own layout alone.
  EXPECT_TRUE(f.text->IsLineListValid());
  EXPECT_EQ(f.text->GetCharAdvances().measured, u"ab\nabcd");
  // A width of 230 less the margins of 30 leaves 200, where this string wraps into three lines.
  EXPECT_DOUBLE_EQ(f.text->MeasureHeightForWidth(u"aaa bbb ccc", 230.0), 10.0 + 3 * kLine);
  EXPECT_DOUBLE_EQ(f.text->MeasureHeightForWidth(2000.0), 10.0 + 2 * kLine);
  // The natural size: the widest line unwrapped, and the two lines at that width.
  const KV_DPOINT natural = f.text->GetNaturalSize();
  EXPECT_DOUBLE_EQ(natural.x, 30.0 + 4 * kChar);
  EXPECT_DOUBLE_EQ(natural.y, 10.0 + 2 * kLine);
}

TEST(TextLayout, AdvancesDoNotDependOnTheResolutionAndIncludeTheSpacing) {
  for (int dpi : {96, 120, 254}) {
    LayoutFixture f;
    // The resolution is set before the layout, because that is when the characters are measured.
    f.port.SetDpi(dpi);
    f.Layout(u"ab");
    EXPECT_DOUBLE_EQ(f.text->GetCharAdvances().At(1), kChar) << dpi;
  }
  LayoutFixture f;
  f.text->GetCharacterRow(0)->m_spacing.SetValue(2.0f);
  f.Layout(u"ab");
  EXPECT_DOUBLE_EQ(f.text->GetCharAdvances().At(0), kChar + 2.0);
}

TEST(TextLayout, RunBoxesSitOnTheLineBaseline) {
  LayoutFixture f;
  f.Layout(u"ab\tcd");
  f.text->SetSizeRange(36, nullptr, 3, 5);
  // The size changed after the text was laid out, so the advances measured at size 72 have to be
  // dropped before the runs are built.
  f.text->InvalidateCharAdvances();
  std::vector<KVTextRun> runs;
  LayoutLines(*f.text, runs, 0);
  // The tab at index 2 belongs to no run and separates the two boxes. Corner 0 is the top left of
  // a box and corner 2 its bottom right.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].first, 0);
  EXPECT_EQ(runs[0].end, 2);
  EXPECT_DOUBLE_EQ(runs[0].corners[2].x - runs[0].corners[0].x, 2 * kChar);
  EXPECT_EQ(runs[1].first, 3);
  EXPECT_EQ(runs[1].end, 5);
  // Size 36 at 254 dpi: 127 pixels, ascent 96 against the line's 191.
  EXPECT_DOUBLE_EQ(runs[1].corners[0].y - runs[0].corners[0].y, 191.0 - 96.0);
  // The first run starts at 0, and the tab carries the second one to the default stop at 127.
  EXPECT_DOUBLE_EQ(runs[1].corners[0].x - runs[0].corners[0].x, 127.0);
  // The line's last run reaches its right end and bottom.
  EXPECT_DOUBLE_EQ(runs[1].corners[2].y - runs[0].corners[0].y, kLine);
  EXPECT_DOUBLE_EQ(runs[1].corners[2].x - runs[1].corners[0].x, kChar);
}

TEST(TextLayout, AlignmentSignsAndFontSizeSteps) {
  LayoutFixture f;
  // The sign is 1 for left or top, 0 for the middle and -1 for right or bottom. A value outside 0
  // to 2, such as 7, counts as the middle.
  const std::pair<uint8_t, int32_t> cases[] = {{0, 1}, {1, 0}, {2, -1}, {7, 0}};
  for (const auto& [value, sign] : cases) {
    f.text->GetParagraphRow(0)->m_hAlign.SetValue(value);
    f.text->GetFormat().m_verticalAlign.SetValue(value);
    int32_t horizontal = 9;
    int32_t vertical = 9;
    GetAlignmentSigns(*f.text, nullptr, horizontal, vertical);
    EXPECT_EQ(horizontal, sign);
    EXPECT_EQ(vertical, sign);
  }
  // The steps follow a list of sizes and do not add one: 12 goes straight to 14. Below the list
  // the answer is 6, and from 72 upwards it is 72.
  const std::pair<int16_t, int16_t> next[] = {{13, 14}, {12, 14}, {100, 72}, {72, 72}, {1, 6}};
  for (const auto& [size, answer] : next) EXPECT_EQ(NextFontSize(size), answer) << size;
  // Going down, 100 drops to 72, while 6 and the even smaller 5 stay as they are.
  const std::pair<int16_t, int16_t> prev[] = {{13, 12}, {12, 11}, {100, 72}, {6, 6}, {5, 5}};
  for (const auto& [size, answer] : prev) EXPECT_EQ(PrevFontSize(size), answer) << size;
}

// An old line matches if its end is the same, as for lines before the edit, or the same after
// adding the change in text length, as for lines behind it. With two characters removed and three
// inserted, moved is 1, and an old end of 12 matches a new end of 13. Position and width must be
// exactly equal, since a line that shifted needs repainting too.
bool FoundUnchanged(const KVTextLines& before, const KVTextLine& line, int32_t moved) {
  for (const KVTextLine& old : before.lines) {
    if ((old.end == line.end || old.end + moved == line.end) && old.x == line.x &&
        old.y == line.y && old.width == line.width) {
      return true;
    }
  }
  return false;
}

// The small tolerance absorbs rounding, because the area and the line may reach the same edge
// through different sums.
bool Covers(const KV_DRECT& r, const KVTextLine& line) {
  return r.left <= line.x + 1e-9 && r.right >= line.x + line.width - 1e-9 &&
         r.top <= line.y + 1e-9 && r.bottom >= line.Bottom() - 1e-9;
}

// Random edits relaid incrementally must give what a full layout gives and repaint every line
// that changed.
TEST(TextLayout, RelayoutAfterAnEditMatchesAFullLayout) {
  // The fixed seed gives the same edits on every run, so a reported step can be repeated.
  std::mt19937 random(17);
  const char16_t alphabet[] = u"ab c-\n\tW";
  for (uint8_t vertical : {0, 1, 2}) {
    LayoutFixture f;
    f.text->GetFormat().m_verticalAlign.SetValue(vertical);
    f.text->GetParagraphRow(0)->m_hAlign.SetValue(1);
    f.text->GetParagraphRow(0)->m_firstIndent.SetValue(12.0f);
    f.Layout(u"aaa bbb\nccc ddd eee\n\nfff", 230.0);
    for (int step = 0; step < 60; ++step) {
      const int32_t length = f.text->GetTextLength();
      const int32_t start = static_cast<int32_t>(random() % (length + 1));
      // An edit removes up to two characters, cut off at the end of the text, and inserts up to
      // three. Both may be zero, so empty edits are covered as well.
      const int32_t end = std::min<int32_t>(length, start + random() % 3);
      std::u16string inserted;
      for (int n = random() % 4; n > 0; --n) inserted += alphabet[random() % 8];
      // This is a copy, because the edit below replaces the block's own lines.
      const KVTextLines before = f.text->GetLines();
      // The lines of both ends are looked up in the old layout, so this has to happen before the
      // text changes.
      const KVTextEditSpan from{start, LineOfChar(before, start, false, 0)};
      const KVTextEditSpan to{end, LineOfChar(before, end, false, 0)};
      f.Remove(start, end, nullptr, false);
      f.Type(inserted, start, nullptr, false);
      KV_DRECT a;
      KV_DRECT b;
      RelayoutAfterEdit(*f.text, from, to, static_cast<int32_t>(inserted.size()), a, b);
      // The incremental result is copied before the full layout overwrites it. The next step then
      // starts from the full layout, so differences cannot build up from step to step.
      const KVTextLines incremental = f.text->GetLines();
      f.text->InvalidateCharAdvances();
      f.text->EnsureLayout();
      const KVTextLines& full = f.text->GetLines();
      ASSERT_EQ(incremental.Count(), full.Count()) << step;
      for (int32_t i = 0; i < full.Count(); ++i) {
        const KVTextLine& x = incremental.lines[i];
        const KVTextLine& y = full.lines[i];
        EXPECT_EQ(x.end, y.end) << step << " line " << i;
        EXPECT_EQ(x.flags, y.flags) << step << " line " << i;
        EXPECT_NEAR(x.x, y.x, 1e-9) << step << " line " << i;
        EXPECT_NEAR(x.y, y.y, 1e-9) << step << " line " << i;
        EXPECT_NEAR(x.width, y.width, 1e-9) << step << " line " << i;
        // A line not found unchanged in the old layout lies in the area to repaint.
        const int32_t moved = static_cast<int32_t>(inserted.size()) - (end - start);
        // A changed line must lie wholly inside one of the two areas. Lines without width show
        // nothing and are left out.
        if (!FoundUnchanged(before, y, moved) && y.width > 0.0) {
          EXPECT_TRUE(Covers(a, y) || Covers(b, y)) << step << " line " << i;
        }
      }
    }
  }
}

}  // namespace

namespace {

TEST(TextLayout, HitTestsOfTheBlockUseTheLaidOutLines) {
  LayoutFixture f;
  f.Layout(u"ab\ncd");
  f.text->UpdateLocalFrame();
  const KV_DRECT& frame = f.text->GetLocalFrame();
  EXPECT_DOUBLE_EQ(frame.right, 2 * kChar);
  EXPECT_DOUBLE_EQ(frame.bottom, 2 * kLine);
  // The text block and its shape sit on the page unmoved: world points are local points.
  EXPECT_EQ(f.text->HitTestText({10.0, 10.0}), f.text.get());
  EXPECT_EQ(f.text->HitTestText({40.0, kLine + 10.0}), f.text.get());
  EXPECT_EQ(f.text->HitTestText({70.0, 10.0}), nullptr);  // right of the frame
  // The x of 150 is right of the text, which ends near 64, but inside the box 200 wide, so the box
  // test hits where the text test would not.
  EXPECT_EQ(f.text->HitTestTextBox({150.0, 90.0}), f.text.get());
  EXPECT_EQ(f.text->HitTestTextBox({150.0, 400.0}), f.text.get());  // text below the box
  EXPECT_EQ(f.text->HitTestTextBox({250.0, 10.0}), nullptr);

  f.text->GetCharacterRow(0)->m_hyperlink.SetValue(5);
  // The only character row covers the whole text, so a point on a character gives its link id, and
  // a point beside the text gives 0.
  EXPECT_EQ(f.text->HitTestHyperlink({10.0, 10.0}), 5);
  EXPECT_EQ(f.text->HitTestHyperlink({100.0, 10.0}), 0);

  // Hiding the text switches off both hit tests, although the lines and the link are still there.
  f.shape->GetShowTextCell().SetValue(false);
  EXPECT_EQ(f.text->HitTestText({10.0, 10.0}), nullptr);
  EXPECT_EQ(f.text->HitTestHyperlink({10.0, 10.0}), 0);
}

}  // namespace

namespace {

// A text block on a page of a document, measured through the fixed port.
struct DocumentLayoutFixture {
  kvtest::FixedMeasurePort port;
  CKVDocument document;
  CKVShape* shape = nullptr;
  // Declared after the document, so the text is destroyed before the shape it was created for.
  std::unique_ptr<CKVText> text;

  DocumentLayoutFixture() {
    // The draw context holds a bare pointer to the port, so the destructor resets it before the
    // port goes away. The font metrics cache is shared, and it is emptied at both ends so that
    // sizes measured through one port do not serve another.
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
    auto owned = std::make_unique<CKVPage>();
    CKVPage* page = owned.get();
    document.AppendPage(std::move(owned));
    auto made = std::make_unique<CKVShape>(page);
    // The pointer is taken before the page becomes the owner; the shape lives as long as the
    // document keeps its page.
    shape = made.get();
    page->AppendPaint(std::move(made));
    text = CreateTextBlock(shape);
    text->GetCharacterRow(0)->m_size.SetValue(72);
  }
  ~DocumentLayoutFixture() {
    text->Clear(false);
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }
  void Layout(const std::u16string& chars, double width) {
    text->SetText(chars.data(), static_cast<int32_t>(chars.size()), nullptr);
    text->GetWidthCell().SetValue(width);
    text->InvalidateCharAdvances();
    text->EnsureLayout();
  }
};

TEST(TextLayout, TheDrawingScaleKeepsThePrintedSize) {
  DocumentLayoutFixture f;
  // At scale 2 characters, tab step, margin and line height all double. The tab starts at 2 *
  // kChar and ends at the doubled step, so its advance is the difference.
  ASSERT_TRUE(f.document.SetDrawingScale(2.0));
  f.text->GetFormat().m_leftMargin.SetValue(10.0f);
  f.text->GetParagraphRow(0)->m_hAlign.SetValue(0);
  f.Layout(u"a\tb", 2000.0);
  const KVTextLines& lines = f.text->GetLines();
  EXPECT_DOUBLE_EQ(f.text->GetCharAdvances().At(0), 2 * kChar);
  EXPECT_DOUBLE_EQ(f.text->GetCharAdvances().At(1), 2 * 127.0 - 2 * kChar);  // step 254
  EXPECT_DOUBLE_EQ(lines.lines[0].x, 20.0);
  EXPECT_DOUBLE_EQ(lines.lines[0].height, 2 * kLine);
}

TEST(TextLayout, HyperlinkAreasAreTheRunBoxesOfKnownLinks) {
  DocumentLayoutFixture f;
  CKVHyperlinkBook& book = f.document.GetIndexDecoder().GetHyperlinkBook();
  // The book has to know id 4, because a row that names an unknown id gives no area.
  ASSERT_TRUE(book.AddLinkWithId(4, KVHyperlinkDesc{}));
  f.Layout(u"ab cd", 2000.0);
  f.text->SetSizeRange(36, nullptr, 3, 5);  // a row of its own for "cd", half as wide
  ASSERT_EQ(f.text->GetCharacterRowCount(), 2);
  f.text->GetCharacterRow(1)->m_hyperlink.SetValue(4);
  f.text->InvalidateCharAdvances();
  std::vector<CKVText::HyperlinkArea> areas;
  EXPECT_EQ(f.text->CollectHyperlinkAreas(areas), 1);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].link, book.FindLink(4));
  // Five points make a closed outline, with the first corner repeated at the end. Its width is two
  // characters at half size, which is one kChar.
  ASSERT_EQ(areas[0].outline.size(), 5u);
  EXPECT_DOUBLE_EQ(areas[0].outline[1].x - areas[0].outline[0].x, kChar);
  EXPECT_DOUBLE_EQ(areas[0].outline[4].x, areas[0].outline[0].x);
  // Unknown ids make no area.
  f.text->GetCharacterRow(1)->m_hyperlink.SetValue(9);
  areas.clear();
  EXPECT_EQ(f.text->CollectHyperlinkAreas(areas), 0);
}

}  // namespace

namespace {

// Formats a formula or a damaged file may give: the layout must still cover the text, line by
// line, and the caret and hit tests still answer.
TEST(TextLayout, OddFormatsStillCoverEveryCharacterOnce) {
  // These mix zero, negative, huge, infinite and not-a-number values with one ordinary 3, so that
  // odd and normal cells also meet in the same layout.
  const float odd[] = {0.0f, -50.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity(), 3.0f};
  std::mt19937 random(5);
  auto pick = [&] { return odd[random() % std::size(odd)]; };
  for (int round = 0; round < 40; ++round) {
    LayoutFixture f;
    CKVParagraphRow& para = *f.text->GetParagraphRow(0);
    for (CKVFloatProp* cell : {&para.m_leftIndent, &para.m_rightIndent, &para.m_firstIndent,
                               &para.m_spaceBefore, &para.m_spaceAfter, &para.m_lineSpacing}) {
      cell->SetValue(pick());
    }
    // Alignment 3 here and tab kind 5 below lie beyond the values that have a meaning in the tests
    // above.
    para.m_hAlign.SetValue(static_cast<uint8_t>(random() % 4));
    CKVTextBlockFormat& format = f.text->GetFormat();
    for (CKVFloatProp* cell : {&format.m_leftMargin, &format.m_rightMargin, &format.m_topMargin,
                               &format.m_defTabStop}) {
      cell->SetValue(pick());
    }
    f.AddTab(static_cast<uint8_t>(random() % 6), pick());
    f.text->GetCharacterRow(0)->m_size.SetValue(static_cast<int16_t>(random() % 3 == 0 ? -5 : 72));
    f.text->GetCharacterRow(0)->m_spacing.SetValue(pick());
    // The rounds alternate between a very wide box and one of 150 in which the text has to wrap.
    const KVTextLines& lines = f.Layout(u"ab\tcd e-f\n\t1.5\tW\n", round % 2 ? 1e9 : 150.0);
    int32_t start = 0;
    for (const KVTextLine& line : lines.lines) {
      // An end may repeat, since an empty line has no characters, but it must not go back.
      // Together with the last end being the text length, this means no character is skipped or
      // laid out twice.
      EXPECT_GE(line.end, start) << round;
      start = line.end;
    }
    EXPECT_EQ(start, f.text->GetTextLength()) << round;
    int32_t line = -1;
    // No particular answer is expected for such formats; the two calls only have to return.
    HitTestCaret(lines, {10.0, 10.0}, f.text->GetCharAdvances(), false, line);
    HitTestChar(lines, {10.0, 10.0}, f.text->GetCharAdvances(), line);
  }
}

}  // namespace

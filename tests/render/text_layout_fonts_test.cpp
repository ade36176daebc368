// Text laid out through the real fonts: the exact breaks depend on the fonts, so these tests
// check what holds for any font.
#include <gtest/gtest.h>

#include "model/base/draw/measure_port.h"
#include "model/text/text_block.h"
#include "model/text/layout/text_layout.h"
#include "render/ports/install_ports.h"
#include "tests/model/document/text/text_test_support.h"

namespace {

// Puts the real drawing ports in place for one test and gives it a text block of its own. The
// measure port and the font metrics cache are reached through shared accessors, so the destructor
// clears both, and metrics taken with these fonts don't carry over into later tests.
struct RealFontsFixture : ::testing::Test {
  RealFontsFixture() {
    InstallDrawingPorts();
    TheFontMetricsCache().Forget();
  }
  ~RealFontsFixture() override {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }
  kvtest::TextFixture block;
};

// Three newlines, two of them adjacent, so the layout also meets an empty paragraph besides tabs,
// hyphens, double spaces and an overlong word.
const std::u16string kSample =
    u"The quick brown fox jumps over the lazy dog.\tTabbed 12.50\n"
    u"Wrapped-words, hyphen-ated and averyveryverylongwordwithoutanyspace\n\n"
    u"Last paragraph with\ttabs\tand  double  spaces";

TEST_F(RealFontsFixture, LinesStayInsideTheBlockAndCoverEveryCharacterOnce) {
  CKVText& text = *block.text;
  text.SetText(kSample.data(), static_cast<int32_t>(kSample.size()), nullptr);
  text.SetSizeRange(14, nullptr, 10, 30);
  text.SetSizeRange(24, nullptr, 60, 70);
  for (double width : {300.0, 500.0, 900.0, 2000.0}) {
    SCOPED_TRACE(width);
    text.GetWidthCell().SetValue(width);
    text.InvalidateCharAdvances();
    text.EnsureLayout();
    const KVTextLines& lines = text.GetLines();
    const KVCharAdvances& advances = text.GetCharAdvances();
    // Holds even at the widest setting, because the newlines alone break the text.
    ASSERT_GT(lines.Count(), 1);
    EXPECT_GT(advances.At(0), 0.0);
    // Carries each line's end over as the next line's start; the final comparison with the text
    // length then shows that no tail was dropped.
    int32_t start = 0;
    // Below zero so that a first line at y = 0 passes the strict comparison.
    double previousTop = -1.0;
    for (int32_t i = 0; i < lines.Count(); ++i) {
      const KVTextLine& line = lines.lines[static_cast<size_t>(i)];
      // Every line but a character standing alone fits; no character here is that wide.
      EXPECT_LE(line.x + line.width, width * 1.001) << "line " << i;
      EXPECT_GE(line.end, start) << "line " << i;
      EXPECT_GT(line.y, previousTop) << "line " << i;
      double x = -1.0;
      // Runs through line.end itself to include the caret after the last character. That position
      // also starts the next line, hence the line index passed to XOfChar.
      for (int32_t p = start; p <= line.end; ++p) {
        const double caret = XOfChar(lines, p, i, advances);
        EXPECT_GE(caret, x) << "line " << i << " position " << p;
        x = caret;
      }
      previousTop = line.y;
      start = line.end;
    }
    EXPECT_EQ(start, text.GetTextLength());
  }
}

TEST_F(RealFontsFixture, NaturalWidthLaysTheTextOutWithoutWrapping) {
  CKVText& text = *block.text;
  const std::u16string sample = u"one line\nand a longer second line";
  text.SetText(sample.data(), static_cast<int32_t>(sample.size()), nullptr);
  const double natural = text.GetNaturalWidth();
  ASSERT_GT(natural, 0.0);
  text.GetWidthCell().SetValue(natural);
  text.EnsureLayout();
  // One newline gives two lines; a third would mean the natural width was too narrow.
  EXPECT_EQ(text.GetLines().Count(), 2);
  // A third of the natural width forces wrapping, so the text must grow taller.
  EXPECT_GT(text.MeasureHeightForWidth(natural / 3.0), text.MeasureHeightForWidth(natural));
}

}  // namespace

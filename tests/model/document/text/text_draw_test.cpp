// Text block drawing checked by the calls it makes on a recording port. The block is laid out by
// the fixed measuring port (a size-72 character is 31.75 units wide, its line 254 high with an
// ascent of 191) and drawn through a tool of 254 dpi, so device pixels equal model units.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/base/model_context.h"
#include "model/text/text_rows.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

// Records the calls that text drawing makes, each as one line of text.
class TextDrawRecorder : public kvtest::FixedMeasurePort {
 public:
  // Setting this makes the port pass for a printer, which is what keeps small text from being
  // greeked.
  bool printer = false;

  bool IsPrinter() const override { return printer; }
  // The angle is noted in thousandths of a radian, rounded by adding 0.5 before the cast: a
  // quarter turn gives 1570.8 + 0.5, cut to 1571. The base still gets the font, so GetFont can be
  // checked after drawing.
  FontSpec* SelectFont(FontSpec* font) override {
    if (font == nullptr) {
      calls.push_back("Font none");
    } else {
      calls.push_back("Font " + std::to_string(font->size) + " " + Hex(font->color) + " " +
                      std::to_string(static_cast<int>(font->angle * 1000.0 + 0.5)));
    }
    return FixedMeasurePort::SelectFont(font);
  }
  // The letter is looked up in the port's text at the moment of the call, so a row's text must be
  // set on the port before its characters are drawn. With no text, or an index outside it, a '?'
  // is noted and nothing is read.
  bool DrawChar(int x, int y, int index) override {
    const char c = CKVMetaDC::m_text != nullptr && index >= 0 && index < m_textLength
                       ? static_cast<char>(CKVMetaDC::m_text[index])
                       : '?';
    calls.push_back(std::string("Char ") + c + " " + Pt({x, y}));
    return true;
  }
  // Runs as "first+count" of the port's text; their characters go on to DrawChar.
  bool DrawCharRun(const POINT* cells, int index, int count) override {
    // Noted before the base checks the range, so a refused run still shows up in runs but leaves
    // no Char line in calls.
    runs.push_back(std::to_string(index) + "+" + std::to_string(count));
    return FixedMeasurePort::DrawCharRun(cells, index, count);
  }
  void Polygon(const POINT* points, int count) override {
    std::string call = "Fill";
    if (m_brush != nullptr) {
      call += " p" + std::to_string(m_brush->GetPattern()) + " " +
              Hex(ResolveColor(m_brush->patternColor)) + " " +
              Hex(ResolveColor(m_brush->fillColor));
    }
    for (int i = 0; i < count; ++i) call += " " + Pt(points[i]);
    calls.push_back(call);
  }
  int SetROP2(int mode) override {
    calls.push_back("Rop " + std::to_string(mode));
    return FixedMeasurePort::SetROP2(mode);
  }
  COLORREF SetBkColor(COLORREF c) override {
    calls.push_back("BkColor " + Hex(c));
    return FixedMeasurePort::SetBkColor(c);
  }
  int BeginPath(int) override {
    calls.push_back("Path");
    return 1;
  }
  void StrokePath() override { calls.push_back("Stroke"); }

  std::vector<std::string> runs;

  // The calls that start with the prefix.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls) {
      if (call.rfind(prefix, 0) == 0) found.push_back(call);
    }
    return found;
  }
};

struct TextDrawFixture : ::testing::Test, kvtest::LayoutFixture {
  TextDrawRecorder device;
  // Declared after device because it is built with its address: members are destroyed in reverse
  // order, so the port outlives the tool that points to it.
  CKVTool tool{254.0, 254.0, &device};

  // Lays out the text at the block's width of 200 and draws it.
  void DrawText(const std::u16string& chars, const KV_DRECT* clip = nullptr) {
    Layout(chars);
    device.calls.clear();
    EXPECT_TRUE(text->Draw(&tool, nullptr, clip));
  }
  CKVCharacterRow& Row(int32_t i) { return *text->GetCharacterRow(i); }
};

// A tab and a line feed take up room but give no Char call. B starts at 31.75, rounded to 32, the
// tab ends at 127, and D opens the second line at 254. The last call puts back the port's former
// font, which was none.
TEST_F(TextDrawFixture, GlyphsSitInTheirCellsOneFontPerRowAndNoTabOrLineFeed) {
  DrawText(u"AB\tC\nD");
  const std::vector<std::string> expected = {
      "Font 254 000000 0", "Char A 0,0",   "Char B 32,0", "Char C 127,0",
      "Char D 0,254",      "Font none",
  };
  EXPECT_EQ(device.calls, expected);
}

TEST_F(TextDrawFixture, RunsGatherTheCharactersOfOneRowOnOneLineBetweenTabs) {
  Layout(u"AB\tCD\nEF");
  text->SetSizeRange(36, nullptr, 4, 5);  // D in a row of its own
  device.calls.clear();
  // The rows now cover 0 to 4, 4 to 5 and 5 to 8. The tab at index 2 breaks the first into 0+2 and
  // 3+1, D is 0+1 of its own row, and the line feed at index 0 of the third makes EF 1+2.
  text->Draw(&tool, nullptr, nullptr);
  // Indexes count from the start of the row in force, which the port's text begins with.
  EXPECT_EQ(device.runs, (std::vector<std::string>{"0+2", "3+1", "0+1", "1+2"}));
  EXPECT_EQ(device.Only("Char").size(), 6u);
}

TEST_F(TextDrawFixture, ARunOutsideThePortsTextDrawsNothing) {
  const std::u16string chars = u"abc";
  device.SetText(chars.data(), 3);
  const POINT cells[4] = {{0, 0}, {10, 0}, {20, 0}, {30, 0}};
  struct RangeCase {
    int index;
    int count;
    bool drawn;
  };
  // With three characters set, a run fits when index and count are not negative and their sum is
  // at most 3. So 3+0 succeeds as an empty run, while 1+3 reaches 4 and is refused as a whole, not
  // cut short.
  for (const RangeCase& c : {RangeCase{0, 3, true}, RangeCase{1, 2, true}, RangeCase{3, 0, true},
                             RangeCase{1, 3, false}, RangeCase{-1, 1, false},
                             RangeCase{0, -1, false}}) {
    SCOPED_TRACE(std::to_string(c.index) + "+" + std::to_string(c.count));
    device.calls.clear();
    EXPECT_EQ(device.DrawCharRun(cells, c.index, c.count), c.drawn);
    EXPECT_EQ(device.calls.size(), c.drawn ? static_cast<size_t>(c.count) : 0u);
  }
  device.calls.clear();
  // Cells count from the run's first character, not from the start of the text: b, at text index
  // 1, takes cells[0].
  EXPECT_TRUE(device.DrawCharRun(cells, 1, 2));
  EXPECT_EQ(device.calls, (std::vector<std::string>{"Char b 0,0", "Char c 10,0"}));
  // The fixture's port outlives the local string, so the pointer to it is taken back here.
  device.SetText(nullptr, 0);
}

TEST_F(TextDrawFixture, EachRowSelectsItsFontOnceAndItsCharactersComeFromItsOwnText) {
  Layout(u"ABCD");
  // C and D become half as large, 15.875 units wide. D starts at 63.5 + 15.875 = 79.375, which is
  // -20.625 from the pin; that rounds to -21 and gives 79.
  text->SetSizeRange(36, nullptr, 2, 4);
  text->SetColorRange(KV_COLOR::FromRgb(0x0000FF), nullptr, 2, 4);
  device.calls.clear();
  text->Draw(&tool, nullptr, nullptr);
  // The smaller run shares the line's baseline: its cells start 191 - 96 lower. Offsets from the
  // block's pin (100, 50) round on their own: C's -36.5 goes to -37.
  const std::vector<std::string> expected = {
      "Font 254 000000 0", "Char A 0,0",   "Char B 32,0", "Font 127 0000FF 0",
      "Char C 63,95",      "Char D 79,95", "Font none",
  };
  EXPECT_EQ(device.calls, expected);
}

TEST_F(TextDrawFixture, AnOverrideColourTakesEveryGlyphAndTheBackground) {
  // A green background gives the override something to replace: the fill over the block's 200 by
  // 100 is expected in grey, and the alpha of 30 does not change the recorded call.
  text->GetFormat().m_background.SetValue(KV_COLOR::FromRgb(0x00FF00));
  text->GetFormat().m_backgroundAlpha.SetValue(30);
  Layout(u"A");
  device.calls.clear();
  const KV_COLOR grey = KV_COLOR::FromRgb(0x808080);
  text->Draw(&tool, &grey, nullptr);
  const std::vector<std::string> expected = {
      "BkColor 808080", "Fill p1 000000 808080 0,0 200,0 200,100 0,100", "Font 254 808080 0",
      "Char A 0,0",     "Font none",
  };
  EXPECT_EQ(device.calls, expected);
}

TEST_F(TextDrawFixture, DrawingLeavesThePortAsItFoundIt) {
  // The caller's brush is selected first because greeking swaps in another; the port has to end up
  // with this one again, not with none.
  CKVBrush brush;
  device.SelectBrush(&brush);
  device.SetBkMode(kBkOpaque);
  ModelContext().greekPoints = 100;  // greeks everything: a brush is selected on the way
  DrawText(u"AB");
  ModelContext().greekPoints = 4;
  EXPECT_EQ(device.GetBrush(), &brush);
  EXPECT_EQ(device.GetFont(), nullptr);
  EXPECT_EQ(device.GetBkMode(), kBkOpaque);
  // Nor does it keep pointing into the block's text.
  device.calls.clear();
  device.DrawChar(0, 0, 0);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"Char ? 0,0"}));
}

TEST_F(TextDrawFixture, RowCountsShortOfTheTextLeaveTheLastRowInForce) {
  Layout(u"ABC");
  Row(0).SetCount(1);  // damaged: the one row covers less than the text
  device.calls.clear();
  text->Draw(&tool, nullptr, nullptr);
  const std::vector<std::string> expected = {"Font 254 000000 0", "Char A 0,0", "Char B 32,0",
                                             "Char C 63,0", "Font none"};
  EXPECT_EQ(device.calls, expected);
}

TEST_F(TextDrawFixture, RowsWithoutColourDrawNoGlyphsButTheirDecorations) {
  Layout(u"AB");
  // Without a colour the glyphs are left out, but the row must still be walked: its underline is
  // expected as one line, counted by its starting move.
  Row(0).GetColorCell().SetValue(KV_COLOR(KV_COLOR::kNone));
  Row(0).SetStyle(FontSpec::kUnderline);
  device.calls.clear();
  text->Draw(&tool, nullptr, nullptr);
  EXPECT_TRUE(device.Only("Char").empty());
  EXPECT_EQ(device.Only("M").size(), 1u);
}

TEST_F(TextDrawFixture, AnUnderlinedRowOverTwoLinesGetsOnePiecePerLineBeforeTheBreak) {
  Layout(u"AB\nCD");
  Row(0).SetStyle(FontSpec::kUnderline);
  device.calls.clear();
  // The second underline lies at 254 + 193 = 447. Both end at 2 x 31.75 = 63.5, which comes out as
  // 64, while a glyph at that place comes out as 63 because glyph cells round as offsets from the
  // pin.
  text->Draw(&tool, nullptr, nullptr);
  // Underline offset 193, thickness one pixel: a pen line each, ending at the break.
  const std::vector<std::string> lines = {"M 0,193", "L 64,193", "M 0,447", "L 64,447"};
  std::vector<std::string> drawn = device.Only("M ");
  const std::vector<std::string> ends = device.Only("L ");
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_EQ(ends.size(), 2u);
  // Only returns moves and line ends as separate lists, so they are paired again by index; the two
  // asserts above keep those indexes in range.
  EXPECT_EQ((std::vector<std::string>{drawn[0], ends[0], drawn[1], ends[1]}), lines);
  EXPECT_EQ(device.Only("Stroke").size(), 2u);
}

TEST_F(TextDrawFixture, DecorationsOnePixelThickArePenLinesThickerOnesBands) {
  struct DecorationCase {
    double dpi;
    bool band;
  };
  Layout(u"AB");
  // At 508 dpi lengths double: y 10 becomes 20, the end 50 becomes 100, and the thickness reaches
  // from 20 down to 22. The band takes the line's colour as both pattern and fill colour.
  for (const DecorationCase& c : {DecorationCase{254.0, false}, DecorationCase{508.0, true}}) {
    SCOPED_TRACE(c.dpi);
    CKVTool view(c.dpi, c.dpi, &device);
    device.calls.clear();
    FontSpec font;
    font.color = 0x0000FF;
    // Thickness one model unit: one device pixel at 254 dpi, two at 508.
    text->DrawDecorationLine(&view, {0.0, 10.0}, {50.0, 10.0}, 1.0, font.color);
    if (c.band) {
      const std::vector<std::string> expected = {"Fill p1 0000FF 0000FF 0,20 100,20 100,22 0,22"};
      EXPECT_EQ(device.calls, expected);
    } else {
      const std::vector<std::string> expected = {"Path", "M 0,10", "L 50,10", "Stroke"};
      EXPECT_EQ(device.calls, expected);
    }
  }
}

TEST_F(TextDrawFixture, StrikeOutSitsOnTheRowsOwnOffsetBelowTheLinesAscent) {
  Layout(u"AB");
  Row(0).SetStyle(FontSpec::kStrikeOut);
  device.calls.clear();
  text->Draw(&tool, nullptr, nullptr);
  // Strike-out offset is half the ascent (95); line and row ascents are equal.
  EXPECT_EQ(device.Only("M "), (std::vector<std::string>{"M 0,95"}));
  EXPECT_EQ(device.Only("L "), (std::vector<std::string>{"L 64,95"}));
}

TEST_F(TextDrawFixture, ClipsEndAtTheFirstLineBelowAndSkipLinesOutside) {
  // The lines start at 0, 254 and 508; the first is 190.5 wide, the others 63.5. In the third case
  // the clip meets the second line's height but starts at x 100, past its end, so that line is
  // skipped, and the third line begins below 300.
  Layout(u"ABCDEF\nAB\nCD");
  struct ClipCase {
    const char* name;
    KV_DRECT clip;
    std::vector<std::string> glyphs;
  };
  const ClipCase cases[] = {
      {"above the first line", {0.0, -500.0, 200.0, -10.0}, {}},
      {"the right half of the first line",
       {100.0, -500.0, 300.0, 10.0},
       {"Char A 0,0", "Char B 32,0", "Char C 63,0", "Char D 95,0", "Char E 127,0",
        "Char F 159,0"}},
      {"the right half of the first two lines",
       {100.0, -500.0, 300.0, 300.0},
       {"Char A 0,0", "Char B 32,0", "Char C 63,0", "Char D 95,0", "Char E 127,0",
        "Char F 159,0"}},
      {"the left of the last line", {0.0, 600.0, 10.0, 700.0}, {"Char C 0,508", "Char D 32,508"}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    device.calls.clear();
    // A line that meets the clip is drawn whole: D at 32 comes out although the last clip ends at
    // x 10.
    text->Draw(&tool, nullptr, &c.clip);
    EXPECT_EQ(device.Only("Char"), c.glyphs);
  }
}

TEST_F(TextDrawFixture, SmallScreenTextIsGreekedOnScreensButNotOnPrinters) {
  // 4 greek points at 96 dpi: the limit is 5 pixels.
  struct GreekCase {
    int16_t size;
    bool printer;
    bool greeked;
    int fontPixels;
  };
  const GreekCase cases[] = {
      {4, false, true, 5}, {4, true, false, 5}, {5, false, false, 7}, {3, false, true, 4}};
  // Points become pixels by 96 / 72. Size 4 gives 5.33, so 5, and is greeked because the limit
  // itself counts; size 5 gives 6.67, so 7, and is drawn; size 3 gives 4.
  CKVTool screen(96.0, 96.0, &device);
  for (const GreekCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.size) + (c.printer ? " printer" : " screen"));
    text->SetText(u"AB", 2, nullptr);
    Row(0).SetSize(c.size);
    Row(0).GetColorCell().SetValue(KV_COLOR::FromRgb(0xFF0000));
    // The size was put straight into the row, not through SetSizeRange, so widths measured for the
    // former size have to be dropped by hand before drawing.
    text->InvalidateCharAdvances();
    device.printer = c.printer;
    device.calls.clear();
    text->Draw(&screen, nullptr, nullptr);
    EXPECT_EQ(device.Only("Font").front(), "Font " + std::to_string(c.fontPixels) + " FF0000 0");
    const std::vector<std::string> fills = device.Only("Fill p9 FF0000 FFFFFF");
    EXPECT_EQ(fills.size(), c.greeked ? 2u : 0u);
    EXPECT_EQ(device.Only("Char").size(), c.greeked ? 0u : 2u);
  }
}

TEST_F(TextDrawFixture, GreekedCellsSpanFromTheRunTopToTheLineBottom) {
  ModelContext().greekPoints = 100;
  // The cells' edges are cut down, not rounded: 31.75 gives 31 and 63.5 gives 63. Neighbours share
  // the edge at 31, so no gap opens between them.
  DrawText(u"AB");
  ModelContext().greekPoints = 4;
  const std::vector<std::string> expected = {"Fill p9 000000 FFFFFF 0,0 31,0 31,254 0,254",
                                             "Fill p9 000000 FFFFFF 31,0 63,0 63,254 31,254"};
  EXPECT_EQ(device.Only("Fill"), expected);
}

TEST_F(TextDrawFixture, ARotatedBlockTurnsItsFontAndItsGlyphPositions) {
  // The quarter turn takes an offset (x, y) from the pin to (-y, x). A at (-100, -50) goes to (50,
  // -100), hence 150,-50; B at (-68.25, -50) goes to (50, -68.25), hence 150,-18.
  shape->GetAngleCell().SetValue(KV_PI / 2);  // about the shape's pin (100, 50)
  DrawText(u"AB");
  // The font turns a quarter clockwise; the cells run down from the turned top-left corner.
  const std::vector<std::string> expected = {"Font 254 000000 1571", "Char A 150,-50",
                                             "Char B 150,-18", "Font none"};
  EXPECT_EQ(device.calls, expected);
}

TEST_F(TextDrawFixture, TheAngleInTheViewIsRelativeToTheViewAndItsFlips) {
  shape->GetAngleCell().SetValue(0.5);
  EXPECT_NEAR(text->GetAngleInView(tool), 0.5, 1e-12);
  // The settings pile up on one tool: 0.5 - 0.2 = 0.3, the first flip changes the sign, and the
  // second changes it back.
  tool.m_angle = 0.2;
  EXPECT_NEAR(text->GetAngleInView(tool), 0.3, 1e-12);
  tool.m_flipY = 1;
  EXPECT_NEAR(text->GetAngleInView(tool), -0.3, 1e-12);
  tool.m_flipX = 1;
  EXPECT_NEAR(text->GetAngleInView(tool), 0.3, 1e-12);
}

TEST_F(TextDrawFixture, VisibilityInThePaintPass) {
  Layout(u"AB");
  tool.SetVisibleArea({0, 0, 1000, 1000}, true);
  // The second argument 0 asks for overlap with the dirty area, 1 leaves that test out. Further
  // down, a condition is undone before the next one is set, so that a false result has a single
  // cause.
  EXPECT_FALSE(text->IsVisibleIn(&tool, 0)) << "nothing to repaint";
  EXPECT_TRUE(text->IsVisibleIn(&tool, 1)) << "drawn whatever the dirty area";
  tool.AddDirtyRect({500, 500, 600, 600}, true);
  EXPECT_FALSE(text->IsVisibleIn(&tool, 0)) << "dirty elsewhere";
  tool.AddDirtyRect({10, 10, 20, 20}, true);
  EXPECT_TRUE(text->IsVisibleIn(&tool, 0));
  const std::vector<CKVObject*> skip = {shape};
  tool.m_skip = &skip;
  EXPECT_FALSE(text->IsVisibleIn(&tool, 0)) << "the owner is skipped";
  tool.m_skip = nullptr;

  text->SetHidden(true);
  EXPECT_FALSE(text->IsVisibleIn(&tool, 1)) << "hidden";
  text->SetHidden(false);
  shape->GetShowTextCell().SetValue(false);
  EXPECT_FALSE(text->IsVisibleIn(&tool, 1)) << "ShowText off";
  shape->GetShowTextCell().SetValue(true);
  CKVTool portless(254.0, 254.0, nullptr);
  EXPECT_FALSE(text->IsVisibleIn(&portless, 1)) << "no port";
  EXPECT_FALSE(text->Draw(&portless, nullptr, nullptr));
  Layout(u"");
  EXPECT_FALSE(text->IsVisibleIn(&tool, 1)) << "empty text";

  Layout(u"AB");
  device.calls.clear();
  text->DrawIfVisible(&tool, 1);
  EXPECT_EQ(device.Only("Char").size(), 2u);
}

TEST_F(TextDrawFixture, DragFeedbackIsRealTextOrXorBarsPerLine) {
  Layout(u"AB\nC");
  // With useWysiwyg off, dragging draws bars in mode 7, the Win32 R2_XORPEN, so drawing them again
  // takes them off the screen; mode 13, R2_COPYPEN, follows. Bars are as wide as their lines: 63.5
  // gives 64, 31.75 gives 32.
  ModelContext().useWysiwyg = false;
  device.calls.clear();
  text->DrawDragFeedback(&tool);
  ModelContext().useWysiwyg = true;
  // The second bar starts a pixel lower, so adjacent bars do not cancel out.
  const std::vector<std::string> bars = {"Rop 7", "Fill p1 464646 464646 0,0 64,0 64,254 0,254",
                                         "Fill p1 464646 464646 0,255 32,255 32,508 0,508",
                                         "Rop 13"};
  EXPECT_EQ(device.calls, bars);
  EXPECT_EQ(device.GetBrush(), nullptr);

  device.calls.clear();
  text->DrawDragFeedback(&tool);
  EXPECT_EQ(device.Only("Char").size(), 3u);

  shape->GetShowTextCell().SetValue(false);
  device.calls.clear();
  text->DrawDragFeedback(&tool);
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(TextDrawFixture, SelectionBoundsGrowByHalfAHandleGlyph) {
  KV_DRECT bounds{1.0, 2.0, 3.0, 4.0};
  text->AddSelectionBounds(&tool, 1, &bounds);
  EXPECT_EQ(bounds.right, 3.0) << "kind 1 adds nothing";
  // Kind 2 takes in the block, 0 to 200 by 0 to 100, with 5.5 added on each side, half of an
  // 11-unit glyph.
  bounds = {};
  text->AddSelectionBounds(&tool, 2, &bounds);
  EXPECT_DOUBLE_EQ(bounds.left, -5.5);
  EXPECT_DOUBLE_EQ(bounds.top, -5.5);
  EXPECT_DOUBLE_EQ(bounds.right, 205.5);
  EXPECT_DOUBLE_EQ(bounds.bottom, 105.5);
  // The bounds keep what kind 2 put in. Kind 3 stretches them to the text's pin at (300, -40) with
  // no margin, so right and top land exactly there and left stays at -5.5.
  text->GetLocPinXCell().SetValue(300.0);
  text->GetLocPinYCell().SetValue(-40.0);
  text->AddSelectionBounds(&tool, 3, &bounds);
  EXPECT_DOUBLE_EQ(bounds.right, 300.0);
  EXPECT_DOUBLE_EQ(bounds.top, -40.0);
  EXPECT_DOUBLE_EQ(bounds.left, -5.5);
}

}  // namespace

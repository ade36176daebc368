// The writer calls of text blocks: glyphs where the layout puts them, runs' sizes and positions,
// underline bands, backgrounds and turned text, measured through a port of fixed metrics (a
// size-72 character advances 31.75 units, the line is 254 high, the ascent 191).
#include "formats/pdf/text/text_drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "formats/pdf/pdf_export_device.h"
#include "formats/pdf/resource_keys.h"
#include "model/text/text_block.h"
#include "model/text/text_block_format.h"
#include "model/text/text_rows.h"
#include "tests/formats/pdf/page_drawing_fixture.h"
#include "tests/model/document/text/fixed_measure_port.h"

namespace {

using Calls = std::vector<std::string>;

struct TextDrawingDocument : DrawingDocument {
  kvtest::FixedMeasurePort port;

  TextDrawingDocument() {
    DrawContext().measurePort = &port;
    TheFontMetricsCache().Forget();
  }
  ~TextDrawingDocument() {
    DrawContext().measurePort = nullptr;
    TheFontMetricsCache().Forget();
  }

  // A shape of no fill or line with its corner at (100, 100), 400 by 300; its text at the top
  // left without margins, size 72, black, in the face "Arial".
  CKVText& AddText(const std::u16string& chars) {
    CKVShape* shape = AddRectangle({100, 100}, 400, 300);
    shape->GetFillPart().SetPattern(0);
    shape->GetLinePart().SetPattern(0);
    CKVText& text = *shape->GetTextBlock();
    text.SetTextDirect(chars.data(), static_cast<int32_t>(chars.size()));
    CKVTextBlockFormat& format = text.GetFormat();
    format.m_verticalAlign.SetValue(0);
    format.m_leftMargin.SetValue(0);
    format.m_rightMargin.SetValue(0);
    format.m_topMargin.SetValue(0);
    format.m_bottomMargin.SetValue(0);
    text.GetParagraphRow(0)->m_hAlign.SetValue(0);
    CKVCharacterRow& row = *text.GetCharacterRow(0);
    row.m_size.SetValue(72);
    row.m_font.SetValue(document.GetIndexDecoder().FindOrAddFace(u"Arial"));
    row.m_color.SetValue(KV_COLOR(KV_COLOR::kRgb));
    text.InvalidateCharAdvances();
    return text;
  }
  // Characters [start, end) of the text in a run of their own, its format the run's it came from.
  static CKVCharacterRow& Run(CKVText& text, int32_t start, int32_t end) {
    int32_t last = 0;
    const int32_t first = text.SplitCharacterRows(start, end, last, nullptr);
    text.InvalidateCharAdvances();
    return *text.GetCharacterRow(first);
  }
};

std::string GlyphCall(char16_t c, double x, double y, const std::string& angle = "0.00") {
  char text[96];
  std::snprintf(text, sizeof text, "ShowChar %d %.2f %.2f %s", static_cast<int>(c), x, y, angle.c_str());
  return text;
}

std::string ArialKey() { return std::to_string(FaceKey(u"Arial", 0)); }

struct TextCase {
  const char* name;
  std::function<void(TextDrawingDocument&)> build;
  Calls calls;
};

TEST(TextDrawingTest, GlyphsRunsBandsAndBackgroundsAsTheLayoutPlacesThem) {
  const std::string font = "SetFont " + ArialKey() + " 254.00", black = "SetColor fill 0.00 0.00 0.00 rgb";
  // The first line's baseline: the shape's top (page y 900) less the ascent (191 whole units).
  const double base = 900 - 191;
  const TextCase cases[] = {
      {"two letters: a group each, the second an advance further",
       [](TextDrawingDocument& d) { d.AddText(u"AB"); },
       {"BeginText", font, black, GlyphCall('A', 100, base), "EndText",  //
        "BeginText", font, black, GlyphCall('B', 131.75, base), "EndText"}},
      {"spaces and tabs advance the pen and draw nothing; a line of spaces draws nothing",
       [](TextDrawingDocument& d) { d.AddText(u"A B\n   "); },
       {"BeginText", font, black, GlyphCall('A', 100, base), "EndText",  //
        "BeginText", font, black, GlyphCall('B', 163.5, base), "EndText"}},
      {"a superscript run at 0.6 of the size, raised by 0.4 of the line; a subscript on the baseline",
       [](TextDrawingDocument& d) {
         CKVText& text = d.AddText(u"ABC");
         d.Run(text, 1, 2).SetScriptPosition(1);
         d.Run(text, 2, 3).SetScriptPosition(2);
       },
       {"BeginText", font, black, GlyphCall('A', 100, base), "EndText",  //
        "BeginText", "SetFont " + ArialKey() + " 152.40", black, GlyphCall('B', 131.75, base + 101.6), "EndText",
        "BeginText", "SetFont " + ArialKey() + " 152.40", black, GlyphCall('C', 163.5, base), "EndText"}},
      {"a run of no colour draws nothing",
       [](TextDrawingDocument& d) { d.Run(d.AddText(u"AB"), 1, 2).m_color.SetValue(KV_COLOR(KV_COLOR::kNone)); },
       {"BeginText", font, black, GlyphCall('A', 100, base), "EndText"}},
      {"an underlined run: each glyph, then its band; a space under it gets none",
       [](TextDrawingDocument& d) {
         CKVText& text = d.AddText(u"A B");
         text.GetCharacterRow(0)->m_style.SetValue(4);
         text.GetCharacterRow(0)->m_color.SetValue(KV_COLOR(KV_COLOR::kRgb | 0xFF));
       },
       {}},
      {"a background fills the whole box in its colour, under the text",
       [](TextDrawingDocument& d) {
         d.AddText(u"A").GetFormat().m_background.SetValue(KV_COLOR(KV_COLOR::kRgb | 0xFF0000));
       },
       {"SetColor fill 0.00 0.00 1.00 rgb", "MoveTo 100.00 900.00", "LineTo 500.00 900.00", "LineTo 500.00 600.00",
        "LineTo 100.00 600.00", "ClosePath", "EoFill",  //
        "BeginText", font, black, GlyphCall('A', 100, base), "EndText"}},
      {"a shape that hides its text draws none",
       [](TextDrawingDocument& d) {
         d.AddText(u"AB");
         d.page->GetPaintAt(0)->GetShowTextCell().SetValue(false);
       },
       {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextDrawingDocument d;
    c.build(d);
    const Calls drawn = d.DrawPage();
    if (std::string(c.name).starts_with("an underlined run")) {
      // Red text: each band spans its glyph's advance from the underline offset (ascent + 2
      // device units at 254 dpi: 193 below the line's top), one unit deep; the space has none.
      const std::string red = "SetColor fill 1.00 0.00 0.00 rgb", underlined = "SetFont " + std::to_string(FaceKey(u"Arial", 4)) + " 254.00";
      const Calls band = {red, "MoveTo 100.00 707.00", "LineTo 131.75 707.00", "LineTo 131.75 706.00",
                          "LineTo 100.00 706.00", "ClosePath", "EoFill"};
      Calls expected = {"BeginText", underlined, red, GlyphCall('A', 100, base), "EndText"};
      expected.insert(expected.end(), band.begin(), band.end());
      expected.insert(expected.end(), {"BeginText", underlined, red, GlyphCall('B', 163.5, base), "EndText"});
      expected.insert(expected.end(), {red, "MoveTo 163.50 707.00", "LineTo 195.25 707.00", "LineTo 195.25 706.00",
                                       "LineTo 163.50 706.00", "ClosePath", "EoFill"});
      EXPECT_EQ(drawn, expected);
      continue;
    }
    EXPECT_EQ(drawn, c.calls);
  }
}

TEST(TextDrawingTest, TurnedTextGivesEveryGlyphTheSameAngleAndTurnedPositions) {
  TextDrawingDocument d;
  CKVText& text = d.AddText(u"AB");
  CKVPaint& shape = *d.page->GetPaintAt(0);
  shape.GetAngleCell().SetValue(std::numbers::pi / 2);
  shape.UpdateLocalFrame();
  d.DrawPage();
  const Calls drawn = d.writer.CallsNamed("ShowChar");
  ASSERT_EQ(drawn.size(), 2u);
  // Both glyphs at the writer angle 2 pi - a; B an advance from A along the turned baseline.
  KV_DPOINT a{0, 191}, b{31.75, 191};
  text.LocalToWorld(a);
  text.LocalToWorld(b);
  char angle[16];
  std::snprintf(angle, sizeof angle, "%.2f", 2 * std::numbers::pi - text.AngleToWorld(text.GetAngleCell().GetDouble()));
  EXPECT_EQ(drawn[0], GlyphCall('A', a.x, 1000 - a.y, angle));
  EXPECT_EQ(drawn[1], GlyphCall('B', b.x, 1000 - b.y, angle));
  // A quarter turn: B stands straight above or below A.
  EXPECT_NEAR(a.x, b.x, 1e-9);
  EXPECT_NEAR(std::abs(b.y - a.y), 31.75, 1e-9);
}

TEST(TextDrawingTest, TextShowsInTheKeyOfItsCollectedFont) {
  // "Ab" bold and "Ac" regular fold to one face key: the later font takes the next one, and each
  // run's glyphs name the key of its own font.
  TextDrawingDocument d;
  CKVText& text = d.AddText(u"xy");
  CKVCharacterRow& second = d.Run(text, 1, 2);
  text.GetCharacterRow(0)->m_font.SetValue(d.document.GetIndexDecoder().FindOrAddFace(u"Ab"));
  text.GetCharacterRow(0)->m_style.SetValue(1);
  second.m_font.SetValue(d.document.GetIndexDecoder().FindOrAddFace(u"Ac"));
  ASSERT_EQ(FaceKey(u"Ab", 1), FaceKey(u"Ac", 0));
  PDFExportDevice device;
  device.document = &d.document;
  device.writer = &d.writer;
  device.scale = 1;
  device.pageHeight = 1000;
  device.CollectResources();
  ASSERT_EQ(device.fonts.size(), 2u);
  EXPECT_EQ(device.fonts[0].key, FaceKey(u"Ab", 1));
  EXPECT_EQ(device.fonts[1].key, FaceKey(u"Ab", 1) + 1);
  d.writer.Clear();
  DrawContainer(device, d.page);
  EXPECT_EQ(d.writer.CallsNamed("SetFont"),
            (Calls{"SetFont " + std::to_string(device.fonts[0].key) + " 254.00",
                   "SetFont " + std::to_string(device.fonts[1].key) + " 254.00"}));
}

}  // namespace

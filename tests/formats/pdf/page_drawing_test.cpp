// The calls the page drawing makes for small documents: fills, shadows, hatches, gradients,
// lines, dashes and arrowheads, each as the list of writer calls it gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/pdf/resource_keys.h"
#include "model/base/draw/arrow.h"
#include "model/connectors/smart_connector.h"
#include "model/text/text_block.h"
#include "tests/formats/pdf/page_drawing_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Chains blocks of expected calls into one flat list, since the tests compare the whole recording,
// order included.
Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The rectangle of corner (100, 100), 100 by 50 model units, on the page (y up from 1000),
// moved by a shadow offset.
Calls RectanglePath(double dx = 0, double dy = 0) {
  // Two decimals, the form in which the expected calls spell coordinates.
  const auto n = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return std::string(text);
  };
  const auto at = [&](const char* op, double x, double y) {
    // The offset is added in model space, where y runs down, and the flip comes after it: an
    // offset of 20 moves the top edge from 900 to 1000 - 120 = 880, lower on the page.
    return std::string(op) + " " + n(x + dx) + " " + n(1000 - (y + dy));
  };
  // The outline ends with a LineTo back to its first point; no separate close call is expected.
  return {at("MoveTo", 100, 100), at("LineTo", 200, 100), at("LineTo", 200, 150),
          at("LineTo", 100, 150), at("LineTo", 100, 100)};
}

// The line's colour is set for filling as well as stroking, because arrowheads are filled shapes
// in that colour and are drawn without a colour call of their own.
Calls StrokeSetUp(const std::string& colour, const char* width = "0.28") {
  return {"SetColor fill " + colour, "SetColor stroke " + colour,
          std::string("SetLineWidth ") + width, "SetLineCap 1", "SetLineJoin 1"};
}

const std::string kBlack = "0.00 0.00 0.00 rgb";
const std::string kWhite = "1.00 1.00 1.00 rgb";
const std::string kGrey = "0.50 0.50 0.50 rgb";
// The low three bytes are 0x80 each; 128 / 255 is 0.502, which is written as 0.50.
constexpr uint32_t kGreyWord = 0x10808080;

// The glyphs of a text that nothing measured, each at the centre of the rectangle, at the default
// size of 10 points (35.28 model units, one point a unit here), in black.
Calls CentredGlyphs(std::u16string_view text) {
  // The centre (150, 125) lands at 1000 - 125 = 875 on the page. Each character gets its own text
  // block with font and colour set anew, and is recorded by its code, so 'R' appears as 82.
  Calls calls;
  for (char16_t c : text)
    calls.insert(calls.end(), {"BeginText", "SetFont 0 35.28", "SetColor fill " + kBlack,
                               "ShowChar " + std::to_string(c) + " 150.00 875.00 0.00", "EndText"});
  return calls;
}

// `build` fills a fresh document, and `calls` is the complete recording expected from it: one
// extra or missing call fails the case.
struct DrawCase {
  const char* name;
  std::function<void(DrawingDocument&)> build;
  Calls calls;
};

// Each case draws a whole page, which fixes the order between steps: shadow first, then fill, line
// and text. The path is expected anew before each painting call, because in PDF painting a path
// also ends it.
TEST(PageDrawingTest, EachPaintDrawsItsShadowFillAndLineInOrder) {
  const DrawCase cases[] = {
      {"a filled rectangle: its fill, then its solid line",
       [](DrawingDocument& d) { d.AddRectangle({100, 100}, 100, 50); },
       Join({{"SetColor fill " + kWhite}, RectanglePath(), {"EoFill"}, StrokeSetUp(kBlack),
             {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"a shape on a hidden layer: nothing",
       [](DrawingDocument& d) {
         d.AddRectangle({100, 100}, 100, 50)->SetLayer(nullptr, d.AddLayer(false));
       },
       {}},
      {"a group on a hidden layer: none of its members, though theirs are shown",
       [](DrawingDocument& d) {
         CKVGroup* group = d.AddGroup();
         group->SetLayer(nullptr, d.AddLayer(false));
         // The member's own layer is visible, so the group's hidden layer is what must keep it off
         // the page.
         d.AddRectangle({100, 100}, 100, 50, group)->SetLayer(nullptr, d.AddLayer(true));
       },
       {}},
      {"a member on a hidden layer in a shown group: the member alone is left out",
       [](DrawingDocument& d) {
         CKVGroup* group = d.AddGroup();
         // The hidden member comes first and stands elsewhere on the page, so the case also shows
         // that drawing goes on with the members after it.
         d.AddRectangle({300, 300}, 10, 10, group)->SetLayer(nullptr, d.AddLayer(false));
         d.AddRectangle({100, 100}, 100, 50, group);
       },
       Join({{"SetColor fill " + kWhite}, RectanglePath(), {"EoFill"}, StrokeSetUp(kBlack),
             {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"a routed connector without a route: nothing, not even its colours",
       [](DrawingDocument& d) {
         // Built by hand because the fixture's AddConnector makes the straight kind. No route
         // points are given, and the empty result means that drawing stops before the stroke
         // set-up.
         auto routed = std::make_unique<CKVSmartConnector>(d.page);
         routed->SetId(d.document.NewObjectId());
         d.page->AppendPaint(std::move(routed));
       },
       {}},
      {"a shape with a text: its fill and line, then the text a glyph at a time (no measuring port here: all at the centre)",
       [](DrawingDocument& d) {
         d.AddRectangle({100, 100}, 100, 50)->GetTextBlock()->SetTextDirect(u"Router", 6);
       },
       Join({{"SetColor fill " + kWhite}, RectanglePath(), {"EoFill"}, StrokeSetUp(kBlack),
             {"SetDash"}, RectanglePath(), {"Stroke"}, CentredGlyphs(u"Router")})},
      {"no fill but a shadow: the line's shadow, moved by the offset, then the line",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         // Without a fill the shadow has no filled area either: what is expected is the outline
         // stroked in the shadow's colour, and no EoFill.
         shape->GetFillPart().SetPattern(0);
         shape->GetShadowPart().SetPattern(1);
         shape->GetShadowPart().SetFillColor(KV_COLOR(kGreyWord));
         // The offset belongs to the document, not to the shape. The fixture sets it to 0, so a
         // case that wants a visible displacement sets its own.
         d.document.SetShadowOffset(10, 20, false);
       },
       Join({StrokeSetUp(kGrey), {"SetDash"}, RectanglePath(10, 20), {"Stroke"},
             StrokeSetUp(kBlack), {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"hatch 7: the white fill, then the hatch in black over the same path",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         // The fill colour forms the ground and the pattern colour the hatch, hence two fills over
         // the same outline. The fixture made them white and black.
         shape->GetFillPart().SetPattern(7);
       },
       Join({{"SetColor fill " + kWhite}, RectanglePath(), {"EoFill"},
             {"SetPatternFill " + kBlack + " hatch 7"}, RectanglePath(), {"EoFill"},
             StrokeSetUp(kBlack), {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"a hatched shadow: colour and hatch both moved, under the fill",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         shape->GetShadowPart().SetPattern(3);
         shape->GetShadowPart().SetFillColor(KV_COLOR(kGreyWord));
         shape->GetShadowPart().SetPatColor(KV_COLOR(KV_COLOR::kRgb));
         // Switching the line off does not switch off the line's shadow: the grey stroke is still
         // expected, while no black stroke follows the white fill.
         shape->GetLinePart().SetPattern(0);
         d.document.SetShadowOffset(5, 5, false);
       },
       Join({{"SetColor fill " + kGrey}, RectanglePath(5, 5), {"EoFill"},
             {"SetPatternFill " + kBlack + " hatch 3"}, RectanglePath(5, 5), {"EoFill"},
             StrokeSetUp(kGrey), {"SetDash"}, RectanglePath(5, 5), {"Stroke"},
             {"SetColor fill " + kWhite}, RectanglePath(), {"EoFill"}})},
      {"a gradient fill: the shading collected for the shape",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         shape->GetFillPart().SetPattern(55);
         shape->GetLinePart().SetPattern(0);
         // The device collects nothing by itself, so the entries are placed by hand. The unwanted
         // one comes first, and a lookup by position instead of by key would pick it.
         GradientEntry other, own;
         other.key = PaintGradientKey(shape->GetId(), true);
         // The two keys share the shape's id and differ in the flag alone. The entry with false is
         // the one to use, at index 1, which the expected call spells as 2 * 1 + 100 = 102.
         own.key = PaintGradientKey(shape->GetId(), false);
         d.device.gradients = {other, own};
       },
       Join({{"SetShading " + std::to_string(2 * 1 + 100)}, RectanglePath(), {"EoFill"}})},
      {"a gradient fill never collected: the path filled in the colour in force",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         // The same pattern without a collected entry: the shape is still filled, but no colour or
         // shading call comes before the path.
         shape->GetFillPart().SetPattern(55);
         shape->GetLinePart().SetPattern(0);
       },
       Join({RectanglePath(), {"EoFill"}})},
      {"unfilled and invisible geometries: no fill at all, the invisible one not stroked",
       [](DrawingDocument& d) {
         CKVShape* shape = d.AddEmptyShape({100, 100}, 100, 50);
         // Each section rules out the fill for a different reason: this one is visible but
         // unfilled, the next is filled but invisible. Not even the white fill colour may be set.
         d.AddPolyline(*shape, {{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}}, false);
         d.AddPolyline(*shape, {{0, 0}, {100, 50}}, true).SetVisibleValue(0);
       },
       Join({StrokeSetUp(kBlack), {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"a connector without a line but with a shadow: only its shadow",
       [](DrawingDocument& d) {
         CKVConnector* line = d.AddConnector({100, 500}, {300, 500});
         line->GetLinePart().SetPattern(0);
         line->GetShadowPart().SetPattern(1);
         line->GetShadowPart().SetFillColor(KV_COLOR(kGreyWord));
         // The ends at y 500 move down by 10 to 1000 - 510 = 490, and x moves from 100 and 300 to
         // 110 and 310.
         d.document.SetShadowOffset(10, 10, false);
       },
       Join({StrokeSetUp(kGrey),
             {"SetDash", "MoveTo 110.00 490.00", "LineTo 310.00 490.00", "Stroke"}})},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDocument d;
    c.build(d);
    EXPECT_EQ(d.DrawPage(), c.calls);
  }
}

// A filled triangle with its tip at the origin, meeting the line 30 units back.
CKVArrow TriangleHead(uint8_t lineToTip = 0) {
  CKVArrow head;
  head.attach = {30, 0};
  head.lineToTip = lineToTip;
  ArrowPoly figure;
  figure.filled = 1;
  figure.start = {0, 0};
  figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(30, 10));
  figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(30, -10));
  // The last element returns to the start, so the recorded head ends with a LineTo to its tip.
  figure.elements.push_back(std::make_unique<ArrowPathSegmentLine>(0, 0));
  // The figure owns its elements through unique pointers, so it is moved into the head and not
  // copied.
  head.figures.push_back(std::move(figure));
  return head;
}

// Each head is expected after a SetDash without lengths, so that it is solid, and before the
// line's own SetDash. The line is shortened to the head's attach point, which keeps its stroke
// from showing at the tip.
TEST(PageDrawingTest, ArrowheadsAreDrawnSolidBeforeTheDashedLineTheyCut) {
  struct HeadCase {
    const char* name;
    std::function<void(DrawingDocument&)> build;
    Calls calls;
  };
  // The tip is the connector's end (300, 500). The base lies 30 units back at x 270, 10 above and
  // 10 below the line. Size 2 draws the head at the dimensions it was given.
  const Calls endHead = {"MoveTo 300.00 500.00", "LineTo 270.00 510.00", "LineTo 270.00 490.00",
                         "LineTo 300.00 500.00", "EoFill"};
  const HeadCase cases[] = {
      {"a dashed connector with an own head at its end",
       [](DrawingDocument& d) {
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         CKVConnector* line = d.AddConnector({100, 500}, {300, 500});
         line->GetLinePart().SetPattern(2);
         // Index 62 picks the head pushed above, while 0 means no head, as the fixture sets for
         // both ends.
         line->SetLineEnd(nullptr, 62);
         line->SetLineEndsSize(nullptr, 2);
       },
       Join({StrokeSetUp(kBlack), {"SetDash"}, endHead,
             {"SetDash 22.68 8.51", "MoveTo 100.00 500.00", "LineTo 270.00 500.00", "Stroke"}})},
      {"a routed connector: its begin head on the route's last point, the begin",
       [](DrawingDocument& d) {
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         auto routed = std::make_unique<CKVSmartConnector>(d.page);
         routed->SetId(d.document.NewObjectId());
         routed->GetLinePart().SetPattern(1);
         routed->GetLinePart().SetWeight(1);
         routed->GetLinePart().SetColor(KV_COLOR(KV_COLOR::kRgb));
         routed->GetShadowPart().SetPattern(0);
         routed->SetLineBegin(nullptr, 62);
         routed->SetLineEnd(nullptr, 0);
         routed->SetLineEndsSize(nullptr, 2);
         // The route is stored from the end to the begin, so the begin head belongs to the last
         // point. The line is drawn in stored order and it is its final stretch that is cut, from
         // 300 to 270.
         KVSmartRouteState& state = routed->GetRouteState();
         state.flags &= ~kSmartRouteFollowsRouter;
         state.route.resize(3);
         state.route[0].point = {100, 400};  // the end
         state.route[1].point = {100, 500};
         state.route[2].point = {300, 500};  // the begin
         d.page->AppendPaint(std::move(routed));
       },
       Join({StrokeSetUp(kBlack), {"SetDash"}, endHead,
             {"SetDash", "MoveTo 100.00 600.00", "LineTo 100.00 500.00", "LineTo 270.00 500.00",
              "Stroke"}})},
      {"a drawing at scale 2: heads twice as many model units, the same on paper",
       [](DrawingDocument& d) {
         // ASSERT leaves this lambda and not the test, so after a failure here the page is still
         // drawn and compared.
         ASSERT_TRUE(d.document.SetDrawingScale(2.0));
         // The device's scale stays 1, so the doubling shows in the numbers: the head is 60 long
         // and reaches 20 to either side, and the line stops at 300 - 60 = 240.
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         CKVConnector* line = d.AddConnector({100, 500}, {300, 500});
         line->SetLineEnd(nullptr, 62);
         line->SetLineEndsSize(nullptr, 2);
       },
       Join({StrokeSetUp(kBlack),
             {"SetDash", "MoveTo 300.00 500.00", "LineTo 240.00 520.00", "LineTo 240.00 480.00",
              "LineTo 300.00 500.00", "EoFill", "SetDash", "MoveTo 100.00 500.00",
              "LineTo 240.00 500.00", "Stroke"}})},
      {"the same head letting the line run to its tip",
       [](DrawingDocument& d) {
         // With the flag set the line ends at 300, the tip itself, instead of 270; the head is
         // unchanged.
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead(1));
         CKVConnector* line = d.AddConnector({100, 500}, {300, 500});
         line->SetLineEnd(nullptr, 62);
         line->SetLineEndsSize(nullptr, 2);
       },
       Join({StrokeSetUp(kBlack), {"SetDash"}, endHead,
             {"SetDash", "MoveTo 100.00 500.00", "LineTo 300.00 500.00", "Stroke"}})},
      {"three open lines in one shape: a head on each",
       [](DrawingDocument& d) {
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         CKVShape* shape = d.AddEmptyShape({100, 100}, 100, 40);
         // Three separate open sections at page heights 900, 880 and 860. Each gets its own head
         // directly before its own line, while the colours and the width are set once for the
         // shape.
         for (double y : {0.0, 20.0, 40.0}) d.AddPolyline(*shape, {{0, y}, {100, y}}, false);
         shape->SetLineEnd(nullptr, 62);
         shape->SetLineEndsSize(nullptr, 2);
       },
       [] {
         // Built in a lambda called on the spot, since the same nine calls repeat for each height.
         Calls calls = StrokeSetUp(kBlack);
         for (const char* y : {"900.00", "880.00", "860.00"}) {
           // stoi stops at the decimal point, so "900.00" reads as 900 and gives "910.00" for the
           // upper corner.
           const std::string above = std::to_string(std::stoi(y) + 10) + ".00";
           const std::string below = std::to_string(std::stoi(y) - 10) + ".00";
           calls.insert(calls.end(),
                        {"SetDash", std::string("MoveTo 200.00 ") + y, "LineTo 170.00 " + above,
                         "LineTo 170.00 " + below, std::string("LineTo 200.00 ") + y, "EoFill",
                         "SetDash", std::string("MoveTo 100.00 ") + y,
                         std::string("LineTo 170.00 ") + y, "Stroke"});
         }
         return calls;
       }()},
      {"a closed rectangle never gets heads",
       [](DrawingDocument& d) {
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         // The outline ends where it began, so it has no free end, and the begin head asked for
         // below must leave no trace.
         CKVShape* shape = d.AddRectangle({100, 100}, 100, 50);
         shape->GetFillPart().SetPattern(0);
         shape->SetLineBegin(nullptr, 62);
       },
       Join({StrokeSetUp(kBlack), {"SetDash"}, RectanglePath(), {"Stroke"}})},
      {"an open polyline shape: the head on its begin, the line cut there",
       [](DrawingDocument& d) {
         d.document.GetIndexDecoder().GetArrowheads().push_back(TriangleHead());
         CKVShape* shape = d.AddEmptyShape({100, 100}, 100, 50);
         d.AddPolyline(*shape, {{0, 0}, {100, 0}}, false);
         shape->SetLineBegin(nullptr, 62);
         // Size 4 doubles the head compared with size 2: 60 long and 20 to either side, so the
         // line starts at 100 + 60 = 160.
         shape->SetLineEndsSize(nullptr, 4);
       },
       Join({StrokeSetUp(kBlack),
             {"SetDash", "MoveTo 100.00 900.00", "LineTo 160.00 880.00", "LineTo 160.00 920.00",
              "LineTo 100.00 900.00", "EoFill", "SetDash", "MoveTo 160.00 900.00",
              "LineTo 200.00 900.00", "Stroke"}})},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDocument d;
    c.build(d);
    EXPECT_EQ(d.DrawPage(), c.calls);
  }
}

// Draws the same closed outline, a straight edge and an arc back to the start, with and without
// rounding. Curves are expected in the unrounded case and nothing but straight pieces in the
// rounded one.
TEST(PageDrawingTest, RoundedCornersAreDrawnAlongTheirOutlineOfLines) {
  struct RoundingCase {
    const char* name;
    double rounding;
    bool curves;
  };
  const RoundingCase cases[] = {
      {"no rounding: the arc row as curves", 0.0, true},
      {"rounded corners: the rows' outline points as lines", 5.0, false},
  };
  for (const RoundingCase& c : cases) {
    SCOPED_TRACE(c.name);
    DrawingDocument d;
    CKVShape* shape = d.AddEmptyShape({100, 100}, 100, 100);
    CKVGeometry& section = *shape->AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(1);
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{100, 0}));
    auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{0, 0});
    // The pointer is moved into the section on the next line; this reference keeps the row
    // reachable for setting its control point.
    CKVLineSegment& row = *arc;
    section.AppendRow(std::move(arc));
    row.SetControlPoint(50, 50, nullptr);
    shape->SetCornersRounding(nullptr, c.rounding);
    // Comes after the rows, the control point and the rounding are in place, so that the
    // recomputed geometry takes in all three.
    shape->RecomputeGeometry();
    d.DrawPage();
    // Both sides are negated: in the curve case the list must not be empty, in the rounded case it
    // must be.
    EXPECT_EQ(d.writer.CallsNamed("CurveTo").empty(), !c.curves);
    // One query for two call names, answered in drawing order: exactly one fill, followed by
    // exactly one stroke.
    EXPECT_EQ(d.writer.CallsNamed("EoFill Stroke"), Calls({"EoFill", "Stroke"}));
    const Calls moves = d.writer.CallsNamed("MoveTo");
    // One MoveTo for the fill's path and one for the line's. ASSERT guards the two accesses below,
    // which would otherwise read past a shorter list.
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], moves[1]) << "fill and line start alike";
  }
}

}  // namespace

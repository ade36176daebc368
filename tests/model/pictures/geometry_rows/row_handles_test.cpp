/*
 * Draws the editing handles of geometry rows, connection points and controls into a recording port
 * and compares the glyphs and guide lines, in order, with expected lists. Each test builds a
 * section or a paint, sets cells that place the handles, and draws through a HandleView, whose
 * tool turns model points into pixels one to one. The port turns each copy from the glyph sheet
 * back into a centre, a kind and a state, so the expected strings speak of handles and not of
 * sheet cells. Since the lists are compared whole, a change in drawing order fails as surely as a
 * missing glyph.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/cells/formulas/formula.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "tests/model/pictures/draw/recording_port.h"

namespace {

// Records handle glyphs as "G x,y kind state" (the glyph's centre, decoded from the glyph
// sheet's cell) and guide lines as the pen colour and its two device points.
class GlyphRecordingPort : public RecordingPort {
 public:
  // Reverses the placing done by the tool: a copy to 45,45 from column 11, row 22 is recorded as
  // "G 50,50 4 1". The corner plus 5 is the centre, the row gives the kind and the column divided
  // by 11 the state. Skipping column 0 leaves one entry for each glyph.
  void BitBltFrom(int x, int y, int, int, CKVMetaDC*, int sourceX, int sourceY, DWORD) override {
    if (sourceX == 0) return;  // the mask pass of the same glyph
    calls.push_back("G " + Pt({x + 5, y + 5}) + " " + std::to_string(KindOf(sourceY)) + " " +
                    std::to_string(sourceX / 11));
  }
  void MoveTo(int x, int y) override {
    calls.push_back("Line " + Hex(m_pen != nullptr ? m_pen->color.GetWord() : 0) + " " +
                    Pt({x, y}));
  }
  // Extends the last entry instead of adding one, so a MoveTo has to come directly before it; with
  // an empty list there is nothing to extend.
  void LineTo(int x, int y) override { calls.back() += " " + Pt({x, y}); }

 private:
  static int KindOf(int sourceY) {
    switch (sourceY) {
      case 11: return 2;
      case 22: return 4;
      case 33: return 64;
      case 55: return 128;
      case 66: return 2048;
      case 99: return 32;
      case 154: return 16;
      // A row without a kind shows up as a negative number, for instance -44, so a failed
      // comparison names the row that was used.
      default: return -sourceY;
    }
  }
};

// A view of one device pixel per model unit that repaints (0, 0)-(1000, 1000).
struct HandleView {
  // The port is declared before the tool, so it is built before the tool receives its address and
  // outlives it. Both the visible area and the dirty rectangle are needed: without them nothing
  // counts as due for repaint and handles would be left out.
  HandleView() : tool(254, 254, &port) {
    tool.SetGlyphPort(&port);
    tool.SetVisibleArea({0, 0, 1000, 1000}, false);
    tool.AddDirtyRect({0, 0, 1000, 1000}, false);
  }
  GlyphRecordingPort port;
  CKVTool tool;
};

using Calls = std::vector<std::string>;

TEST(RowHandles, ArcAndLineRowsDrawVertexAndControlByMode) {
  // In a selection entry the first number matches the glyph kind, 0x80 being 128, and the third is
  // the row. Row 1 is drawn here, so the entry for row 2 leaves the vertex in state 1, while a
  // matching entry gives state 5.
  struct ArcHandleCase {
    const char* what;
    uint8_t kind;
    int32_t mode;
    KVPointSelectionList selection;
    Calls expected;
  } cases[] = {
      {"arc, mode 5", kRowArcTo, 5, {}, {"G 100,0 64 1", "G 50,20 128 1"}},
      {"arc, mode 6: vertex only", kRowArcTo, 6, {}, {"G 100,0 64 1"}},
      {"arc, mode 8: nothing", kRowArcTo, 8, {}, {}},
      {"arc, control selected", kRowArcTo, 5, {{0x80, 0, 1, 1}}, {"G 100,0 64 1", "G 50,20 128 5"}},
      {"arc, first vertex", kRowArcTo, 6, {{0x40, 0, 1, 0}, {0x02, 0, 1, 0}}, {"G 100,0 2 5"}},
      {"other row selected", kRowArcTo, 6, {{0x40, 0, 2, 0}}, {"G 100,0 64 1"}},
      {"line, mode 5: chord middle", kRowLineTo, 5, {}, {"G 100,0 64 1", "G 50,0 2048 1"}},
  };
  for (const ArcHandleCase& c : cases) {
    SCOPED_TRACE(c.what);
    CKVGeometry section;
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    auto row = std::make_unique<CKVLineSegment>(c.kind, nullptr, KV_DPOINT{100, 0});
    // A and B place the arc's control point at (50, 20). The line gets neither; its middle handle
    // is worked out from the chord, (0 + 100) / 2 = 50.
    if (c.kind == kRowArcTo) {
      row->GetACell()->SetDouble(50);
      row->GetBCell()->SetDouble(20);
    }
    section.AppendRow(std::move(row));
    // A new view for each case starts with an empty call list.
    HandleView view;
    section.GetRow(1)->DrawHandles(view.tool, nullptr, 1, c.mode, c.selection, 0, 1, nullptr);
    EXPECT_EQ(view.port.calls, c.expected);
  }
}

TEST(RowHandles, LockedCellsDrawTheLockedState) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  section.AppendRow(std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{100, 0}));
  CKVSegment* arc = section.GetRow(1);
  arc->GetACell()->SetDouble(50);
  // All four cells are guarded, so both the vertex and the control handle are expected in state 3.
  // B was never set and counts as 0, which puts the control glyph at 50,0.
  for (CKVDoubleProp* cell : {arc->GetXCell(), arc->GetYCell(), arc->GetACell(), arc->GetBCell()}) {
    cell->SetFormula(std::make_unique<KVFormula>()).SetFlags(kFormulaGuarded);
  }
  HandleView view;
  arc->DrawHandles(view.tool, nullptr, 1, 5, {}, 0, 1, nullptr);
  EXPECT_EQ(view.port.calls, (Calls{"G 100,0 64 3", "G 50,0 128 3"}));
}

TEST(RowHandles, SplineKnotDrawsGuideLineAndTheSelectedHandleLast) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{0, 0}));
  section.AppendRow(std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{100, 100}));
  section.AppendRow(std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{200, 0}));
  auto* knot = static_cast<CKVSplineSegment*>(section.GetRow(1));
  // The mirror is twice the knot less the control: 200 - 80 = 120 and 200 - 60 = 140.
  knot->SetControl({80, 60});  // its mirror about (100, 100) is (120, 140)
  static_cast<CKVSplineSegment*>(section.GetRow(0))->SetControl({10, 30});
  const std::string guide = "Line 10969696 80,60 120,140";
  struct KnotCase {
    const char* what;
    KVPointSelectionList selection;
    Calls expected;
  } cases[] = {
      {"nothing selected", {}, {guide, "G 100,100 64 1", "G 120,140 2048 1", "G 80,60 2048 1"}},
      {"mirror selected", {{0x800, 0, 1, 3}},
       {guide, "G 100,100 64 1", "G 80,60 2048 1", "G 120,140 2048 5"}},
      {"control selected", {{0x800, 0, 1, 2}},
       {guide, "G 100,100 64 1", "G 120,140 2048 1", "G 80,60 2048 5"}},
  };
  // The guide line and the vertex come first in each case. Of the two control handles the selected
  // one is drawn last, so it lies on top where they overlap; index 2 selects the control and index
  // 3 its mirror.
  for (const KnotCase& c : cases) {
    SCOPED_TRACE(c.what);
    HandleView view;
    // The following row is passed in because this knot is not the last one and so shows its mirror
    // handle too.
    knot->DrawHandles(view.tool, nullptr, 1, 0, c.selection, 0, 1, section.GetRow(2));
    EXPECT_EQ(view.port.calls, c.expected);
  }

  HandleView last;
  section.GetRow(2)->DrawHandles(last.tool, nullptr, 1, 0, {}, 0, 2, nullptr);
  ASSERT_EQ(last.port.calls.size(), 3u);  // a last knot draws its control point only
  // The control of this knot was not set by the test, so only the ending of the entry, the six
  // characters of kind and state, is compared.
  EXPECT_EQ(last.port.calls[2].substr(last.port.calls[2].size() - 6), "2048 1");

  HandleView start;
  section.GetRow(0)->DrawHandles(start.tool, nullptr, 1, 0, {}, 0, 0, section.GetRow(1));
  // The start row draws a guide line and its control handle but no vertex glyph of its own.
  EXPECT_EQ(start.port.calls, (Calls{"Line 10969696 0,0 10,30", "G 10,30 2048 1"}));
  HandleView lone;
  // With no row after it the start has no curve to shape, so both calls draw nothing.
  section.GetRow(0)->DrawHandles(lone.tool, nullptr, 1, 0, {}, 0, 0, nullptr);
  section.GetRow(0)->DrawControlLines(lone.tool, 7, nullptr, nullptr);
  EXPECT_TRUE(lone.port.calls.empty());
}

TEST(RowHandles, EllipticalArcInModeSevenDrawsItsAspectHandles) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto row = std::make_unique<CKVLineSegment>(kRowEllipseTo, nullptr, KV_DPOINT{200, 0});
  row->GetACell()->SetDouble(100);
  row->GetBCell()->SetDouble(50);
  // C spreads the two aspect handles: 2 gives |2 - 1| x 50 = 50 to either side of x = 100, hence
  // 150 and 50. With C at 1 they would both fall on the control point.
  row->GetCCell()->SetDouble(2.0);
  row->GetDCell()->SetDouble(0.0);
  section.AppendRow(std::move(row));
  HandleView view;
  section.GetRow(1)->DrawHandles(view.tool, nullptr, 1, 7, {}, 0, 1, nullptr);
  // Chord middle (100, 0), control (100, 50): the handles lie |C - 1| x 50 either side of it.
  EXPECT_EQ(view.port.calls, (Calls{"G 200,0 64 1", "Line 10969696 150,50 50,50",
                                    "G 100,50 128 1", "G 150,50 2048 1", "G 50,50 2048 1"}));
  HandleView five;
  section.GetRow(1)->DrawHandles(five.tool, nullptr, 1, 5, {}, 0, 1, nullptr);
  EXPECT_EQ(five.port.calls, (Calls{"G 200,0 64 1", "G 100,50 128 1"}));
}

struct PaintWithHandles {
  PaintWithHandles() : paint(nullptr, 3) {}
  // Runs before the paint member itself is destroyed, so the rows a test inserted are cleared
  // first.
  ~PaintWithHandles() { paint.Clear(false); }
  CKVPaint paint;
};

TEST(PaintHandleGlyphs, ConnectionPointsAndControlsByStateAndVisibility) {
  PaintWithHandles p;
  CKVPaint& paint = p.paint;
  // The x of 10.7 shows that a handle is placed by point rounding, at 11.
  for (KV_DPOINT at : {KV_DPOINT{10.7, 20.0}, KV_DPOINT{5000.0, 20.0}}) {
    auto row = std::make_unique<CKVConnectionRow>();
    row->x.SetDouble(at.x);
    row->y.SetDouble(at.y);
    paint.InsertConnectionPoint(nullptr, std::move(row), -1);
  }
  HandleView view;
  // The visible point is drawn twice, in state 4 and then in state 5. Index 7 names no point and
  // is passed over without an entry.
  paint.DrawConnectionPoints(view.tool, {{KVHandleRef::kConnectionPoint, 0},
                                         {KVHandleRef::kConnectionPoint, 1},
                                         {KVHandleRef::kConnectionPoint, 7}},
                             true);
  // The second point lies outside the repainted area.
  EXPECT_EQ(view.port.calls, (Calls{"G 11,20 16 4", "G 11,20 16 5"}));

  // Both controls sit at (30, 40), so only the state tells them apart. Listed, they draw in states
  // 2 and 5; with an empty list and the flag on, just one of the two appears, in state 1.
  for (uint8_t yBehaviour : {0, 5}) {
    auto control = std::make_unique<CKVControlRow>();
    control->x.SetDouble(30);
    control->y.SetDouble(40);
    control->yBehaviour.SetByte(yBehaviour);
    paint.AppendControl(std::move(control));
  }
  const std::vector<KVHandleRef> both{{KVHandleRef::kControlHandle, 0},
                                      {KVHandleRef::kControlHandle, 1}};
  HandleView plain;
  paint.DrawControlHandles(plain.tool, both, false);
  EXPECT_EQ(plain.port.calls, (Calls{"G 30,40 32 2", "G 30,40 32 5"}));
  HandleView highlighted;
  paint.DrawControlHandles(highlighted.tool, {}, true);
  EXPECT_EQ(highlighted.port.calls, (Calls{"G 30,40 32 1"}));
  // This cell overrides the rest: neither the list nor the flag brings a handle back.
  paint.GetShowCtrlHandlesCell().SetBool(false);
  HandleView hidden;
  paint.DrawControlHandles(hidden.tool, both, true);
  EXPECT_TRUE(hidden.port.calls.empty());
}

}  // namespace

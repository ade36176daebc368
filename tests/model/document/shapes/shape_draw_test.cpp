/*
 * Shapes are drawn here into ports that record each drawing call as text, and the tests compare
 * the order, colours and offsets of the passes. DrawScene joins a document, a tool and a port, and
 * the port copies the tool's device origin at the start of each path because the shadow is drawn
 * by moving that origin. Other ports take whole rows, or serve the drag and vertex feedback. The
 * drag tests change flags in the global ModelContext and put useWysiwyg back at the end, as later
 * tests share it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/tool.h"
#include "model/document/layer.h"
#include "model/base/model_context.h"
#include "model/drawables/shapes/shape.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"
#include "tests/model/drawables/shapes/shape_fixture.h"

namespace {

// Records the path and pen calls a shape makes, with the colour of the pen or brush in use.
class ShapePassPort : public RecordingPort {
 public:
  int BeginPath(int mode) override {
    calls.push_back("BeginPath " + std::to_string(mode));
    return 1;
  }
  // The origin written here is the copy made by the last Sync, so a port that never syncs reports
  // 0,0 wherever the tool's origin stands.
  void FillPathWithBrush() override {
    calls.push_back("Fill " + Hex(BandColor()) + " at " + std::to_string(m_originX) + "," +
                    std::to_string(m_originY));
  }
  void StrokePath() override {
    calls.push_back("Stroke " + Hex(PenColor()) + " at " + std::to_string(m_originX) + "," +
                    std::to_string(m_originY));
  }
  void PathMoveTo(int x, int y) override { calls.push_back("M " + Pt({x, y})); }
  // Line steps are counted and not recorded, which keeps the call list down to passes and lets a
  // test compare the number of flattened points.
  void PathLineTo(int x, int y) override { ++m_lineTos; (void)x, (void)y; }
  // Points and angle are left out of the text. Three points with begin 3, end 5 and size 2 read
  // "Ends 3 3 5 2".
  void PolylineWithEnds(KV_DPOINT*, int count, int beginEnd, int endEnd, int size,
                        double) override {
    calls.push_back("Ends " + std::to_string(count) + " " + std::to_string(beginEnd) + " " +
                    std::to_string(endEnd) + " " + std::to_string(size));
  }
  // The position is noted, then the brush is selected in the ordinary way, so a later fill still
  // has a brush to take its colour from.
  CKVBrush* SelectBrushAt(CKVBrush* brush, int x, int y) override {
    calls.push_back("BrushAt " + std::to_string(x) + "," + std::to_string(y));
    return SelectBrush(brush);
  }
  // With no pen selected this gives 0, which reads the same as black in the recorded text.
  COLORREF PenColor() const { return m_pen != nullptr ? ResolveColor(m_pen->GetColor()) : 0; }
  // Set by the test before drawing; the port cannot see the tool.
  void Track(CKVTool* tool) { m_tool = tool; }
  // Does nothing until Track has been called. The tool is not owned and must outlive the port's
  // drawing.
  void Sync() {
    if (m_tool != nullptr) {
      m_originX = m_tool->GetDeviceOriginX();
      m_originY = m_tool->GetDeviceOriginY();
    }
  }
  int m_lineTos = 0;

 private:
  int m_originX = 0;
  int m_originY = 0;
  CKVTool* m_tool = nullptr;
};

// Keeps the port's view of the device origin current at each path.
class OriginTrackingPort : public ShapePassPort {
 public:
  // The copy has to be taken before the path is recorded, since the origin differs between the
  // shadow pass and the passes after it. A copy made once before drawing would give the shadow the
  // wrong offset.
  int BeginPath(int mode) override {
    Sync();
    return ShapePassPort::BeginPath(mode);
  }
  void PolylineWithEnds(KV_DPOINT* points, int count, int beginEnd, int endEnd, int size,
                        double angle) override {
    Sync();
    ShapePassPort::PolylineWithEnds(points, count, beginEnd, endEnd, size, angle);
  }
};

// The port keeps a pointer to the tool beside it, so a copied scene would still track the tool of
// the scene it was copied from.
struct DrawScene {
  DrawScene() {
    document.AppendPage(std::make_unique<CKVPage>());
    // A shape takes the active layer when it is built, so tests that want another layer set it
    // before they make their ShapeFixture.
    document.SetActiveLayerId(0);
    port.Track(&tool);
  }
  // Clears the earlier calls, so the result covers one drawing. It expects Draw to succeed, which
  // is why the hidden layer test calls the shape directly.
  std::vector<std::string> Draw(CKVShape& shape) {
    port.calls.clear();
    EXPECT_TRUE(shape.Draw(port, tool));
    return port.calls;
  }
  CKVDocument document;
  CKVTool tool{254.0, 254.0, nullptr};
  OriginTrackingPort port;
};

}  // namespace

// The shadow's stroke uses the shadow's fill colour and not the line's, so both shadow passes read
// 808080. Both come before the shape's own passes, otherwise the shadow would cover the shape.
TEST(ShapeDraw, ShadowsThenFillThenLines) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetLinePart().SetColorRGB(0x0000FF);
  f.shape.GetFillPart().SetPattern(1);
  f.shape.GetFillPart().SetFillColorRGB(0x00FF00);
  f.shape.GetShadowPart().SetPattern(1);
  f.shape.GetShadowPart().SetFillColorRGB(0x808080);
  f.AddRectangle(0, 0, 100, 50, true);
  std::vector<std::string> calls = scene.Draw(f.shape);
  // The shadow offset is (20, 20) model units: 20 pixels at one pixel per unit, down the
  // device's y axis as the view transform maps it.
  KV_DPOINT zero = scene.tool.ModelToDeviceDPoint({0, 0}, false);
  // Subtracting the mapped zero point removes any shift in the view transform and leaves the bare
  // offset in pixels.
  KV_DPOINT moved = scene.tool.ModelToDeviceDPoint({20, 20}, false);
  std::string shadowAt =
      " at " + std::to_string(static_cast<int>(moved.x - zero.x)) + "," +
      std::to_string(static_cast<int>(moved.y - zero.y));
  std::vector<std::string> passes;
  for (const std::string& call : calls) {
    // rfind with position 0 can match only at the start of the text, so it serves as a "starts
    // with" test. The same idiom counts passes in the tests below.
    if (call.rfind("Fill", 0) == 0 || call.rfind("Stroke", 0) == 0) passes.push_back(call);
  }
  EXPECT_EQ(passes, (std::vector<std::string>{"Fill 808080" + shadowAt, "Stroke 808080" + shadowAt,
                                              "Fill 00FF00 at 0,0", "Stroke 0000FF at 0,0"}));
  // The origin moved for the shadow must be back at 0 once drawing ends, or whatever is drawn next
  // with this tool would be shifted.
  EXPECT_EQ(scene.tool.GetDeviceOriginX(), 0);
}

namespace {

// Takes the rows whole, as a port that draws curves itself would.
class WholeRowPort : public ShapePassPort {
 public:
  // The base version is not called, so no row is broken into line steps and m_lineTos stays at 0
  // for this port.
  void PathAddRow(const CKVSegment& row, CKVTool&, CKVTransformer&, double rounding) override {
    rows.push_back(row.GetKind());
    roundings.push_back(rounding);
  }
  std::vector<int32_t> rows;
  std::vector<double> roundings;
};

}  // namespace

TEST(ShapeDraw, RowsReachThePortWholeAndFlattenOnlyByDefault) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetFillPart().SetPattern(1);
  f.shape.GetShadowPart().SetPattern(0);
  f.shape.SetCornersRounding(nullptr, 3.0);
  f.AddRectangle(0, 0, 100, 50, true);
  WholeRowPort whole;
  ASSERT_TRUE(f.shape.Draw(whole, scene.tool));
  // The fill's path, then the line's: rows 1 to 4 each time, with the shape's rounding.
  EXPECT_EQ(whole.rows, std::vector<int32_t>(8, kRowLineTo));
  EXPECT_EQ(whole.roundings, std::vector<double>(8, 3.0));
  EXPECT_EQ(whole.m_lineTos, 0);
  // The port's own step flattens: every point of those rows becomes a line step.
  int32_t points = 0;
  // Row 0 is the start of the section and becomes a move, so only the rows after it give line
  // steps.
  for (int32_t r = 1; r < f.shape.GetGeometry(0)->RowCount(); ++r) {
    points += static_cast<int32_t>(f.shape.GetGeometry(0)->GetRow(r)->GetPoints().size());
  }
  // This counter is not part of the call list and has to be reset by hand.
  scene.port.m_lineTos = 0;
  ASSERT_TRUE(f.shape.Draw(scene.port, scene.tool));
  // The factor 2 stands for two paths over the same rows, one for the fill and one for the line.
  EXPECT_EQ(scene.port.m_lineTos, 2 * points);
}

TEST(ShapeDraw, NoFillMeansNoFillShadow) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetFillPart().SetPattern(0);
  // The shadow pattern is on, so the missing fill is the only thing that can hold back the fill's
  // shadow. The line's shadow is not checked here.
  f.shape.GetShadowPart().SetPattern(1);
  f.AddRectangle(0, 0, 100, 50, true);
  int fills = 0;
  for (const std::string& call : scene.Draw(f.shape)) fills += call.rfind("Fill", 0) == 0;
  EXPECT_EQ(fills, 0);
}

// Open lines have nothing to fill: neither the fill nor its shadow is drawn, whatever the fill
// pattern says.
TEST(ShapeDraw, OpenLinesDrawNoFillNorFillShadow) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetFillPart().SetPattern(1);
  f.shape.GetShadowPart().SetPattern(1);
  f.AddSection({{0, 0}, {100, 0}, {100, 50}}, false);
  int fills = 0;
  int strokes = 0;
  for (const std::string& call : scene.Draw(f.shape)) {
    fills += call.rfind("Fill", 0) == 0;
    strokes += call.rfind("Stroke", 0) == 0;
  }
  EXPECT_EQ(fills, 0);
  EXPECT_EQ(strokes, 2);  // the line's shadow and the line
}

TEST(ShapeDraw, LineEndsOnlyOnOpenUnfilledSections) {
  struct LineEndDrawCase {
    const char* name;
    bool closed;
    bool filled;
    int32_t begin;
    const char* expected;
  };
  const std::vector<LineEndDrawCase> cases = {
      {"open line", false, false, 3, "Ends 3 3 5 2"},
      {"negative begin sent as 0", false, false, -1, "Ends 3 0 5 2"},
      {"closed section", true, false, 3, "BeginPath 0"},
      {"filled section", false, true, 3, "BeginPath 0"},
  };
  for (const LineEndDrawCase& c : cases) {
    DrawScene scene;
    ShapeFixture f(scene.document.GetPageAt(0));
    // With fill and shadow both off, the first recorded call belongs to the line. That is what
    // makes checking calls.front() enough.
    f.shape.GetFillPart().SetPattern(0);
    f.shape.GetShadowPart().SetPattern(0);
    if (c.closed) {
      // The section is closed by ending on its first point. The open variant below has the same
      // three corners without the return.
      f.AddSection({{0, 0}, {100, 0}, {100, 50}, {0, 0}}, c.filled);
    } else {
      f.AddSection({{0, 0}, {100, 0}, {100, 50}}, c.filled);
    }
    f.shape.SetLineBegin(nullptr, c.begin);
    f.shape.SetLineEnd(nullptr, 5);
    f.shape.SetLineEndsSize(nullptr, 2);
    std::vector<std::string> calls = scene.Draw(f.shape);
    ASSERT_FALSE(calls.empty()) << c.name;
    // "Ends" as the first call means the line went out as a polyline with heads. "BeginPath 0"
    // means it took the ordinary path, where the begin and end values have no effect.
    EXPECT_EQ(calls.front(), c.expected) << c.name;
  }
}

TEST(ShapeDraw, LayerColourDrawsTheLineAndIsPutBack) {
  DrawScene scene;
  scene.document.Layers().push_back(std::make_unique<CKVLayer>(
      4, u"Red", KV_COLOR::FromRgb(0x0000FF), CKVLayer::kDefaultFlags | CKVLayer::kColored));
  // This must come before the fixture, so that the shape lands on the coloured layer.
  scene.document.SetActiveLayerId(4);
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetFillPart().SetPattern(0);
  f.shape.GetShadowPart().SetPattern(0);
  f.shape.GetLinePart().SetColorRGB(0x00FF00);
  f.AddRectangle(0, 0, 100, 50, false);
  std::vector<std::string> calls = scene.Draw(f.shape);
  EXPECT_EQ(calls.back(), "Stroke 0000FF at 0,0");
  // The layer's colour holds for the drawing alone: the stroke is 0000FF, but the shape's own line
  // colour is still 00FF00 afterwards.
  EXPECT_EQ(f.shape.GetLinePart().GetColor().GetWord(), KV_COLOR::FromRgb(0x00FF00).GetWord());
}

TEST(ShapeDraw, PatternBrushKeepsItsOriginOnTheShape) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  f.shape.GetShadowPart().SetPattern(0);
  f.shape.GetFillPart().SetPattern(3);
  f.AddRectangle(0, 0, 100, 50, true);
  // Taken before the loop moves the device origin, so both rounds start from the same position.
  POINT origin = scene.tool.ModelToDevicePoint(f.shape.LocalToWorldPoint({0, 0}), true);
  for (int shift : {0, 3}) {
    // Puts the shape's origin on a multiple of 8 pixels, plus the shift. If origin.x is 13, then
    // 13 & 7 is 5, the device origin becomes 75 and the shape lands on 88. With a shift of 3 it
    // lands on 91, three pixels off the grid, and the brush has to be aligned. The mask also works
    // for negative values: -13 & 7 is 3, and -13 + 77 is 64.
    scene.tool.SetDeviceOrigin(8 * 10 - (origin.x & 7) + shift, 8 * 10 - (origin.y & 7));
    bool aligned = false;
    for (const std::string& call : scene.Draw(f.shape)) aligned |= call.rfind("BrushAt", 0) == 0;
    EXPECT_EQ(aligned, shift != 0) << shift;
  }
}

TEST(ShapeDraw, HiddenLayerDrawsNothing) {
  DrawScene scene;
  scene.document.Layers().push_back(
      std::make_unique<CKVLayer>(5, u"Hidden", KV_COLOR(), CKVLayer::kDefaultFlags & ~CKVLayer::kVisible));
  scene.document.SetActiveLayerId(5);
  ShapeFixture f(scene.document.GetPageAt(0));
  f.AddRectangle(0, 0, 100, 50, true);
  // Draw reports false when nothing was drawn, and no call at all may reach the port.
  EXPECT_FALSE(f.shape.Draw(scene.port, scene.tool));
  EXPECT_TRUE(scene.port.calls.empty());
}

TEST(ShapeDraw, VertexFeedbackRedrawsTrackedRowsOnceAndClearsTheirMarks) {
  DrawScene scene;
  ShapeFixture f(scene.document.GetPageAt(0));
  CKVGeometry& section = f.AddRectangle(0, 0, 100, 50, false);
  section.GetRow(1)->SetFlags(kRowLineTo | 0x40);         // tracked: redrawn
  section.GetRow(2)->SetFlags(kRowLineTo | 0x40 | 0x80);  // tracked but changed: left alone
  scene.port.calls.clear();
  // Only row 1 qualifies: bit 0x40 marks a tracked row, and bit 0x80 on row 2 keeps that one out.
  f.shape.DrawVertexFeedback(scene.port, scene.tool, false);
  int strokes = 0;
  for (const std::string& call : scene.port.calls) strokes += call.rfind("Stroke", 0) == 0;
  EXPECT_EQ(strokes, 1);
  EXPECT_EQ(section.GetRow(1)->GetFlags(), kRowLineTo);
  // The skipped row keeps both marks, 0x40 and 0x80, since marks are cleared only on rows that
  // were redrawn.
  EXPECT_EQ(section.GetRow(2)->GetFlags(), kRowLineTo | 0xC0);
  scene.port.calls.clear();
  // Row 1 has lost its mark and row 2 is still excluded, so a second call has nothing to draw.
  f.shape.DrawVertexFeedback(scene.port, scene.tool, false);
  EXPECT_TRUE(scene.port.calls.empty());
}

namespace {

// A shape whose drag mode a test sets, as BeginDrag would.
class DragModeShape : public CKVShape {
 public:
  using CKVShape::CKVShape;
  // Makes the mode setter reachable from a test, which can then pick a mode without starting a
  // real drag.
  void EnterMode(int32_t mode) { SetDragMode(mode); }
};

}  // namespace

TEST(ShapeDraw, DragFeedbackByModeAndFlags) {
  struct DragFeedbackCase {
    int32_t mode;
    bool wysiwyg;
    bool outline;
    int fills;
    int strokes;
    int frameLines;
  };
  // Each entry gives the mode, the two context flags and the expected numbers of fills, strokes
  // and frame lines. The full picture is one fill and one stroke, and the frame is four separate
  // lines.
  const std::vector<DragFeedbackCase> cases = {
      {12, false, false, 0, 1, 0},  // a new segment: the changed row alone
      {20, false, false, 0, 1, 0},  // moved vertices: the changed row alone
      {20, true, false, 1, 1, 0},   // the full picture
      {12, true, false, 0, 1, 0},   // segments keep to their rows, in the shape's own pen
      {0, false, true, 0, 1, 0},    // the outline, one path
      {0, false, false, 0, 0, 4},   // the frame
      {5, false, false, 0, 0, 0},   // a text drag draws nothing of the shape
      {5, true, false, 1, 1, 0},
  };
  // The context is shared by the whole process, so the value is kept here and put back after the
  // loop.
  const bool keptWysiwyg = ModelContext().useWysiwyg;
  for (const DragFeedbackCase& c : cases) {
    DrawScene scene;
    DragModeShape shape(scene.document.GetPageAt(0), 1, {50, 25}, 100, 50);
    shape.UpdateLocalFrame();
    shape.GetFillPart().SetPattern(1);
    shape.GetShadowPart().SetPattern(0);
    CKVGeometry& section = *shape.AddGeometry();
    section.SetVisibleValue(1);
    section.SetFilledValue(1);
    // The section is built by hand because the fixture cannot supply a DragModeShape. A start row
    // and four line rows lead back to (0, 0), giving a closed, filled rectangle.
    section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
    for (KV_DPOINT p : {KV_DPOINT{100, 0}, KV_DPOINT{100, 50}, KV_DPOINT{0, 50}, KV_DPOINT{0, 0}}) {
      section.AppendRow(std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, p));
    }
    section.FlattenAll();
    // Exactly one row is marked as changed, so a mode that redraws changed rows alone must give
    // one stroke. The outline and the full picture also stroke once, but as one path round the
    // whole shape.
    section.GetRow(2)->SetFlags(kRowLineTo | 0x80);
    shape.EnterMode(c.mode);
    ModelContext().useWysiwyg = c.wysiwyg;
    ModelContext().dragOutlines = c.outline;
    scene.port.calls.clear();
    shape.DrawDragFeedback(scene.port, scene.tool, 0);
    int fills = 0, strokes = 0, lines = 0;
    for (const std::string& call : scene.port.calls) {
      fills += call.rfind("Fill", 0) == 0;
      strokes += call.rfind("Stroke", 0) == 0;
      // ShapePassPort never writes "L " itself, as its path steps are only counted. These entries
      // are therefore lines drawn outside a path, which is how the frame is told from the outline.
      lines += call.rfind("L ", 0) == 0;
    }
    EXPECT_EQ(fills, c.fills) << c.mode << " " << c.wysiwyg << c.outline;
    EXPECT_EQ(strokes, c.strokes) << c.mode << " " << c.wysiwyg << c.outline;
    EXPECT_EQ(lines, c.frameLines) << c.mode << " " << c.wysiwyg << c.outline;
    shape.Clear(false);
  }
  ModelContext().useWysiwyg = keptWysiwyg;
  ModelContext().dragOutlines = false;
}

TEST(ShapeDraw, VertexDragDrawsTheControlLinesOfChangedDraggedRows) {
  // An elliptical row shows its aspect guide line while its control point is dragged, when the
  // feedback's argument asks for it (7) and the drag has changed the row.
  struct ControlLineCase {
    const char* name;
    int32_t flags;
    bool changed;
    int guideLines;
  };
  const ControlLineCase cases[] = {
      {"changed row", 7, true, 1},
      {"row not changed", 7, false, 0},
      {"argument without the guide", 0, true, 0},
  };
  const bool keptWysiwyg = ModelContext().useWysiwyg;
  // The full picture would hide what is tested here, so feedback is kept to the changed rows.
  ModelContext().useWysiwyg = false;
  for (const ControlLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeEditingDocument fixture;
    fixture.SetFrame(50, 50, 100, 100);
    CKVShape& shape = fixture.Shape();
    shape.PathMoveTo(0, 0);
    shape.PathArcTo(100, 0, 50, 20);
    // The arc is first added as a plain arc and then converted, since the guide line belongs to
    // elliptical rows.
    shape.MakeArcsElliptical(nullptr);
    shape.RecomputeGeometry();
    // Selects the control point of row 1 in section 0, the row that holds the arc. Row 0 is the
    // start.
    const KVPointSelectionList control{{KVHandleHit::kControlPoint, 0, 1, 1}};
    ASSERT_EQ(shape.BeginDrag(nullptr, static_cast<CKVTool*>(nullptr), CKVShape::kDragVertices,
                              &control, {0, 0}),
              1);
    CKVSegment& row = *shape.GetGeometry(0)->GetRow(1);
    // The changed bit is set or cleared by hand because the test never moves the mouse. It comes
    // after BeginDrag, so the state seen by the feedback is the one the case asks for.
    row.SetFlags(static_cast<uint8_t>(c.changed ? row.GetFlags() | 0x80 : row.GetFlags() & ~0x80));
    ShapePassPort port;
    CKVTool tool(254.0, 254.0, nullptr);
    shape.DrawDragFeedback(port, tool, c.flags);
    // A guide line starts with a move outside any path.
    int guideLines = 0;
    for (size_t i = 0; i < port.calls.size(); ++i) {
      // In "BeginPath 0", "M 0,0" the move opens a path and is not counted, while a move that
      // follows anything else counts as a guide line. The test for i == 0 comes first so that
      // calls[i - 1] is never read before the start.
      guideLines += port.calls[i].rfind("M ", 0) == 0 &&
                    (i == 0 || port.calls[i - 1].rfind("BeginPath", 0) != 0);
    }
    EXPECT_EQ(guideLines, c.guideLines);
    // The tool was made without a port, and the feedback must not leave it pointing at the local
    // one, which dies at the end of this round.
    EXPECT_EQ(tool.m_port, nullptr);
    shape.EndDrag(nullptr, static_cast<CKVTool*>(nullptr), &control);
  }
  ModelContext().useWysiwyg = keptWysiwyg;
}

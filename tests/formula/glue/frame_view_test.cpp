// The outline and frame a placed object draws through a view's port, and its repaint area.
#include "glue_fixture.h"

#include <vector>

#include "model/base/draw/meta_dc.h"
#include "model/connectors/connector.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "model/base/draw/tool.h"

namespace {

// Keeps the outline calls in the order they arrive, so a test can check which primitive was used
// as well as where each stroke goes.
struct FrameRecordingPort : RecordingPort {
  void MoveTo(int x, int y) override { calls.push_back({'M', x, y}); }
  void LineTo(int x, int y) override { calls.push_back({'L', x, y}); }
  // Only the first corner is kept. A quad counts as one 'Q' call, which tells it apart from a box
  // outlined with moves and lines.
  void FrameQuad(const POINT& a, const POINT&, const POINT&, const POINT&) override {
    calls.push_back({'Q', a.x, a.y});
  }
  struct Call {
    char op;
    int x;
    int y;
  };
  std::vector<Call> calls;
};

class FrameViewTest : public GlueFixture {
 protected:
  // Declared before the tool, which is given its address: members are destroyed in reverse order,
  // so the port outlives the tool.
  FrameRecordingPort port;
  CKVTool tool{254.0, 254.0, &port};  // a pixel a unit
};

TEST_F(FrameViewTest, OutlinesOfBothKinds) {
  CKVShape* box = Add(7, {500, 300}, 200, 100);
  box->DrawFrameLines(tool);
  // Four corners take five calls, since the path has to return to its start. With the pin at (500,
  // 300), half sizes of 100 and 50 put call 0 at (400, 250) and call 2 at the opposite corner
  // (600, 350).
  ASSERT_EQ(port.calls.size(), 5u);
  EXPECT_EQ(port.calls[0].op, 'M');
  EXPECT_EQ(port.calls[0].x, 400);
  EXPECT_EQ(port.calls[0].y, 250);
  EXPECT_EQ(port.calls[2].x, 600);
  EXPECT_EQ(port.calls[2].y, 350);
  port.calls.clear();
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 50});
  line->DrawFrameLines(tool);
  ASSERT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[1].op, 'L');
  EXPECT_EQ(port.calls[1].x, 100);
  EXPECT_EQ(port.calls[1].y, 50);
}

TEST_F(FrameViewTest, FlatFramesDrawALine) {
  // With no height the frame has no area, so two calls replace the quad; the second ends at 500 +
  // 100 = 600. With no width either, as for shape 9 below, nothing is drawn.
  CKVShape* flat = Add(7, {500, 300}, 200, 0);
  flat->DrawFrame(tool);
  ASSERT_EQ(port.calls.size(), 2u);
  EXPECT_EQ(port.calls[1].x, 600);
  port.calls.clear();
  CKVShape* box = Add(8, {500, 300}, 200, 100);
  box->DrawFrame(tool);
  ASSERT_EQ(port.calls.size(), 1u);
  EXPECT_EQ(port.calls[0].op, 'Q');
  port.calls.clear();
  Add(9, {0, 0}, 0, 0)->DrawFrame(tool);
  EXPECT_TRUE(port.calls.empty());
}

TEST_F(FrameViewTest, UpdateAreaCoversTheFrame) {
  CKVShape* box = Add(7, {500, 300}, 200, 100);
  box->AddToUpdateArea(tool, false);
  ASSERT_EQ(tool.m_current.Quads().size(), 1u);
  KV_DRECT bounds;
  tool.m_current.Quads()[0].GetBounds(bounds, true);
  // The area reaches six device pixels past the frame on each side checked, converted to model
  // units so that the margin follows the zoom. Y grows downwards, so the bottom is 350 plus the
  // margin.
  const double grow = tool.DeviceToModelX(6.0);
  EXPECT_DOUBLE_EQ(bounds.left, 400 - grow);
  EXPECT_DOUBLE_EQ(bounds.bottom, 350 + grow);
  EXPECT_TRUE(box->IsVisibleIn(tool, 1));
}

}  // namespace

namespace {

// Records each glyph as the (column, row) it is copied from: the row names the kind, the
// column the state.
struct GlyphRecordingPort : RecordingPort {
  void BitBltFrom(int, int, int, int, CKVMetaDC*, int sourceX, int sourceY, DWORD rop) override {
    // AND blits are skipped, so a glyph drawn as a mask pass and an image pass is listed once.
    if (rop != kRopSrcAnd) glyphs.push_back({sourceX, sourceY});
  }
  std::vector<std::pair<int, int>> glyphs;
};

class HandleGlyphTest : public GlueFixture {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    // The sheet is a port of its own, the source of the glyphs, so only what is drawn to the
    // view's port gets recorded.
    tool.SetGlyphPort(&sheet);
  }
  // Column and row of a size-handle glyph in a state (1 kind: row 0).
  static std::pair<int, int> Size(int state) {
    // Glyphs are 11 pixels apart: state 5 is at (55, 0). State 6, the locked look, is the
    // exception and sits in another row at (11, 88).
    return state == 6 ? std::pair{11, 88} : std::pair{state == 0 ? 0 : state * 11, 0};
  }
  GlyphRecordingPort port;
  RecordingPort sheet;
  CKVTool tool{254.0, 254.0, &port};
};

TEST_F(HandleGlyphTest, SizeHandlesShowLocksAndHighlights) {
  CKVShape* box = Add(7, {50, 20}, 100, 40);
  // A width lock also locks the four corners, since dragging a corner would change the width; only
  // handles 1 and 5 stay free.
  box->GetLockCell(kPropLockWidth)->SetBool(true);
  box->DrawHandles(tool, 0, 0, {{1, 5}});
  // Order 0, 6, 4, 2, 7, 5, 3, 1: corners and width sides locked, handle 5 highlighted.
  const std::vector<std::pair<int, int>> expected = {Size(6), Size(6), Size(6), Size(6),
                                                     Size(6), Size(5), Size(6), Size(0)};
  EXPECT_EQ(port.glyphs, expected);
  port.glyphs.clear();
  box->DrawHandles(tool, 19, 0, {});
  EXPECT_EQ(port.glyphs.size(), 4u);
  port.glyphs.clear();
  box->GetShowObjHandlesCell().SetBool(false);
  box->DrawHandles(tool, 0, 0, {});
  EXPECT_TRUE(port.glyphs.empty());
  // Mode 3 draws its nine glyphs even though the shape's own cell hides its handles; mode 0 obeys
  // the cell.
  box->DrawHandles(tool, 3, 0, {});
  EXPECT_EQ(port.glyphs.size(), 9u);
}

TEST_F(HandleGlyphTest, LineEndsShowTheirGlue) {
  CKVShape* target = Add(8, {400, 400}, 100, 100);
  CKVConnector* line = AddConnector(20, {0, 0}, {100, 0});
  // No user action is opened, so the glyphs must be right without the recalculation that closes
  // one.
  line->GlueBegin(target, {kGlueWholeShape, kConnectAutomatic, target}, true);
  line->GlueEnd(target, {kGlueSide, kConnectTop, target}, true);
  line->GetLockCell(kPropLockHeight)->SetBool(true);
  line->DrawHandles(tool, 0, 0, {});
  // The begin on an automatic side (state 9), the end (kind 4) on a fixed side (state 4).
  const std::vector<std::pair<int, int>> expected = {{55, 121}, {44, 22}};
  EXPECT_EQ(port.glyphs, expected);
}

}  // namespace

/*
 * These tests check which points, areas and segments count as touching a shape: its outline, its
 * filled inside, its line-end heads and its vertex handles. Positions are written in the shape's
 * local coordinates and mostly turned into world points before the hit test. A tool at one pixel
 * per unit makes the pick tolerance easy to follow in numbers. Layers and the vertex lock can
 * switch hits off, and the last test records the order in which handles are drawn.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/base/draw/arrow.h"
#include "model/base/draw/tool.h"
#include "model/base/geometry/quad.h"
#include "model/document/layer.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/pictures/draw/recording_port.h"
#include "tests/model/drawables/shapes/shape_fixture.h"

namespace {

// One device pixel per model unit: the pick tolerance is 4.4 units.
CKVTool PixelPerUnitTool() { return CKVTool(254.0, 254.0, nullptr); }

// Takes a local point and converts it, so the cases can be read against the rectangle's own
// corners wherever the shape sits on the page.
bool HitsAt(CKVShape& shape, double x, double y) {
  CKVTool tool = PixelPerUnitTool();
  return shape.HitTestRect(tool, shape.LocalToWorldPoint({x, y})) != nullptr;
}

}  // namespace

TEST(ShapeHit, SegmentNearPointBand) {
  const KV_DPOINT tolerance{4.4, 4.4};
  // A distance of 4 lies within the tolerance of 4.4 and a distance of 5 does not. The fourth
  // argument widens the band: with 5.0 the limit is 9.4, so a distance of 9 still hits.
  EXPECT_TRUE(CKVShape::SegmentNearPoint({0, 0}, {100, 0}, {50, 4}, 0.0, tolerance));
  EXPECT_FALSE(CKVShape::SegmentNearPoint({0, 0}, {100, 0}, {50, 5}, 0.0, tolerance));
  EXPECT_TRUE(CKVShape::SegmentNearPoint({0, 0}, {100, 0}, {50, 9}, 5.0, tolerance));
  // Beyond an end the box test rejects.
  EXPECT_FALSE(CKVShape::SegmentNearPoint({0, 0}, {100, 0}, {110, 0}, 0.0, tolerance));
  // On the line of a vertical segment the ratio along x gives no hit.
  EXPECT_FALSE(CKVShape::SegmentNearPoint({0, 0}, {0, 100}, {0, 50}, 0.0, tolerance));
  // A point exactly on a horizontal segment does hit, unlike the vertical case before it.
  EXPECT_TRUE(CKVShape::SegmentNearPoint({0, 0}, {100, 0}, {50, 0}, 0.0, tolerance));
}

TEST(ShapeHit, OutlineLineWidthAndFill) {
  struct OutlineHitCase {
    const char* name;
    int32_t fillPattern;
    bool filled;
    int32_t lineWeight;
    KV_DPOINT point;
    bool hit;
  };
  // The inside counts only if the fill has a pattern and the section is marked as filled; either
  // one alone gives no hit. The band grows with the line: 6 units from the edge misses at weight
  // 1, while 8 units hits at weight 10.
  const std::vector<OutlineHitCase> cases = {
      {"inside, unfilled", 0, false, 1, {50, 25}, false},
      {"on the outline", 0, false, 1, {50, 2}, true},
      {"just off the outline", 0, false, 1, {50, 6}, false},
      {"thick line widens the band", 0, false, 10, {50, 8}, true},
      {"inside, filled", 1, true, 1, {50, 25}, true},
      {"filled section, no fill pattern", 0, true, 1, {50, 25}, false},
      {"fill pattern, section not filled", 1, false, 1, {50, 25}, false},
  };
  for (const OutlineHitCase& c : cases) {
    ShapeFixture f;
    f.shape.GetFillPart().SetPattern(c.fillPattern);
    f.shape.GetLinePart().SetWeight(c.lineWeight);
    f.AddRectangle(0, 0, 100, 50, c.filled);
    EXPECT_EQ(HitsAt(f.shape, c.point.x, c.point.y), c.hit) << c.name;
  }
}

TEST(ShapeHit, OverlappingFilledSectionsCancel) {
  ShapeFixture f;
  f.shape.GetFillPart().SetPattern(1);
  f.AddRectangle(0, 0, 60, 50, true);
  f.AddRectangle(40, 0, 100, 50, true);
  EXPECT_TRUE(HitsAt(f.shape, 20, 25));
  EXPECT_TRUE(HitsAt(f.shape, 80, 25));
  // x = 50 lies in both rectangles, 0 to 60 and 40 to 100, and two coverings cancel out. The
  // points at 20 and 80 are each covered once.
  EXPECT_FALSE(HitsAt(f.shape, 50, 25));
}

TEST(ShapeHit, NoSectionsNoHit) {
  ShapeFixture f;
  f.shape.GetFillPart().SetPattern(1);
  EXPECT_FALSE(HitsAt(f.shape, 50, 25));
  // Without a section even the corner of the frame gives no hit: the frame itself is not an
  // outline.
  EXPECT_FALSE(HitsAt(f.shape, 0, 0));
}

TEST(ShapeHit, LineEndHeadIsHitAwayFromTheLine) {
  ShapeFixture f;
  f.AddSection({{0, 25}, {100, 25}}, false);
  f.shape.SetLineEnd(nullptr, 13);
  f.shape.SetLineEndsSize(nullptr, 4);
  // Find a point on the head that the line's own band does not reach.
  const CKVArrow* head = LineEndHead(13, nullptr);
  ASSERT_NE(head, nullptr);
  // Two rows of one point each, the start and the end of the same line the shape holds, in local
  // coordinates.
  KVOutlineRows rows{{{0, 25}}, {{100, 25}}};
  bool found = false;
  KV_DPOINT onHead;
  for (double x = 70; x <= 100 && !found; x += 1) {
    // The search starts 6 units off the line, beyond the pick tolerance of 4.4, so that only the
    // head can account for a hit.
    for (double dy = 6; dy <= 24 && !found; dy += 1) {
      if (head->HitTest({x, 25 + dy}, 4.4, rows, false, 4)) {
        onHead = {x, 25 + dy};
        found = true;
      }
    }
  }
  // If no point was found, onHead would hold nothing useful and the checks below would prove
  // nothing.
  ASSERT_TRUE(found);
  EXPECT_TRUE(HitsAt(f.shape, onHead.x, onHead.y));
  f.shape.SetLineEnd(nullptr, 0);
  // The same point with the head removed. The miss shows that the earlier hit came from the head
  // and not from the line.
  EXPECT_FALSE(HitsAt(f.shape, onHead.x, onHead.y));
}

TEST(ShapeHit, LockedLayerIsNeverHit) {
  CKVDocument document;
  document.AppendPage(std::make_unique<CKVPage>());
  document.Layers().push_back(std::make_unique<CKVLayer>(
      2, u"Locked", KV_COLOR(), CKVLayer::kDefaultFlags | CKVLayer::kLocked));
  // Set before the fixture, so that the new shape is placed on the locked layer.
  document.SetActiveLayerId(2);
  ShapeFixture f(document.GetPageAt(0));
  f.shape.GetFillPart().SetPattern(1);
  f.AddRectangle(0, 0, 100, 50, true);
  EXPECT_FALSE(HitsAt(f.shape, 50, 25));
  EXPECT_EQ(f.shape.IntersectsSegment({-10, 25}, {10, 25}), nullptr);
  // Nothing but the layer changes here, so the hit that follows puts the earlier miss down to the
  // lock.
  f.shape.SetLayerDirect(0);
  EXPECT_TRUE(HitsAt(f.shape, 50, 25));
}

TEST(ShapeHit, AreasAndSegmentsMeetTheOutline) {
  ShapeFixture f;
  f.AddRectangle(0, 0, 100, 50, false);
  auto world = [&](double x, double y) { return f.shape.LocalToWorldPoint({x, y}); };
  // Spans x = 90 to 110 and so crosses the right edge at 100. The next area lies wholly within the
  // rectangle and touches no edge, which is a miss because the section is unfilled.
  KV_DQUAD acrossEdge = KV_DQUAD::FromPoints(world(90, 10), world(110, 20));
  KV_DQUAD inside = KV_DQUAD::FromPoints(world(30, 10), world(60, 40));
  KV_DQUAD away = KV_DQUAD::FromPoints(world(200, 10), world(210, 20));
  EXPECT_EQ(f.shape.HitTest(acrossEdge), &f.shape);
  EXPECT_EQ(f.shape.HitTest(inside), nullptr);
  EXPECT_EQ(f.shape.HitTest(away), nullptr);
  EXPECT_EQ(f.shape.IntersectsSegment(world(-10, 25), world(10, 25)), &f.shape);
  // From x = 20 to 80 the segment stays between the two sides and meets neither, while the one
  // before it crosses the edge at x = 0.
  EXPECT_EQ(f.shape.IntersectsSegment(world(20, 25), world(80, 25)), nullptr);
}

TEST(ShapeHit, VertexHandlesUnlessLocked) {
  ShapeFixture f;
  f.AddRectangle(0, 0, 100, 50, false);
  f.AddSection({{20, 20}, {40, 20}}, false);
  const KV_DPOINT tolerance{3, 3};
  KVHandleHit hit;
  // The point is one unit from (40, 20), the last vertex of the second section, hence section 1
  // and row 1, both counted from 0.
  EXPECT_EQ(f.shape.TrackVertexHandle(tolerance, f.shape.LocalToWorldPoint({40, 21}), 5, hit),
            &f.shape);
  EXPECT_EQ(hit.section, 1);
  EXPECT_EQ(hit.row, 1);
  EXPECT_NE(hit.kind & KVHandleHit::kVertex, 0u);
  KVHandleHit miss;
  // Same point and tolerance, but kind 3 does not ask for vertices, so nothing is found.
  EXPECT_EQ(f.shape.TrackVertexHandle(tolerance, f.shape.LocalToWorldPoint({40, 21}), 3, miss),
            nullptr);
  EXPECT_EQ(f.shape.TrackVertexHandle(tolerance, f.shape.LocalToWorldPoint({60, 30}), 5, miss),
            nullptr);
  // The lock is set last, as the earlier checks need the same vertex to be reachable.
  f.shape.SetLock(nullptr, kPropLockVertex, true);
  EXPECT_EQ(f.shape.TrackVertexHandle(tolerance, f.shape.LocalToWorldPoint({40, 21}), 5, miss),
            nullptr);
}

namespace {

// Records each handle glyph's centre (device point) in drawing order.
class ShapeHandleGlyphPort : public RecordingPort {
 public:
  // The blit gives the glyph's corner, and adding 5 gives its centre: a glyph placed at (-5, 45)
  // is recorded as "0,50". Skipping the mask pass keeps it to one entry for each handle.
  void BitBltFrom(int x, int y, int, int, CKVMetaDC*, int sourceX, int, DWORD) override {
    if (sourceX != 0) calls.push_back(Pt({x + 5, y + 5}));  // not the mask pass
  }
};

}  // namespace

TEST(ShapeHit, VertexHandlesLastRowFirstAndPlainWhenLocked) {
  struct HandleDrawCase {
    const char* name;
    int32_t kind;
    bool lockVertex;
    std::vector<std::string> expected;
  };
  // The rectangle has five rows, the last one back on the first corner, so "0,0" appears at both
  // ends. Kind 5 adds the middle of the chord to the previous row, such as "0,25" between (0, 50)
  // and (0, 0). Row 0 has no chord, which makes nine entries: five vertices and four middles.
  const std::vector<HandleDrawCase> cases = {
      {"vertices, last row first", 6, false, {"0,0", "0,50", "100,50", "100,0", "0,0"}},
      {"locked: vertices only whatever the kind", 5, true, {"0,0", "0,50", "100,50", "100,0", "0,0"}},
      {"kind 5: each chord's middle after its vertex", 5, false,
       {"0,0", "0,25", "0,50", "50,50", "100,50", "100,25", "100,0", "50,0", "0,0"}},
  };
  for (const HandleDrawCase& c : cases) {
    ShapeFixture f;
    f.AddRectangle(0, 0, 100, 50, false);
    f.shape.SetLock(nullptr, kPropLockVertex, c.lockVertex);
    ShapeHandleGlyphPort port;
    CKVTool tool(254, 254, &port);
    tool.SetGlyphPort(&port);
    tool.SetVisibleArea({-100, -100, 1000, 1000}, false);
    // The visible and dirty areas both reach well past the rectangle, so no handle falls outside
    // what is to be drawn.
    tool.AddDirtyRect({-100, -100, 1000, 1000}, false);
    std::vector<KVPointSelection> selection = {{0x40, 0, 1, 0}};
    f.shape.TestHandle(tool, c.kind, 1, selection);
    EXPECT_EQ(port.calls, c.expected) << c.name;
    // Drawing the handles of a vertex-locked shape also empties the selection passed in; without
    // the lock the selected point stays.
    EXPECT_EQ(selection.empty(), c.lockVertex) << c.name;
  }
}

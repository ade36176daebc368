// The shape's derived data and outline questions: heads widening the frame, the nearest outline
// point, bounds in other coordinates, exported outlines and the rows a drag re-flattens.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/hyperlink.h"
#include "model/paint.h"
#include "model/shape_drag_state.h"
#include "tests/model/shape_editing/shape_editing_support.h"

namespace {

// A 100 by 50 shape at the page's origin with one open section along its top edge and down.
class ShapeServicesFixture {
 public:
  ShapeServicesFixture() {
    m_fixture.SetFrame(50, 25, 100, 50);
    m_fixture.AddPolyline({{0, 0}, {100, 0}, {100, 50}});
    Shape().GetLinePart().SetPattern(0);
    Shape().GetShadowPart().SetPattern(0);
    Shape().GetFillPart().SetPattern(0);
    Shape().RecomputeGeometry();
    Shape().UpdateLocalFrame();
  }
  CKVShape& Shape() { return m_fixture.Shape(); }
  ShapeEditingDocument& Document() { return m_fixture; }

 private:
  ShapeEditingDocument m_fixture;
};

TEST(ShapeServicesMore, LineEndHeadsWidenTheFrameBox) {
  ShapeServicesFixture f;
  const KV_DRECT plain = f.Shape().GetLocalFrame();
  EXPECT_DOUBLE_EQ(plain.left, 0);
  EXPECT_DOUBLE_EQ(plain.right, 100);
  f.Shape().GetPropertyCell(kPropLineEnd, 0, 0, nullptr)->SetInt(5);
  f.Shape().UpdateLocalFrame();
  const KV_DRECT headed = f.Shape().GetLocalFrame();
  // The head at the downward end spreads sideways past the right edge.
  EXPECT_GT(headed.right, plain.right);
  EXPECT_LE(headed.left, plain.left);
  EXPECT_LE(headed.top, plain.top);
  EXPECT_GE(headed.bottom, plain.bottom);
}

TEST(ShapeServicesMore, NearestOutlinePointProjectsOrTakesTheNearerEnd) {
  ShapeServicesFixture f;
  const struct {
    KV_DPOINT point;
    bool inBox;
    KV_DPOINT nearest;
  } cases[] = {
      {{40, 3}, true, {40, 0}},      // onto the top edge
      {{103, 30}, true, {100, 30}},  // onto the right edge
      {{-4, -2}, true, {0, 0}},      // beyond the start: the start
      {{40, 200}, false, {0, 0}},    // far outside the frame
  };
  for (const auto& c : cases) {
    KV_DPOINT out{0, 0};
    EXPECT_EQ(f.Shape().NearestOutlinePoint(c.point, out, 5, 5), c.inBox);
    if (!c.inBox) continue;
    EXPECT_NEAR(out.x, c.nearest.x, 1e-9) << c.point.x << "," << c.point.y;
    EXPECT_NEAR(out.y, c.nearest.y, 1e-9) << c.point.x << "," << c.point.y;
  }
}

TEST(ShapeServicesMore, TransformedBoundsGoIntoAnotherFrame) {
  ShapeServicesFixture f;
  f.Shape().GetAngleCell().SetDouble(KV_PI / 2);
  KV_DRECT box{1e300, 1e300, -1e300, -1e300};
  f.Shape().AddTransformedBounds(box, nullptr);
  // Turned a quarter about the pin (50, 25): the 100-wide top edge now stands upright.
  EXPECT_NEAR(box.right - box.left, 50, 1e-6);
  EXPECT_NEAR(box.bottom - box.top, 100, 1e-6);
  KV_DRECT local{1e300, 1e300, -1e300, -1e300};
  f.Shape().AddTransformedBounds(local, &f.Shape());
  EXPECT_NEAR(std::fabs(local.right - local.left), 100, 1e-6);
  EXPECT_NEAR(std::fabs(local.bottom - local.top), 50, 1e-6);
}

TEST(ShapeServicesMore, ExportedOutlinesNeedALinkAndSomethingDrawn) {
  ShapeServicesFixture f;
  CKVHyperLink link;
  std::vector<KVPaintOutline> outlines;
  EXPECT_EQ(f.Shape().CollectOutlines(outlines, &link), 0);  // neither line nor fill
  f.Shape().GetLinePart().SetPattern(1);
  EXPECT_EQ(f.Shape().CollectOutlines(outlines, nullptr), 0);
  ASSERT_EQ(f.Shape().CollectOutlines(outlines, &link), 1);
  EXPECT_EQ(outlines[0].link, &link);
  EXPECT_EQ(outlines[0].outline.size(), 3u);
  // An invisible section gives no area.
  f.Shape().GetGeometry(0)->SetVisibleValue(0);
  outlines.clear();
  EXPECT_EQ(f.Shape().CollectOutlines(outlines, &link), 0);
}

TEST(ShapeServicesMore, ArcsBecomeEllipticalRows) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  CKVShape& shape = fixture.Shape();
  shape.PathMoveTo(0, 0);
  shape.PathArcTo(100, 0, 50, 20);
  shape.PathLineTo(100, 100);
  shape.MakeArcsElliptical(nullptr);
  EXPECT_EQ(shape.GetGeometry(0)->GetRow(1)->GetKind(), kRowEllipseTo);
  EXPECT_EQ(shape.GetGeometry(0)->GetRow(2)->GetKind(), kRowLineTo);
}

TEST(ShapeServicesMore, ADragReflattensOnlyTheMarkedRows) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  CKVShape& shape = fixture.Shape();
  shape.RecomputeGeometry();
  CKVGeometry& section = *shape.GetGeometry(0);
  const KVPointSelectionList corner{{KVHandleHit::kVertex, 0, 3, 0}};
  ASSERT_EQ(shape.BeginDrag(nullptr, static_cast<CKVTool*>(nullptr), CKVShape::kDragVertices,
                            &corner, {0, 0}),
            1);
  // Rows the drag did not mark keep their flattened points until the drag ends.
  section.GetRow(1)->SetEndPoint(100, 7);
  KVShapeDragInput step;
  step.vector = {0, 10};
  EXPECT_EQ(shape.Drag(step), 1);
  EXPECT_EQ(section.GetRow(1)->GetPoints().back().y, 0.0);
  EXPECT_EQ(section.GetRow(3)->GetPoints().back().y, 110.0);
  EXPECT_EQ(shape.EndDrag(nullptr, static_cast<CKVTool*>(nullptr), &corner), 1);
  shape.RecomputeGeometry();
  EXPECT_EQ(section.GetRow(1)->GetPoints().back().y, 7.0);
}

}  // namespace

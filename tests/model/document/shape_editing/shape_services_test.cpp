// The shape's derived data and outline questions: heads widening the frame, the nearest outline
// point, bounds in other coordinates, exported outlines, the rows a drag re-flattens, scaling,
// glue registration and the bounds the handles cover.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/cells/hyperlink.h"
#include "model/drawables/paint/paint_rows.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape_drag_state.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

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

// Every row's flattened points as (x, y) pairs, for exact comparison.
std::vector<std::vector<std::pair<double, double>>> FlattenedRows(const CKVGeometry& section) {
  std::vector<std::vector<std::pair<double, double>>> rows;
  for (int32_t r = 0; r < section.RowCount(); ++r) {
    rows.emplace_back();
    for (const KV_DPOINT& p : section.GetRow(r)->GetPoints()) rows.back().emplace_back(p.x, p.y);
  }
  return rows;
}

TEST(ShapeServicesMore, RoundedCornersLiveInTheRowsTheHitTestReads) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  CKVShape& shape = fixture.Shape();
  CKVGeometry& section = *shape.GetGeometry(0);
  shape.SetCornersRounding(nullptr, 10);
  // Outside a drag and during one that re-flattens marked rows, a second recompute rounds the
  // fresh rows again rather than the rounded ones.
  const KVPointSelectionList corner{{KVHandleHit::kVertex, 0, 2, 0}};
  for (bool dragging : {false, true}) {
    SCOPED_TRACE(dragging);
    if (dragging) {
      ASSERT_EQ(shape.BeginDrag(nullptr, static_cast<CKVTool*>(nullptr), CKVShape::kDragVertices,
                                &corner, {0, 0}),
                1);
    }
    shape.RecomputeGeometry();
    const auto rounded = FlattenedRows(section);
    shape.RecomputeGeometry();
    EXPECT_EQ(FlattenedRows(section), rounded);
    // The closed outline starts where its last row ends: on the first corner's arc, where the
    // corner's bisector crosses it.
    ASSERT_EQ(rounded.front().size(), 1u);
    EXPECT_EQ(rounded.front().front(), rounded.back().back());
    EXPECT_NEAR(rounded.front().front().first, rounded.front().front().second, 1e-9);
    EXPECT_GT(rounded.front().front().first, 0.0);
    EXPECT_GT(rounded[1].size(), 2u);
    if (dragging) { EXPECT_EQ(shape.EndDrag(nullptr, static_cast<CKVTool*>(nullptr), &corner), 1); }
  }
  // The cut-off corner is not hit; the side still is.
  EXPECT_EQ(shape.HitTestOutlinePoint(1.0, {0.5, 0.5}), nullptr);
  EXPECT_EQ(shape.HitTestOutlinePoint(1.0, {50, 0.5}), &shape);

  // A new rounding reaches the rows at the commit, and so does its undo.
  fixture.Document().BeginUserAction(true);
  shape.SetCornersRounding(fixture.History(), 0);
  fixture.Document().EndUserAction(false);
  EXPECT_EQ(section.GetRow(1)->GetPoints().size(), 1u);
  EXPECT_EQ(section.GetRow(0)->GetPoints().front().x, 0.0);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(shape.GetCornersRounding(), 10.0);
  EXPECT_GT(section.GetRow(1)->GetPoints().size(), 2u);
}

TEST(ShapeServicesMore, ScalingMultipliesPlacementPointsTextAndRows) {
  ShapeServicesFixture f;
  CKVShape& shape = f.Shape();
  auto control = std::make_unique<CKVControlRow>();
  control->x.SetDouble(10);
  control->y.SetDouble(4);
  shape.AppendControl(std::move(control));
  auto point = std::make_unique<CKVConnectionRow>();
  point->x.SetDouble(100);
  point->y.SetDouble(50);
  shape.InsertConnectionPoint(nullptr, std::move(point), -1);
  shape.GetTextBlock()->GetWidthCell().SetDouble(30);
  EXPECT_FALSE(shape.ScaleRows(1.0, false));
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 100);

  ASSERT_TRUE(shape.ScaleRows(2.0, true));
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 200);
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 100);
  EXPECT_DOUBLE_EQ(shape.GetControl(0)->x.GetDouble(), 20);
  EXPECT_DOUBLE_EQ(shape.GetConnectionPoint(0)->y.GetDouble(), 100);
  EXPECT_DOUBLE_EQ(shape.GetTextBlock()->GetWidthCell().GetDouble(), 60);
  EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(2)->GetEndPoint().y, 100);

  // Keeping the original scale is honoured only when the caller asks for it.
  shape.GetResizeBehaviourCell().SetByte(4);
  EXPECT_FALSE(shape.ScaleRows(0.5, true));
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 200);
  EXPECT_TRUE(shape.ScaleRows(0.5, false));
  EXPECT_DOUBLE_EQ(shape.GetGeometry(0)->GetRow(1)->GetEndPoint().x, 100);
}

TEST(ShapeServicesMore, RegisteringGlueLinksRebuildsTheDerivedData) {
  ShapeServicesFixture f;
  CKVShape& shape = f.Shape();
  CKVSegment& row = *shape.GetGeometry(0)->GetRow(2);
  row.SetEndPoint(100, 80);
  // Flag 2 alone registers the links and keeps the flattened points and the frame.
  shape.RegisterGlueLinks(2, nullptr);
  EXPECT_EQ(row.GetPoints().back().y, 50.0);
  EXPECT_DOUBLE_EQ(shape.GetLocalFrame().bottom, 50);
  shape.RegisterGlueLinks(1, nullptr);
  EXPECT_EQ(row.GetPoints().back().y, 80.0);
  EXPECT_DOUBLE_EQ(shape.GetLocalFrame().bottom, 80);
}

TEST(ShapeServicesMore, HandleBoundsCoverPinControlsAndSplineHandles) {
  ShapeServicesFixture f;
  CKVShape& shape = f.Shape();
  CKVTool tool(254, 254, nullptr);
  auto control = std::make_unique<CKVControlRow>();
  control->x.SetDouble(-30);
  control->y.SetDouble(20);
  shape.AppendControl(std::move(control));
  shape.GetShowCtrlHandlesCell().SetBool(true);
  shape.GetLocPinXCell().SetDouble(150);  // the pin off the frame
  const struct {
    int32_t mode;
    bool showControls;
    KV_DRECT expected;
  } cases[] = {
      {0, true, {-30, 0, 100, 50}},    // select: the control handle
      {0, false, {0, 0, 100, 50}},     // hidden control handles
      {1, false, {0, 0, 150, 50}},     // rotate: the pin
      {2, true, {0, 0, 100, 50}},      // text mode shows no control handle
  };
  for (const auto& c : cases) {
    shape.GetShowCtrlHandlesCell().SetBool(c.showControls);
    KV_DRECT rect{0, 0, 0, 0};
    shape.ExtendBoundsByHandles(tool, c.mode, rect);
    EXPECT_DOUBLE_EQ(rect.left, c.expected.left) << c.mode;
    EXPECT_DOUBLE_EQ(rect.top, c.expected.top) << c.mode;
    EXPECT_DOUBLE_EQ(rect.right, c.expected.right) << c.mode;
    EXPECT_DOUBLE_EQ(rect.bottom, c.expected.bottom) << c.mode;
  }
  // A spline knot's handle and its mirror count in the vertex modes only.
  shape.GetLocPinXCell().SetDouble(50);
  shape.PathSplineStart(100, 50, 0, 3);
  shape.PathSplineTo(100, 50, 120, 60);
  KV_DRECT plain{0, 0, 0, 0};
  shape.ExtendBoundsByHandles(tool, 2, plain);
  KV_DRECT vertices{0, 0, 0, 0};
  shape.ExtendBoundsByHandles(tool, 5, vertices);
  EXPECT_GT(vertices.right, plain.right);
}

}  // namespace

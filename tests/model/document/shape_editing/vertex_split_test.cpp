/*
 * Checks that SplitGeometryAtPoint cuts a section at a world point: a closed outline stays one
 * section that starts and ends at the cut, while an open one becomes two sections that meet there.
 * The closed case runs with the history and is undone; the open case passes none and then tries
 * indices that must be refused.
 */
#include <gtest/gtest.h>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// Takes the point by value, because LocalToWorld overwrites its argument.
KV_DPOINT WorldOf(CKVShape& shape, KV_DPOINT local) {
  shape.LocalToWorld(local);
  return local;
}

TEST(VertexSplit, CutOfAClosedRectangleOpensItAtThePoint) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  CKVShape& shape = fixture.Shape();
  const std::string before = DumpShapeGeometry(shape);
  const KV_DPOINT cut = WorldOf(shape, {100, 40});
  fixture.Document().BeginUserAction(true);
  // Row 2 is the row that ends the cut segment, from (100, 0) to (100, 100). Going round from the
  // cut through the four corners and back to it gives the six rows.
  EXPECT_TRUE(shape.SplitGeometryAtPoint(0, 2, cut, fixture.History()));
  fixture.Document().EndUserAction(false);
  ASSERT_EQ(shape.GetGeometryCount(), 1);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 6);
  const KV_DPOINT first = WorldOf(shape, section->GetRow(0)->GetEndPoint());
  const KV_DPOINT last = WorldOf(shape, section->GetRow(5)->GetEndPoint());
  EXPECT_NEAR(first.x, cut.x, 1e-9);
  EXPECT_NEAR(first.y, cut.y, 1e-9);
  EXPECT_NEAR(last.x, cut.x, 1e-9);
  EXPECT_NEAR(last.y, cut.y, 1e-9);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

TEST(VertexSplit, CutOfAnOpenPolylineGivesTwoSectionsMeetingAtThePoint) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
  CKVShape& shape = fixture.Shape();
  const KV_DPOINT cut = WorldOf(shape, {50, 0});
  EXPECT_TRUE(shape.SplitGeometryAtPoint(0, 1, cut, nullptr));
  ASSERT_EQ(shape.GetGeometryCount(), 2);
  // The part behind the cut comes first: (50, 0), (100, 0), (100, 100). The part before it, (0, 0)
  // to (50, 0), is section 1.
  CKVGeometry* after = shape.GetGeometry(0);
  CKVGeometry* before = shape.GetGeometry(1);
  const KV_DPOINT start = WorldOf(shape, after->GetRow(0)->GetEndPoint());
  const KV_DPOINT end = WorldOf(shape, before->GetRow(before->RowCount() - 1)->GetEndPoint());
  EXPECT_NEAR(start.x, cut.x, 1e-9);
  EXPECT_NEAR(end.x, cut.x, 1e-9);
  EXPECT_NEAR(start.y, end.y, 1e-9);
  EXPECT_EQ(after->RowCount(), 3);
  EXPECT_EQ(before->RowCount(), 2);
  EXPECT_FALSE(ShapeHasNonFiniteValue(shape));
  // Refused are a section past the end, the start row, which has no segment to cut, a row past the
  // end and a negative section.
  for (auto [s, r] : {std::pair{5, 1}, std::pair{0, 0}, std::pair{0, 9}, std::pair{-1, 1}}) {
    EXPECT_FALSE(shape.SplitGeometryAtPoint(s, r, cut, nullptr)) << s << "," << r;
  }
}

}  // namespace

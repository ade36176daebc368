/*
 * Checks the geometry that shapes build from drag points and from path commands. Each test takes a
 * fresh fixture, calls one builder or a run of path calls, then reads the frame cells (pin, width,
 * height, angle) and the rows of the sections. Frame pins are in page coordinates and row points
 * are local to the shape, so the expected numbers of the two differ by the shape's position.
 * Degenerate drags are checked for values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// Gives a row's end point in the shape's local coordinates. The section and row must exist, as
// neither lookup is checked for null.
KV_DPOINT RowPoint(CKVShape& shape, int32_t section, int32_t row) {
  return shape.GetGeometry(section)->GetRow(row)->GetEndPoint();
}

TEST(ShapeBuild, RectangleIsTheSameWhicheverWayItWasDragged) {
  struct DragCase {
    const char* what;
    double x1, y1, x2, y2;
  } drags[] = {{"left to right, downwards", 10, 20, 110, 70},
               {"right to left", 110, 20, 10, 70},
               {"bottom to top", 10, 70, 110, 20},
               {"right to left, upwards", 110, 70, 10, 20}};
  // Holds the dump of the first drag, which the later drags must match exactly.
  std::string first;
  for (const DragCase& drag : drags) {
    SCOPED_TRACE(drag.what);
    ShapeEditingDocument fixture;
    CKVShape& shape = fixture.Shape();
    shape.BuildRectangleGeometry(drag.x1, drag.y1, drag.x2, drag.y2);
    EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 100.0);
    EXPECT_DOUBLE_EQ(shape.GetHeightCell().GetDouble(), 50.0);
    // The pin sits in the middle of the dragged box: (10 + 110) / 2 = 60 and (20 + 70) / 2 = 45.
    EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 60.0);
    EXPECT_DOUBLE_EQ(shape.GetPinYCell().GetDouble(), 45.0);
    CKVGeometry* section = shape.GetGeometry(0);
    ASSERT_EQ(section->RowCount(), 5);
    EXPECT_TRUE(section->IsFilled());
    // Five rows for four corners: the last returns to the start and closes the outline. The order
    // is fixed and does not follow the drag direction.
    const KV_DPOINT corners[] = {{0, 0}, {0, 50}, {100, 50}, {100, 0}, {0, 0}};
    for (int32_t r = 0; r < 5; ++r) {
      EXPECT_DOUBLE_EQ(RowPoint(shape, 0, r).x, corners[r].x) << "row " << r;
      EXPECT_DOUBLE_EQ(RowPoint(shape, 0, r).y, corners[r].y) << "row " << r;
    }
    std::string dump = DumpShapeGeometry(shape);
    if (first.empty()) first = dump;
    EXPECT_EQ(dump, first);
  }
}

TEST(ShapeBuild, EllipseRowsCarryTheAspectAndFlatDragsStayFinite) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  shape.BuildEllipseGeometry(0, 0, 100, 50);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 3);
  EXPECT_TRUE(section->IsFilled());
  for (int32_t r = 1; r <= 2; ++r) {
    EXPECT_EQ(section->GetRow(r)->GetKind(), kRowEllipseTo);
    // Both arcs carry width over height, here 100 / 50 = 2.
    EXPECT_DOUBLE_EQ(section->GetRow(r)->GetCCell()->GetDouble(), 2.0) << "row " << r;
  }
  EXPECT_DOUBLE_EQ(shape.GetWidthCell().GetDouble(), 100.0);
  EXPECT_DOUBLE_EQ(shape.GetHeightCell().GetDouble(), 50.0);
  // The first arc ends halfway down the side at x = 100, so y is 50 / 2 = 25.
  EXPECT_DOUBLE_EQ(RowPoint(shape, 0, 1).x, 100.0);
  EXPECT_DOUBLE_EQ(RowPoint(shape, 0, 1).y, 25.0);

  // A drag without height (or without any size) must not put NaN into the rows.
  for (double x2 : {100.0, 0.0}) {
    // Both y values are 10, so a plain width over height would be 100 / 0 in the first pass and 0
    // / 0 in the second.
    SCOPED_TRACE(x2);
    ShapeEditingDocument flat;
    flat.Shape().BuildEllipseGeometry(0, 10, x2, 10);
    EXPECT_FALSE(ShapeHasNonFiniteValue(flat.Shape())) << DumpShapeGeometry(flat.Shape());
  }
}

TEST(ShapeBuild, LineAndArcsGetAOneDimensionalFrame) {
  ShapeEditingDocument fixture;
  CKVShape& line = fixture.Shape();
  line.BuildLineGeometry({0, 0}, {30, 40});
  // The frame lies along the line: its width is the length, sqrt(30 * 30 + 40 * 40) = 50, its
  // height is 0, and the angle cell holds the direction. The pin is the midpoint (15, 20).
  EXPECT_DOUBLE_EQ(line.GetWidthCell().GetDouble(), 50.0);
  EXPECT_DOUBLE_EQ(line.GetHeightCell().GetDouble(), 0.0);
  EXPECT_DOUBLE_EQ(line.GetAngleCell().GetDouble(), std::atan2(40.0, 30.0));
  EXPECT_DOUBLE_EQ(line.GetPinXCell().GetDouble(), 15.0);
  EXPECT_DOUBLE_EQ(line.GetPinYCell().GetDouble(), 20.0);
  EXPECT_TRUE(line.IsOneDimensional());
  ASSERT_EQ(line.GetGeometry(0)->RowCount(), 2);
  EXPECT_EQ(line.GetGeometry(0)->GetRow(1)->GetKind(), kRowLineTo);
  // In local coordinates the line runs along the x axis, so the end (30, 40) becomes (50, 0).
  EXPECT_DOUBLE_EQ(RowPoint(line, 0, 1).x, 50.0);
  EXPECT_DOUBLE_EQ(RowPoint(line, 0, 1).y, 0.0);

  ShapeEditingDocument arcFixture;
  arcFixture.Shape().BuildArcGeometry({0, 0}, {100, 0});
  CKVSegment* arc = arcFixture.Shape().GetGeometry(0)->GetRow(1);
  EXPECT_EQ(arc->GetKind(), kRowArcTo);
  EXPECT_DOUBLE_EQ(arc->GetACell()->GetDouble(), 100.0);
  EXPECT_DOUBLE_EQ(arc->GetBCell()->GetDouble(), 0.0);
}

TEST(ShapeBuild, ThreePointArcPinFollowsTheSideOfTheMiddlePoint) {
  struct ArcCase {
    const char* what;
    KV_DPOINT middle;
    bool pinAtHeight;
  } cases[] = {{"middle below the chord", {50, -20}, true}, {"middle above", {50, 20}, false}};
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeEditingDocument fixture;
    CKVShape& shape = fixture.Shape();
    shape.BuildThreePointArcGeometry({0, 0}, c.middle, {100, 0});
    const double height = shape.GetHeightCell().GetDouble();
    // A height of zero would make the two expected pin positions equal, and the next check could
    // no longer tell the sides apart.
    EXPECT_GT(height, 0.0);
    // The chord lies on y = 0. A middle point at y = -20 puts the local pin at the full height,
    // one at y = 20 puts it at 0.
    EXPECT_DOUBLE_EQ(shape.GetLocPinYCell().GetDouble(), c.pinAtHeight ? height : 0.0);
    EXPECT_FALSE(ShapeHasNonFiniteValue(shape));
  }
}

TEST(ShapeBuild, PathBuildersMoveAFreshShapeAndCloseSections) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  shape.InsertGeometry(shape.NewGeometry(0, 0), nullptr, -1);
  // The section has only its start row so far, so the move goes into the pin and the row stays at
  // local (0, 0).
  shape.PathMoveTo(30, 40);
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 30.0);
  EXPECT_DOUBLE_EQ(shape.GetPinYCell().GetDouble(), 40.0);
  EXPECT_DOUBLE_EQ(RowPoint(shape, 0, 0).x, 0.0);

  shape.PathLineTo(100, 0);
  shape.PathLineTo(100, 100);
  EXPECT_FALSE(shape.GetGeometry(0)->IsFilled());
  // The end point misses the start (0, 0) by 0.00005 in each direction and still counts as closing
  // the section, which turns the fill on.
  shape.PathLineTo(0.00005, -0.00005);
  EXPECT_TRUE(shape.GetGeometry(0)->IsFilled());

  // A second MOVETO after rows starts a new section.
  shape.PathMoveTo(5, 5);
  ASSERT_EQ(shape.GetGeometryCount(), 2);
  // This time the point goes into the new section's start row, unlike the first move, which
  // shifted the shape.
  EXPECT_DOUBLE_EQ(RowPoint(shape, 1, 0).x, 5.0);
  // SPLINETO adds a knot only after a spline row.
  shape.PathLineTo(10, 10);
  const int32_t rows = shape.GetGeometry(1)->RowCount();
  shape.PathSplineStart(10, 10, 12, 12);
  shape.PathSplineTo(20, 10, 0, 3);
  // The spline start and the knot call together add exactly two rows.
  EXPECT_EQ(shape.GetGeometry(1)->RowCount(), rows + 2);
  EXPECT_FALSE(shape.IsSingleSpline());
}

TEST(ShapeBuild, DrawRectStartsAtItsFirstCorner) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  shape.InsertGeometry(shape.NewGeometry(0, 0), nullptr, -1);
  shape.PathDrawRect({20, 30}, {120, 80});
  // The pin is the first corner here, not the centre as with BuildRectangleGeometry.
  EXPECT_DOUBLE_EQ(shape.GetPinXCell().GetDouble(), 20.0);
  EXPECT_DOUBLE_EQ(shape.GetPinYCell().GetDouble(), 30.0);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 5);
  // Row 2 is the opposite corner relative to the first: 120 - 20 = 100 and 80 - 30 = 50.
  EXPECT_DOUBLE_EQ(RowPoint(shape, 0, 2).x, 100.0);
  EXPECT_DOUBLE_EQ(RowPoint(shape, 0, 2).y, 50.0);
  EXPECT_TRUE(section->IsFilled());
}

}  // namespace

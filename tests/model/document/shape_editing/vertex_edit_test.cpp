/*
 * Checks the edits that copy, insert, append and remove rows of a shape's outline, the marks that
 * choose which rows are flattened again, and the lookups that find a vertex or segment near a
 * point. The undoable edits follow one path: dump the shape as text, run the edit with the history
 * inside a user action, check the rows, then undo and compare with the dump. Points are mostly
 * written in the shape's own coordinates and taken through LocalToWorld for methods that expect
 * world points. Lookups that read the flattened outline need RecomputeGeometry first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/base/draw/tool.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

TEST(VertexEdit, AddRowCopiesTheVertexAndKeepsTheClosingRowLast) {
  struct AddRowCase {
    const char* what;
    bool closed;
    int32_t selected;
    // The index where the copy is expected after the edit. The closed outline has rows 0 to 4, so
    // copying row 4 leaves rows 4 and 5 both ending at (0, 0), and the outline stays closed. The
    // open one has rows 0 to 3, and the copy of row 3 becomes row 4. A copy of middle row 2 lands
    // at 3.
    int32_t copyAt;
  } cases[] = {{"closed, last row", true, 4, 4}, {"open, last row", false, 3, 4},
               {"middle row", true, 2, 3}};
  for (const AddRowCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeEditingDocument fixture;
    fixture.SetFrame(50, 50, 100, 100);
    if (c.closed) fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    else fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    CKVShape& shape = fixture.Shape();
    CKVGeometry* section = shape.GetGeometry(0);
    const int32_t rows = section->RowCount();
    // Count and point are taken by value before the edit, because the insertion shifts the rows
    // behind it.
    const KV_DPOINT copied = section->GetRow(c.selected)->GetEndPoint();
    const std::string before = DumpShapeGeometry(shape);
    // The action is closed before Undo is called, so a single Undo has to take back everything the
    // edit did.
    fixture.Document().BeginUserAction(true);
    shape.InsertVertexRow(fixture.History(), 0, c.selected, false, nullptr);
    fixture.Document().EndUserAction(false);
    ASSERT_EQ(section->RowCount(), rows + 1);
    EXPECT_DOUBLE_EQ(section->GetRow(c.copyAt)->GetEndPoint().x, copied.x);
    EXPECT_DOUBLE_EQ(section->GetRow(c.copyAt)->GetEndPoint().y, copied.y);
    if (c.closed) { EXPECT_TRUE(section->IsClosed()); }
    ASSERT_TRUE(fixture.Document().Undo());
    EXPECT_EQ(DumpShapeGeometry(shape), before);
  }
}

TEST(VertexEdit, RemoveVertexRefusesShortSectionsAndCountsRemovals) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}});
  CKVShape& shape = fixture.Shape();
  // Zero means nothing was removed: section 0 has just its start row, and section 5 does not
  // exist.
  EXPECT_EQ(shape.RemoveVertex(nullptr, 0, 0), 0);
  EXPECT_EQ(shape.RemoveVertex(nullptr, 5, 0), 0);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
  // The dump is taken after the second section is added, since AddPolyline records no undo and
  // that section must survive the Undo below.
  const std::string before = DumpShapeGeometry(shape);
  fixture.Document().BeginUserAction(true);
  EXPECT_EQ(shape.RemoveVertex(fixture.History(), 1, 2), 1);
  fixture.Document().EndUserAction(false);
  EXPECT_EQ(shape.GetGeometry(1)->RowCount(), 2);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

TEST(VertexEdit, NewRowsOnlyOfTheEditableKinds) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  for (int32_t kind : {2, 4, 8, 16, 32}) {
    // The new row belongs to the caller and is not put into any section. A refused kind gives a
    // null pointer.
    std::unique_ptr<CKVSegment> row = shape.NewRowAtWorldPoint(kind, {10, 20});
    ASSERT_NE(row, nullptr) << kind;
    EXPECT_EQ(row->GetKind(), kind);
  }
  // A kind must match exactly: 3 has the bit of the accepted kind 2 set but is still refused.
  for (int32_t kind : {0, 1, 3, 64}) EXPECT_EQ(shape.NewRowAtWorldPoint(kind, {10, 20}), nullptr) << kind;
}

TEST(VertexEdit, InsertedVertexSplitsTheSegmentAndUndoes) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
  CKVShape& shape = fixture.Shape();
  // Halfway along the first segment, which runs from row 0 to row 1. The new vertex becomes row 1
  // and the old rows 1 and 2 move up to 2 and 3.
  KV_DPOINT world{50, 0};
  shape.LocalToWorld(world);
  const std::string before = DumpShapeGeometry(shape);
  fixture.Document().BeginUserAction(true);
  shape.InsertVertexAtPoint(fixture.History(), 0, world, kRowLineTo, 0, false);
  fixture.Document().EndUserAction(false);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 4);
  EXPECT_NEAR(section->GetRow(1)->GetEndPoint().x, 50.0, 1e-9);
  EXPECT_NEAR(section->GetRow(1)->GetEndPoint().y, 0.0, 1e-9);
  ASSERT_TRUE(fixture.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(shape), before);
}

TEST(VertexEdit, InsertedAndAppendedVerticesGoAfterTheGivenRowAndUndo) {
  struct PlaceCase {
    const char* what;
    bool append;
    // The row that the new one follows, so the vertex is expected at before + 1. For (100, 50)
    // that is row 1, the start of the segment from (100, 0) to (100, 100), and the new vertex
    // becomes row 2. Appending after row 2 makes row 3, at a point that need not lie on the
    // outline.
    int32_t before;
    KV_DPOINT local;
  } cases[] = {{"inserted on the first segment", false, 0, {50, 0}},
               {"inserted on the last segment", false, 1, {100, 50}},
               {"appended beyond the last row", true, 2, {50, 100}}};
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeEditingDocument fixture;
    fixture.SetFrame(50, 50, 100, 100);
    fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
    CKVShape& shape = fixture.Shape();
    // LocalToWorld changes its argument in place, so a copy is converted and c.local stays as the
    // expected value.
    KV_DPOINT world = c.local;
    shape.LocalToWorld(world);
    const std::string before = DumpShapeGeometry(shape);
    fixture.Document().BeginUserAction(true);
    if (c.append) shape.AppendVertexAtPoint(fixture.History(), 0, world, kRowLineTo, c.before, false);
    else shape.InsertVertexAtPoint(fixture.History(), 0, world, kRowLineTo, c.before, false);
    fixture.Document().EndUserAction(false);
    CKVGeometry* section = shape.GetGeometry(0);
    ASSERT_EQ(section->RowCount(), 4);
    const KV_DPOINT placed = section->GetRow(c.before + 1)->GetEndPoint();
    EXPECT_NEAR(placed.x, c.local.x, 1e-9);
    EXPECT_NEAR(placed.y, c.local.y, 1e-9);
    EXPECT_FALSE(ShapeHasNonFiniteValue(shape));
    ASSERT_TRUE(fixture.Document().Undo());
    EXPECT_EQ(DumpShapeGeometry(shape), before);
  }
}

TEST(VertexEdit, AVertexOnALineMakesItTwoDimensionalWhereItStood) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  shape.BuildLineGeometry({0, 0}, {30, 40});
  // The ends are kept in world coordinates from before the edit. The insertion resets the angle
  // and with it the local frame, so local values from before and after can't be compared.
  KV_DPOINT ends[2] = {shape.GetGeometry(0)->GetRow(0)->GetEndPoint(),
                       shape.GetGeometry(0)->GetRow(1)->GetEndPoint()};
  for (KV_DPOINT& end : ends) shape.LocalToWorld(end);
  // The point is already in world coordinates: (15, 20) is the middle of the line from (0, 0) to
  // (30, 40).
  shape.InsertVertexAtPoint(nullptr, 0, {15, 20}, kRowLineTo, 0, false);
  EXPECT_FALSE(shape.IsOneDimensional());
  EXPECT_DOUBLE_EQ(shape.GetAngleCell().GetDouble(), 0.0);
  CKVGeometry* section = shape.GetGeometry(0);
  ASSERT_EQ(section->RowCount(), 3);
  const KV_DPOINT expected[] = {ends[0], {15, 20}, ends[1]};
  for (int32_t r = 0; r < 3; ++r) {
    KV_DPOINT world = section->GetRow(r)->GetEndPoint();
    shape.LocalToWorld(world);
    EXPECT_NEAR(world.x, expected[r].x, 1e-9) << r;
    EXPECT_NEAR(world.y, expected[r].y, 1e-9) << r;
  }
  EXPECT_FALSE(ShapeHasNonFiniteValue(shape));

  // The first edit had no history and can't be undone, so the undo is checked on a fresh line.
  ShapeEditingDocument undoable;
  CKVShape& line = undoable.Shape();
  line.BuildLineGeometry({0, 0}, {30, 40});
  const std::string before = DumpShapeGeometry(line);
  undoable.Document().BeginUserAction(true);
  line.InsertVertexAtPoint(undoable.History(), 0, {15, 20}, kRowLineTo, 0, false);
  undoable.Document().EndUserAction(false);
  ASSERT_TRUE(undoable.Document().Undo());
  EXPECT_EQ(DumpShapeGeometry(line), before);
  // Asked separately because the dump doesn't say whether the shape is one-dimensional.
  EXPECT_TRUE(line.IsOneDimensional());
}

TEST(VertexEdit, MarksWithoutRoundingTouchTheRowAndTheNext) {
  ShapeEditingDocument fixture;
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  CKVShape& shape = fixture.Shape();
  shape.MarkRowForRecompute(0, 1);
  CKVGeometry* section = shape.GetGeometry(0);
  // The end of row 1 is also where the segment of row 2 starts, so both must be flattened again.
  // Rows 0 and 3 don't touch that point.
  const bool expected[] = {false, true, true, false};
  for (int32_t r = 0; r < 4; ++r) {
    EXPECT_EQ((section->GetRow(r)->GetFlags() & CKVShape::kRowChangedMark) != 0, expected[r]) << r;
  }
  shape.ClearRowMarks();
  for (int32_t r = 0; r < 4; ++r) EXPECT_EQ(section->GetRow(r)->GetFlags() & 0x80, 0) << r;
  shape.MarkAllRowsTracked();
  // Tracking leaves out the start row, which has no segment leading to it.
  EXPECT_EQ(section->GetRow(0)->GetFlags() & CKVShape::kRowTrackedMark, 0);
  EXPECT_NE(section->GetRow(3)->GetFlags() & CKVShape::kRowTrackedMark, 0);
}

TEST(VertexEdit, RoundedCornersSpreadTheMarksToTheCornersTheyChange) {
  struct RoundingMarkCase {
    const char* what;
    bool closed;
    double rounding;
    int32_t row;
    // Moving a vertex turns the segments on both sides of it, so with rounding the corners at its
    // neighbours change too. For row 2 these are the corners at rows 1, 2 and 3, and the last of
    // them also shapes row 4; row 0 is expected as well. For row 4 the list stops at row 5, the
    // end of the outline. In the closed outline row 4 ends where row 0 starts, so a change at row
    // 1 carries across the join and marks all five rows.
    std::vector<int32_t> marked;
  };
  const RoundingMarkCase cases[] = {
      {"no rounding", false, 0.0, 2, {2, 3}},
      {"rounded, middle row", false, 5.0, 2, {0, 1, 2, 3, 4}},
      {"rounded, next to the end", false, 5.0, 4, {3, 4, 5}},
      {"rounded, closed", true, 5.0, 1, {0, 1, 2, 3, 4}},
  };
  for (const RoundingMarkCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeEditingDocument fixture;
    if (c.closed) {
      fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    } else {
      fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 200}, {100, 200}});
    }
    CKVShape& shape = fixture.Shape();
    shape.SetCornersRounding(nullptr, c.rounding);
    // Cleared after the rounding is set, so that the marks read below come from
    // MarkRowForRecompute alone.
    shape.ClearRowMarks();
    shape.MarkRowForRecompute(0, c.row);
    CKVGeometry* section = shape.GetGeometry(0);
    std::vector<int32_t> marked;
    for (int32_t r = 0; r < section->RowCount(); ++r) {
      if ((section->GetRow(r)->GetFlags() & CKVShape::kRowChangedMark) != 0) marked.push_back(r);
    }
    EXPECT_EQ(marked, c.marked);
  }
}

TEST(ShapeServices, NearestVertexAndOutlineHits) {
  ShapeEditingDocument fixture;
  CKVShape& shape = fixture.Shape();
  // The point starts at (7, 7), so a zero afterwards shows that it was written even though the
  // shape has no section yet.
  KV_DPOINT out{7, 7};
  EXPECT_TRUE(shape.NearestVertex(3, 3, out));
  EXPECT_DOUBLE_EQ(out.x, 0.0);
  // A spline start is no vertex of its own: the Start row answers.
  fixture.AddPolyline({{10, 10}});
  shape.GetGeometry(0)->AppendRow(std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{60, 60}));
  EXPECT_TRUE(shape.NearestVertex(60, 60, out));
  KV_DPOINT start{10, 10};
  shape.LocalToWorld(start);
  EXPECT_DOUBLE_EQ(out.x, start.x);
  EXPECT_DOUBLE_EQ(out.y, start.y);

  ShapeEditingDocument lines;
  lines.AddPolyline({{0, 0}, {0, 100}, {100, 100}});
  CKVShape& outline = lines.Shape();
  // The hit test reads flattened points, so they must be built first.
  outline.RecomputeGeometry();
  struct HitCase {
    KV_DPOINT local;
    // With a distance of 1.0, (0.5, 50) still hits the left side. (0, 120) lies in line with that
    // side but 20 past its end, and (50, 50) is 50 away from both segments.
    bool hit;
  } cases[] = {{{0, 50}, true}, {{0, 120}, false}, {{0.5, 50}, true}, {{50, 50}, false}};
  for (const HitCase& c : cases) {
    KV_DPOINT world = c.local;
    outline.LocalToWorld(world);
    EXPECT_EQ(outline.HitTestOutlinePoint(1.0, world) != nullptr, c.hit)
        << c.local.x << "," << c.local.y;
  }
}

TEST(ShapeServices, OutlineSegmentUnderThePointer) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(50, 50, 100, 100);
  fixture.AddPolyline({{0, 0}, {100, 0}, {100, 100}});
  CKVShape& shape = fixture.Shape();
  shape.RecomputeGeometry();
  CKVTool tool(254, 254, nullptr);  // one model unit a pixel: two units of tolerance
  struct SegmentCase {
    KV_DPOINT local;
    int32_t kind;
    // The row that starts the segment found, the same index that InsertVertexAtPoint takes as the
    // row to insert after. A miss gives kind 0, row -2 and section -1.
    int32_t row;
    KV_DPOINT moved;
  } cases[] = {{{50, 1}, kRowLineTo, 0, {50, 0}}, {{99, 60}, kRowLineTo, 1, {100, 60}},
               {{50, 10}, 0, -2, {50, 10}}};
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.row);
    KV_DPOINT world = c.local;
    shape.LocalToWorld(world);
    // Both start at 7, a value no case expects, so an index left unwritten would fail the checks.
    int32_t section = 7, row = 7;
    EXPECT_EQ(shape.FindOutlineSegment(tool, world, section, row), c.kind);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(section, c.kind != 0 ? 0 : -1);
    // The search moves the point onto the outline in place: (99, 60) becomes (100, 60). A miss
    // leaves it where it was.
    shape.WorldToLocal(world);
    EXPECT_NEAR(world.x, c.moved.x, 1e-9);
    EXPECT_NEAR(world.y, c.moved.y, 1e-9);
  }
}

TEST(ShapeServices, AMarkedRowCellRecomputesTheOutlineAtTheCommit) {
  ShapeEditingDocument fixture;
  fixture.AddPolyline({{0, 0}, {100, 0}});
  CKVShape& shape = fixture.Shape();
  shape.RecomputeGeometry();
  CKVSegment* row = shape.GetGeometry(0)->GetRow(1);
  row->GetXCell()->SetDouble(60);
  // The order matters: the cell gets its value and its row mark first, MarkChanged then turns the
  // mark into a size change on the shape, and the commit flattens the row again. No
  // RecomputeGeometry is called after the edit, so an end at 60 instead of 100 comes from the
  // commit.
  row->GetXCell()->SetRowMark();
  EXPECT_TRUE(shape.MarkChanged(row->GetXCell()));
  EXPECT_NE(shape.GetChangeMark() & CKVPlaceObject::kSizeChanged, 0u);
  shape.OnChangesCommitted();
  ASSERT_FALSE(row->GetPoints().empty());
  EXPECT_DOUBLE_EQ(row->GetPoints().back().x, 60.0);
}

TEST(ShapeServices, LocalFrameIsTheRowsExtent) {
  ShapeEditingDocument fixture;
  fixture.SetFrame(0, 0, 10, 10);
  fixture.AddPolyline({{-5, 2}, {40, 30}});
  CKVShape& shape = fixture.Shape();
  // The line is switched off because a visible one widens the frame, which is checked separately
  // below. The expected frame then follows the rows, from -5 to 40 across, and not the 10 by 10
  // size of the cells.
  shape.GetLinePart().SetPattern(0);
  shape.GetShadowPart().SetPattern(0);
  shape.UpdateLocalFrame();
  const KV_DRECT& frame = shape.GetLocalFrame();
  EXPECT_DOUBLE_EQ(frame.left, -5.0);
  EXPECT_DOUBLE_EQ(frame.top, 2.0);
  EXPECT_DOUBLE_EQ(frame.right, 40.0);
  EXPECT_DOUBLE_EQ(frame.bottom, 30.0);

  // A visible line widens the extent by half its weight.
  shape.GetLinePart().SetPattern(1);
  shape.GetLinePart().SetWeight(4);
  shape.UpdateLocalFrame();
  // Half of weight 4 is 2, multiplied by the drawing scale. At a scale of 1 the left edge would go
  // from -5 to -7 and the bottom from 30 to 32.
  const double half = 2.0 * shape.GetDocument()->GetDrawingScale();
  EXPECT_DOUBLE_EQ(shape.GetLocalFrame().left, -5.0 - half);
  EXPECT_DOUBLE_EQ(shape.GetLocalFrame().bottom, 30.0 + half);
}

}  // namespace

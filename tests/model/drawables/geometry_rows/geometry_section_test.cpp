/*
 * Covers a geometry section as an ordered, linked list of rows: when it counts as closed, how rows
 * are inserted, deleted and reversed, and how it snaps shut, yields points and survives storage.
 * Row 0 is the start row and each later row draws from the end point of the one before it, so an
 * edit has to keep both the order and the previous-row links right. Most sections are built with
 * AppendPolylineRows, which makes a start row from the first point and lines from the rest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/rows/line_rows.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/rows/spline_rows.h"
#include "model/drawables/rows/start_row.h"
#include "model/drawables/shapes/shape.h"
#include "tests/support/polyline_rows.h"
#include "storage/bin_arch.h"

namespace {

TEST(GeometrySection, ClosedNeedsThreeRowsAndMeetingEnds) {
  struct Case {
    const char* what;
    double lastX;
    bool threeRows;
    bool closed;
  } cases[] = {{"within 1e-9", 1e-9, true, true},
               {"exactly 1e-8 off", 1e-8, true, false},
               {"two rows", 0.0, false, false}};
  // The tolerance is strict: a gap of 1e-9 closes the section, one of exactly 1e-8 does not. The
  // last case has no gap at all but fails on its row count, start row included.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CKVGeometry section;
    if (c.threeRows) AppendPolylineRows(section, {{0, 0}, {100, 0}, {c.lastX, 0}});
    else AppendPolylineRows(section, {{0, 0}, {c.lastX, 0}});
    EXPECT_EQ(section.IsClosed(), c.closed);
  }
  CKVGeometry closed;
  AppendPolylineRows(closed, {{0, 0}, {100, 0}, {100, 100}, {0, 0}});
  // Stepping past either end wraps round in a closed section. In an open one the last row is its
  // own successor, so a caller that walks forward must expect the same index back.
  EXPECT_EQ(closed.NextRowIndex(3), 0);
  EXPECT_EQ(closed.PreviousRowIndex(0), 3);
  CKVGeometry open;
  AppendPolylineRows(open, {{0, 0}, {100, 0}, {100, 100}});
  EXPECT_EQ(open.NextRowIndex(2), 2);
}

TEST(GeometrySection, OutOfRangeIndexesAreRefused) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {100, 0}, {100, 100}});
  // Index 3 equals the row count and is refused like any other bad index, even for an insertion. A
  // refused call must leave the three rows as they were.
  for (int32_t index : {-1, 3, 100, INT32_MIN}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(section.GetRow(index), nullptr);
    EXPECT_EQ(section.DeleteRow(nullptr, index, nullptr, false), nullptr);
    EXPECT_FALSE(section.DeleteRowAt(nullptr, index));
    EXPECT_FALSE(section.InsertRow(nullptr, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr),
                                   index, false));
  }
  EXPECT_EQ(section.RowCount(), 3);
  EXPECT_EQ(CKVGeometry::CreateRowOfKind(3), nullptr);
  EXPECT_EQ(CKVGeometry::CreateRowOfKind(64), nullptr);
  CKVGeometry empty;
  EXPECT_FALSE(empty.StartsNear(0, 0));
  // The append index is no way round the check: with no rows there is nothing to delete, and the
  // call returns null.
  EXPECT_EQ(empty.DeleteRow(nullptr, CKVGeometry::kAppend, nullptr, false), nullptr);
}

TEST(GeometrySection, InsertAfterTheStartMovesTheStart) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {100, 0}});
  // A vertex put in front of row 0 cannot displace the start row. The start takes the new point
  // (-50, 20) instead, and the inserted row takes the old start (0, 0), so the path runs -50, 0,
  // 100.
  ASSERT_TRUE(section.InsertRow(
      nullptr, std::make_unique<CKVLineSegment>(kRowLineTo, nullptr, KV_DPOINT{-50, 20}), 0, true));
  EXPECT_EQ(section.GetRow(0)->GetEndPoint().x, -50.0);
  EXPECT_EQ(section.GetRow(1)->GetEndPoint().x, 0.0);
  EXPECT_EQ(section.GetRow(1)->GetPrevious(), section.GetRow(0));
  EXPECT_EQ(section.GetRow(2)->GetPrevious(), section.GetRow(1));
}

TEST(GeometrySection, DeletingRelinksTheNextRow) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // Ownership of the deleted row passes to the caller, so it can still be read here. The row
  // behind it moves down to index 2 and must link to row 1, not to the removed one.
  std::unique_ptr<CKVSegment> removed = section.DeleteRow(nullptr, 2, nullptr, false);
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->GetEndPoint().y, 100.0);
  EXPECT_EQ(section.GetRow(2)->GetPrevious(), section.GetRow(1));
  // Asking for the start row removes the next vertex.
  removed = section.DeleteRow(nullptr, 0, nullptr, true);
  EXPECT_EQ(removed->GetEndPoint().x, 100.0);
  EXPECT_EQ(section.GetRow(0)->GetEndPoint().x, 100.0);  // the start took its place
}

TEST(GeometrySection, ReverseRunsThePolylineBackwards) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  section.Reverse();
  // Points 0, 1, 2, 3 become 3, 2, 1, 0. The coordinates run backwards while the start row stays
  // at index 0.
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(section.GetRow(i)->GetEndPoint().x, 3.0 - i);
  EXPECT_EQ(section.GetRow(0)->GetKind(), kRowStart);
}

TEST(GeometrySection, ReversingASplineRunTwiceRestoresIt) {
  CKVGeometry section;
  section.AppendRow(std::make_unique<CKVStartSegment>(kRowStart, nullptr, KV_DPOINT{0, 0}));
  auto start = std::make_unique<CKVSplineStart>(nullptr, KV_DPOINT{0, 0});
  start->SetControl({10, 30});
  section.AppendRow(std::move(start));
  for (double x : {100.0, 200.0, 300.0}) {
    auto knot = std::make_unique<CKVSplineSegment>(nullptr, KV_DPOINT{x, x / 10});
    knot->SetControl({x - 20, x / 10 + 15});
    section.AppendRow(std::move(knot));
  }
  // The copy is taken before the first reversal, because Reverse changes the section in place.
  CKVGeometry original;
  original.Assign(section);
  section.Reverse();
  // Reversing must leave the spline's start row at index 1, in front of its knots, though the
  // knots themselves change order.
  EXPECT_EQ(section.GetRow(1)->GetKind(), kRowSplineStart);
  section.Reverse();
  for (int32_t i = 0; i < section.RowCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(section.GetRow(i)->GetKind(), original.GetRow(i)->GetKind());
    // Compared with a tolerance because two reversals recompute the coordinates and may leave
    // rounding errors.
    EXPECT_NEAR(section.GetRow(i)->GetEndPoint().x, original.GetRow(i)->GetEndPoint().x, 1e-6);
    EXPECT_NEAR(section.GetRow(i)->GetPointOfKind(2).y, original.GetRow(i)->GetPointOfKind(2).y, 1e-6);
  }
}

TEST(GeometrySection, SnapCloseCatchesAnEndInsideTheCaptureBox) {
  // The end lies 5 or 6 units from the start, one just inside the half size of 5.5 and one just
  // outside. When caught, the end moves onto the start exactly, which is what makes IsClosed true.
  for (double gap : {5.0, 6.0}) {
    SCOPED_TRACE(gap);
    CKVShape shape(nullptr);
    CKVGeometry* section = shape.AddGeometry();
    AppendPolylineRows(*section, {{0, 0}, {100, 0}, {100, 100}, {gap, 0}});
    // An 11-pixel box at one unit per pixel: half sizes 5.5.
    bool closed = section->SnapClose({5.5, 5.5}, &shape, 0, true, nullptr);
    EXPECT_EQ(closed, gap == 5.0);
    EXPECT_EQ(section->GetRow(3)->GetEndPoint().x, closed ? 0.0 : gap);
    EXPECT_EQ(section->IsClosed(), closed);
    shape.Clear(false);
  }
}

TEST(GeometrySection, InvisibleSectionAppendsNoPoints) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {100, 0}});
  // Flattening comes first, since AppendPoints collects the points that the rows have already
  // worked out.
  section.FlattenAll();
  std::vector<KV_DPOINT> out;
  EXPECT_EQ(section.AppendPoints(out, nullptr), 2);
  section.SetVisibleValue(0);
  // The hidden section reports 0 and leaves the two points gathered before in place, so one vector
  // can collect several sections.
  EXPECT_EQ(section.AppendPoints(out, nullptr), 0);
  EXPECT_EQ(out.size(), 2u);
}

TEST(GeometrySection, StoredRowsReadBackLinked) {
  CKVGeometry section;
  AppendPolylineRows(section, {{0, 0}, {100, 0}});
  auto arc = std::make_unique<CKVLineSegment>(kRowArcTo, nullptr, KV_DPOINT{100, 100});
  // A new arc has its end's x, 100, in the A cell. Storing 150 shows that the value was read back
  // and not just set again by the constructor.
  arc->GetACell()->SetDouble(150);
  section.AppendRow(std::move(arc));
  CKVBinArch store;
  ASSERT_TRUE(store.ConstructOnMemory(nullptr, 0, 0, nullptr));
  section.Serialize(store);
  const uint8_t* block = nullptr;
  int64_t size = 0;
  ASSERT_TRUE(store.GetMemoryBuffer(&block, &size));
  // Copying the bytes gives the loading archive a block that does not depend on the storing one.
  std::vector<uint8_t> bytes(block, block + size);

  CKVBinArch load;
  ASSERT_TRUE(load.ConstructOnMemory(bytes.data(), static_cast<int64_t>(bytes.size()), 1, nullptr));
  CKVGeometry read;
  read.Serialize(load);
  ASSERT_EQ(read.RowCount(), 3);
  EXPECT_EQ(read.GetRow(2)->GetKind(), kRowArcTo);
  EXPECT_EQ(read.GetRow(2)->GetACell()->GetDouble(), 150.0);
  // The links must point at the rows of the section just read, so they are rebuilt on loading.
  EXPECT_EQ(read.GetRow(2)->GetPrevious(), read.GetRow(1));
}

}  // namespace

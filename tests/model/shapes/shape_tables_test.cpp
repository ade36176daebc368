/*
 * Builds the geometry grids of a shape and checks their layout: one grid for each section, with a
 * caption row, a flags row and a header row above one row for each geometry row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/si_table.h"
#include "tests/model/shapes/shape_fixture.h"

TEST(ShapeTables, OneGridPerSectionWithFlagsHeaderAndRows) {
  ShapeFixture f;
  std::vector<std::unique_ptr<CKVSITable>> grids;
  // A shape without sections still counts as success and leaves the list empty.
  EXPECT_TRUE(f.shape.BuildGeometryTables(grids));
  EXPECT_TRUE(grids.empty());

  f.AddSection({{0, 0}}, false);
  f.AddRectangle(0, 0, 100, 50, true);
  ASSERT_TRUE(f.shape.BuildGeometryTables(grids));
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0]->GetCaption(), u"Geometry1");
  EXPECT_EQ(grids[1]->GetCaption(), u"Geometry2");
  EXPECT_EQ(grids[0]->GetSectionBit(), 64);
  // Below the grid's caption row, a start row alone gives the flags row, the header and one row.
  ASSERT_EQ(grids[0]->RowCount(), 1 + 3);
  EXPECT_EQ(grids[1]->RowCount(), 1 + 2 + 5);

  // Names and values alternate here, so the property cells sit at 1 and 3.
  const CKVTableRow& flags = *grids[0]->GetRow(1);
  ASSERT_EQ(flags.CellCount(), 4);
  EXPECT_EQ(flags.CellAt(0)->GetText(false, false, 0, 0), u"Visible");
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(flags.CellAt(1))->GetPropertyId(), 20);
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(flags.CellAt(3))->GetPropertyId(), 21);
  const CKVTableRow& header = *grids[0]->GetRow(2);
  ASSERT_EQ(header.CellCount(), 7);
  EXPECT_EQ(header.CellAt(0)->GetText(false, false, 0, 0), u"Name");
  EXPECT_EQ(header.CellAt(6)->GetText(false, false, 0, 0), u"D");
  const CKVTableRow& start = *grids[0]->GetRow(3);
  EXPECT_EQ(start.CellAt(0)->GetText(false, false, 0, 0), u"1.Start");
  EXPECT_EQ(start.CellCount(), 3);
  // Indexes 0 to 2 are caption, flags and header, so index 4 is the section's second geometry row.
  EXPECT_EQ(grids[1]->GetRow(4)->CellAt(0)->GetText(false, false, 0, 0), u"2.LineTo");
}

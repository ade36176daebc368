/*
 * Checks the grids that show a shape's cells as tables, first the geometry grids alone and then
 * the full list. ShapeFixture builds the sections, and each section becomes one grid, captioned by
 * its position counted from one. Grids are recognised by their section bit, 64 for geometry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/cells/objects/si_table.h"
#include "tests/model/drawables/shapes/shape_fixture.h"

TEST(ShapeTables, OneGridPerSectionWithFlagsHeaderAndRows) {
  ShapeFixture f;
  std::vector<std::unique_ptr<CKVSITable>> grids;
  // A shape without sections is no failure: the call returns true and adds nothing.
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
  // Caption, flags and header rows, then five geometry rows, because the rectangle repeats its
  // first corner to close.
  EXPECT_EQ(grids[1]->RowCount(), 1 + 2 + 5);

  const CKVTableRow& flags = *grids[0]->GetRow(1);
  ASSERT_EQ(flags.CellCount(), 4);
  EXPECT_EQ(flags.CellAt(0)->GetText(false, false, 0, 0), u"Visible");
  // The cast is unchecked and relies on each label being followed by its property cell, at
  // positions 1 and 3.
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(flags.CellAt(1))->GetPropertyId(), 20);
  EXPECT_EQ(static_cast<CKVTablePropertyCell*>(flags.CellAt(3))->GetPropertyId(), 21);
  const CKVTableRow& header = *grids[0]->GetRow(2);
  ASSERT_EQ(header.CellCount(), 7);
  EXPECT_EQ(header.CellAt(0)->GetText(false, false, 0, 0), u"Name");
  EXPECT_EQ(header.CellAt(6)->GetText(false, false, 0, 0), u"D");
  const CKVTableRow& start = *grids[0]->GetRow(3);
  EXPECT_EQ(start.CellAt(0)->GetText(false, false, 0, 0), u"1.Start");
  // The start row ends after three cells, although the header spans seven, so code walking a row
  // must use that row's own count.
  EXPECT_EQ(start.CellCount(), 3);
  // Row 4 follows the caption, flags, header and start rows, which makes it the section's second
  // row.
  EXPECT_EQ(grids[1]->GetRow(4)->CellAt(0)->GetText(false, false, 0, 0), u"2.LineTo");
}

TEST(ShapeTables, AllGridsListTheGeometryAfterTheGlueInfo) {
  ShapeFixture f;
  f.AddRectangle(0, 0, 100, 50, true);
  f.AddSection({{0, 0}, {100, 50}}, false);
  EXPECT_TRUE(f.shape.IsSectionEmpty(64)) << "the generic list never builds a geometry grid";
  EXPECT_FALSE(f.shape.IsSectionEmpty(1));
  std::vector<std::unique_ptr<CKVSITable>> grids;
  f.shape.BuildAllSectionTables(grids);
  // Whatever grids the shape shows come in this order, the geometry grids in section order.
  const std::vector<int32_t> order = {0x2000, 1,      0x40000, 64,     64,   16,  128,
                                      256,    0x4000, 0x10000, 2,      4,    8,   4096,
                                      512,    1024,   2048,    0x20000, 0x8000, 32};
  size_t next = 0;
  std::vector<std::u16string> geometry;
  // Entries without a grid are skipped, so the shape need not show them all. A grid out of order
  // pushes next past the end and fails the ASSERT. Each match uses up its entry, which is why 64
  // is listed twice for the two sections.
  for (const auto& grid : grids) {
    while (next < order.size() && order[next] != grid->GetSectionBit()) ++next;
    ASSERT_LT(next, order.size()) << "grid " << grid->GetSectionBit() << " out of order";
    if (grid->GetSectionBit() == 64) geometry.push_back(grid->GetCaption());
    ++next;
  }
  EXPECT_EQ(geometry, (std::vector<std::u16string>{u"Geometry1", u"Geometry2"}));
  EXPECT_EQ(grids.front()->GetSectionBit(), 1) << "the transform grid leads a 2-D shape's list";
}

// What the table shows on screen: a cell's text stays inside its cell.
#include <QImage>

#include "formula/live/live_formula_context.h"
#include "tests/objtable/table_fixture.h"

namespace {

// The ground the view paints around the grids.
constexpr QRgb kGridPaintGround = qRgb(128, 128, 128);

struct GridPaintLastCell {
  int32_t row = -1;
  int32_t column = -1;
  const CKVTablePropertyCell* cell = nullptr;
};

// The first data row of the grid that ends in a property cell.
GridPaintLastCell FindRowEndingInPropertyCell(const CKVSITable& grid) {
  for (int32_t row = 1; row < grid.RowCount(); ++row) {
    const int32_t last = grid.GetRow(row)->CellCount() - 1;
    const CKVTableCell* cell = grid.GetCell(row, last);
    if (cell != nullptr && cell->IsKindOf(kKindTablePropertyCell)) {
      return {row, last, static_cast<const CKVTablePropertyCell*>(cell)};
    }
  }
  return {};
}

// A formula far wider than a cell, drawn in the last cell of a row, where nothing after it paints
// over what runs past: the ground to the right of the grid stays untouched.
TEST_F(ObjectTableTest, ALongFormulaIsCutAtTheEdgeOfItsCell) {
  InstallFormulaEngine();
  auto view = MakeView({900, 400});
  const GridPaintLastCell target = FindRowEndingInPropertyCell(*view->GetSection(0));
  ASSERT_NE(target.cell, nullptr);
  std::u16string formula = u"0";
  for (int i = 0; i < 40; ++i) formula += u"+0.0001";
  ASSERT_TRUE(m_shape->SetFormula(nullptr, target.cell->GetCell(), target.cell->GetPropertyId(), &formula, true));
  view->BindOwner(m_shape);
  CKVSITable& grid = *view->GetSection(0);
  ASSERT_TRUE(grid.IsFormulaMode());
  ASSERT_GT(grid.GetCellText(target.row, target.column, 0, 0).size(), 200u);

  const QImage shown = view->grab().toImage();
  const QPoint origin = view->GetSectionOrigin(0);
  const int cellRight = origin.x() + (target.column + 1) * kGridColumnWidth;
  ASSERT_EQ(cellRight, origin.x() + grid.GetWidth()) << "the cell ends the grid";
  ASSERT_LT(cellRight + 200, shown.width());
  const int top = origin.y() + target.row * kGridRowHeight;
  // The cell itself shows the formula's start.
  int inked = 0;
  for (int y = top + 1; y < top + kGridRowHeight - 1; ++y) {
    for (int x = cellRight - kGridColumnWidth + 5; x < cellRight - 1; ++x) {
      if (shown.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
    }
  }
  EXPECT_GT(inked, 0) << "the formula is drawn in its cell";
  for (int y = top; y < top + kGridRowHeight; ++y) {
    for (int x = cellRight + 1; x < cellRight + 200; ++x) {
      ASSERT_EQ(shown.pixel(x, y), kGridPaintGround) << "drawn past the cell at " << x << "," << y;
    }
  }
}

}  // namespace

// Undo of the vertex tool's cut gives back the outline exactly, the formula that binds a closed
// outline's last vertex to its first included.
#include <gtest/gtest.h>

#include <string>

#include "formula/live/live_formula_context.h"
#include "model/document/document.h"
#include "model/drawables/rows/geometry_section.h"
#include "model/drawables/paint/paint.h"
#include "model/drawables/shapes/shape.h"
#include "tests/model/document/shape_editing/shape_editing_support.h"

namespace {

// Cuts a side of a closed rectangle and checks that undo restores the geometry dump and the two
// formulas on the closing vertex, and that redo restores the cut. The closing vertex is the last
// row of section 0, found anew at each call because the cut changes the row count. The formula
// texts are compared on their own, beside the dump taken at each step.
std::u16string ClosingRowFormula(CKVShape& shape, bool y) {
  CKVGeometry* section = shape.GetGeometry(0);
  CKVSegment* last = section->GetRow(section->RowCount() - 1);
  std::u16string text;
  shape.GetCellFormulaText(y ? last->GetYCell() : last->GetXCell(), text);
  return text;
}

TEST(VertexSplitUndo, UndoingTheCutOfABoundOutlineGivesBackItsClosingFormulas) {
  InstallFormulaEngine();
  struct SplitUndoCase {
    const char* what;
    int32_t row;
    double along;
  };
  // Row 0 is the start point, so rows 1 to 4 are the four sides and row 4 is the one that ends at
  // the bound vertex.
  const SplitUndoCase cases[] = {
      {"cut in the first side", 1, 0.4},
      {"cut in a middle side", 3, 0.5},
      {"cut in the closing side", 4, 0.7},
  };
  for (const SplitUndoCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a document of its own, so no cut or undo step carries over to the next.
    ShapeEditingDocument fixture;
    CKVShape& shape = fixture.Shape();
    fixture.Document().BeginUserAction(true);
    shape.BuildRectangleGeometry(10, 20, 110, 70);
    fixture.Document().EndUserAction(false);
    ASSERT_EQ(shape.GetGeometry(0)->RowCount(), 5);
    const std::string before = DumpShapeGeometry(shape);
    const std::u16string closingX = ClosingRowFormula(shape, false);
    const std::u16string closingY = ClosingRowFormula(shape, true);
    // Without this check two empty texts would compare equal after the undo and prove nothing.
    ASSERT_FALSE(closingX.empty());
    ASSERT_FALSE(closingY.empty());

    const CKVSegment* side = shape.GetGeometry(0)->GetRow(c.row);
    const KV_DPOINT from = side->GetStartPoint();
    const KV_DPOINT to = side->GetEndPoint();
    // Interpolates along the side: at 0.4, a side from x = 0 to x = 100 is cut at x = 40. The
    // point is then turned into page coordinates for the split.
    KV_DPOINT cut{from.x + (to.x - from.x) * c.along, from.y + (to.y - from.y) * c.along};
    shape.LocalToWorld(cut);
    fixture.Document().BeginUserAction(true);
    ASSERT_TRUE(shape.SplitGeometryAtPoint(0, c.row, cut, fixture.History()));
    fixture.Document().EndUserAction(false);
    const std::string after = DumpShapeGeometry(shape);
    ASSERT_EQ(shape.GetGeometryCount(), 1);
    // The cut adds one vertex, 5 rows to 6, and the outline stays a single section.
    EXPECT_EQ(shape.GetGeometry(0)->RowCount(), 6);

    ASSERT_TRUE(fixture.Document().Undo());
    EXPECT_EQ(DumpShapeGeometry(shape), before);
    EXPECT_EQ(ClosingRowFormula(shape, false), closingX);
    EXPECT_EQ(ClosingRowFormula(shape, true), closingY);
    ASSERT_TRUE(fixture.Document().Redo());
    EXPECT_EQ(DumpShapeGeometry(shape), after);
  }
}

}  // namespace

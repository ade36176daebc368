// The drawing's object tables: opened on a shape, built again when the shape's rows change, and
// let go when the shape leaves the drawing.
#include "model/cells/objects/si_table.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "objtable/grid_view.h"
#include "tests/documents/documents_test_support.h"

namespace {

class ObjectTableWindowTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    drawing = NewDrawing();
    ASSERT_NE(drawing, nullptr);
    CKVDocument& model = drawing->Model();
    model.BeginUserAction(true);
    shape = model.GetPageAt(0)->DrawRect({100.0, 100.0}, {500.0, 400.0});
    model.EndUserAction(false);
  }
  bool ShowsKind(const CGridView& view, int32_t kind) const {
    for (const auto& grid : view.GetSections()) {
      if (grid->GetSectionBit() == kind) return true;
    }
    return false;
  }

  CKalvenDoc* drawing = nullptr;
  CKVShape* shape = nullptr;
};

TEST_F(ObjectTableWindowTest, ATableOpensOnTheShapeWithItsFirstSectionFocused) {
  auto* table = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(shape));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetOwner(), shape);
  EXPECT_GT(table->GetSectionCount(), 0);
  EXPECT_EQ(table->GetFocusedSection(), 0);
  EXPECT_EQ(table->GetBaseDocument(), drawing);
  // A second table on the same shape is a window of its own.
  auto* second = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(shape));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, table);
}

TEST_F(ObjectTableWindowTest, AChangedOwnerIsBuiltAgainAtTheNextRefresh) {
  auto* table = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(shape));
  auto* other = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(drawing->Model().GetPageAt(0)->DrawRect({0, 0}, {50, 50})));
  ASSERT_NE(table, nullptr);
  ASSERT_NE(other, nullptr);
  shape->AddVariableRow(nullptr, 0);
  // The model tells the document which owners changed; only their tables wait for a rebuild.
  std::vector<CKVSIOwner*> changed{shape};
  static_cast<CKVDocumentServices&>(drawing->Model()).OnObjectsChanged(changed);
  EXPECT_TRUE(table->IsRebuildPending());
  EXPECT_FALSE(other->IsRebuildPending());
  EXPECT_FALSE(ShowsKind(*table, kSectionVariables));
  drawing->UpdateAllViews(nullptr);
  EXPECT_TRUE(ShowsKind(*table, kSectionVariables));
  EXPECT_FALSE(table->IsRebuildPending());
}

TEST_F(ObjectTableWindowTest, TheDocumentRebuildsEveryTableOnTheOwnerAtOnce) {
  auto* table = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(shape));
  ASSERT_NE(table, nullptr);
  shape->AddVariableRow(nullptr, 0);
  EXPECT_FALSE(ShowsKind(*table, kSectionVariables));
  drawing->UpdateObjectTableViews(shape);
  EXPECT_TRUE(ShowsKind(*table, kSectionVariables));
}

TEST_F(ObjectTableWindowTest, AShapeThatLeavesTheDrawingLeavesItsTableEmpty) {
  auto* table = dynamic_cast<CGridView*>(drawing->OpenObjectTableView(shape));
  ASSERT_NE(table, nullptr);
  CKVDocument& model = drawing->Model();
  ASSERT_TRUE(model.RemovePaint(*shape, *model.GetPageAt(0), false));
  EXPECT_EQ(table->GetOwner(), nullptr);
  EXPECT_EQ(table->GetSectionCount(), 0);
  EXPECT_EQ(table->GetFocusedSection(), -1);
  // Refreshes after that find nothing to show.
  drawing->UpdateAllViews(nullptr);
}

}  // namespace

// A drawing saved with object tables open opens again with a table on each table's shape, in
// the same sections; a table whose shape is gone from the file stays closed.
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "objtable/grid_view.h"
#include "tests/documents/documents_test_support.h"

namespace {

class SavedTableWindowsTest : public DocumentsTest {
 protected:
  static std::vector<CGridView*> TablesOf(const CKalvenDoc& document) {
    std::vector<CGridView*> tables;
    for (CBaseView* view : document.GetViews()) {
      if (auto* table = dynamic_cast<CGridView*>(view)) tables.push_back(table);
    }
    return tables;
  }
};

TEST_F(SavedTableWindowsTest, EachTableOpensAgainOnItsShape) {
  const struct {
    const char* name;
    bool removeSecond;  // the second shape leaves the drawing before the save, its table kept
  } cases[] = {
      {"both shapes kept", false},
      {"the second shape removed", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path path = Folder() / (std::string(c.name) + ".kvd");
    CKalvenDoc* saved = NewDrawing();
    ASSERT_NE(saved, nullptr);
    CKVDocument& model = saved->Model();
    model.BeginUserAction(true);
    CKVShape* first = model.GetPageAt(0)->DrawRect({100.0, 100.0}, {500.0, 400.0});
    CKVShape* second = model.GetPageAt(0)->DrawRect({600.0, 100.0}, {900.0, 400.0});
    model.EndUserAction(false);
    const int32_t firstId = first->GetId();
    ASSERT_NE(saved->OpenObjectTableView(first), nullptr);
    ASSERT_NE(saved->OpenObjectTableView(second), nullptr);
    // A removed shape's table lets go of it and keeps no shape to name.
    if (c.removeSecond) ASSERT_TRUE(model.RemovePaint(*second, *model.GetPageAt(0), false));
    const int32_t firstSections = TablesOf(*saved)[0]->GetSectionCount();
    ASSERT_TRUE(saved->SaveDocumentTo(path, 0x1, false, false));
    saved->OnCloseDocument();

    CKalvenDoc* reopened = Open(path);
    ASSERT_NE(reopened, nullptr);
    const std::vector<CGridView*> tables = TablesOf(*reopened);
    ASSERT_EQ(tables.size(), c.removeSecond ? 1u : 2u);
    auto* owner = dynamic_cast<CKVIdObj*>(tables[0]->GetOwner());
    ASSERT_NE(owner, nullptr);
    EXPECT_EQ(owner->GetId(), firstId);
    EXPECT_EQ(tables[0]->GetSectionCount(), firstSections);
    EXPECT_TRUE(boxes.texts.empty());
    reopened->OnCloseDocument();
  }
}

}  // namespace

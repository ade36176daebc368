// The menu's export starts at the first selected object of the active view.
#include <gtest/gtest.h>

#include <vector>

#include "formats/text/outline_export.h"
#include "formats/text/outline_import.h"
#include "formula/live/live_formula_context.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/paint/paint.h"

namespace {

// A view reduced to its document and a selection list the test can fill. It keeps a reference, so
// the document must outlive it.
class OutlineSelectionView : public CKVView {
 public:
  explicit OutlineSelectionView(CKVDocument& document) : m_document(document) {}
  CKVDocument* GetDocument() override { return &m_document; }
  std::vector<KVSelectionEntry>& GetSelectionList() override { return selection; }
  std::vector<KVSelectionEntry> selection;

 private:
  CKVDocument& m_document;
};

class OutlineSelectionDocument : public CKVDocument {
 public:
  // Null until the test sets it, which gives the case of a document without a view.
  CKVView* GetActiveView() override { return activeView; }
  CKVView* activeView = nullptr;
};

TEST(OutlineSelectionTest, StartsAtTheFirstSelectedObject) {
  InstallFormulaEngine();
  OutlineSelectionDocument document;
  document.InitNewDocument();
  // The page's children start with the shapes in the order of the text, so index 1 below is B.
  ASSERT_TRUE(ImportOutlineText("A\n\tB\n\t\tC\n", document, {}));
  int32_t startId = 0;
  EXPECT_EQ(SelectedOutlineStart(document, startId), nullptr);  // no view
  OutlineSelectionView view(document);
  document.activeView = &view;
  EXPECT_EQ(SelectedOutlineStart(document, startId), nullptr);  // nothing selected
  CKVPage* page = document.GetPageAt(0);
  KVSelectionEntry entry;
  entry.object = page->Children()[1].get();
  // The second entry holds no object; only the first one decides the start.
  view.selection = {entry, KVSelectionEntry{}};
  ASSERT_EQ(SelectedOutlineStart(document, startId), page);
  EXPECT_EQ(startId, page->Children()[1]->GetId());
  std::string out;
  std::u16string error;
  ASSERT_TRUE(WriteOutlineText(CollectOutlineSource(document, *page), startId, {}, out, error));
  // B becomes the root although it was imported as a child: connectors are followed from either
  // end, so its former parent A is written as a child beside C.
  EXPECT_EQ(out, "B\n\tA\n\tC\n");
}

}  // namespace

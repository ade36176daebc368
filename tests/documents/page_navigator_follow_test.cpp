// The page navigator follows the drawing it lists: pages added, renamed, moved, deleted, undone
// and redone show in its rows without the panel asking, and a drawing that closes leaves the
// navigator to the active drawing or to none.
#include <memory>
#include <string>

#include <QWidget>

#include "documents/kalven_doc.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "panels/lists/page_nav_list_ctrl.h"
#include "panels/lists/page_nav_services.h"
#include "tests/documents/documents_test_support.h"

namespace {

// Puts a page list without a parent window in the navigator's place and reads its rows back as
// text after each change to a drawing. PageNavSetDocument chooses the drawing to list and
// PageNavRefresh fills the rows once; from then on the tests expect the model's notifications to
// keep them current. The list and the listed document are shared through the navigator functions,
// so the fixture sets the list up and lets go of the document around each test.
class PageNavigatorFollowTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    m_list = std::make_unique<CPageNavListCtrl>(nullptr);
    // Columns are added at the current count, so they keep this order and the name lands in column
    // 0, which Rows reads.
    for (const char16_t* header : {u"Name", u"Active", u"Is BackGround", u"Background"}) {
      m_list->InsertColumn(m_list->GetColumnCount(), header, 40);
    }
    SetPageNavigatorList(m_list.get());
  }
  void TearDown() override {
    // The document is let go while the list still exists, and the list goes before the base
    // fixture tears down.
    PageNavSetDocument(nullptr);
    m_list.reset();
    DocumentsTest::TearDown();
  }
  // The names in row order, each closed by a semicolon: pages A and B give "A;B;", and an empty
  // list gives an empty string.
  std::string Rows() const {
    std::string rows;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
      rows += QString::fromStdU16String(m_list->GetItemText(row, 0)).toStdString() + ";";
    }
    return rows;
  }
  // Renames without an undo record, so the steps taken back later are only those the test made on
  // purpose.
  static void Name(CKVDocument& model, int index, const char16_t* name) { model.RenamePage(index, name, false); }

  std::unique_ptr<CPageNavListCtrl> m_list;
};

TEST_F(PageNavigatorFollowTest, TheRowsFollowEveryChangeOfTheListedDrawing) {
  CKalvenDoc* document = NewDrawing();
  ASSERT_NE(document, nullptr);
  CKVDocument& model = document->Model();
  Name(model, 0, u"A");
  PageNavSetDocument(&model);
  PageNavRefresh();
  ASSERT_EQ(Rows(), "A;");

  // Each edit sits in a user action of its own, so one UndoStep takes back exactly that edit.
  model.BeginUserAction(true);
  ASSERT_NE(document->InsertPage(-1, true, true), nullptr);
  model.EndUserAction(true);
  Name(model, 1, u"B");
  EXPECT_EQ(Rows(), "A;B;");
  // The new page is the selected row.
  EXPECT_EQ(m_list->GetFirstSelectedRow(), 1);

  model.BeginUserAction(true);
  // Page 1 (B) moves to index 0, which turns "A;B;" into "B;A;".
  model.MovePage(1, 0, true);
  model.EndUserAction(true);
  EXPECT_EQ(Rows(), "B;A;");
  ASSERT_TRUE(document->UndoStep());
  EXPECT_EQ(Rows(), "A;B;");
  ASSERT_TRUE(document->RedoStep());
  EXPECT_EQ(Rows(), "B;A;");

  model.BeginUserAction(true);
  model.RenamePage(0, u"Cover", true);
  model.EndUserAction(true);
  EXPECT_EQ(Rows(), "Cover;A;");

  model.BeginUserAction(true);
  ASSERT_TRUE(document->DeletePage(0, true));
  model.EndUserAction(true);
  EXPECT_EQ(Rows(), "A;");
  // With the first page gone the selection falls on the row that took its place.
  EXPECT_EQ(m_list->GetFirstSelectedRow(), 0);
  ASSERT_TRUE(document->UndoStep());
  EXPECT_EQ(Rows(), "Cover;A;");
}

TEST_F(PageNavigatorFollowTest, AnotherDrawingsChangesLeaveTheRowsAlone) {
  CKalvenDoc* listed = NewDrawing();
  CKalvenDoc* other = NewDrawing();
  ASSERT_NE(listed, nullptr);
  ASSERT_NE(other, nullptr);
  Name(listed->Model(), 0, u"Mine");
  PageNavSetDocument(&listed->Model());
  PageNavRefresh();
  // An insertion and a rename in the unlisted drawing: the first would add a row, the second would
  // change the text of row 0.
  other->InsertPage(-1, false, true);
  other->Model().RenamePage(0, u"Theirs", false);
  EXPECT_EQ(Rows(), "Mine;");
}

TEST_F(PageNavigatorFollowTest, AClosingDrawingLeavesTheNavigator) {
  struct Case {
    const char* name;
    bool closeListed;
    bool listedAfter;
  };
  const Case cases[] = {{"the listed drawing closes", true, false}, {"another drawing closes", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKalvenDoc* listed = NewDrawing();
    CKalvenDoc* other = NewDrawing();
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(other, nullptr);
    // Kept only to compare addresses; after the listed drawing closes it must not be followed.
    CKVDocument* model = &listed->Model();
    PageNavSetDocument(model);
    PageNavRefresh();
    ASSERT_EQ(m_list->GetItemCount(), 1);
    (c.closeListed ? listed : other)->OnCloseDocument();
    // No drawing window is active here, so nothing takes the closed drawing's place.
    EXPECT_EQ(PageNavGetDocument(), c.listedAfter ? model : nullptr);
    EXPECT_EQ(m_list->GetDocument(), c.listedAfter ? model : nullptr);
    // A refresh with no document must empty the list rather than keep the old row.
    PageNavRefresh();
    EXPECT_EQ(m_list->GetItemCount(), c.listedAfter ? 1 : 0);
    // Closes the drawing that is still open, so the next case starts with none.
    manager.CloseAllDocuments();
  }
}

}  // namespace

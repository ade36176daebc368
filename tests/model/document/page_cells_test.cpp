// A deleted page gives up its cells: nothing in the change tracker keeps reading them while the
// page waits in the history or after it is gone.
#include <gtest/gtest.h>

#include <memory>

#include "model/cells/objects/change_tracker.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Sets up two pages with one shape each. The second page is the one deleted, so links between the
// two shapes cross the border between what stays and what goes.
class PageCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    // A new document already has a page at index 0; position -1 appends this one at index 1.
    document.InsertPage(nullptr, -1, false);
    kept = AddShape(*document.GetPageAt(0));
    doomed = AddShape(*document.GetPageAt(1));
  }
  CKVShape* AddShape(CKVPage& page) {
    auto shape = std::make_unique<CKVShape>(&page);
    shape->SetId(document.NewObjectId());
    // Taken before the move, because the page owns the shape afterwards and the unique pointer is
    // empty.
    CKVShape* added = shape.get();
    page.AppendPaint(std::move(shape));
    return added;
  }
  // `reader`'s width reads `read`'s width.
  void Link(CKVShape* read, CKVShape* reader) {
    tracker().AddDependency(&read->GetWidthCell(), read, &reader->GetWidthCell(), reader);
  }
  CKVChangeTracker& tracker() { return *document.GetChangeTracker(); }
  // Entries are looked up by the cell that is read, so this tells whether some formula still
  // depends on the shape's width.
  bool Registered(CKVShape* shape) { return tracker().FindEntry(&shape->GetWidthCell()) != nullptr; }
  void DeleteSecondPage(bool record) {
    document.BeginUserAction(true);
    ASSERT_TRUE(document.DeletePage(1, record));
    document.EndUserAction(false);
  }

  CKVDocument document;
  CKVShape* kept = nullptr;
  CKVShape* doomed = nullptr;
};

TEST_F(PageCellsTest, ARecordedDeletionReleasesTheCellsOthersReadAndThoseItsFormulasRead) {
  // Linked both ways on purpose: one entry must go because its cell leaves with the page, the
  // other because its sole reader does.
  Link(doomed, kept);
  Link(kept, doomed);
  ASSERT_TRUE(Registered(doomed));
  ASSERT_TRUE(Registered(kept));
  DeleteSecondPage(true);
  EXPECT_FALSE(Registered(doomed));
  EXPECT_FALSE(Registered(kept));

  ASSERT_TRUE(document.Undo());
  // Undo brings back the same shape object, not a rebuilt copy, so pointers taken before the
  // deletion match again.
  EXPECT_EQ(document.FindObjectById(doomed->GetId()), doomed);
  ASSERT_TRUE(document.Redo());

  // The page goes with the history; the shape that read it then leaves unharmed.
  document.GetHistory().Clear();
  document.BeginUserAction(true);
  EXPECT_TRUE(document.RemovePaint(*kept, *document.GetPageAt(0), false));
  document.EndUserAction(false);
}

TEST_F(PageCellsTest, FormulasReadingTheDeletedPagesNameLetGo) {
  CKVPage* page = document.GetPageAt(1);
  // The page's own cells can be read from elsewhere too, so releasing the cells of its shapes
  // would not be enough.
  tracker().AddDependency(&page->GetNameCell(), page, &kept->GetWidthCell(), kept);
  DeleteSecondPage(true);
  EXPECT_EQ(tracker().FindEntry(&page->GetNameCell()), nullptr);
}

TEST_F(PageCellsTest, AnUnrecordedDeletionClearsThePageFromTheTracker) {
  Link(doomed, kept);
  CKVPage* page = document.GetPageAt(1);
  tracker().AddDependency(&page->GetNameCell(), page, &kept->GetHeightCell(), kept);
  DeleteSecondPage(false);
  EXPECT_FALSE(Registered(doomed));
  // Both links had a reader on the surviving page, and a count of zero shows that neither left an
  // entry behind.
  EXPECT_EQ(tracker().GetEntryCount(), 0u);
  EXPECT_TRUE(document.RemovePaint(*kept, *document.GetPageAt(0), false));
}

}  // namespace

/*
 * Edits a document's paints, service objects and pages through the document's own calls and checks
 * the container lists, the id lookup and the effect of undo and redo. Set-up inserts pass false as
 * their last argument, while an edit that is to be undone passes true inside a user action. Most
 * checks compare pointers, so they also show that undo brings back the same object and not a copy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/placed/guide.h"

namespace {

class DocumentPaintsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  // The shape is 10 by 10 with its local pin at (5, 5), so the pin is its centre. It has the page
  // as parent but is not in the page's list until it is inserted, and an id of 0 leaves the choice
  // of id to the document.
  std::unique_ptr<CKVShape> MakeShape(int32_t id, double pinX, double pinY) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(id);
    shape->GetPinXCell().SetDouble(pinX);
    shape->GetPinYCell().SetDouble(pinY);
    shape->GetWidthCell().SetDouble(10);
    shape->GetHeightCell().SetDouble(10);
    shape->GetLocPinXCell().SetDouble(5);
    shape->GetLocPinYCell().SetDouble(5);
    return shape;
  }
  // Index -1 appends, and false keeps the insert out of the undo history, so a later Undo reverses
  // only the edit under test.
  CKVPaint* Insert(int32_t id, double pinX = 0, double pinY = 0) {
    return document.InsertPaint(MakeShape(id, pinX, pinY), *page, -1, false);
  }
  std::vector<CKVPaint*> Members(CKVMasterGroup& container) {
    std::vector<CKVPaint*> members;
    for (const auto& child : container.Children()) members.push_back(child.get());
    return members;
  }
  // Everything the callback does falls into one user action, so a single Undo takes all of it
  // back.
  template <class Edit>
  void AsUserAction(Edit edit) {
    document.BeginUserAction(true);
    edit();
    document.EndUserAction(false);
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(DocumentPaintsTest, ArrivingObjectsKeepFreeIdsAndRenewTakenOrMissingOnes) {
  CKVPaint* first = Insert(40);
  EXPECT_EQ(first->GetId(), 40);
  EXPECT_EQ(document.FindObjectById(40), first);
  // The newcomer gives way: the object already in the document keeps 40 and the arriving one is
  // renumbered.
  CKVPaint* clash = Insert(40);
  EXPECT_NE(clash->GetId(), 40);
  EXPECT_EQ(document.FindObjectById(clash->GetId()), clash);
  CKVPaint* unnamed = Insert(0);
  EXPECT_NE(unnamed->GetId(), 0);
  // A fresh id never repeats one in use.
  EXPECT_NE(unnamed->GetId(), clash->GetId());
  EXPECT_EQ(document.FindObjectById(40), first);
}

TEST_F(DocumentPaintsTest, RemovedPaintComesBackAtItsPlaceOnUndo) {
  CKVPaint* a = Insert(0);
  CKVPaint* b = Insert(0);
  CKVPaint* c = Insert(0);
  const int32_t id = b->GetId();
  AsUserAction([&] { EXPECT_TRUE(document.RemovePaint(*b, *page, true)); });
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, c}));
  EXPECT_EQ(document.FindObjectById(id), nullptr);
  ASSERT_TRUE(document.Undo());
  // The paint returns to the middle, not to the end, and under its old id.
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, b, c}));
  EXPECT_EQ(document.FindObjectById(b->GetId()), b);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, c}));
  // A paint the container does not hold is refused.
  CKVPaint* other = Insert(0);
  // The paint is on the page, so a call that names the group as its container must answer false.
  CKVGroup* group = page->DrawGroup({0, 0}, {50, 50});
  EXPECT_FALSE(document.RemovePaint(*other, *group, false));
}

TEST_F(DocumentPaintsTest, AddedPaintsAndServiceObjectsLeaveAgainOnUndo) {
  CKVPaint* added = nullptr;
  CKVServiceObj* guide = nullptr;
  // The two inserts go to different lists but share one action, so one Undo has to empty both.
  AsUserAction([&] {
    added = document.InsertPaint(MakeShape(0, 5, 5), *page, -1, true);
    guide = document.InsertServiceObject(CreateGuideAt(page, 0, {10, 10}, 0.0), *page, -1, true);
  });
  ASSERT_NE(added, nullptr);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(page->GetServiceObjCount(), 1);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page->GetPaintCount(), 0);
  EXPECT_EQ(page->GetServiceObjCount(), 0);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(page->GetPaintCount(), 1);
  EXPECT_EQ(page->GetServiceObjCount(), 1);
  AsUserAction([&] {
    // The object is fetched from the page again, so the test does not rely on the earlier pointer
    // after an undo and a redo.
    EXPECT_TRUE(document.RemoveServiceObject(*page->GetServiceObjAt(0), *page, true));
  });
  EXPECT_EQ(page->GetServiceObjCount(), 0);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(page->GetServiceObjCount(), 1);
}

TEST_F(DocumentPaintsTest, MovedPaintReturnsToItsContainerIndexAndPinOnUndo) {
  CKVPaint* a = Insert(0, 10, 10);
  CKVPaint* b = Insert(0, 30, 40);
  CKVGroup* group = page->DrawGroup({0, 0}, {100, 100});
  // The paint leaves index 0 of the page, which makes the undo check strict: going back to the end
  // of the list would give {b, group, a}.
  AsUserAction([&] { EXPECT_TRUE(document.MovePaintToContainer(*a, *group, 70, 80, -1, true)); });
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{b, group}));
  EXPECT_EQ(Members(*group), (std::vector<CKVPaint*>{a}));
  EXPECT_NEAR(a->GetWorldPin().x, 70, 1e-9);
  EXPECT_NEAR(a->GetWorldPin().y, 80, 1e-9);
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, b, group}));
  EXPECT_EQ(group->GetPaintCount(), 0);
  EXPECT_NEAR(a->GetWorldPin().x, 10, 1e-9);
  EXPECT_NEAR(a->GetWorldPin().y, 10, 1e-9);
}

TEST_F(DocumentPaintsTest, AnObjectIsFoundUnderItsNewIdAfterSetIdAndNoMoreUnderItsOld) {
  CKVPaint* paint = Insert(0);
  const int32_t old = paint->GetId();
  // This lookup comes before the id changes, so an answer remembered for the old id would show up
  // as a wrong hit below.
  ASSERT_EQ(document.FindObjectById(old), paint);
  const int32_t renewed = document.NewObjectId();
  paint->SetId(renewed);
  EXPECT_EQ(document.FindObjectById(old), nullptr);
  EXPECT_EQ(document.FindObjectById(renewed), paint);
  EXPECT_EQ(document.FindObjectById(renewed), paint) << "found again through the cache";
}

TEST_F(DocumentPaintsTest, PageLookups) {
  CKVPage* second = document.InsertPage(nullptr, -1, false);
  CKVPage* third = document.InsertPage(nullptr, -1, false);
  document.RenamePage(1, u"Racks", false);
  document.SetPageIsBackground(2, true, false);
  EXPECT_EQ(document.FindPageByName(u"Racks"), second);
  // Page names are matched with regard to case.
  EXPECT_EQ(document.FindPageByName(u"racks"), nullptr);
  EXPECT_EQ(document.GetPageIndexById(third->GetId()), 2);
  // For an unknown id this call answers 0, which is also the index of the first page;
  // IndexOfPageId answers -1, so a caller that must notice a miss needs that one.
  EXPECT_EQ(document.GetPageIndexById(9999), 0);
  EXPECT_EQ(document.IndexOfPageId(third->GetId()), 2);
  EXPECT_EQ(document.IndexOfPageId(9999), -1);
  EXPECT_EQ(CKVDocument::IndexOfPageId(std::vector<CKVPage*>{third, second, third}, third->GetId()), 0)
      << "the first page with the id";
  EXPECT_EQ(document.GetNextPage(page), second);
  // The page after the last one is the first again.
  EXPECT_EQ(document.GetNextPage(third), page);
  // The flag decides about background pages: false leaves out index 2, and true lists all three.
  document.BuildPrintablePageList(false);
  EXPECT_EQ(document.GetPrintablePageList(), (std::vector<int32_t>{0, 1}));
  document.BuildPrintablePageList(true);
  EXPECT_EQ(document.GetPrintablePageList(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FALSE(document.HasAnyObjects());
  Insert(0);
  // The second shape goes on another page, so the count of 2 has to span pages.
  document.InsertPaint(MakeShape(0, 0, 0), *second, -1, false);
  EXPECT_TRUE(document.HasAnyObjects());
  EXPECT_EQ(document.CountObjects(), 2);
}

}  // namespace

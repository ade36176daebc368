// Stacking order across groups and the selection sorted by it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/document/view.h"
#include "model/drawables/shapes/shape.h"
#include "shell/shared_order.h"

namespace {

// A view holding nothing but a selection list. It has no document to offer, so the order has to
// come from the selected objects themselves.
class KVListView : public CKVView {
 public:
  CKVDocument* GetDocument() override { return nullptr; }
  // The list is returned by reference, so sorting through the view reorders the entries the test
  // reads afterwards.
  std::vector<KVSelectionEntry>& GetSelectionList() override { return entries; }
  std::vector<KVSelectionEntry> entries;
};

class SharedOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    // The page belongs to the document and exists only after InitNewDocument; the fixture just
    // borrows the pointer.
    page = document.GetPageAt(0);
  }
  CKVShape* AddShape(CKVMasterGroup& container) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    // The raw pointer is taken before the move, since the container owns the shape from then on
    // and the unique_ptr is empty.
    CKVShape* added = shape.get();
    container.AppendPaint(std::move(shape));
    return added;
  }
  CKVGroup* AddGroup() {
    auto group = std::make_unique<CKVGroup>(page);
    group->SetId(document.NewObjectId());
    CKVGroup* added = group.get();
    page->AppendPaint(std::move(group));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

// The page holds bottom, group and top at places 0, 1 and 2. A shape inside the group is compared
// with one outside through the group's place: inGroupSecond against top becomes 1 against 2, so it
// is behind, while inGroupFirst against bottom becomes 1 against 0.
TEST_F(SharedOrderTest, IsBehindComparesTheMembersOfTheContainerHoldingBoth) {
  CKVShape* bottom = AddShape(*page);
  CKVGroup* group = AddGroup();
  CKVShape* inGroupFirst = AddShape(*group);
  CKVShape* inGroupSecond = AddShape(*group);
  CKVShape* top = AddShape(*page);
  EXPECT_TRUE(IsBehind(bottom, top));
  EXPECT_FALSE(IsBehind(top, bottom));
  EXPECT_TRUE(IsBehind(inGroupFirst, inGroupSecond));
  EXPECT_FALSE(IsBehind(inGroupSecond, inGroupFirst));
  EXPECT_TRUE(IsBehind(inGroupSecond, top));    // the group lies below the top shape
  EXPECT_FALSE(IsBehind(inGroupFirst, bottom));
  EXPECT_TRUE(IsBehind(bottom, inGroupFirst));
  EXPECT_FALSE(IsBehind(bottom, bottom));

  CKVPage other;
  CKVShape* elsewhere = AddShape(other);
  // The two shapes have no container in common, so neither counts as behind the other. A false
  // result therefore does not mean that the first lies in front.
  EXPECT_FALSE(IsBehind(bottom, elsewhere));
  EXPECT_FALSE(IsBehind(elsewhere, bottom));
}

TEST_F(SharedOrderTest, TheSelectionIsSortedBottomFirstAndStably) {
  CKVShape* a = AddShape(*page);
  CKVGroup* group = AddGroup();
  CKVShape* inGroup = AddShape(*group);
  CKVShape* b = AddShape(*page);
  KVListView view;
  SortSelectionByZOrder(view);  // nothing to sort
  // The places of these four are 2, 0, 0 and 1. Since inGroup and a share place 0 and inGroup is
  // listed first, a stable sort must keep it first, giving inGroup, a, group, b.
  for (CKVPlaceObject* object : std::vector<CKVPlaceObject*>{b, inGroup, a, group}) {
    KVSelectionEntry entry;
    entry.object = object;
    view.entries.push_back(entry);
  }
  SortSelectionByZOrder(view);
  // Positions: a 0, group 1, b 2, and the group's member 0 in its own group (equal to a, after it).
  std::vector<CKVPlaceObject*> sorted;
  for (const KVSelectionEntry& entry : view.entries) sorted.push_back(entry.object);
  EXPECT_EQ(sorted, (std::vector<CKVPlaceObject*>{inGroup, a, group, b}));
}

// bits01 is true when either of the two lowest bits is set, so 0x1 and 0x2 both give it. The word
// 0xF0 shows that the bits above the lowest four affect none of the tests.
TEST(ViewFlagBitsTest, EachTestReadsItsBits) {
  struct ViewFlagCase {
    uint32_t word;
    bool bits01, bit0, bit1, bit2, bit3;
  };
  const ViewFlagCase cases[] = {
      {0x0, false, false, false, false, false}, {0x1, true, true, false, false, false},
      {0x2, true, false, true, false, false},   {0x4, false, false, false, true, false},
      {0x8, false, false, false, false, true},  {0xF0, false, false, false, false, false},
  };
  for (const ViewFlagCase& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(TestViewFlagBits01(c.word), c.bits01);
    EXPECT_EQ(TestViewFlagBit0(c.word), c.bit0);
    EXPECT_EQ(TestViewFlagBit1(c.word), c.bit1);
    EXPECT_EQ(TestViewFlagBit2(c.word), c.bit2);
    EXPECT_EQ(TestViewFlagBit3(c.word), c.bit3);
  }
}

}  // namespace

// A group as the owner of its members: walking from member to member, the delete lock its
// members put on it, and the frame it offers them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

// Sets up an empty document with one page. The helpers take the container as an argument, so that
// a test can nest shapes and groups to any depth it needs; the container becomes both parent and
// owner, and the pointers handed back stay valid only as long as it keeps them.
class GroupOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  CKVShape* AddShape(CKVMasterGroup& container, double pinX, double pinY) {
    auto shape = std::make_unique<CKVShape>(&container);
    shape->SetId(document.NewObjectId());
    shape->GetPinXCell().SetDouble(pinX);
    shape->GetPinYCell().SetDouble(pinY);
    shape->GetWidthCell().SetDouble(10);
    shape->GetHeightCell().SetDouble(10);
    CKVShape* added = shape.get();
    container.AppendPaint(std::move(shape));
    return added;
  }
  CKVGroup* AddGroup(CKVMasterGroup& container, KV_DPOINT pin, double width, double height) {
    std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroup(&container, document.NewObjectId(), pin, width, height);
    CKVGroup* added = group.get();
    container.AppendPaint(std::move(group));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

// The page is stacked as before, group, after, stranger, in the order of the calls. When the walk
// runs out of members it goes on with the group's own neighbour on the page, so the last member is
// followed by "after" and the first is preceded by "before".
TEST_F(GroupOwnerTest, AWalkOverMembersLeavesTheGroupAtItsEnds) {
  CKVShape* before = AddShape(*page, 0, 0);
  CKVGroup* group = AddGroup(*page, {100, 100}, 50, 50);
  CKVShape* after = AddShape(*page, 200, 0);
  CKVShape* first = AddShape(*group, 10, 10);
  CKVShape* last = AddShape(*group, 20, 20);
  CKVShape* stranger = AddShape(*page, 300, 0);

  struct MemberWalkCase {
    const char* what;
    CKVPaint* (CKVPaintOwner::*step)(const CKVPaint*);
    const CKVPaint* from;
    const CKVPaint* expected;
  };
  // Without a starting member the walk begins at the near end: the first member going forward, the
  // last going back. A paint that is not in the group is never met, so the search runs through to
  // the end and leaves the group just as from the last member.
  const MemberWalkCase cases[] = {
      {"next of the first member", &CKVPaintOwner::GetNextMember, first, last},
      {"next of the last member", &CKVPaintOwner::GetNextMember, last, after},
      {"previous of the last member", &CKVPaintOwner::GetPrevMember, last, first},
      {"previous of the first member", &CKVPaintOwner::GetPrevMember, first, before},
      {"next of no member", &CKVPaintOwner::GetNextMember, nullptr, first},
      {"previous of no member", &CKVPaintOwner::GetPrevMember, nullptr, last},
      {"next of what is no member", &CKVPaintOwner::GetNextMember, stranger, after},
  };
  CKVPaintOwner& owner = *group;
  for (const MemberWalkCase& c : cases) EXPECT_EQ((owner.*c.step)(c.from), c.expected) << c.what;
  // The page's walk stops at its ends.
  EXPECT_EQ(page->GetNextMember(stranger), nullptr);
  EXPECT_EQ(page->GetPrevMember(before), nullptr);
}

// The delete lock is looked up through every level: the locked shape sits in the inner group, and
// the outer group answers as locked too. CanDelete tells the two causes apart, giving
// kDeleteSomeMembersLocked for a lock below and kDeleteLocked for the group's own.
TEST_F(GroupOwnerTest, AMemberLockedAgainstDeletionLocksItsGroups) {
  CKVGroup* outer = AddGroup(*page, {100, 100}, 50, 50);
  CKVGroup* inner = AddGroup(*outer, {10, 10}, 20, 20);
  CKVShape* member = AddShape(*inner, 5, 5);
  AddShape(*outer, 30, 30);
  EXPECT_FALSE(outer->IsLocked(7));
  member->GetLockCell(kPropLockDelete)->SetBool(true);
  EXPECT_TRUE(inner->IsLocked(7));
  EXPECT_TRUE(outer->IsLocked(7));
  EXPECT_EQ(outer->CanDelete(), CKVPaint::kDeleteSomeMembersLocked) << "deleting it asks first";
  EXPECT_EQ(member->CanDelete(), CKVPaint::kDeleteLocked);
  outer->GetLockCell(kPropLockDelete)->SetBool(true);
  EXPECT_EQ(outer->CanDelete(), CKVPaint::kDeleteLocked) << "its own lock counts whole";
  // Both locks have to go before the outer group is free again, since either one is enough to hold
  // it.
  outer->GetLockCell(kPropLockDelete)->SetBool(false);
  member->GetLockCell(kPropLockDelete)->SetBool(false);
  EXPECT_EQ(outer->CanDelete(), CKVPaint::kDeleteFree);
  member->GetLockCell(kPropLockDelete)->SetBool(true);
  // Other locks stay the group's own.
  member->GetLockCell(kPropLockWidth)->SetBool(true);
  // The member carries both locks now, so this shows that the width lock stays behind while the
  // delete lock is passed up.
  EXPECT_FALSE(outer->IsLocked(5));
}

TEST_F(GroupOwnerTest, PagesAndGroupsAnswerTheirFrameAndOrigin) {
  page->SetOriginX(12.0);
  page->SetOriginY(-4.0);
  CKVMasterGroup& pageFrame = *page;
  EXPECT_EQ(pageFrame.GetContainerWidth(), document.GetPageWidth());
  EXPECT_EQ(pageFrame.GetContainerHeight(), document.GetPageHeight());
  EXPECT_EQ(pageFrame.GetOriginX(), 12.0);
  EXPECT_EQ(pageFrame.GetOriginY(), -4.0);

  // The scale multiplies the frame a group offers its members: 60 x 40 becomes 240 x 160. The
  // origin checked below is not multiplied.
  ASSERT_TRUE(document.SetDrawingScale(4.0));
  CKVGroup* group = AddGroup(*page, {100, 100}, 60, 40);
  // The arc cosine of -1 is pi, so this is a quarter turn. The local origin lies (-30, -20) from
  // the pin; turned, that is (20, -30), and added to the pin (100, 100) it gives (120, 70).
  group->GetAngleCell().SetDouble(std::acos(-1.0) / 2);
  CKVMasterGroup& groupFrame = *group;
  EXPECT_DOUBLE_EQ(groupFrame.GetContainerWidth(), 240.0);
  EXPECT_DOUBLE_EQ(groupFrame.GetContainerHeight(), 160.0);
  // Turned a quarter about its pin (30, 20 inside), its local origin lies at (120, 70).
  EXPECT_NEAR(groupFrame.GetOriginX(), 120.0, 1e-9);
  EXPECT_NEAR(groupFrame.GetOriginY(), 70.0, 1e-9);
}

// A group made with a fresh id keeps it when the document adds it; a member id it holds that
// the document already uses is renewed instead.
TEST_F(GroupOwnerTest, AGroupAddedWithAFreshIdKeepsIt) {
  // The id is handed out before the page shape gets its own, so the two differ, and the only clash
  // in this test is the one made on purpose between the member and the page shape.
  const int32_t id = document.NewObjectId();
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroup(page, id, {100, 100}, 50, 50);
  CKVShape* taken = AddShape(*page, 0, 0);
  auto member = std::make_unique<CKVShape>(group.get());
  member->SetId(taken->GetId());
  CKVShape* inner = member.get();
  group->AppendPaint(std::move(member));
  CKVPaint* added = document.InsertPaint(std::move(group), *page, -1, false);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetId(), id);
  EXPECT_EQ(document.FindObjectById(id), added);
  EXPECT_NE(inner->GetId(), taken->GetId());
  // The renewed id must also keep clear of the id the group brought along, which was reserved
  // before the group was in the document.
  EXPECT_NE(inner->GetId(), id);
}

}  // namespace

/*
 * Checks the behaviour flags of a group and the making of a group around paints that are already
 * on a page. Flags are set both without a history, on a loose group, and with one, inside a user
 * action that is then undone and redone. Each test compares the whole flag value, so a setter that
 * disturbs another bit fails as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"

namespace {

class GroupDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  // The local pin is put in the middle, so the box runs half the size to either side of the pin.
  // The page owns the shape; the pointer returned is only borrowed.
  CKVShape* AddShape(double pinX, double pinY, double width, double height) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    shape->GetPinXCell().SetDouble(pinX);
    shape->GetPinYCell().SetDouble(pinY);
    shape->GetWidthCell().SetDouble(width);
    shape->GetHeightCell().SetDouble(height);
    shape->GetLocPinXCell().SetDouble(width / 2);
    shape->GetLocPinYCell().SetDouble(height / 2);
    CKVShape* added = shape.get();
    page->AppendPaint(std::move(shape));
    return added;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

TEST_F(GroupDocumentTest, EachFlagSetterChangesTheBitItNames) {
  CKVGroup group(page);
  EXPECT_EQ(group.GetGroupFlags(), CKVGroup::kGroupTextEnabled);  // a new group
  group.SetSelectModeFlag(true, nullptr);
  EXPECT_EQ(group.GetGroupFlags(), CKVGroup::kGroupTextEnabled | CKVGroup::kSelectGroupOnly);
  group.SetGroupTextFlag(false, nullptr);
  EXPECT_EQ(group.GetGroupFlags(), CKVGroup::kSelectGroupOnly);
  // Only kSelectGroupOnly is still set at this point, and this call takes it away, leaving 0.
  group.SetNoHandleTrackingFlag(false, nullptr);
  EXPECT_EQ(group.GetGroupFlags(), 0);
}

TEST_F(GroupDocumentTest, FlagChangesUndoAndRedoBothWays) {
  CKVShape* a = AddShape(5, 5, 10, 10);
  std::unique_ptr<CKVGroup> made = CKVGroup::CreateGroupAround(page, {a});
  CKVGroup* group = made.get();
  page->AppendPaint(std::move(made));
  document.BeginUserAction(true);
  group->SetSelectModeFlag(true, &document.GetHistory());
  group->SetSelectModeFlag(true, &document.GetHistory());  // unchanged: nothing more
  document.EndUserAction(false);
  // Two calls were made but one command is stored, because setting a flag to the value it already
  // has records nothing.
  ASSERT_EQ(document.GetHistory().GetSteps()[0]->size(), 1u);
  document.Undo();
  EXPECT_EQ(group->GetGroupFlags(), CKVGroup::kGroupTextEnabled);
  document.Redo();
  EXPECT_EQ(group->GetGroupFlags(), CKVGroup::kGroupTextEnabled | CKVGroup::kSelectGroupOnly);
}

// The shapes cover x from 0 to 10 and from 20 to 30, so the box is 30 wide with its middle at x =
// 15. An empty list has no box, and the result is null.
TEST_F(GroupDocumentTest, AGroupAroundPaintsSpansTheirBoxWithAFreshId) {
  CKVShape* a = AddShape(5, 5, 10, 10);
  CKVShape* b = AddShape(25, 5, 10, 10);
  std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroupAround(page, {a, b});
  ASSERT_NE(group, nullptr);
  EXPECT_DOUBLE_EQ(group->GetPinXCell().GetDouble(), 15.0);
  EXPECT_DOUBLE_EQ(group->GetPinYCell().GetDouble(), 5.0);
  EXPECT_DOUBLE_EQ(group->GetWidthCell().GetDouble(), 30.0);
  EXPECT_DOUBLE_EQ(group->GetHeightCell().GetDouble(), 10.0);
  EXPECT_GT(group->GetId(), 0);
  EXPECT_NE(group->GetId(), a->GetId());
  EXPECT_NE(group->GetId(), b->GetId());
  EXPECT_EQ(CKVGroup::CreateGroupAround(page, {}), nullptr);
}

}  // namespace

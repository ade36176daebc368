/*
 * Checks grouping and ungrouping of paints on a page, and their undo and redo. CreateGroupAround
 * builds a group sized to the paints, GroupPaints moves the paints into it, and UngroupPaints puts
 * them back on the page in the group's place. Through all of this a paint must stay where it is
 * seen, although its cells change between page and group coordinates. Edits meant to be undone are
 * wrapped in BeginUserAction and EndUserAction, so that one Undo takes back the whole edit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/cells/objects/commands/command.h"
#include "model/cells/objects/commands/command_history.h"
#include "model/connectors/connector.h"
#include "model/document/containers/containers.h"
#include "model/document/document.h"
#include "model/drawables/shapes/shape.h"
#include "model/text/text_block.h"

namespace {

// Works only where a local variable c with flipX, flipY and angle is in scope, since the failure
// message names the case. The point is copied first, so the expression passed in is evaluated
// once.
#define EXPECT_POINT_AT(actual, ex, ey)                                             \
  do {                                                                              \
    const KV_DPOINT pointSeen = (actual);                                                  \
    EXPECT_NEAR(pointSeen.x, (ex), 1e-9) << "flips " << c.flipX << c.flipY << " angle " << c.angle; \
    EXPECT_NEAR(pointSeen.y, (ey), 1e-9) << "flips " << c.flipX << c.flipY << " angle " << c.angle; \
  } while (false)

class GroupingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.InitNewDocument();
    page = document.GetPageAt(0);
  }
  // The local pin is in the middle of the 10 x 10 shape, so the pin is its centre. The shape is
  // appended directly, outside any user action, and a later Undo therefore takes back the grouping
  // and not the shape.
  CKVShape* AddShapeAt(double pinX, double pinY) {
    auto shape = std::make_unique<CKVShape>(page);
    shape->SetId(document.NewObjectId());
    shape->GetPinXCell().SetDouble(pinX);
    shape->GetPinYCell().SetDouble(pinY);
    shape->GetWidthCell().SetDouble(10);
    shape->GetHeightCell().SetDouble(10);
    shape->GetLocPinXCell().SetDouble(5);
    shape->GetLocPinYCell().SetDouble(5);
    CKVShape* added = shape.get();
    page->AppendPaint(std::move(shape));
    return added;
  }
  // Lists the children from the bottom of the stack to the top. Comparing these lists checks
  // membership and stacking order at once.
  std::vector<CKVPaint*> Members(CKVMasterGroup& container) {
    std::vector<CKVPaint*> members;
    for (const auto& child : container.Children()) members.push_back(child.get());
    return members;
  }
  static KV_DPOINT WorldPin(CKVPaint* paint) { return paint->GetWorldPin(); }
  // Returns null when the grouping is refused; the user action is closed in that case too. The
  // index -1 puts the group on top of the stack. With sort set, the members take the order they
  // had on the page, not the order of the list.
  CKVGroup* GroupAround(std::vector<CKVPaint*> paints, bool sort) {
    std::unique_ptr<CKVGroup> group = CKVGroup::CreateGroupAround(page, paints);
    document.BeginUserAction(true);
    CKVGroup* grouped = document.GroupPaints(std::move(group), paints, *page, -1, true, sort);
    document.EndUserAction(false);
    return grouped;
  }

  CKVDocument document;
  CKVPage* page = nullptr;
};

// The shapes are passed as 5, 2, 9 but must end up as 2, 5, 9. Seven shapes are left over, so the
// page holds eight paints with the group last, at index 7.
TEST_F(GroupingTest, SortedGroupingKeepsStackingAndUndoRedoPutsEveryPaintBack) {
  std::vector<CKVShape*> shapes;
  for (int i = 0; i < 10; ++i) shapes.push_back(AddShapeAt(10.0 * i, 20.0 + i));
  const std::vector<CKVPaint*> before = Members(*page);
  CKVGroup* group = GroupAround({shapes[5], shapes[2], shapes[9]}, true);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Members(*group), (std::vector<CKVPaint*>{shapes[2], shapes[5], shapes[9]}));
  EXPECT_EQ(page->GetPaintCount(), 8);
  EXPECT_EQ(page->GetPaintAt(7), group);
  EXPECT_EQ(document.FindObjectById(group->GetId()), group);
  // Members keep their place on the page inside the group's frame.
  EXPECT_DOUBLE_EQ(WorldPin(shapes[9]).x, 90.0);
  EXPECT_DOUBLE_EQ(WorldPin(shapes[9]).y, 29.0);
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo Group \tCtrl+Z");

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(*page), before);
  // Inside the group this cell held a value in the group's frame; undo has to bring back the page
  // value itself, not only the same place on the page.
  EXPECT_DOUBLE_EQ(shapes[9]->GetPinXCell().GetDouble(), 90.0);
  // The group is off the page but its id is still read here, so undo must keep the object alive.
  // Redo puts the same object back, which pointers held by later commands depend on.
  EXPECT_EQ(document.FindObjectById(group->GetId()), nullptr);
  EXPECT_EQ(document.GetHistory().GetRedoText(), u"&Redo Group \tCtrl+Y");

  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(page->GetPaintAt(7), group);  // the same group object comes back
  EXPECT_EQ(Members(*group), (std::vector<CKVPaint*>{shapes[2], shapes[5], shapes[9]}));
  EXPECT_DOUBLE_EQ(WorldPin(shapes[2]).x, 20.0);
  // Undoing once more after the redo shows that the step can be run in both directions repeatedly.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(*page), before);
}

// The group's box runs from 0 to 30, so its pin is at x = 15 and moving it to 115 shifts
// everything by 100. The shapes would then be at 105 and 125; mirrored about 115 they change
// places, which gives 125 for a and 105 for b.
TEST_F(GroupingTest, UngroupingPutsMembersInTheGroupsPlaceAndUndoRegroups) {
  CKVShape* bottom = AddShapeAt(0, 0);
  CKVShape* a = AddShapeAt(5, 5);
  CKVShape* b = AddShapeAt(25, 5);
  CKVShape* top = AddShapeAt(50, 50);
  CKVGroup* group = GroupAround({a, b}, true);
  ASSERT_NE(group, nullptr);
  // Move the group to the middle of the stack and turn it over.
  document.BeginUserAction(true);
  // One step back puts the group between bottom and top. The members must later come out at that
  // place, not on top of the page.
  page->SendBackward(nullptr, {group});
  group->GetPinXCell().SetDouble(115.0);
  group->GetFlipXCell().SetBool(true);
  document.EndUserAction(false);
  ASSERT_EQ(Members(*page), (std::vector<CKVPaint*>{bottom, group, top}));

  document.BeginUserAction(true);
  ASSERT_TRUE(document.UngroupPaints(*group, *page, true));
  document.EndUserAction(false);
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{bottom, a, b, top}));
  // Shifted by 100 and mirrored about the group's pin: a and b change sides.
  EXPECT_DOUBLE_EQ(a->GetPinXCell().GetDouble(), 125.0);
  EXPECT_DOUBLE_EQ(b->GetPinXCell().GetDouble(), 105.0);
  EXPECT_TRUE(a->GetFlipXCell().GetBool());
  EXPECT_EQ(document.GetHistory().GetUndoText(), u"&Undo UnGroup \tCtrl+Z");

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{bottom, group, top}));
  EXPECT_EQ(Members(*group), (std::vector<CKVPaint*>{a, b}));
  // Back in the group, the pin is again the local value 5 and the mirroring is off, because the
  // flip belongs to the group alone.
  EXPECT_DOUBLE_EQ(a->GetPinXCell().GetDouble(), 5.0);
  EXPECT_FALSE(a->GetFlipXCell().GetBool());
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{bottom, a, b, top}));
  EXPECT_DOUBLE_EQ(b->GetPinXCell().GetDouble(), 105.0);
}

// Members keep their place on the page through grouping and ungrouping, however the group was
// turned or mirrored in between: a shape by its pin, a line by its two ends.
TEST_F(GroupingTest, UngroupingATurnedOrFlippedGroupLeavesEveryMemberWhereItWasSeen) {
  // Flips are also paired with an angle, because a mirrored frame turns the other way: code that
  // handles each alone can still go wrong when both apply.
  struct UngroupFlipCase {
    bool flipX, flipY;
    double angle;
  };
  const UngroupFlipCase cases[] = {{false, false, 0.0}, {true, false, 0.0}, {false, true, 0.0},
                                   {true, true, 0.0},   {true, false, 0.5}, {false, true, -1.2}};
  for (const UngroupFlipCase& c : cases) {
    // Each case starts from an empty page, so that paints left by the case before do not count.
    page->RemoveAllShapes();
    CKVShape* shape = AddShapeAt(30, 20);
    CKVConnector* line = CreateConnector(page, document.NewObjectId());
    line->InitEndPoints(10, 10, 50, 40);
    CKVGroup* group = GroupAround({shape, line}, true);
    ASSERT_NE(group, nullptr);
    // Grouping alone must not move the line, and this is checked before the group is turned.
    EXPECT_POINT_AT(line->GetWorldBegin(), 10, 10);
    document.BeginUserAction(true);
    group->GetFlipXCell().SetBool(c.flipX);
    group->GetFlipYCell().SetBool(c.flipY);
    group->GetAngleCell().SetDouble(c.angle);
    document.EndUserAction(false);
    // The places are read after the group was turned and before it is taken apart. They are what
    // the user sees, and ungrouping has to reproduce them.
    const KV_DPOINT pin = shape->GetWorldPin();
    const KV_DPOINT begin = line->GetWorldBegin();
    const KV_DPOINT end = line->GetWorldEnd();

    document.BeginUserAction(true);
    ASSERT_TRUE(document.UngroupPaints(*group, *page, true));
    document.EndUserAction(false);
    EXPECT_POINT_AT(shape->GetWorldPin(), pin.x, pin.y);
    EXPECT_POINT_AT(line->GetWorldBegin(), begin.x, begin.y);
    EXPECT_POINT_AT(line->GetWorldEnd(), end.x, end.y);
    // The shape was not mirrored itself, so after ungrouping it must carry exactly the flips the
    // group had. Without them its pin would be right but its drawing would be reversed.
    EXPECT_EQ(shape->GetFlipXCell().GetBool(), c.flipX);
    EXPECT_EQ(shape->GetFlipYCell().GetBool(), c.flipY);
  }
}

// The text a group carries outlives it in a shape standing where the group stood; undo takes
// the shape away again and gives the group its text back.
TEST_F(GroupingTest, UngroupingAGroupWithTextLeavesATextShapeInItsPlace) {
  CKVShape* a = AddShapeAt(5, 5);
  CKVShape* b = AddShapeAt(25, 5);
  CKVGroup* group = GroupAround({a, b}, true);
  ASSERT_NE(group, nullptr);
  const std::u16string label = u"Pump";
  group->GetTextBlock()->SetText(label.data(), static_cast<int32_t>(label.size()), nullptr);

  document.BeginUserAction(true);
  ASSERT_TRUE(document.UngroupPaints(*group, *page, true));
  document.EndUserAction(false);
  // Two members and the new text shape make three paints. The text shape comes last, above the
  // members, at index 2.
  ASSERT_EQ(page->GetPaintCount(), 3);
  CKVPaint* shape = page->GetPaintAt(2);
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, b, shape}));
  ASSERT_NE(shape->FindTextBlock(), nullptr);
  EXPECT_EQ(shape->FindTextBlock()->GetText(), label);
  for (CKVPaint* other : {static_cast<CKVPaint*>(a), static_cast<CKVPaint*>(b),
                          static_cast<CKVPaint*>(group)}) {
    EXPECT_NE(shape->GetId(), other->GetId());  // a fresh id
  }
  // The new shape must be registered with the document, not merely placed on the page.
  EXPECT_EQ(document.FindObjectById(shape->GetId()), shape);
  EXPECT_DOUBLE_EQ(shape->GetPinXCell().GetDouble(), group->GetPinXCell().GetDouble());
  EXPECT_DOUBLE_EQ(shape->GetWidthCell().GetDouble(), group->GetWidthCell().GetDouble());

  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{group}));
  EXPECT_EQ(group->FindTextBlock()->GetText(), label);
  // The text shape is looked up on the page again after redo, so the test does not depend on
  // getting the same object back.
  ASSERT_TRUE(document.Redo());
  ASSERT_EQ(page->GetPaintCount(), 3);
  EXPECT_EQ(page->GetPaintAt(2)->FindTextBlock()->GetText(), label);
}

// An empty text block counts as no text. The highest id is read just before ungrouping, so an id
// used up for a shape that is then not made would show.
TEST_F(GroupingTest, UngroupingAGroupWithoutTextAddsNothingAndTakesNoId) {
  CKVShape* a = AddShapeAt(5, 5);
  CKVGroup* group = GroupAround({a}, true);
  ASSERT_NE(group, nullptr);
  group->EnsureText();  // a text block, but no text in it
  const int32_t highestId = document.GetIdManager().GetHighest();
  ASSERT_TRUE(document.UngroupPaints(*group, *page, false));
  EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a}));
  EXPECT_EQ(document.GetIdManager().GetHighest(), highestId);
}

// Sub-ids are unique only within one container. A shape made inside the group can therefore have
// the same one as a shape on the page, and must get another when it moves there.
TEST_F(GroupingTest, AMemberLeavingAGroupNeverSharesASubIdWithThePage) {
  AddShapeAt(0, 0);
  CKVShape* a = AddShapeAt(5, 5);
  AddShapeAt(9, 9);
  CKVGroup* group = GroupAround({a}, false);
  ASSERT_NE(group, nullptr);
  // A shape made inside the group takes the group's next sub-id, which a page member has.
  auto inner = std::make_unique<CKVShape>(group);
  inner->SetId(document.NewObjectId());
  CKVShape* made = inner.get();
  group->AppendPaint(std::move(inner));
  document.BeginUserAction(true);
  ASSERT_TRUE(document.UngroupPaints(*group, *page, true));
  document.EndUserAction(false);
  for (const auto& member : page->Children()) {
    // If two members shared a sub-id, the lookup would return the same paint for both, and the
    // check would fail for one of them.
    EXPECT_EQ(page->FindMemberBySubId(member->GetSubId()), member.get());
  }
  EXPECT_EQ(page->FindMemberBySubId(made->GetSubId()), made);
}

// A refused grouping returns null and leaves the page's list as it was. The group passed in is
// handed over by the move, so each case makes a new one.
TEST_F(GroupingTest, RefusedGroupingsChangeNothing) {
  CKVShape* a = AddShapeAt(5, 5);
  CKVShape* b = AddShapeAt(25, 5);
  auto detached = std::make_unique<CKVShape>(nullptr);
  struct RefusedGrouping {
    const char* what;
    std::vector<CKVPaint*> paints;
  } const cases[] = {
      {"empty list", {}},
      {"a paint twice", {a, b, a}},
      {"a paint in no container", {a, detached.get()}},
      {"a null paint", {a, nullptr}},
  };
  for (const RefusedGrouping& refused : cases) {
    SCOPED_TRACE(refused.what);
    auto group = std::make_unique<CKVGroup>(page, document.NewObjectId());
    EXPECT_EQ(document.GroupPaints(std::move(group), refused.paints, *page, -1, false, true), nullptr);
    EXPECT_EQ(Members(*page), (std::vector<CKVPaint*>{a, b}));
  }
  // A group cannot be grouped into a container inside itself.
  CKVGroup* outer = GroupAround({a, b}, false);
  ASSERT_NE(outer, nullptr);
  auto inner = std::make_unique<CKVGroup>(outer, document.NewObjectId());
  EXPECT_EQ(document.GroupPaints(std::move(inner), {outer}, *outer, -1, false, false), nullptr);
  // This group names the page as its parent but was never appended to it, so there is no place in
  // the stack to put members into, and ungrouping is refused.
  CKVGroup stray(page, document.NewObjectId());
  EXPECT_FALSE(document.UngroupPaints(stray, *page, true));
}

// The inverse is built before the command is carried out. The command would set 1.0, so its
// inverse must hold the 5.0 the cell has now, and building it must not touch the cell.
TEST_F(GroupingTest, InverseOfACellCommandHoldsTheCurrentValue) {
  CKVShape* a = AddShapeAt(5, 5);
  auto command = MakeRecordCommand(kCmdCellDouble, a,
                                   KVCellValueRecord<double>{&a->GetPinXCell(), 1.0});
  std::unique_ptr<CKVCommand> inverse = document.MakeInverseCommand(*command);
  ASSERT_NE(inverse, nullptr);
  EXPECT_EQ(inverse->GetType(), kCmdCellDouble);
  EXPECT_DOUBLE_EQ(inverse->GetRecord<KVCellValueRecord<double>>()->value, 5.0);
  EXPECT_DOUBLE_EQ(a->GetPinXCell().GetDouble(), 5.0);  // the model is unchanged
}

}  // namespace

// Grouping the topmost group again and again nests no deeper than the program keeps; the grouping
// past it changes nothing, and undo and redo still work at the limit.
TEST_F(GroupingTest, GroupingStopsAtTheDeepestNestingKept) {
  CKVPaint* top = AddShapeAt(20, 20);
  int grouped = 0;
  // The loop is bounded at ten past the limit, so a missing limit ends in a failed count and not
  // in an endless loop.
  for (int attempt = 0; attempt < CKVMasterGroup::kMaxGroupNesting + 10; ++attempt) {
    CKVGroup* made = GroupAround({top}, true);
    if (made == nullptr) break;
    top = made;
    ++grouped;
  }
  EXPECT_EQ(grouped, CKVMasterGroup::kMaxGroupNesting);
  ASSERT_EQ(page->GetPaintCount(), 1);
  EXPECT_EQ(page->GetPaintAt(0), top);
  // The levels include the group itself: one grouping of a plain shape gives 1, so the count of
  // successful groupings equals the level reached.
  EXPECT_EQ(CKVMasterGroup::GroupLevelsOf(*top), CKVMasterGroup::kMaxGroupNesting);
  EXPECT_NEAR(WorldPin(top).x, 20, 1e-9);

  // The refused attempt came last, yet this Undo takes off a real level. A refused grouping must
  // therefore leave no empty step in the history.
  ASSERT_TRUE(document.Undo());
  EXPECT_EQ(CKVMasterGroup::GroupLevelsOf(*page->GetPaintAt(0)), CKVMasterGroup::kMaxGroupNesting - 1);
  ASSERT_TRUE(document.Redo());
  EXPECT_EQ(page->GetPaintAt(0), top);
  EXPECT_EQ(CKVMasterGroup::GroupLevelsOf(*top), CKVMasterGroup::kMaxGroupNesting);
}

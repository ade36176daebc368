// Combine, Join and Separate from the drawing view: which selected objects take part, what is
// selected afterwards, one undo step each, the locked shape that stops them, and when the menu
// items are on.
#include <string>
#include <vector>

#include "model/cells/objects/kind.h"
#include "model/document/containers/containers.h"
#include "model/drawables/shapes/shape.h"
#include "tests/view/support/recorded_cmd_ui.h"
#include "tests/view/support/view_clipboard_fixture.h"
#include "toolkit/commands/command_ids.h"

namespace {

// The helpers work on document 0 of the base fixture and on its page. Shapes are compared by
// pointer, so a test can tell an object that came back through Undo from a new one that only looks
// alike.
class ViewCombineTest : public ClipboardViewTest {
 protected:
  // The line is drawn inside a user action of its own, which changes the document before the
  // command under test runs. For that reason the tests read Steps() after their shapes are placed.
  CKVShape* AddLine(KV_DPOINT a, KV_DPOINT b) {
    Model(0).BeginUserAction(true);
    CKVShape* line = Page(0).DrawLine(a, b);
    Model(0).EndUserAction(false);
    return line;
  }

  // Lists the page's objects from index 0, the bottom, upwards. Comparing two such lists checks
  // both which objects are there and their stacking order.
  std::vector<CKVPaint*> Members() {
    std::vector<CKVPaint*> members;
    for (int32_t i = 0; i < Page(0).GetPaintCount(); ++i) members.push_back(Page(0).GetPaintAt(i));
    return members;
  }

  std::vector<CKVPlaceObject*> Selected(CKalvenView& view) {
    std::vector<CKVPlaceObject*> objects;
    for (const KVSelectionEntry& entry : view.GetSelectionList()) objects.push_back(entry.object);
    return objects;
  }

  static int Enabled(CKalvenView& view, uint32_t command) {
    RecordedCmdUI item(command);
    EXPECT_TRUE(view.OnUpdateCommand(item));
    return item.enabled;
  }

  // Position in the undo history, one higher after a recorded step. Only the difference from a
  // value read earlier means something here, since drawing the shapes may have moved it too.
  int32_t Steps() { return Model(0).GetHistory().GetPosition(); }
};

TEST_F(ViewCombineTest, CombineAndJoinReplaceTheSelectedShapesByOneSelectedShape) {
  struct MergeCase {
    const char* what;
    uint32_t command;
    int shapes;     // the first `shapes` of: a line, a line meeting its end, a closed box
    int sections;   // of the shape made
  };
  const MergeCase cases[] = {
      {"combine of two", kCommandCombine, 2, 2},
      {"combine of three", kCommandCombine, 3, 3},
      {"join of two lines whose ends meet", kCommandJoin, 2, 1},
      {"join of three: the box stays a section of its own", kCommandJoin, 3, 2},
  };
  // The framework has run SetUp once before the body, so each case first tears that document down
  // and builds a fresh one. The last one is left for the framework's own TearDown.
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The first line ends at (500, 100), where the second begins, so Join can run both into one
    // section. The closed box shares no point with them and stays separate. All three are drawn in
    // each case.
    std::vector<CKVShape*> sources = {AddLine({100, 100}, {500, 100}), AddLine({500, 100}, {500, 400}),
                                      AddBox(0, {800, 800, 1200, 1100})};
    // Drops the pointer only; with c.shapes = 2 the box stays on the page, unselected. The count
    // expected below is then 3 - 2 + 1 = 2, and with all three selected it is 3 - 3 + 1 = 1.
    sources.resize(static_cast<size_t>(c.shapes));
    CKalvenView& view = OpenView(0);
    for (CKVShape* shape : sources) view.AddSelectionEntry(shape);
    const std::vector<CKVPaint*> before = Members();
    const int32_t steps = Steps();

    view.OnCmdMsg(c.command, false);
    EXPECT_EQ(Steps(), steps + 1) << "one undo step";
    ASSERT_EQ(Page(0).GetPaintCount(), static_cast<int32_t>(before.size()) - c.shapes + 1);
    CKVPaint* made = Page(0).GetPaintAt(Page(0).GetPaintCount() - 1);
    ASSERT_NE(made->AsShape(), nullptr);
    for (CKVShape* shape : sources) EXPECT_EQ(Page(0).IndexOfMember(shape), -1) << "the sources go";
    EXPECT_EQ(made->AsShape()->GetGeometryCount(), c.sections);
    EXPECT_EQ(Selected(view), std::vector<CKVPlaceObject*>{made}) << "the new shape alone is selected";

    // Undo is called on the model and not through the view, so the view's selection is emptied
    // before the shape it points to leaves the page.
    view.ClearSelection();
    ASSERT_TRUE(Model(0).Undo());
    EXPECT_EQ(Members(), before) << "one undo brings every source back";
  }
}

TEST_F(ViewCombineTest, CombineKeepsTheLookOfTheFirstSelectedShape) {
  CKVShape* first = AddBox(0, {100, 100, 400, 400});
  CKVShape* second = AddBox(0, {600, 100, 900, 400});
  second->GetFillPart().SetFillColorRGB(0x00FF00);
  CKalvenView& view = OpenView(0);
  // The green box is drawn second but selected first. Page order and selection order thus
  // disagree, and the green fill of the result shows that selection order decides.
  view.AddSelectionEntry(second);
  view.AddSelectionEntry(first);
  view.OnCmdMsg(kCommandCombine, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 1);
  CKVShape* made = Page(0).GetPaintAt(0)->AsShape();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetFillPart().GetFillColorRGB(nullptr), 0x00FF00u) << "the fill of the first in selection order";
}

TEST_F(ViewCombineTest, CombineDissolvesASelectedGroupAndLeavesItsMembersOut) {
  CKVShape* shape = AddBox(0, {100, 100, 400, 400});
  CKVShape* memberA = AddBox(0, {600, 100, 900, 400});
  CKVShape* memberB = AddBox(0, {600, 600, 900, 900});
  CKVGroup* group = GroupOf(0, {memberA, memberB});
  ASSERT_NE(group, nullptr);
  CKalvenView& view = OpenView(0);
  view.AddSelectionEntry(shape);
  view.AddSelectionEntry(group);
  const int32_t steps = Steps();

  view.OnCmdMsg(kCommandCombine, false);
  EXPECT_EQ(Steps(), steps + 1) << "the dissolving and the combining are one undo step";
  EXPECT_EQ(Page(0).IndexOfMember(group), -1) << "the group is dissolved";
  EXPECT_EQ(Page(0).IndexOfMember(shape), -1);
  EXPECT_GE(Page(0).IndexOfMember(memberA), 0) << "the members stay as they were";
  EXPECT_GE(Page(0).IndexOfMember(memberB), 0);
  ASSERT_EQ(view.GetSelectionList().size(), 1u);
  CKVShape* made = view.GetSelectedObject(0)->AsShape();
  ASSERT_NE(made, nullptr);
  // Each box has one section, so a count of 3 would mean the group's two members had been combined
  // as well.
  EXPECT_EQ(made->GetGeometryCount(), 1) << "only the shape took part";

  view.ClearSelection();
  ASSERT_TRUE(Model(0).Undo());
  EXPECT_GE(Page(0).IndexOfMember(group), 0);
  EXPECT_GE(Page(0).IndexOfMember(shape), 0);
}

TEST_F(ViewCombineTest, SeparateGivesEachSectionItsShapeAndKeepsSingleSectionShapes) {
  CKVShape* single = AddBox(0, {100, 1000, 300, 1200});
  std::vector<CKVShape*> parts = {AddBox(0, {100, 100, 300, 300}), AddLine({500, 100}, {800, 100}),
                                  AddBox(0, {1000, 100, 1300, 400})};
  CKalvenView& view = OpenView(0);
  for (CKVShape* shape : parts) view.AddSelectionEntry(shape);
  view.OnCmdMsg(kCommandCombine, false);
  ASSERT_EQ(Page(0).GetPaintCount(), 2);
  CKVShape* combined = view.GetSelectedObject(0)->AsShape();
  ASSERT_NE(combined, nullptr);
  ASSERT_EQ(combined->GetGeometryCount(), 3);

  view.ClearSelection();
  view.AddSelectionEntry(single);
  view.AddSelectionEntry(combined);
  const int32_t steps = Steps();
  view.OnCmdMsg(kCommandSeparate, false);
  EXPECT_EQ(Steps(), steps + 1) << "one undo step";
  EXPECT_EQ(Page(0).IndexOfMember(combined), -1);
  // Two shapes were on the page; the combined one goes and its three sections come: 2 - 1 + 3 = 4.
  ASSERT_EQ(Page(0).GetPaintCount(), 4);
  EXPECT_EQ(Page(0).GetPaintAt(0), single) << "the new shapes go on top";
  const std::vector<CKVPlaceObject*> expected = {single, Page(0).GetPaintAt(1), Page(0).GetPaintAt(2),
                                                 Page(0).GetPaintAt(3)};
  EXPECT_EQ(Selected(view), expected) << "the single-section shape stays selected, the parts join it";
  for (int32_t i = 1; i < 4; ++i) EXPECT_EQ(Page(0).GetPaintAt(i)->AsShape()->GetGeometryCount(), 1);

  view.ClearSelection();
  ASSERT_TRUE(Model(0).Undo());
  EXPECT_EQ(Members(), (std::vector<CKVPaint*>{single, combined}));
}

TEST_F(ViewCombineTest, ALockedShapeStopsEachCommandBeforeAnythingChanges) {
  for (uint32_t command : {kCommandCombine, kCommandJoin, kCommandSeparate}) {
    SCOPED_TRACE(command);
    TearDown();
    SetUp();
    messages.texts.clear();
    CKVShape* free = AddBox(0, {100, 100, 400, 400});
    CKVShape* locked = AddBox(0, {600, 100, 900, 400});
    // One locked shape among the two is enough to stop the command for both. Separate gives the
    // message too, although both boxes have a single section and nothing to split, so a lock
    // counts even then.
    locked->SetLock(nullptr, kPropLockDelete, true);
    CKalvenView& view = OpenView(0);
    view.AddSelectionEntry(free);
    view.AddSelectionEntry(locked);
    const std::vector<CKVPaint*> before = Members();
    const int32_t steps = Steps();
    view.OnCmdMsg(command, false);
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"Some objects were locked against deleting and couldn't be removed"});
    EXPECT_EQ(Members(), before);
    EXPECT_EQ(Steps(), steps) << "no undo step";
    EXPECT_EQ(Selected(view), (std::vector<CKVPlaceObject*>{free, locked}));
  }
}

TEST_F(ViewCombineTest, TheCommandsAreOnWhenAShapeIsSelected) {
  CKVShape* shape = AddBox(0, {100, 100, 400, 400});
  CKVShape* member = AddBox(0, {600, 100, 900, 400});
  CKVShape* other = AddBox(0, {600, 600, 900, 900});
  CKVGroup* group = GroupOf(0, {member, other});
  ASSERT_NE(group, nullptr);
  struct RuleCase {
    const char* what;
    std::vector<CKVPlaceObject*> selection;
    int enabled;
  };
  // A shape need not be selected first to turn the items on, as the row with the group in front
  // shows. One shape with one section is enough for all three commands, even for Combine and
  // Separate.
  const std::vector<RuleCase> cases = {
      {"nothing selected", {}, 0},
      {"a group alone", {group}, 0},
      {"a group and then a shape", {group, shape}, 1},
      {"a shape", {shape}, 1},
  };
  CKalvenView& view = OpenView(0);
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    view.ClearSelection();
    for (CKVPlaceObject* object : c.selection) view.AddSelectionEntry(object);
    for (uint32_t command : {kCommandCombine, kCommandJoin, kCommandSeparate}) {
      EXPECT_EQ(Enabled(view, command), c.enabled) << command;
    }
  }
}

}  // namespace

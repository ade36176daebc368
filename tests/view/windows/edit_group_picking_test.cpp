// The tools and commands that pick among the shown objects pick the group's members in a group's
// window: the Text tool shows and opens a member's text, Select Next steps from member to member,
// and members dragged out of the window arrive in another drawing.
#include <QDrag>
#include <QTest>

#include "documents/server_item.h"
#include "tests/view/support/drop_events.h"
#include "tests/view/support/edit_group_window_fixture.h"
#include "toolkit/commands/command_ids.h"
#include "view/cursor_ids.h"
#include "view/group/edit_group_view.h"
#include "view/text/in_place_editor.h"
#include "view/view_types.h"

namespace {

// Where the test's drag loop drops: the view of the other drawing.
QWidget*& DropTargetOfLoop() {
  // The drag loop is a free function that gets only the drag and its allowed actions, so the test
  // hands it the target through this static. The pointer outlives the test that sets it and has to
  // be cleared there.
  static QWidget* target = nullptr;
  return target;
}

// Takes the place of the interactive drag: the drop happens within the call, at pixel (400, 300)
// of the target with Ctrl held. With no target or no data it reports IgnoreAction, as if nothing
// took the drop.
Qt::DropAction DropOnOtherDrawing(QDrag& drag, Qt::DropActions allowed) {
  QWidget* target = DropTargetOfLoop();
  if (target == nullptr || drag.mimeData() == nullptr) return Qt::IgnoreAction;
  return DropOnto(*target, *drag.mimeData(), QPoint(400, 300), Qt::ControlModifier, allowed);
}

using EditGroupPickingTest = EditGroupWindowTest;

TEST_F(EditGroupPickingTest, TheTextToolShowsAndOpensTheTextOfTheMemberUnderThePointer) {
  CKVShape* pump = AddBox(0, {300, 300, 700, 500}, u"Pumpe");
  CKVShape* valve = AddBox(0, {800, 400, 1100, 700}, u"Ventil");
  CKVGroup* group = GroupOf(0, {pump, valve});
  ASSERT_NE(group, nullptr);
  CEditGroupView& view = OpenGroupView(group);
  const KV_DRECT box = valve->GetWorldBounds();
  // The centre of the valve's box, 800 to 1100 by 400 to 700, is the page point (950, 550); the
  // view turns it into window pixels.
  const POINT at = view.ModelToDevice({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  view.SetTool(kToolText);
  // Only a move, no button: the cursor has to change before the click opens the editor.
  QTest::mouseMove(&view, QPoint(at.x, at.y));
  EXPECT_NE(view.GetViewCursorId(), kCursorTextNothing) << "the pointer over the member's text shows that it opens";
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  ASSERT_TRUE(view.GetTextEditor().IsEditing());
  EXPECT_EQ(view.GetTextEditor().GetEditedText(), valve->FindTextBlock());
  QTest::keyClick(&view, Qt::Key_Escape);
  view.SetTool(kToolSelect);
}

struct SelectNeighbourCase {
  const char* what;
  uint32_t command;
};

TEST_F(EditGroupPickingTest, SelectNextAndPreviousStepAmongTheMembers) {
  const SelectNeighbourCase cases[] = {
      {"next", kCommandSelectNext},
      {"previous", kCommandSelectPrevious},
  };
  for (const SelectNeighbourCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The view goes before its group is replaced, but the drawing stays: in the second pass the
    // first pass's group still lies at the same place on the page, and the step must not stray
    // into it.
    m_groupView.reset();
    CKVShape* pump = AddBox(0, {300, 300, 700, 500});
    CKVShape* valve = AddBox(0, {800, 400, 1100, 700});
    CKVGroup* group = GroupOf(0, {pump, valve});
    ASSERT_NE(group, nullptr);
    CEditGroupView& view = OpenGroupView(group);
    ASSERT_TRUE(view.Select(pump));
    view.OnCmdMsg(c.command, false);
    // With two members, either way the step leads to the other one.
    ASSERT_EQ(view.GetSelectionCount(), 1);
    EXPECT_EQ(view.GetSelectedObject(0), static_cast<CKVPaint*>(valve));
  }
}

TEST_F(EditGroupPickingTest, MembersDraggedOutOfTheWindowArriveInAnotherDrawing) {
  CKVShape* pump = AddBox(0, {300, 300, 700, 500});
  CKVShape* valve = AddBox(0, {800, 400, 1100, 700});
  CKVGroup* group = GroupOf(0, {pump, valve});
  ASSERT_NE(group, nullptr);
  CEditGroupView& view = OpenGroupView(group);
  CKalvenView& other = OpenView(1);
  const int32_t arrived = Page(1).GetPaintCount();
  // Target and loop are both set before the mouse events, since the drag runs while those are
  // handled.
  DropTargetOfLoop() = &other;
  SetDragLoop(&DropOnOtherDrawing);
  ASSERT_TRUE(view.Select(pump));
  ASSERT_TRUE(view.Select(valve));
  const KV_DRECT box = pump->GetWorldBounds();
  const POINT grab = view.ModelToDevice({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
  // The press lands on a member that is already selected, so the drag carries the whole selection.
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(grab.x, grab.y));
  QTest::mouseMove(&view, QPoint(grab.x + 5, grab.y + 5));
  // A negative x lies beyond the window's left edge, which takes the drag out of the view.
  QTest::mouseMove(&view, QPoint(-20, grab.y));
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(-20, grab.y));
  // Both settings outlive this test, and the target would otherwise point to a view that is gone.
  SetDragLoop(nullptr);
  DropTargetOfLoop() = nullptr;
  EXPECT_EQ(Page(1).GetPaintCount(), arrived + 2) << "both members travel";
  EXPECT_EQ(group->GetPaintCount(), 2) << "a copying drag leaves the group whole";
}

}  // namespace

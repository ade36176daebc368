// Picking and dragging a group as a user does it: two rectangles grouped with Ctrl+G; a click on
// one member selects the group, whose handles frame both; a drag of a member moves both, and one
// Ctrl+Z puts both back; the group's corner handle dragged outwards scales both rectangles while
// the opposite corner stays where it was.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class GroupPickTest : public KVUserPathTest {};

TEST_F(GroupPickTest, AClickOnAMemberPicksTheGroupWhichDragsAndScalesAsOne) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QImage& blank = fresh.screen;
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);
  const QRect left(grid.At(2, 2), grid.At(4, 4));
  const QRect right(grid.At(6, 2), grid.At(8, 4));
  const QRect group = left.united(right);
  DrawWithTool("ctrl+7", left.topLeft(), left.bottomRight(), empty);
  DrawWithTool("ctrl+7", right.topLeft(), right.bottomRight(), empty);
  ASSERT_TRUE(SameBox(group, ChangedBox(blank, Screen(), page, 25))) << "the two rectangles";
  Input().Key({"ctrl+a", "ctrl+g"});
  Deselect(empty);
  QImage screen;
  ASSERT_TRUE(WaitUntil([&] { return SameBox(group, ChangedBox(blank, screen = Screen(), page, 25)); }))
      << "the group unselected " << KeepPicture(screen, "grouppick-grouped");

  // A click on the left member: the group's handles stand around both rectangles, just outside.
  Input().Click(left.center());
  Input().ParkPointer();
  QRect marked;
  const bool picked = WaitUntil([&] {
    marked = ChangedBox(blank, screen = Screen(), page, 25);
    return marked.contains(group.adjusted(-2, -2, 2, 2)) && marked.width() < group.width() + 40;
  });
  EXPECT_TRUE(picked) << "the group's handles after a click on a member: " << Describe(marked) << " "
                      << KeepPicture(screen, "grouppick-picked");

  // A drag of the right member, the group selected: both rectangles move two rows down.
  const QPoint down = grid.At(0, 7) - grid.At(0, 2);
  Input().Drag(right.center(), right.center() + down);
  Deselect(empty);
  const QRect moved = group.translated(down);
  EXPECT_TRUE(WaitUntil([&] { return SameBox(moved, ChangedBox(blank, screen = Screen(), page, 25), 3); }))
      << "both rectangles after the drag: " << Describe(ChangedBox(blank, screen, page, 25)) << " "
      << KeepPicture(screen, "grouppick-dragged");

  // One Ctrl+Z undoes the whole drag.
  Input().Key({"ctrl+z"});
  Deselect(empty);
  EXPECT_TRUE(WaitUntil([&] { return SameBox(group, ChangedBox(blank, screen = Screen(), page, 25), 3); }))
      << "both rectangles after one undo: " << Describe(ChangedBox(blank, screen, page, 25)) << " "
      << KeepPicture(screen, "grouppick-undone");

  // The bottom right corner handle dragged out by half the group's size: a corner keeps the
  // proportions, the top left corner stays, and each rectangle grows by half with the group.
  Input().Click(left.center());
  Input().ParkPointer();
  WaitUntil([&] { return ChangedBox(blank, Screen(), page, 25).contains(group.adjusted(-2, -2, 2, 2)); });
  const QPoint corner = group.bottomRight() + QPoint(1, 1);
  Input().Drag(corner, corner + QPoint(group.width() / 2, group.height() / 2));
  Deselect(empty);
  const auto grown = [](const QRect& box, QPoint from) {
    return QRect(from + (box.topLeft() - from) * 3 / 2, box.size() * 3 / 2);
  };
  EXPECT_TRUE(WaitUntil([&] { return SameBox(grown(group, group.topLeft()), ChangedBox(blank, screen = Screen(), page, 25), 6); }))
      << "the group after the corner drag: " << Describe(ChangedBox(blank, screen, page, 25)) << " "
      << KeepPicture(screen, "grouppick-scaled");
  const QRect leftGrown = grown(left, group.topLeft());
  const QRect aroundLeft = leftGrown.adjusted(-8, -8, 8, 8);
  EXPECT_TRUE(SameBox(leftGrown, ChangedBox(blank, screen, aroundLeft, 25), 6))
      << "the left rectangle scaled with the group: " << Describe(ChangedBox(blank, screen, aroundLeft, 25));
}

}  // namespace

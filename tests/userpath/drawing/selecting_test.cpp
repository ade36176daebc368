// Selecting and moving as a user does it: a Ctrl drag leaves the rectangle where it was and puts a
// copy where it was dropped, the arrow keys step the selected copy, and a rubber band around both
// takes them into one selection that Delete clears off the page.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class SelectingTest : public KVUserPathTest {};

TEST_F(SelectingTest, CtrlDragCopiesArrowKeysStepAndARubberBandSelectsBoth) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QImage& blank = fresh.screen;
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);

  const QRect rectangle(grid.At(2, 2), grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage drawn = Screen();
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(blank, drawn, page, 25))) << "the rectangle's outline";

  // Ctrl held through the drag: the original stays, the copy lands six grid columns on.
  const QPoint across = grid.At(8, 2) - grid.At(2, 2);
  Input().Key({"ctrl+1"});
  Input().KeyDown("ctrl");
  Input().Drag(rectangle.center(), rectangle.center() + across);
  Input().KeyUp("ctrl");
  Deselect(empty);
  const QImage copied = Screen();
  const QRect copy = rectangle.translated(across);
  const QRect aroundOriginal = rectangle.adjusted(-8, -8, 8, 8);
  const QRect aroundCopy = copy.adjusted(-8, -8, 8, 8);
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(blank, copied, aroundOriginal, 25))) << "the original after the Ctrl drag";
  EXPECT_TRUE(SameBox(copy, ChangedBox(blank, copied, aroundCopy, 25))) << "the copy where it was dropped";

  // The copy selected by a click inside it, then stepped right by the arrow key.
  Input().Click(copy.center());
  Input().Key({"Right", "Right", "Right"});
  Deselect(empty);
  const QImage stepped = Screen();
  const QRect aroundSteps = copy.adjusted(-8, -8, grid.At(12, 0).x() - grid.At(8, 0).x(), 8);
  const QRect steppedCopy = ChangedBox(blank, stepped, aroundSteps, 25);
  EXPECT_GT(steppedCopy.left(), copy.left() + 1) << "the stepped copy " << Describe(steppedCopy);
  EXPECT_TRUE(SameBox(copy, steppedCopy.translated(copy.left() - steppedCopy.left(), 0))) << "the stepped copy's size";
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(blank, stepped, aroundOriginal, 25))) << "the original kept its place";

  // A rubber band from the empty page around both selects them; Delete takes both away.
  Input().Key({"ctrl+1"});
  Input().Drag(grid.At(1, 1), grid.At(14, 6));
  Input().Key({"Delete"});
  Deselect(empty);
  const QImage cleared = Screen();
  EXPECT_LE(ChangedCount(blank, cleared, page, 25), 40) << "what is left on the page after Delete";
}

}  // namespace

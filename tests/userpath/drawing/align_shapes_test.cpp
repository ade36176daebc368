// Shape > Align > Top as a user works it: three rectangles at different heights, the first
// clicked and the others added with Shift, the menu chosen with the mouse; all three then stand
// with their tops on the first one's top, each as wide and high as before.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class AlignShapesTest : public KVUserPathTest {};

TEST_F(AlignShapesTest, AlignTopFromTheMenuPutsTheTopsOfTheOthersOnTheFirstOnes) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 12));
  const QImage& blank = fresh.screen;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  const std::vector<QRect> boxes = {QRect(grid.At(2, 4), grid.At(4, 6)), QRect(grid.At(5, 2), grid.At(7, 3)),
                                    QRect(grid.At(8, 7), grid.At(10, 9))};
  for (const QRect& box : boxes) DrawWithTool("ctrl+7", box.topLeft(), box.bottomRight(), empty);

  Input().Key({"ctrl+1"});
  Input().Click(boxes[0].center());
  Input().KeyDown("shift");
  Input().Click(boxes[1].center());
  Input().Click(boxes[2].center());
  Input().KeyUp("shift");
  // Shape is the menu's "s"; Align its tenth row (separators not counted), Top its fourth.
  ASSERT_EQ(Menus().ChooseByMouse({'s', {{9, 'l'}, {3, 't'}}}), "");
  Deselect(empty);

  const QImage aligned = Screen();
  const int top = boxes[0].top();
  for (size_t i = 0; i < boxes.size(); ++i) {
    SCOPED_TRACE(i);
    // The box's columns, down the whole page: wherever the box went in them.
    const QRect column(boxes[i].left() - 8, fresh.page.top(), boxes[i].width() + 16, fresh.page.height());
    const QRect found = ChangedBox(blank, aligned, column, 25);
    const QRect wanted(QPoint(boxes[i].left(), top), boxes[i].size());
    EXPECT_TRUE(SameBox(wanted, found)) << "found " << Describe(found) << KeepPicture(aligned, "align-top");
  }
}

}  // namespace

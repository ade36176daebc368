// The Shape Properties sheet as a user meets it: Ctrl+Shift+C on a drawn rectangle opens it, the
// rectangle is locked against deletion on its Behavior && Protection page and OK pressed; Delete
// then only tells the user the shape is locked, and after one Undo Delete removes it.
#include <chrono>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kShapeSheetTitle[] = "Shape Properties";

// Places on the sheet from the corner its window reports, with the suite's pinned fonts.
const QPoint kBehaviourTab(241, 4);
const QPoint kFromDeletionBox(351, 193);
const QPoint kShapeSheetOkButton(301, 343);

class ShapePropertiesTest : public KVUserPathTest {};

TEST_F(ShapePropertiesTest, ALockFromDeletionSetOnTheSheetKeepsTheShapeUntilUndone) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  const QPoint empty = blank.grid.At(1, 7) + QPoint(4, 4);
  const QRect drawn(blank.grid.At(2, 2), blank.grid.At(5, 4));
  DrawWithTool("ctrl+7", drawn.topLeft(), drawn.bottomRight(), empty);
  const QRect area = blank.page.adjusted(2, 2, -2, -2);
  ASSERT_FALSE(ChangedBox(blank.screen, Screen(), area).isNull()) << KeepPicture(Screen(), "shape-properties-drawn");

  Input().Click(drawn.center());
  Pause(300);
  Input().Key({"ctrl+shift+c"});
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kShapeSheetTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "shape-properties-no-sheet");
  const QPoint corner = WindowNamed(kShapeSheetTitle).geometry.topLeft();
  Pause(300);
  Input().Click(corner + kBehaviourTab);
  Pause(300);
  Input().Click(corner + kFromDeletionBox);
  Pause(200);
  const QImage ticked = Screen();
  Input().Click(corner + kShapeSheetOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kShapeSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(ticked, "shape-properties-sheet");

  // Delete is refused with a message; the rectangle stays.
  Input().Key({"Delete"});
  KVXWindow message;
  EXPECT_TRUE(WaitUntil([&] {
    for (const KVXWindow& window : Editor().OtherWindows()) {
      if (window.name != kShapeSheetTitle) message = window;
    }
    return !message.id.empty();
  }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "shape-properties-deleted") << " " << KeepPicture(ticked, "shape-properties-sheet");
  Input().Key({"Return"});
  Pause(300);
  Deselect(empty);
  EXPECT_FALSE(ChangedBox(blank.screen, Screen(), area).isNull()) << KeepPicture(Screen(), "shape-properties-kept");

  // One Undo takes the lock away: the sheet's OK was one step.
  Input().Key({"ctrl+z"});
  Pause(300);
  Input().Click(drawn.center());
  Pause(300);
  Input().Key({"Delete"});
  Pause(500);
  Deselect(empty);
  EXPECT_TRUE(ChangedBox(blank.screen, Screen(), area).isNull()) << KeepPicture(Screen(), "shape-properties-undone");
}

}  // namespace

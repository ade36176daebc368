// Format > Text as a user works it: a rectangle labelled "Router", the sheet opened with
// Ctrl+Shift+T, Bold ticked and 14 typed as the size, OK; the label then stands wider and taller
// than before (bold, 14 pt against 10), and one Undo gives back the label as it was.
#include <chrono>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kTextSheetTitle[] = "Text Properties";

// Places on the sheet's Font page from the corner its window reports, with the suite's pinned
// fonts.
const QPoint kTextSheetBoldBox(27, 195);
const QPoint kTextSheetSizeField(125, 70);
const QPoint kTextSheetOkButton(238, 336);

class TextSheetUserTest : public KVUserPathTest {};

TEST_F(TextSheetUserTest, ALabelMadeBoldAnd14PointThroughTheTextSheetGrowsAndUndoGivesItBack) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  const QPoint empty = blank.grid.At(1, 7) + QPoint(4, 4);
  const QRect drawn(blank.grid.At(2, 2), blank.grid.At(6, 4));
  DrawWithTool("ctrl+7", drawn.topLeft(), drawn.bottomRight(), empty);
  // The rectangle's white covers the grid: the label is what changes against the empty box.
  const QImage box = Screen();
  Input().Click(drawn.center());
  Pause(300);
  Input().Type("Router");
  Pause(300);
  Deselect(empty);
  // The label's ink: what changed inside the rectangle's border.
  const QRect inside = drawn.adjusted(6, 6, -6, -6);
  const QImage plain = Screen();
  const QRect label = ChangedBox(box, plain, inside, 25);
  ASSERT_FALSE(label.isNull()) << KeepPicture(plain, "text-sheet-label");

  Input().Click(drawn.center());
  Pause(300);
  Input().Key({"ctrl+shift+t"});
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kTextSheetTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "text-sheet-none");
  const QPoint corner = WindowNamed(kTextSheetTitle).geometry.topLeft();
  Pause(400);
  Input().Click(corner + kTextSheetBoldBox);
  Pause(200);
  // Ctrl+A selects the size field's text: the sheet keeps the key from the main window.
  Input().Click(corner + kTextSheetSizeField);
  Input().Key({"ctrl+a"});
  Input().Type("14");
  Pause(200);
  const QImage filled = Screen();
  Input().Click(corner + kTextSheetOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kTextSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(filled, "text-sheet-filled");
  Pause(300);
  Deselect(empty);

  const QImage bold = Screen();
  const QRect grown = ChangedBox(box, bold, inside, 25);
  EXPECT_GT(grown.width(), label.width() * 5 / 4) << Describe(label) << " " << Describe(grown)
                                                   << KeepPicture(bold, "text-sheet-bold") << " "
                                                   << KeepPicture(filled, "text-sheet-filled");
  EXPECT_GT(grown.height(), label.height()) << Describe(label) << " " << Describe(grown);
  // 14 typed over the old size, not after it.
  EXPECT_LT(grown.height(), label.height() * 2) << Describe(label) << " " << Describe(grown);

  // The sheet's OK was one step.
  Input().Key({"ctrl+z"});
  Pause(400);
  Deselect(empty);
  const QRect back = ChangedBox(box, Screen(), inside, 25);
  EXPECT_TRUE(SameBox(label, back)) << Describe(label) << " " << Describe(back) << KeepPicture(Screen(), "text-sheet-undone");
}

}  // namespace

// Format > Define Styles... as a user meets it: the dialog opens on the selected rectangles, a
// style "Device" is added under a typed name, its fill changed on the Shape Properties sheet, and
// the styles combo of the Formatting bar gives it to three rectangles, which follow its next
// change.
#include <chrono>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kStylesDialogTitle[] = "Define Styles";
constexpr char kStyleNameTitle[] = "Style Name";
constexpr char kStylesSheetTitle[] = "Shape Properties";

// Places on the dialog from the corner its window reports, with the suite's pinned fonts.
const QPoint kStylesStyleList(207, 3);
const QPoint kStylesAddButton(391, 3);
const QPoint kStylesFillButton(248, 138);
const QPoint kStylesOkButton(398, 378);
// On the Shape Properties sheet, from its corner.
const QPoint kStylesSheetFillList(177, 62);
const QPoint kStylesSheetOk(320, 278);
// The styles combo of the Formatting bar, on the screen.
const QPoint kStylesCombo(919, 50);

class DefineStylesUserTest : public KVUserPathTest {};

TEST_F(DefineStylesUserTest, ADeviceStyleIsDefinedAndAppliedToThreeShapes) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 10));
  const QPoint empty = blank.grid.At(1, 9) + QPoint(4, 4);
  std::vector<QRect> shapes;
  for (int row : {1, 4, 7}) shapes.emplace_back(blank.grid.At(2, row), blank.grid.At(4, row + 2));
  for (const QRect& shape : shapes) DrawWithTool("ctrl+7", shape.topLeft(), shape.bottomRight(), empty);
  Input().Click(shapes[0].center());
  Pause(300);
  ASSERT_EQ(Menus().ChooseByKeyboard({'r', {{-2, 'd'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kStylesDialogTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "define-styles-none");
  const QPoint corner = WindowNamed(kStylesDialogTitle).geometry.topLeft();
  Pause(300);
  Input().Click(corner + kStylesAddButton);
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kStyleNameTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "define-styles-no-name");
  Pause(300);
  Input().Type("Device");
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kStyleNameTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "define-styles-name");
  Pause(300);
  Input().Click(corner + kStylesFillButton);
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kStylesSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "define-styles-no-sheet");
  const QPoint sheet = WindowNamed(kStylesSheetTitle).geometry.topLeft();
  Pause(500);
  // A fill colour a few rows above the white one in the Fill group's colour list.
  Input().Click(sheet + kStylesSheetFillList);
  Pause(500);
  Input().Key({"Up", "Up", "Up", "Return"});
  Pause(300);
  const QImage chosen = Screen();
  Input().Click(sheet + kStylesSheetOk);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kStylesSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(chosen, "define-styles-sheet");
  Pause(300);
  Input().Click(corner + kStylesAddButton);  // "Change" now
  Pause(300);
  const QImage changed = Screen();
  Input().Click(corner + kStylesOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kStylesDialogTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(changed, "define-styles-changed");
  Pause(300);

  // The three shapes take the style from the Formatting bar's styles combo; its new entry is last.
  Input().Key({"ctrl+a"});
  Pause(300);
  Input().Click(kStylesCombo);
  Pause(500);
  Input().Key({"End", "Return"});
  Pause(500);
  Deselect(empty);
  const QImage applied = Screen();
  for (const QRect& shape : shapes) {
    const QPoint inside = shape.center();
    EXPECT_NE(applied.pixel(inside), blank.screen.pixel(inside))
        << "the shape at " << Describe(shape) << " kept its fill " << KeepPicture(applied, "define-styles-applied")
        << " " << KeepPicture(changed, "define-styles-changed");
    EXPECT_EQ(applied.pixel(inside), applied.pixel(shapes[0].center())) << "the shapes show one style";
  }

  // The style's fill changed again in the dialog: the three shapes follow.
  ASSERT_EQ(Menus().ChooseByKeyboard({'r', {{-2, 'd'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kStylesDialogTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "define-styles-again");
  const QPoint again = WindowNamed(kStylesDialogTitle).geometry.topLeft();
  Pause(300);
  Input().Click(again + kStylesStyleList);
  Pause(500);
  Input().Type("Device");
  Input().Key({"Return"});
  Pause(300);
  Input().Click(again + kStylesFillButton);
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kStylesSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "define-styles-no-sheet-again");
  const QPoint sheetAgain = WindowNamed(kStylesSheetTitle).geometry.topLeft();
  Pause(500);
  Input().Click(sheetAgain + kStylesSheetFillList);
  Pause(500);
  Input().Key({"Up", "Up", "Return"});
  Pause(300);
  Input().Click(sheetAgain + kStylesSheetOk);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kStylesSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "define-styles-sheet-again");
  Pause(300);
  Input().Click(again + kStylesAddButton);
  Pause(300);
  const QImage changedAgain = Screen();
  Input().Click(again + kStylesOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kStylesDialogTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(changedAgain, "define-styles-changed-again");
  Pause(500);
  Deselect(empty);
  const QImage followed = Screen();
  for (const QRect& shape : shapes) {
    const QPoint inside = shape.center();
    EXPECT_NE(followed.pixel(inside), applied.pixel(inside))
        << "the shape at " << Describe(shape) << " did not follow " << KeepPicture(followed, "define-styles-followed")
        << " " << KeepPicture(changedAgain, "define-styles-changed-again");
    EXPECT_EQ(followed.pixel(inside), followed.pixel(shapes[0].center())) << "the shapes show one style";
  }
}

}  // namespace

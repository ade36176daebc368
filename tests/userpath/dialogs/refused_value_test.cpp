// A value a dialog cannot take is refused in a window the user sees and answers: the text
// sheet's size box given a word shows the number message, Return dismisses it, and the sheet
// stays open on the field to be corrected.
#include <chrono>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kRefusedSheetTitle[] = "Text Properties";
constexpr char kRefusedMessageTitle[] = "Kalvenstrom Wirelattice";

// Places on the sheet's Font page from the corner its window reports, with the suite's pinned
// fonts.
const QPoint kRefusedSizeField(125, 70);
const QPoint kRefusedOkButton(238, 336);

class RefusedValueUserTest : public KVUserPathTest {};

TEST_F(RefusedValueUserTest, AWordTypedAsTheFontSizeIsRefusedInAMessageWindow) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  const QPoint empty = blank.grid.At(1, 7) + QPoint(4, 4);
  const QRect drawn(blank.grid.At(2, 2), blank.grid.At(6, 4));
  DrawWithTool("ctrl+7", drawn.topLeft(), drawn.bottomRight(), empty);
  Input().Click(drawn.center());
  Pause(300);
  Input().Key({"ctrl+shift+t"});
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kRefusedSheetTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "refused-no-sheet");
  const QPoint corner = WindowNamed(kRefusedSheetTitle).geometry.topLeft();
  Pause(400);
  Input().Click(corner + kRefusedSizeField);
  Input().Key({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
  Input().Type("big");
  Pause(200);
  Input().Click(corner + kRefusedOkButton);
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kRefusedMessageTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "refused-no-message");
  Pause(300);
  Input().Key({"Return"});
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kRefusedMessageTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "refused-message-kept");
  Pause(300);
  EXPECT_FALSE(WindowNamed(kRefusedSheetTitle).id.empty()) << KeepPicture(Screen(), "refused-sheet-closed");
  Input().Key({"Escape"});
  EXPECT_TRUE(WaitUntil([] { return WindowNamed(kRefusedSheetTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "refused-sheet-stays");
}

}  // namespace

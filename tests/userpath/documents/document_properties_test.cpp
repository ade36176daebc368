// File > Document Properties... as a user works it: on the sheet's Page page the page is made A3
// (from the paper list, by keyboard) and landscape, and OK pressed; the drawing window then shows
// a landscape page at once, and the sheet opened again shows the same A3 landscape choice.
#include <chrono>
#include <cmath>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

constexpr char kDocPropsTitle[] = "Document Properties";

// Places on the sheet from the corner its window reports (its client area lies 22 pixels above),
// with the suite's pinned fonts.
const QPoint kPageTab(132, 1);
const QPoint kPredefinedRadio(40, 57);
const QPoint kPaperList(140, 81);
const QPoint kLandscapeRadio(40, 305);
const QPoint kPropertiesOkButton(288, 387);
const QPoint kCancelButton(374, 387);

class DocumentPropertiesTest : public KVUserPathTest {
 protected:
  // The sheet as the user sees it, its title bar included, cut out of the screen.
  static QImage SheetPicture(const QImage& screen) {
    const QRect client = WindowNamed(kDocPropsTitle).geometry.translated(0, -22);
    return screen.copy(client.adjusted(-1, -kTitleBar, 1, 1));
  }
  // Width over height of the page on the screen; 0 when none is seen.
  static double PageProportion(const QImage& screen) {
    const QRect page = FindPage(screen);
    return page.isNull() ? 0.0 : static_cast<double>(page.width()) / page.height();
  }
  static constexpr int kTitleBar = 20;
};

TEST_F(DocumentPropertiesTest, APageMadeA3LandscapeOnThePagePageIsWhatTheDrawingShows) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  // A new drawing's page, seen whole, is upright A4.
  Input().Key({"ctrl+shift+0"});
  QImage before;
  ASSERT_TRUE(WaitUntil([&] { return PageProportion(before = Screen()) < 0.75; }, std::chrono::seconds(5)))
      << KeepPicture(before, "doc-props-blank");

  ASSERT_EQ(Menus().ChooseByMouse({'f', {{19, 't'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kDocPropsTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "doc-props-no-sheet");
  Pause(600);
  QPoint corner = WindowNamed(kDocPropsTitle).geometry.topLeft();
  Input().Click(corner + kPageTab);
  Pause(400);
  Input().Click(corner + kPredefinedRadio);
  Pause(200);
  // The list opens on A4; A3 is the row below it.
  Input().Click(corner + kPaperList);
  Pause(400);
  Input().Key({"Down", "Return"});
  Pause(300);
  Input().Click(corner + kLandscapeRadio);
  Pause(400);
  const QImage chosen = Screen();
  const QImage sheet = SheetPicture(chosen);
  KeepPicture(sheet, "page-setup");
  Input().Click(corner + kPropertiesOkButton);
  ASSERT_TRUE(WaitUntil([] { return WindowNamed(kDocPropsTitle).id.empty(); }, std::chrono::seconds(5)))
      << KeepPicture(chosen, "doc-props-chosen");

  // At once, at the same zoom, the page reaches past where the upright one ended: beside its old
  // lower right corner, away from where the sheet lay, the page is seen now.
  const QRect upright = FindPage(before);
  const QPoint beside(upright.right() + 20, upright.bottom() - 12);
  QImage widened;
  EXPECT_TRUE(WaitUntil([&] { return (widened = Screen()).pixel(beside) != before.pixel(beside); },
                        std::chrono::seconds(5)))
      << "the window still shows the upright page " << KeepPicture(widened, "doc-props-at-once");

  // The page, seen whole, lies on its side now, in the proportions of A3.
  Input().Key({"ctrl+shift+0"});
  QImage after;
  ASSERT_TRUE(WaitUntil([&] { return std::abs(PageProportion(after = Screen()) - 420.0 / 297.0) < 0.03; },
                        std::chrono::seconds(5)))
      << KeepPicture(after, "doc-props-page") << " " << KeepPicture(chosen, "doc-props-chosen");

  // Opened again, the Page page shows what the document now holds: the same A3 landscape.
  ASSERT_EQ(Menus().ChooseByMouse({'f', {{19, 't'}}}), "");
  ASSERT_TRUE(WaitUntil([] { return !WindowNamed(kDocPropsTitle).id.empty(); }, std::chrono::seconds(10)))
      << KeepPicture(Screen(), "doc-props-no-second-sheet");
  corner = WindowNamed(kDocPropsTitle).geometry.topLeft();
  Pause(400);
  Input().Click(corner + kPageTab);
  Pause(400);
  const QImage again = SheetPicture(Screen());
  EXPECT_EQ(again.size(), sheet.size());
  const QRect controls(0, 40, sheet.width() * 45 / 100, sheet.height() - 100);
  EXPECT_LT(ChangedCount(sheet, again, controls), 40)
      << KeepPicture(again, "doc-props-reopened") << " " << KeepPicture(sheet, "doc-props-chosen-sheet");
  Input().Click(corner + kCancelButton);
  EXPECT_TRUE(WaitUntil([] { return WindowNamed(kDocPropsTitle).id.empty(); }, std::chrono::seconds(5)));
}

}  // namespace

// Zooming as a user does: the View menu's percentages, Ctrl with plus and minus (main keys and
// keypad) and the wheel, judged by the page's size and by where a drawn mark lies on the screen.
#include <functional>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ZoomTest : public KVUserPathTest {
 protected:
  // A reading once it differs from previous and two looks in a row agree: wheel notches and zoom
  // steps arrive one after another.
  static int Settled(const std::function<int()>& read, int previous) {
    int last = read();
    WaitUntil(
        [&] {
          const int now = read();
          const bool settled = now == last && now != previous;
          last = now;
          return settled;
        },
        std::chrono::seconds(3), std::chrono::milliseconds(300));
    return last;
  }
  static int PageWidthAfter(int previous) {
    return Settled([] { return FindPage(Screen()).width(); }, previous);
  }
  // The top of the first dark mark inside the page, -1 when there is none.
  static int MarkTop(const QImage& screen) {
    const QRect box = InkBox(screen, FindPage(screen).adjusted(5, 5, -5, -5), 170);
    return box.isNull() ? -1 : box.top();
  }
};

TEST_F(ZoomTest, MenuKeysAndWheelZoomAndScroll) {
  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const QRect page = FindPage(blank);
  const KVPageGrid grid = FindGrid(blank, page);
  ASSERT_GE(grid.rows.size(), 12u);
  const int full = page.width();
  ASSERT_GT(full, 200);

  // Three notches down and three up bring the mark back, each way the same distance.
  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  DrawWithTool("ctrl+7", grid.At(3, 8), grid.At(6, 10), empty);
  const QImage start = Screen();
  const int top = MarkTop(start);
  EXPECT_GE(top, 0) << "no mark drawn";
  const QPoint over = FindPage(start).center();
  Input().Wheel(over, 5, 3);
  const int down = Settled([] { return MarkTop(Screen()); }, top);
  Input().Wheel(over, 4, 3);
  const int back = Settled([] { return MarkTop(Screen()); }, down);
  EXPECT_TRUE(top >= 0 && top - down > 0) << "three notches down scrolled nothing";
  EXPECT_EQ(top - down, back - down) << "three notches down and three up scroll different distances";
  EXPECT_EQ(back, top) << "the mark did not come back";

  // A new document opens at 100%.
  ASSERT_EQ(Menus().ChooseByMouse({'v', {{3, 'z'}, {6, '5'}}}), "");
  EXPECT_NEAR(PageWidthAfter(full), full / 2.0, 3) << "View > Zoom > 50% from 100%, by mouse";
  ASSERT_EQ(Menus().ChooseByKeyboard({'v', {{3, 'z'}, {4, '1'}}}), "");
  EXPECT_NEAR(PageWidthAfter(full / 2), full, 3) << "View > Zoom > 100% by keyboard";
  Menus().CloseMenus();

  struct KVZoomKeys {
    const char* in;
    const char* out;
  };
  for (const KVZoomKeys& keys : {KVZoomKeys{"ctrl+plus", "ctrl+minus"}, KVZoomKeys{"ctrl+KP_Add", "ctrl+KP_Subtract"}}) {
    SCOPED_TRACE(std::string(keys.in) + " and " + keys.out);
    const int before = FindPage(Screen()).width();
    Input().Key({keys.in});
    const int larger = PageWidthAfter(before);
    EXPECT_GT(larger, before) << "zoom in";
    Input().Key({keys.out});
    EXPECT_NEAR(PageWidthAfter(larger), before, 3) << "zoom out again";
  }

}

}  // namespace

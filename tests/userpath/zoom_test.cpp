// Zooming as a user does: the View menu's percentages, Ctrl with plus (main and keypad) and the
// wheel, judged by the page's size and place on the screen.
#include <cmath>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class ZoomTest : public KVUserPathTest {
 protected:
  // The page's width once it has settled after a zoom.
  static int SettledPageWidth(int previous, bool expectChange) {
    int width = FindPage(Screen()).width();
    WaitUntil([&] { return (width = FindPage(Screen()).width()) != previous || !expectChange; }, std::chrono::seconds(3));
    return width;
  }
};

TEST_F(ZoomTest, MenuKeysAndWheelZoomAndScroll) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_EQ(Menus().ChooseByKeyboard({'v', {{3, 'z'}, {4, '1'}}}), "");
  const int full = SettledPageWidth(0, false);
  ASSERT_GT(full, 200);
  ASSERT_EQ(Menus().ChooseByMouse({'v', {{3, 'z'}, {6, '5'}}}), "");
  const int half = SettledPageWidth(full, true);
  EXPECT_NEAR(half, full / 2.0, 3) << "View > Zoom > 50% from 100%";
  Menus().CloseMenus();

  Input().Key({"ctrl+plus"});
  const int larger = SettledPageWidth(half, true);
  EXPECT_GT(larger, half) << "Ctrl+plus";
  Input().Key({"ctrl+KP_Add"});
  EXPECT_GT(SettledPageWidth(larger, true), larger) << "Ctrl with the keypad's plus";

  // Three notches down and three up bring the page back where it was, each way the same distance.
  ASSERT_EQ(Menus().ChooseByKeyboard({'v', {{3, 'z'}, {6, '5'}}}), "");
  SettledPageWidth(0, false);
  const QImage start = Screen();
  const QRect page = FindPage(start);
  const QPoint over = page.center();
  Input().Wheel(over, 5, 3);
  QRect down;
  WaitUntil([&] { return (down = FindPage(Screen())).top() != page.top(); }, std::chrono::seconds(3));
  Input().Wheel(over, 4, 3);
  QRect back;
  WaitUntil([&] { return (back = FindPage(Screen())).top() != down.top(); }, std::chrono::seconds(3));
  const int scrolledDown = page.top() - down.top();
  const int scrolledUp = back.top() - down.top();
  EXPECT_GT(scrolledDown, 0) << "three notches down scrolled nothing";
  EXPECT_EQ(scrolledDown, scrolledUp) << "down and up scroll the same distance";
  EXPECT_EQ(back.top(), page.top());
}

}  // namespace

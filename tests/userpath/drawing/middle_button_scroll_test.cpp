// The middle button held over the drawing and the pointer moved to the right scrolls the drawing
// that way: once the button is let go the page is seen further left, at the same height.
#include <thread>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class MiddleButtonScrollTest : public KVUserPathTest {};

TEST_F(MiddleButtonScrollTest, HoldingTheMiddleButtonScrollsTowardsThePointer) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QRect& before = fresh.page;

  const QPoint start = fresh.grid.At(8, 8);
  Input().MoveTo(start);
  Input().Press(2);
  // The marker takes the pointer 15 pixels up and left; the user sees it there and moves on.
  const QPoint marker = start + QPoint(-15, -15);
  ASSERT_TRUE(WaitUntil([&] { return Input().PointerPosition() == marker; }, std::chrono::seconds(10)))
      << "the pointer stayed at (" << Input().PointerPosition().x() << "," << Input().PointerPosition().y()
      << ") once the middle button was held";
  Input().MoveTo(marker + QPoint(60, 0));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Input().Release(2);
  // The screen settles once the mode has ended.
  QImage scrolled = Screen();
  WaitUntil(
      [&] {
        const QImage last = scrolled;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        scrolled = Screen();
        return last == scrolled;
      },
      std::chrono::seconds(5), std::chrono::milliseconds(100));
  const QRect after = FindPage(scrolled);
  EXPECT_LT(after.right(), before.right() - 20) << "the page after the scroll " << Describe(after)
                                                << ", before " << Describe(before);
  EXPECT_NEAR(after.top(), before.top(), 2) << "no vertical scroll for a sideways move";
}

}  // namespace

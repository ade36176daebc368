// The inspector panels as a user meets them: docked at the right of the main window when the
// editor starts, floated into a window of their own by dragging their caption, and docked back
// by a double click on the floating window's caption.
#include <QColor>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class PanelsTest : public KVUserPathTest {};

TEST_F(PanelsTest, ThePanelsAreDockedAtStartAndFloatByTheirCaption) {
  ASSERT_TRUE(FreshDocument());
  const QImage start = Screen();
  const QRect main = Editor().MainWindow().geometry;
  const QRect page = FindPage(start);
  ASSERT_FALSE(page.isNull());

  // The panels sit right of the drawing, their caption near the top of the main window.
  const int column = main.right() - 120;
  ASSERT_GT(column, page.right()) << KeepPicture(start, "panels-start");
  const int caption = PanelCaptionGrooveRow(start, column, main.top() + 30, main.top() + 300);
  ASSERT_GT(caption, 0) << "no docked panels at the right " << KeepPicture(start, "panels-start");
  // Their container runs from its left edge to the main window's right; it is as wide as its
  // forms, whatever the font made of them.
  const int left = PanelContainerLeft(start, column, caption);
  ASSERT_GT(left, page.right()) << KeepPicture(start, "panels-start");
  const int docked = main.right() - left + 1;

  // Dragged by the caption onto the drawing, they float in a window of their own.
  const std::vector<KVXWindow> before = Input().VisibleWindows();
  const QPoint grab(column, caption);
  const QPoint drop = page.center();
  Input().Drag(grab, drop);
  std::vector<KVXWindow> floating;
  EXPECT_TRUE(WaitUntil([&] {
    floating = NewWindows(before, Input().VisibleWindows());
    return !floating.empty();
  }, std::chrono::seconds(5)))
      << "nothing floats " << KeepPicture(Screen(), "panels-floated");
  ASSERT_EQ(floating.size(), 1u) << KeepPicture(Screen(), "panels-floated");
  const QRect window = floating.front().geometry;
  // The window keeps the panels' width and lies where they were dropped.
  EXPECT_NEAR(window.width(), docked, 40) << Describe(window) << " from panels " << docked << " wide";
  EXPECT_TRUE(window.adjusted(-20, -20, 20, 20).contains(drop)) << Describe(window) << " " << KeepPicture(Screen(), "panels-floated");
  // The drawing takes the room they left at the right once the frame has laid itself out again.
  QImage floated;
  EXPECT_TRUE(WaitUntil([&] {
    floated = Screen();
    return PanelCaptionGrooveRow(floated, column, main.top() + 30, main.top() + 300) < 0;
  }, std::chrono::seconds(5)))
      << KeepPicture(floated, "panels-floated");

  // A double click on the floating window's caption docks them at the right again.
  const QPoint title(window.center().x(), window.top() + 10);
  Input().Click(title);
  Input().Click(title);
  EXPECT_TRUE(WaitUntil([&] { return NewWindows(before, Input().VisibleWindows()).empty(); }, std::chrono::seconds(5)))
      << KeepPicture(Screen(), "panels-redocked");
  EXPECT_TRUE(WaitUntil([&] { return PanelCaptionGrooveRow(Screen(), column, main.top() + 30, main.top() + 300) > 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "panels-redocked");
}

}  // namespace

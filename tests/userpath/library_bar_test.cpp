// The library bar as a user meets it: the shipped network library named on the command line
// shows in a bar docked at the left of the main window, its row drawn as a pressed button, and
// dragging that row onto the drawing area takes the library out into a floating bar of its own.
#include <QColor>
#include <filesystem>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

#ifdef KV_BUILT_LIBRARIES_DIR
namespace {

class LibraryBarUserTest : public KVUserPathTest {
 protected:
  // The top of a library row down a column: a dark frame line with the light button face a few
  // pixels below it and the frame again one row further; -1 when none.
  static int LibraryRowTop(const QImage& screen, int x, int top, int bottom) {
    const auto gray = [&](int y) { return qGray(screen.pixel(x, y)); };
    for (int y = top; y + 19 < bottom; ++y) {
      if (gray(y) < 60 && gray(y + 4) > 200 && gray(y + 10) > 200 && gray(y + 19) < 60) return y;
    }
    return -1;
  }
};

TEST_F(LibraryBarUserTest, TheOpenedLibraryShowsAtTheLeftAndItsRowDraggedAwayFloats) {
  Editor().Stop();
  const std::filesystem::path folder = Session().Home() / "libraries";
  std::filesystem::create_directories(folder);
  const std::filesystem::path shipped = folder / "network.kvl";
  std::filesystem::copy_file(KV_BUILT_LIBRARIES_DIR "/network.kvl", shipped,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_EQ(Editor().Start({shipped.string()}), "");
  const QRect main = Editor().MainWindow().geometry;
  // The row lies in the bar at the left, right of the row's icon and left of its end.
  const int column = main.left() + 120;
  int row = -1;
  ASSERT_TRUE(WaitUntil([&] { return (row = LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400)) > 0; },
                        std::chrono::seconds(5)))
      << "no library row at the left " << KeepPicture(Screen(), "library-bar-start");

  // Dragged onto the middle of the main window, the library floats in a bar of its own.
  const std::vector<KVXWindow> before = Input().VisibleWindows();
  const QPoint grab(column, row + 10);
  const QPoint drop = main.center();
  Input().Drag(grab, drop);
  std::vector<KVXWindow> floating;
  EXPECT_TRUE(WaitUntil([&] {
    floating = NewWindows(before, Input().VisibleWindows());
    return !floating.empty();
  }, std::chrono::seconds(5)))
      << "nothing floats " << KeepPicture(Screen(), "library-bar-floated");
  ASSERT_EQ(floating.size(), 1u) << KeepPicture(Screen(), "library-bar-floated");
  // It lies about where the row was let go.
  EXPECT_TRUE(floating.front().geometry.adjusted(-60, -60, 60, 60).contains(drop))
      << Describe(floating.front().geometry) << " " << KeepPicture(Screen(), "library-bar-floated");
  // The docked bar went: no row is left at the left.
  EXPECT_TRUE(WaitUntil([&] { return LibraryRowTop(Screen(), column, main.top() + 30, main.top() + 400) < 0; },
                        std::chrono::seconds(5)))
      << KeepPicture(Screen(), "library-bar-floated");
}

}  // namespace
#endif

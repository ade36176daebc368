// Editing a group as a user does it: two rectangles drawn, taken into one selection by a rubber
// band and grouped with Ctrl+G; Ctrl+E opens the group in a window of its own, where the group
// fills the window and one member is dragged down; back in the drawing, once the group window is
// closed, the member is seen moved and the saved drawing still holds one group.
#include <sstream>
#include <string>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class EditGroupTest : public KVUserPathTest {};

// The group window's frame: the paper-coloured areas of the window together, which the members'
// outlines and the grid cut into pieces.
QRect GroupFrame(const QImage& screen) {
  QRect frame;
  for (const QRect& area : FindPages(screen, 20000)) frame |= area;
  return frame;
}

// The close button of the window whose view holds the point: the last button of the title band
// found straight above the point.
QPoint CloseButtonAbove(const QImage& screen, QPoint inside) {
  const auto title = [&](int x, int y) {
    const QRgb pixel = screen.pixel(x, y);
    return qBlue(pixel) > 150 && qBlue(pixel) - qRed(pixel) > 60;
  };
  // The band: the first run of title colour at least 12 pixels tall above the point.
  int bottom = inside.y();
  int top = bottom;
  while (bottom > 0) {
    while (bottom > 0 && !title(inside.x(), bottom)) --bottom;
    top = bottom;
    while (top > 0 && title(inside.x(), top - 1)) --top;
    if (bottom - top + 1 >= 12) break;
    bottom = top - 1;
  }
  const int middle = (top + bottom) / 2;
  // Its right end: the buttons' outlines break the colour for a few pixels only.
  int right = inside.x();
  for (int x = inside.x(), gap = 0; x < screen.width() && gap <= 12; ++x) {
    if (title(x, middle)) {
      right = x;
      gap = 0;
    } else {
      ++gap;
    }
  }
  return QPoint(right - (bottom - top + 1) / 2, middle);
}

// The number of lines a command printed.
int LineCount(const std::string& text) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  return count;
}

TEST_F(EditGroupTest, CtrlEOpensTheGroupWhereAMemberIsDraggedAndItStaysInTheGroup) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QImage& blank = fresh.screen;
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);

  // The left rectangle is the one dragged in the group window; the right one stays.
  const QRect left(grid.At(2, 2), grid.At(5, 4));
  const QRect right(grid.At(7, 2), grid.At(10, 6));
  DrawWithTool("ctrl+7", left.topLeft(), left.bottomRight(), empty);
  DrawWithTool("ctrl+7", right.topLeft(), right.bottomRight(), empty);
  const QImage drawn = Screen();
  ASSERT_TRUE(SameBox(left.united(right), ChangedBox(blank, drawn, page, 25))) << KeepPicture(drawn, "editgroup-drawn");

  // Both in a rubber band, then grouped.
  Input().Key({"ctrl+1"});
  Input().Drag(grid.At(1, 1), grid.At(12, 8));
  Input().Key({"ctrl+g"});

  // Ctrl+E: the group's window takes the drawing window's place, the group's frame shown as its
  // page, larger than the group on the drawing's page.
  Input().Key({"ctrl+e"});
  QImage opened;
  QRect frame;
  const QRect group = left.united(right);
  ASSERT_TRUE(WaitUntil([&] {
    frame = GroupFrame(opened = Screen());
    return !frame.isNull() && frame.width() > group.width() * 3 / 2;
  })) << "no group window: " << Describe(frame) << " " << KeepPicture(opened, "editgroup-no-window");
  KeepPicture(opened, "editgroup-opened");
  // The frame is the group's box; it keeps the group's proportions.
  const double aspect = static_cast<double>(group.width()) / group.height();
  EXPECT_NEAR(static_cast<double>(frame.width()) / frame.height(), aspect, aspect * 0.05) << Describe(frame);

  // The left member, found where the group's box puts it, dragged down by a quarter of the
  // group's height: one grid row of the drawing's page.
  const auto inFrame = [&](QPoint onPage) {
    const double fx = static_cast<double>(onPage.x() - group.left()) / group.width();
    const double fy = static_cast<double>(onPage.y() - group.top()) / group.height();
    return QPoint(frame.left() + static_cast<int>(fx * frame.width()), frame.top() + static_cast<int>(fy * frame.height()));
  };
  const QPoint press = inFrame(left.center());
  const QPoint drop = press + QPoint(0, frame.height() / 4);
  Input().Key({"ctrl+1"});
  Input().Drag(press, drop);
  const QImage dragged = Screen();
  KeepPicture(dragged, "editgroup-dragged");
  EXPECT_GT(ChangedCount(opened, dragged, QRect(press, drop).normalized().adjusted(-40, -40, 40, 40), 25), 100)
      << "nothing moved in the group window";

  // Closed by its title bar's button: the drawing window is back, the left rectangle one grid row
  // lower.
  // Off the middle, where the caption text breaks the band.
  Input().Click(CloseButtonAbove(dragged, QPoint(frame.left() + frame.width() / 4, frame.top() - 1)));
  Deselect(empty);
  QImage back;
  const int row = grid.rows.at(3) - grid.rows.at(2);
  const QRect moved = left.translated(0, row);
  const QRect aroundLeft = left.united(moved).adjusted(-8, -8, 8, 8);
  WaitUntil([&] { return SameBox(moved, ChangedBox(blank, back = Screen(), aroundLeft, 25), 4); });
  KeepPicture(back, "editgroup-back");
  EXPECT_TRUE(SameBox(moved, ChangedBox(blank, back, aroundLeft, 25), 4))
      << "the left rectangle after the drag: " << Describe(ChangedBox(blank, back, aroundLeft, 25));
  const QRect aroundRight = right.adjusted(-8, -8, 8, 8);
  EXPECT_TRUE(SameBox(right, ChangedBox(blank, back, aroundRight, 25))) << "the right rectangle kept its place";

  // Saved: the page holds one object, the group.
  const std::filesystem::path file = SaveDrawingAs("edited-group");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(LineCount(described.output), 1) << "the two rectangles are no longer one group:\n" << described.output;
}

}  // namespace

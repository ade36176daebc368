// Editing a group as a user does it: two rectangles drawn, taken into one selection by a rubber
// band and grouped with Ctrl+G; Ctrl+E opens the group in a window of its own, where the group
// fills the window and one member is dragged down; back in the drawing, once the group window is
// closed, the member is seen moved and the saved drawing still holds one group. A rectangle drawn
// in the group's window joins the group.
#include <string>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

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


// Two rectangles drawn and grouped, the group opened with Ctrl+E: where they stand on the page and
// where the group window shows the group's frame.
struct KVOpenedGroup {
  KVBlankPage fresh;
  QRect left, right;  // the rectangles on the drawing's page
  QRect frame;        // the group's frame in its window
  QImage opened;      // the screen once the window showed the group
  QPoint empty;       // a spot of the drawing's page away from everything
  // The screen point of the group window that shows the page point.
  QPoint InFrame(QPoint onPage) const {
    const QRect group = left.united(right);
    const double fx = static_cast<double>(onPage.x() - group.left()) / group.width();
    const double fy = static_cast<double>(onPage.y() - group.top()) / group.height();
    return QPoint(frame.left() + static_cast<int>(fx * frame.width()), frame.top() + static_cast<int>(fy * frame.height()));
  }
};

class EditGroupTest : public KVUserPathTest {
 protected:
  // The left rectangle is the smaller one; the right one reaches lower.
  static ::testing::AssertionResult OpenGroupOfTwo(KVOpenedGroup& shown) {
    if (!FreshPage(shown.fresh, 16)) return ::testing::AssertionFailure() << "no fresh page";
    const KVPageGrid& grid = shown.fresh.grid;
    shown.empty = grid.At(1, 15) + QPoint(5, 5);
    shown.left = QRect(grid.At(2, 2), grid.At(5, 4));
    shown.right = QRect(grid.At(7, 2), grid.At(10, 6));
    DrawWithTool("ctrl+7", shown.left.topLeft(), shown.left.bottomRight(), shown.empty);
    DrawWithTool("ctrl+7", shown.right.topLeft(), shown.right.bottomRight(), shown.empty);
    QImage drawn;
    const QRect group = shown.left.united(shown.right);
    if (!WaitUntil([&] { return SameBox(group, ChangedBox(shown.fresh.screen, drawn = Screen(), shown.fresh.page, 25)); })) {
      return ::testing::AssertionFailure() << "the rectangles were not drawn " << KeepPicture(drawn, "editgroup-drawn");
    }
    // Both in a rubber band, then grouped.
    Input().Key({"ctrl+1"});
    Input().Drag(grid.At(1, 1), grid.At(12, 8));
    Input().Key({"ctrl+g"});
    // Ctrl+E: the group's window takes the drawing window's place, the group's frame shown as its
    // page, larger than the group on the drawing's page.
    Input().Key({"ctrl+e"});
    if (!WaitUntil([&] {
          shown.frame = GroupFrame(shown.opened = Screen());
          return !shown.frame.isNull() && shown.frame.width() > group.width() * 3 / 2;
        })) {
      return ::testing::AssertionFailure() << "no group window: " << Describe(shown.frame) << " "
                                           << KeepPicture(shown.opened, "editgroup-no-window");
    }
    KeepPicture(shown.opened, "editgroup-opened");
    return ::testing::AssertionSuccess();
  }

  // Once the group's window is closed, the drawing window shows its page again where the fresh
  // page was; a click sent before that would land in the closing group window.
  static ::testing::AssertionResult DrawingWindowBack(const KVOpenedGroup& shown) {
    QImage screen;
    if (WaitUntil([&] { return SameBox(shown.fresh.page, FindPage(screen = Screen())); })) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the group window stays: " << KeepPicture(screen, "editgroup-not-closed");
  }

  // What kvdraw reads from the saved drawing, one line a drawable on the page.
  static std::string DescribeSaved(const std::string& name) {
    const std::filesystem::path file = SaveDrawingAs(name);
    if (file.empty()) return "(not saved)";
    const KVCommandResult described =
        RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
    return described.status == 0 ? described.output : "(kvdraw failed) " + described.output;
  }
};

TEST_F(EditGroupTest, CtrlEOpensTheGroupWhereAMemberIsDraggedAndItStaysInTheGroup) {
  KVOpenedGroup shown;
  ASSERT_TRUE(OpenGroupOfTwo(shown));
  const QImage& blank = shown.fresh.screen;
  const KVPageGrid& grid = shown.fresh.grid;
  const QRect& left = shown.left;
  const QRect& right = shown.right;
  const QRect& frame = shown.frame;
  const QImage& opened = shown.opened;
  const QPoint empty = shown.empty;
  const QRect group = left.united(right);
  // The frame is the group's box; it keeps the group's proportions.
  const double aspect = static_cast<double>(group.width()) / group.height();
  EXPECT_NEAR(static_cast<double>(frame.width()) / frame.height(), aspect, aspect * 0.05) << Describe(frame);

  // The left member, found where the group's box puts it, dragged down by a quarter of the
  // group's height: one grid row of the drawing's page.
  const QPoint press = shown.InFrame(left.center());
  const QPoint drop = press + QPoint(0, frame.height() / 4);
  Input().Key({"ctrl+1"});
  Input().Drag(press, drop);
  const QRect aroundDrag = QRect(press, drop).normalized().adjusted(-40, -40, 40, 40);
  QImage dragged;
  WaitUntil([&] { return ChangedCount(opened, dragged = Screen(), aroundDrag, 25) > 100; });
  KeepPicture(dragged, "editgroup-dragged");
  EXPECT_GT(ChangedCount(opened, dragged, aroundDrag, 25), 100) << "nothing moved in the group window";

  // Closed by its title bar's button: the drawing window is back, the left rectangle one grid row
  // lower.
  // Off the middle, where the caption text breaks the band.
  Input().Click(CloseButtonAbove(dragged, QPoint(frame.left() + frame.width() / 4, frame.top() - 1)));
  ASSERT_TRUE(DrawingWindowBack(shown));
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

  // Saved: the page holds one object, the group of the two.
  EXPECT_EQ(DescribeSaved("edited-group"), "group - of 2\n") << "the two rectangles are no longer one group";
}

// A rectangle drawn in the group's window becomes the group's third member: Ctrl+F4 closes the
// window, the drawing shows the new rectangle where it was drawn, and the saved drawing holds one
// group of three.
TEST_F(EditGroupTest, ARectangleDrawnInTheGroupWindowJoinsTheGroup) {
  KVOpenedGroup shown;
  ASSERT_TRUE(OpenGroupOfTwo(shown));
  const KVPageGrid& grid = shown.fresh.grid;
  // Below the left rectangle, within the group's box; the gap between the two is left empty.
  const QRect added(QPoint(grid.columns.at(2), (grid.rows.at(4) + grid.rows.at(5)) / 2), grid.At(5, 6));
  const QPoint gap = shown.InFrame(QPoint((grid.columns.at(5) + grid.columns.at(7)) / 2, grid.rows.at(3)));
  DrawWithTool("ctrl+7", shown.InFrame(added.topLeft()), shown.InFrame(added.bottomRight()), gap);
  const QRect inWindow(shown.InFrame(added.topLeft()), shown.InFrame(added.bottomRight()));
  const QRect aroundAdded = inWindow.adjusted(-10, -10, 10, 10);
  QImage drawn;
  WaitUntil([&] { return ChangedCount(shown.opened, drawn = Screen(), aroundAdded, 25) > 100; });
  KeepPicture(drawn, "editgroup-member-drawn");
  EXPECT_GT(ChangedCount(shown.opened, drawn, aroundAdded, 25), 100) << "nothing drawn in the group window";

  // Ctrl+F4 closes the group's window: the drawing window is back with the rectangle in place.
  Input().Key({"ctrl+F4"});
  ASSERT_TRUE(DrawingWindowBack(shown));
  // The group comes back selected: its handles would cover the outline.
  Deselect(shown.empty);
  QImage back;
  const QRect around = added.adjusted(-8, -8, 8, 8);
  WaitUntil([&] { return SameBox(added, ChangedBox(shown.fresh.screen, back = Screen(), around, 25), 6); });
  KeepPicture(back, "editgroup-member-back");
  EXPECT_TRUE(SameBox(added, ChangedBox(shown.fresh.screen, back, around, 25), 6))
      << "the drawn rectangle on the page: " << Describe(ChangedBox(shown.fresh.screen, back, around, 25));

  EXPECT_EQ(DescribeSaved("grown-group"), "group - of 3\n") << "the drawn rectangle did not join the group";
}

}  // namespace

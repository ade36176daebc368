// A connector drawn with the connector tool between the outer two of three rectangles in a row
// leads round the middle one, and still does once the pointer tool has moved the last rectangle
// down so that the two ends no longer face each other; judged by the pixels inside the middle
// rectangle, which the line leaves as they were.
#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ConnectorRoutingTest : public KVUserPathTest {};

// Anti-aliasing at the outline may reach a pixel or two inside.
constexpr int kInsideMargin = 3;

TEST_F(ConnectorRoutingTest, ADrawnConnectorLeadsRoundTheShapeInItsWayAlsoAfterAMove) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);

  const QRect left(grid.At(1, 5), grid.At(4, 8));
  const QRect middle(grid.At(6, 5), grid.At(9, 8));
  const QRect right(grid.At(11, 5), grid.At(14, 8));
  for (const QRect& box : {left, middle, right}) DrawWithTool("ctrl+7", box.topLeft(), box.bottomRight(), empty);
  const QImage boxes = Screen();
  const QRect inside = middle.adjusted(kInsideMargin, kInsideMargin, -kInsideMargin, -kInsideMargin);
  ASSERT_TRUE(SameBox(middle, ChangedBox(fresh.screen, boxes, middle.adjusted(-4, -4, 4, 4), 25)))
      << "the middle rectangle " << KeepPicture(boxes, "routing-boxes");

  DrawWithTool("ctrl+9", left.center(), right.center(), empty);
  // The line shows between the outer rectangles, above or below the middle one.
  const QRect between(QPoint(left.right() + kInsideMargin, page.top()), QPoint(right.left() - kInsideMargin, page.bottom()));
  QImage connected;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(boxes, connected = Screen(), between, 25) > 20; }))
      << "no connector drawn " << KeepPicture(connected, "routing-no-connector");
  EXPECT_EQ(ChangedCount(boxes, connected, inside, 25), 0)
      << "the connector runs through the middle rectangle " << KeepPicture(connected, "routing-through");

  // The last rectangle four grid rows down: its end now lies below the first one's.
  const QPoint down = grid.At(0, 9) - grid.At(0, 5);
  Input().Key({"ctrl+1"});
  Input().Drag(right.center(), right.center() + down);
  Deselect(empty);
  const QRect moved = right.translated(down);
  const QRect movedBottom(QPoint(moved.left() + 5, moved.bottom() - 1), QPoint(moved.right() - 5, moved.bottom() + 1));
  QImage after;
  EXPECT_TRUE(WaitUntil([&] {
    after = Screen();
    return ChangedCount(boxes, after, movedBottom, 25) > moved.width() / 2 && ChangedCount(boxes, after, between, 25) > 20;
  })) << "the rectangle did not move or lost its connector " << KeepPicture(after, "routing-moved");
  EXPECT_EQ(ChangedCount(boxes, after, inside, 25), 0)
      << "after the move the connector runs through the middle rectangle " << KeepPicture(after, "routing-moved-through");
}

}  // namespace

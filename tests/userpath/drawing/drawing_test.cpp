// Drawing as a user draws: shapes by their keys and a drag, a connector between two of them, a
// shape moved by the pointer; judged by the outlines on the screen.
#include <cmath>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// Screen pixels of mask (changed pixels) lying outside every box, grown by margin.
std::vector<QPoint> PixelsOutside(const std::vector<unsigned char>& mask, int width, const std::vector<QRect>& boxes,
                                  int margin) {
  std::vector<QPoint> pixels;
  for (size_t i = 0; i < mask.size(); ++i) {
    if (mask[i] == 0) continue;
    const QPoint p(static_cast<int>(i % static_cast<size_t>(width)), static_cast<int>(i / static_cast<size_t>(width)));
    bool inside = false;
    for (const QRect& box : boxes) inside = inside || box.adjusted(-margin, -margin, margin, margin).contains(p);
    if (!inside) pixels.push_back(p);
  }
  return pixels;
}

// The distance from a point to the nearest edge of a box, 0 on the edge.
int DistanceToOutline(const QRect& box, QPoint p) {
  const int dx = std::max({box.left() - p.x(), 0, p.x() - box.right()});
  const int dy = std::max({box.top() - p.y(), 0, p.y() - box.bottom()});
  if (dx > 0 || dy > 0) return std::max(dx, dy);
  return std::min({p.x() - box.left(), box.right() - p.x(), p.y() - box.top(), box.bottom() - p.y()});
}

// Whether the connector's pixels reach both boxes: some lie next to each outline.
::testing::AssertionResult ConnectorTouches(const std::vector<QPoint>& connector, const QRect& first, const QRect& second) {
  if (connector.empty()) return ::testing::AssertionFailure() << "no connector drawn between the shapes";
  int nearFirst = 1 << 20;
  int nearSecond = 1 << 20;
  for (const QPoint& p : connector) {
    nearFirst = std::min(nearFirst, DistanceToOutline(first, p));
    nearSecond = std::min(nearSecond, DistanceToOutline(second, p));
  }
  if (nearFirst <= 4 && nearSecond <= 4) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the connector ends " << nearFirst << " px from " << Describe(first) << " and "
                                       << nearSecond << " px from " << Describe(second);
}

class DrawingTest : public KVUserPathTest {};

TEST_F(DrawingTest, DrawnShapesAndConnectorKeepTheSizeDrawnAndFollowAMove) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 16));
  const QImage& blank = fresh.screen;
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 15) + QPoint(5, 5);

  // Grid crossings are where the pointer snaps to, so the drag and the shape agree exactly.
  const QRect rectangle(grid.At(1, 1), grid.At(7, 5));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QImage withRectangle = Screen();
  EXPECT_TRUE(SameBox(rectangle, ChangedBox(blank, withRectangle, page, 25))) << "the rectangle's outline";

  const QRect ellipse(grid.At(10, 1), grid.At(15, 5));
  DrawWithTool("ctrl+8", ellipse.topLeft(), ellipse.bottomRight(), empty);
  const QImage withEllipse = Screen();
  EXPECT_TRUE(SameBox(ellipse, ChangedBox(withRectangle, withEllipse, page, 25))) << "the ellipse's outline";

  DrawWithTool("ctrl+9", rectangle.center(), ellipse.center(), empty);
  const QImage connected = Screen();
  const std::vector<QPoint> connector =
      PixelsOutside(ChangedMask(withEllipse, connected, page, 25), connected.width(), {rectangle, ellipse}, 1);
  EXPECT_TRUE(ConnectorTouches(connector, rectangle, ellipse)) << "after connecting";

  // The pointer tool drags the ellipse by its inside five grid rows down.
  const QPoint down = grid.At(0, 10) - grid.At(0, 5);
  Input().Key({"ctrl+1"});
  Input().Drag(ellipse.center(), ellipse.center() + down);
  Deselect(empty);
  const QImage moved = Screen();
  const QRect movedEllipse = ellipse.translated(down);
  // The connector ends on the ellipse's side at its middle row, so the outline is measured above and
  // below that row, where only the ellipse changed the picture.
  const QRect judged = movedEllipse.adjusted(-4, -4, 4, 4).intersected(page);
  const int middle = movedEllipse.center().y();
  const QRect upperHalf(QPoint(judged.left(), judged.top()), QPoint(judged.right(), middle - 5));
  const QRect lowerHalf(QPoint(judged.left(), middle + 5), QPoint(judged.right(), judged.bottom()));
  EXPECT_TRUE(SameBox(movedEllipse, ChangedBox(withRectangle, moved, upperHalf, 25) |
                                        ChangedBox(withRectangle, moved, lowerHalf, 25)))
      << "the moved ellipse's outline";
  EXPECT_LE(ChangedCount(withRectangle, moved, ellipse.adjusted(ellipse.width() / 4, 2, 0, -2), 25), 40)
      << "the ellipse left its old place";
  const std::vector<QPoint> followed =
      PixelsOutside(ChangedMask(withRectangle, moved, page, 25), moved.width(), {rectangle, movedEllipse}, 1);
  EXPECT_TRUE(ConnectorTouches(followed, rectangle, movedEllipse)) << "after moving the ellipse";
}

}  // namespace

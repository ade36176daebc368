// The rulers as a user meets them: a guide dragged out of the top ruler into the page lies
// across the page where it was let go, a rectangle moved onto it glues to it, and moving the
// guide then carries the rectangle along.
#include <chrono>
#include <optional>
#include <thread>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class RulersTest : public KVUserPathTest {};

// The rulers' own background.
constexpr QRgb kRulerFace = 0xDCE0E1;

void RulerPause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A point inside the top ruler above column x of the page: the first pixel of the ruler's face
// met going up from the page's top edge.
std::optional<QPoint> TopRulerAbove(const QImage& screen, const QRect& page, int x) {
  for (int y = page.top() - 1; y >= 0 && y > page.top() - 200; --y) {
    if ((screen.pixel(x, y) & 0xFFFFFF) == kRulerFace) return QPoint(x, y);
  }
  return std::nullopt;
}

// A slow drag, as a hand that waits for the window to follow.
void RulerSlowDrag(KVXInput& input, QPoint from, QPoint to) {
  input.MoveTo(from);
  RulerPause(100);
  input.Press();
  RulerPause(60);
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    input.MoveTo(from + (to - from) * step / kSteps);
    RulerPause(40);
  }
  RulerPause(150);
  input.Release();
  RulerPause(300);
}

// How many pixels of the row inside the page changed between the pictures.
int RulerChangedAlongRow(const QImage& before, const QImage& after, const QRect& page, int y) {
  return ChangedCount(before, after, QRect(page.left() + 4, y - 1, page.width() - 8, 3), 25);
}

TEST_F(RulersTest, AGuideDraggedFromTheTopRulerHoldsTheRectangleGluedToIt) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 14));
  const QRect& page = fresh.page;
  const KVPageGrid& grid = fresh.grid;
  const QPoint empty = grid.At(1, 13) + QPoint(5, 5);

  // Out of the top ruler down onto grid row 4.
  const std::optional<QPoint> ruler = TopRulerAbove(fresh.screen, page, grid.At(10, 0).x());
  ASSERT_TRUE(ruler.has_value()) << "no ruler above the page " << Describe(page) << " "
                                 << KeepPicture(fresh.screen, "rulers-no-ruler");
  const int guideRow = grid.At(0, 4).y();
  RulerSlowDrag(Input(), *ruler, QPoint(ruler->x(), guideRow));
  Deselect(empty);
  const QImage withGuide = Screen();
  KeepPicture(withGuide, "rulers-guide");
  // The guide runs across the page at the row it was let go on.
  EXPECT_GT(RulerChangedAlongRow(fresh.screen, withGuide, page, guideRow), (page.width() - 8) / 2)
      << "no guide across the page at row " << guideRow;

  // A rectangle below the guide, then moved up so that its top edge lies on the guide.
  const QRect rectangle(grid.At(2, 6), grid.At(6, 9));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  const QPoint up = grid.At(0, 4) - grid.At(0, 6);
  Input().Key({"ctrl+1"});
  RulerSlowDrag(Input(), rectangle.center(), rectangle.center() + up);
  Deselect(empty);
  const QImage glued = Screen();
  KeepPicture(glued, "rulers-and-page-tabs");

  // The guide moved down three rows, pressed where no rectangle lies: the rectangle goes with it.
  const QPoint down = grid.At(0, 7) - grid.At(0, 4);
  RulerSlowDrag(Input(), QPoint(grid.At(11, 0).x(), guideRow), QPoint(grid.At(11, 0).x(), guideRow) + down);
  Deselect(empty);
  const QImage moved = Screen();
  KeepPicture(moved, "rulers-guide-moved");
  // Inside the rectangle's columns only its top and bottom edges and the guide cross: the guide
  // and the top edge lie on row 7 now, the bottom edge on row 10.
  const QRect columns(QPoint(grid.At(3, 0).x(), page.top() + 4), QPoint(grid.At(5, 0).x(), page.bottom() - 4));
  const QRect box = ChangedBox(fresh.screen, moved, columns, 25);
  EXPECT_NEAR(box.top(), grid.At(0, 7).y(), 3) << Describe(box) << " " << KeepPicture(moved, "rulers-not-glued");
  EXPECT_NEAR(box.bottom(), grid.At(0, 10).y(), 3) << Describe(box) << " the rectangle did not follow the guide";

  // With the pointer over the page the top ruler shows a line above it: the ruler's face there is
  // turned round with cyan.
  Input().MoveTo(QPoint(ruler->x(), grid.At(0, 12).y()));
  QImage pointed;
  const bool lined = WaitUntil([&] {
    pointed = GrabScreen(Session());
    return (pointed.pixel(ruler->x(), ruler->y()) & 0xFFFFFF) == (kRulerFace ^ 0x00FFFF);
  }, std::chrono::seconds(3));
  EXPECT_TRUE(lined) << "no pointer line on the top ruler " << KeepPicture(pointed, "rulers-no-pointer-line");
}

}  // namespace

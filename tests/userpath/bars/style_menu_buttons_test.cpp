// The Formatting bar's line-weight menu as a user works it: a rectangle drawn and selected, the
// menu dropped down with the mouse, the heaviest weight picked; the saved file (kvdraw draws it)
// shows the rectangle's edge thicker than before.
#include <algorithm>
#include <filesystem>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

bool IsStyleBarInk(QRgb pixel) { return qGray(pixel) < 100; }

class StyleMenuButtonsTest : public KVUserPathTest {
 protected:

  // The widest run of dark pixels across the rectangle's left edge, at its middle height, in the
  // picture of the page.
  static int LeftEdgeWidth(const QImage& picture, const QRect& rectangle, const QRect& page) {
    if (picture.isNull()) return 0;
    const double scale = static_cast<double>(picture.width()) / page.width();
    const int y = static_cast<int>((rectangle.center().y() - page.top()) * scale);
    const int edge = static_cast<int>((rectangle.left() - page.left()) * scale);
    const int reach = static_cast<int>(12 * scale) + 4;
    int widest = 0;
    int run = 0;
    for (int x = std::max(0, edge - reach); x < std::min(picture.width(), edge + reach); ++x) {
      run = IsStyleBarInk(picture.pixel(x, y)) ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    return widest;
  }
};

TEST_F(StyleMenuButtonsTest, TheHeaviestWeightPickedFromTheMenuIsSaved) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 8));
  const QRect page = blank.page;
  const QRect rectangle(blank.grid.At(2, 2), blank.grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), blank.grid.At(1, 7) + QPoint(4, 4));
  Input().Click(rectangle.center());
  const int thin = LeftEdgeWidth(PictureOfSavedPage(SaveDrawingAs("thin-edge")), rectangle, page);
  ASSERT_GT(thin, 0) << "no edge found in kvdraw's picture";

  // Right of the Formatting bar's colour buttons (their captions) comes the line-weight button.
  const QImage bars = Screen();
  const QRect zoom = ZoomField(bars);
  ASSERT_FALSE(zoom.isNull()) << KeepPicture(bars, "style-menus-bars");
  // The styles combo's text, Line, Fill and Shadow Color (wide runs: the captions with their
  // arrows), then the weight button's picture, the first ink after them.
  const std::vector<QRect> runs = DarkRunsRightOf(bars, zoom);
  std::vector<QRect> captions;
  for (const QRect& run : runs) {
    if (run.width() >= 20) captions.push_back(run);
  }
  ASSERT_GE(captions.size(), 4u) << KeepPicture(bars, "style-menus-captions");
  const auto button = std::find_if(runs.begin(), runs.end(), [&](const QRect& r) { return r.left() > captions[3].right(); });
  ASSERT_NE(button, runs.end()) << KeepPicture(bars, "style-menus-no-button");
  // The picture's lines start a pixel into it; its middle is seven further.
  const QRect weightButton(button->left() - 1, button->top(), 16, button->height());
  Input().Click(weightButton.center());

  QRect menu;
  const QRect below(QPoint(weightButton.left() - 40, weightButton.bottom() + 1),
                    QPoint(weightButton.right() + 260, weightButton.bottom() + 400));
  ASSERT_TRUE(WaitUntil([&] { return (menu = ChangedBox(bars, GrabScreen(Session()), below, 30)).height() > 100; },
                        std::chrono::seconds(5)))
      << "the line-weight menu did not drop down " << KeepPicture(Screen(), "style-menus-closed");
  const QImage open = GrabScreen(Session());
  KeepPicture(open, "style-menus-open");
  // Eleven rows, "None" to "More..."; the heaviest weight is the tenth.
  const double row = menu.height() / 11.0;
  Input().Click(QPoint(menu.center().x(), menu.top() + static_cast<int>(row * 9.5)));
  // Closed: the place of the menu looks as before it dropped down.
  EXPECT_TRUE(WaitUntil([&] { return ChangedBox(bars, GrabScreen(Session()), menu, 30).height() < menu.height() / 2; }))
      << "the menu stayed open " << KeepPicture(Screen(), "style-menus-stayed");

  const int thick = LeftEdgeWidth(PictureOfSavedPage(SaveDrawingAs("thick-edge")), rectangle, page);
  EXPECT_GT(thick, 2 * thin) << "the saved edge is " << thick << " pixels, " << thin << " before "
                             << KeepPicture(Screen(), "style-menus-after");
}

}  // namespace

// The colour buttons of the Formatting bar as a user works them: the fill colour of a selected
// rectangle picked from the button's drop-down grid, and chosen in the colours dialog that
// "More Colors..." opens; each shows on the page, survives saving (kvdraw draws the saved file)
// and goes again with one Undo.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

class ColourButtonsTest : public KVUserPathTest {
 protected:
  // Drops the fill colour button's grid down by its arrow; the grid's area on the screen.
  static QRect OpenFillGrid(const QImage& before) {
    const QRect zoom = ZoomField(before);
    // The styles combo's text, then Line, Fill and Shadow Color; narrow marks (combo arrows,
    // grippers) left out.
    const std::vector<QRect> captions = DarkRunsRightOf(before, zoom, 20);
    std::string found;
    for (const QRect& caption : captions) found += Describe(caption) + " ";
    if (captions.size() < 4) {
      ADD_FAILURE() << "no colour buttons beside the styles combo: " << found << KeepPicture(before, "colours-bar");
      return {};
    }
    const QRect fill = captions[2];
    Input().Click(QPoint(fill.right() - 2, fill.center().y()));
    QRect grid;
    const QRect below(QPoint(fill.left() - 60, fill.bottom() + 1), QPoint(fill.right() + 200, fill.bottom() + 260));
    WaitUntil([&] { return (grid = ChangedBox(before, GrabScreen(Session()), below, 30)).height() > 60; },
              std::chrono::seconds(5));
    EXPECT_GT(grid.height(), 60) << "the fill colour grid did not drop down " << KeepPicture(Screen(), "colours-grid");
    return grid;
  }

  // The rectangle's inside, where its fill shows.
  static QRgb FillSeen(const QRect& inside) { return Screen().pixel(inside.center()); }

  // Saves the drawing and lets kvdraw draw the file; the colour at the rectangle's middle.
  static QRgb FillInSavedFile(const std::string& name, const QRect& rectangle, const QRect& page) {
    const QImage picture = PictureOfSavedPage(SaveDrawingAs(name));
    if (picture.isNull()) return 0;
    const double scale = static_cast<double>(picture.width()) / page.width();
    const QPoint middle = rectangle.center() - page.topLeft();
    return picture.pixel(static_cast<int>(middle.x() * scale), static_cast<int>(middle.y() * scale));
  }

  // A fresh page with a rectangle drawn and selected.
  static ::testing::AssertionResult SelectedRectangle(QRect& rectangle, QRect& page, QImage& shown) {
    KVBlankPage blank;
    if (auto fresh = FreshPage(blank, 8); !fresh) return fresh;
    page = blank.page;
    rectangle = QRect(blank.grid.At(2, 2), blank.grid.At(5, 4));
    DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), blank.grid.At(1, 7) + QPoint(4, 4));
    Input().Click(rectangle.center());
    shown = Screen();
    return ::testing::AssertionSuccess();
  }
};

TEST_F(ColourButtonsTest, AFillPickedFromTheGridShowsIsSavedAndGoesWithOneUndo) {
  QRect rectangle;
  QRect page;
  QImage selected;
  ASSERT_TRUE(SelectedRectangle(rectangle, page, selected));
  const QRgb before = FillSeen(rectangle);
  ASSERT_FALSE(IsColour(before, qRgb(255, 0, 0))) << "the new rectangle is red already";

  const QRect grid = OpenFillGrid(selected);
  ASSERT_FALSE(grid.isNull());
  const QImage open = GrabScreen(Session());
  const std::optional<QPoint> red = CellOfColour(open, grid, qRgb(255, 0, 0));
  ASSERT_TRUE(red) << "no red cell in the grid " << KeepPicture(open, "colours-open-grid");
  Input().Click(*red);
  EXPECT_TRUE(WaitUntil([&] { return IsColour(FillSeen(rectangle), qRgb(255, 0, 0)); }, std::chrono::seconds(5)))
      << "the rectangle is not red " << KeepPicture(Screen(), "colours-red");

  EXPECT_TRUE(IsColour(FillInSavedFile("red-fill", rectangle, page), qRgb(255, 0, 0))) << "kvdraw's picture is not red";

  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitUntil([&] { return IsColour(FillSeen(rectangle), before); }, std::chrono::seconds(5)))
      << "one Undo did not bring the old fill back " << KeepPicture(Screen(), "colours-red-undo");
}

TEST_F(ColourButtonsTest, AFillChosenInTheColoursDialogShowsAndGoesWithOneUndo) {
  QRect rectangle;
  QRect page;
  QImage selected;
  ASSERT_TRUE(SelectedRectangle(rectangle, page, selected));
  const QRgb before = FillSeen(rectangle);

  const QRect grid = OpenFillGrid(selected);
  ASSERT_FALSE(grid.isNull());
  // "More Colors..." is the grid's last row, above the pop-up's shadow.
  const std::vector<KVXWindow> windows = Editor().OtherWindows();
  Input().Click(QPoint(grid.center().x(), grid.bottom() - 16));
  std::vector<KVXWindow> dialog;
  ASSERT_TRUE(WaitUntil([&] { return !(dialog = NewWindows(windows, Editor().OtherWindows())).empty(); }))
      << "More Colors opened no window; the grid at " << Describe(grid) << " " << KeepPicture(Screen(), "colours-more");
  EXPECT_EQ(dialog.front().name, "Color");

  // Pure green is a cell of the dialog's palette.
  const QImage shown = Screen();
  const std::optional<QPoint> green = CellOfColour(shown, dialog.front().geometry, qRgb(0, 255, 0));
  ASSERT_TRUE(green) << KeepPicture(shown, "colours-dialog");
  Input().Click(*green);
  Input().Key({"Return"});
  EXPECT_TRUE(WaitUntil([&] { return Editor().OtherWindows().size() == windows.size(); })) << "the dialog stayed open";
  EXPECT_TRUE(WaitUntil([&] { return IsColour(FillSeen(rectangle), qRgb(0, 255, 0)); }, std::chrono::seconds(5)))
      << "the rectangle is not green " << KeepPicture(Screen(), "colours-green");

  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitUntil([&] { return IsColour(FillSeen(rectangle), before); }, std::chrono::seconds(5)))
      << "one Undo did not bring the old fill back " << KeepPicture(Screen(), "colours-green-undo");
}

}  // namespace

// The Drawing Tools bar as a user works it: a rectangle, a line and a connector drawn with the
// tools picked by clicking the bar's buttons, judged in kvdraw's picture of the saved file. The
// buttons are found on the screen: the bar starts with the pointer tool, which a new drawing
// shows checked, and the tool of each button clicked after it shows checked in its turn.
#include <algorithm>
#include <filesystem>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

// The bar's buttons after the pointer tool, in bar order (separators have no frame).
enum DrawingToolButton : size_t { kTextTool = 0, kTextBoxTool, kLineTool, kArcTool, kSplineTool, kRectangleTool,
                                  kEllipseTool, kSectorTool, kConnectorTool, kButtonsWanted };

class DrawingToolsBarTest : public KVUserPathTest {
 protected:
  // The top and leftmost checked button above the page: the light face a pressed button shows,
  // filled out from its first pixel.
  static QRect CheckedButton(const QImage& screen, const QRect& page) {
    const QRgb light = qRgb(0xF7, 0xF7, 0xF7);
    const QRect area(0, 0, std::min(page.right(), screen.width()), std::max(page.top() - 20, 0));
    std::vector<QPoint> todo;
    for (int y = area.top(); y <= area.bottom() && todo.empty(); ++y) {
      for (int x = area.left(); x <= area.right() && todo.empty(); ++x) {
        if (screen.pixel(x, y) == light) todo.push_back(QPoint(x, y));
      }
    }
    QRect checked;
    std::vector<bool> seen(static_cast<size_t>(area.width()) * static_cast<size_t>(area.height() + 1), false);
    while (!todo.empty()) {
      const QPoint p = todo.back();
      todo.pop_back();
      if (!area.contains(p) || screen.pixel(p) != light) continue;
      const size_t at = static_cast<size_t>(p.y()) * static_cast<size_t>(area.width()) + static_cast<size_t>(p.x());
      if (seen[at]) continue;
      seen[at] = true;
      checked |= QRect(p, QSize(1, 1));
      for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) todo.push_back(p + step);
    }
    return checked;
  }

  // The tool buttons right of the checked one, found one by one: a click on a tool's button
  // makes it the checked one; a click between two buttons changes nothing.
  static std::vector<QRect> ToolButtonsRightOf(const QRect& first, const QRect& page) {
    std::vector<QRect> buttons;
    QRect checked = first;
    int x = first.right() + 6;
    const int end = first.right() + 600;
    while (buttons.size() < kButtonsWanted && x < end) {
      Input().Click(QPoint(x, first.center().y()));
      Input().ParkPointer();
      QRect now;
      WaitUntil([&] { return (now = CheckedButton(Screen(), page)) != checked && !now.isNull(); },
                std::chrono::milliseconds(600), std::chrono::milliseconds(50));
      if (now == checked || now.isNull() || now.right() < x - 4 || now.left() > x + 4) {
        x += 3;  // a separator or the gap between two buttons
        continue;
      }
      buttons.push_back(now);
      checked = now;
      x = now.right() + 6;
    }
    return buttons;
  }

  // A selection handle's green within a few pixels of the point.
  static bool HasHandleAt(const QImage& screen, QPoint point) {
    for (int y = point.y() - 5; y <= point.y() + 5; ++y) {
      for (int x = point.x() - 5; x <= point.x() + 5; ++x) {
        const QRgb pixel = screen.pixel(std::clamp(x, 0, screen.width() - 1), std::clamp(y, 0, screen.height() - 1));
        if (qGreen(pixel) > 150 && qRed(pixel) < 100 && qBlue(pixel) < 100) return true;
      }
    }
    return false;
  }

  // The box in kvdraw's picture of the page for a box on the screen's page.
  static QRect OnPicture(const QRect& box, const QRect& page, const QImage& picture) {
    const double scale = static_cast<double>(picture.width()) / page.width();
    auto at = [&](QPoint p) {
      return QPoint(static_cast<int>((p.x() - page.left()) * scale), static_cast<int>((p.y() - page.top()) * scale));
    };
    return QRect(at(box.topLeft()), at(box.bottomRight()));
  }

};

TEST_F(DrawingToolsBarTest, ARectangleALineAndAConnectorAreDrawnWithToolsClickedOnTheBar) {
  KVBlankPage blank;
  ASSERT_TRUE(FreshPage(blank, 12));
  const QRect page = blank.page;
  const KVPageGrid& grid = blank.grid;

  const QRect pointer = CheckedButton(blank.screen, page);
  ASSERT_FALSE(pointer.isNull()) << "no checked tool on the bars " << KeepPicture(blank.screen, "tools-bar");
  ASSERT_LT(pointer.width(), 40) << Describe(pointer) << KeepPicture(blank.screen, "tools-bar");
  const std::vector<QRect> buttons = ToolButtonsRightOf(pointer, page);
  std::string found;
  for (const QRect& button : buttons) found += Describe(button) + " ";
  ASSERT_EQ(buttons.size(), static_cast<size_t>(kButtonsWanted)) << found << KeepPicture(Screen(), "tools-buttons");

  const QPoint empty = grid.At(1, 11) + QPoint(5, 5);
  struct Stroke {
    DrawingToolButton tool;
    QPoint from;
    QPoint to;
  };
  const QRect rectangle(grid.At(1, 1), grid.At(4, 4));
  const QRect line(grid.At(8, 1), grid.At(11, 3));
  // The connector leaves the rectangle's middle for an empty spot right of and below it.
  const QPoint connectorEnd = grid.At(6, 8);
  for (const Stroke& stroke : {Stroke{kRectangleTool, rectangle.topLeft(), rectangle.bottomRight()},
                               Stroke{kLineTool, line.topLeft(), line.bottomRight()},
                               Stroke{kConnectorTool, rectangle.center(), connectorEnd}}) {
    SCOPED_TRACE(stroke.tool);
    const QRect button = buttons[stroke.tool];
    Input().Click(button.center());
    // The clicked tool is the checked one now.
    EXPECT_TRUE(WaitUntil([&] { return button.contains(CheckedButton(Screen(), page).center()); }, std::chrono::seconds(3)))
        << KeepPicture(Screen(), "tools-checked");
    Input().Drag(stroke.from, stroke.to);
    if (stroke.tool == kLineTool) {
      // The new line is selected: its end handles sit where the drag began and ended.
      const QImage drawn = Screen();
      for (const QPoint end : {stroke.from, stroke.to}) EXPECT_TRUE(HasHandleAt(drawn, end)) << KeepPicture(drawn, "tools-line");
    }
    Deselect(empty);
  }

  const QImage picture = PictureOfSavedPage(SaveDrawingAs("bar-tools"));
  ASSERT_FALSE(picture.isNull());
  const int tolerance = std::max(3, picture.width() / 60);
  // The rectangle: the connector leaves its bottom, so only the band above that is judged whole.
  const QRect expected = OnPicture(rectangle, page, picture);
  EXPECT_TRUE(SameBox(expected, InkBox(picture, expected.adjusted(-tolerance, -tolerance, tolerance, tolerance)), tolerance))
      << "rectangle drawn at " << Describe(rectangle) << ": " << KeepPicture(picture, "bar-tools");
  // The line's ink spans the box of its drag, and its middle lies on it.
  const QRect lineBox = OnPicture(line, page, picture);
  EXPECT_TRUE(SameBox(lineBox, InkBox(picture, lineBox.adjusted(-tolerance, -tolerance, tolerance, tolerance)), tolerance))
      << "line drawn from " << Describe(line) << ": " << KeepPicture(picture, "bar-tools");
  const QPoint middle = lineBox.center();
  EXPECT_FALSE(InkBox(picture, QRect(middle - QPoint(tolerance, tolerance), middle + QPoint(tolerance, tolerance))).isNull())
      << KeepPicture(picture, "bar-tools");
  // Outside the rectangle the connector's ink runs from its edge to where the drag ended.
  const QRect connector = OnPicture(QRect(QPoint(rectangle.right() + 4, rectangle.center().y() - 4), connectorEnd), page, picture);
  const QRect ink = InkBox(picture, connector.adjusted(0, 0, 3 * tolerance, 3 * tolerance));
  EXPECT_FALSE(ink.isNull()) << KeepPicture(picture, "bar-tools");
  EXPECT_NEAR(ink.right(), connector.right(), tolerance) << Describe(ink) << KeepPicture(picture, "bar-tools");
  EXPECT_NEAR(ink.bottom(), connector.bottom(), tolerance) << Describe(ink) << KeepPicture(picture, "bar-tools");
}

}  // namespace

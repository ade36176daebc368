// The combo boxes of the tool bars as a user works them: a zoom typed into the zoom combo, and a
// face picked from the font-name combo for the text of a selected shape, undone in one step.
#include <algorithm>
#include <functional>

#include "tests/userpath/screen_shot.h"
#include "tests/userpath/user_fixture.h"

namespace {

class ToolBarCombosTest : public KVUserPathTest {
 protected:
  // The white edit fields of the bars above the drawing, top row first, left to right.
  static std::vector<QRect> BarEditFields(const QImage& screen) {
    const QRect page = FindPage(screen);
    std::vector<QRect> fields;
    for (const QRect& field : FindPages(screen, 200)) {
      if (field.bottom() < page.top() - 40 && field.height() >= 15 && field.height() < 40 && field.width() >= 30) fields.push_back(field);
    }
    std::sort(fields.begin(), fields.end(), [](const QRect& a, const QRect& b) {
      return a.top() + 5 < b.top() || (std::abs(a.top() - b.top()) <= 5 && a.left() < b.left());
    });
    return fields;
  }
  static QRect Settled(const std::function<QRect()>& read, const QRect& previous) {
    QRect last = read();
    WaitUntil(
        [&] {
          const QRect now = read();
          const bool settled = now == last && now != previous;
          last = now;
          return settled;
        },
        std::chrono::seconds(3), std::chrono::milliseconds(300));
    return last;
  }
};

TEST_F(ToolBarCombosTest, AZoomIsTypedAndAFaceIsPickedFromTheCombos) {
  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const QRect page = FindPage(blank);
  const std::vector<QRect> fields = BarEditFields(blank);
  // The zoom field on the first bar row, the size field on the second.
  std::string found;
  for (const QRect& field : fields) found += Describe(field) + " ";
  ASSERT_EQ(fields.size(), 2u) << found << KeepPicture(blank, "combos-fields");
  const QRect zoom = fields[0];
  const QRect size = fields[1];
  ASSERT_LT(zoom.bottom(), size.top());

  // A zoom typed into the zoom combo and Enter: the page shows at half its width.
  // Backspace stays in the field (it is no command of the drawing).
  Input().Click(zoom.center());
  Input().Key({"End"});
  for (int i = 0; i < 6; ++i) Input().Key({"BackSpace"});
  Input().Type("50");
  Input().Key({"Return"});
  const QRect half = Settled([] { return FindPage(Screen()); }, page);
  EXPECT_NEAR(half.width(), page.width() / 2.0, 3) << KeepPicture(Screen(), "combos-zoom");

  // A shape with text, selected.
  const KVPageGrid grid = FindGrid(Screen(), half);
  ASSERT_GE(grid.rows.size(), 6u);
  const QPoint empty = grid.At(1, 5) + QPoint(4, 4);
  DrawWithTool("ctrl+7", grid.At(2, 1), grid.At(6, 4), empty);
  Input().Click((grid.At(2, 1) + grid.At(6, 4)) / 2);
  Input().Type("Wave");
  // Escape ends the typing; the shape stays selected.
  Input().Key({"Escape"});
  const QRect textArea(grid.At(2, 1), grid.At(6, 4));
  const QImage before = Screen();

  // The font-name combo left of the size field: its list opens, the first face there is taken.
  const QPoint names(size.left() - 40, size.center().y());
  bool changed = false;
  for (const char* key : {"Home", "End"}) {
    Input().Click(names);
    Input().Key({key});
    Input().Key({"Return"});
    changed = WaitUntil([&] { return ChangedCount(before, Screen(), textArea.adjusted(4, 4, -4, -4)) > 10; },
                        std::chrono::seconds(3));
    if (changed) break;
  }
  EXPECT_TRUE(changed) << "no face changed the text " << KeepPicture(Screen(), "combos-face");

  // The drawing has the keyboard again: one Undo brings the old face back.
  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(before, Screen(), textArea.adjusted(4, 4, -4, -4)) <= 10; },
                        std::chrono::seconds(3)))
      << KeepPicture(Screen(), "combos-undo");
}

}  // namespace

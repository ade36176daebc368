// The combo boxes of the tool bars as a user works them: a zoom typed into the zoom combo, and a
// face picked from the font-name combo for the text of a selected shape, undone in one step; the
// same by mouse alone, a row clicked in each combo's open list.
#include <algorithm>
#include <functional>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/screen_text.h"
#include "tests/userpath/harness/user_fixture.h"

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
  // The combo's drop-down arrow beside an edit field: the rightmost dark mark on its row, the
  // field's white part or not.
  static QPoint ArrowOf(const QImage& screen, const QRect& field) {
    for (int x = std::min(field.right() + 6, screen.width() - 1); x > field.left(); --x) {
      for (int y = field.center().y() - 3; y <= field.center().y() + 3; ++y) {
        if (qGray(screen.pixel(x, y)) < 110) return QPoint(x - 2, field.center().y());
      }
    }
    return QPoint(field.right() + 8, field.center().y());
  }
  // Opens the combo's list by a click and clicks the row `rows` below the highlighted one (the
  // combo's current entry); false when no list with a highlighted row came.
  static bool ClickRowBelowCurrent(QPoint combo, int rows) {
    const QImage closed = Screen();
    Input().Click(combo);
    QRect list;
    QRect current;
    const QRect around(QPoint(combo.x() - 250, 0), QPoint(combo.x() + 250, closed.height() - 1));
    WaitUntil(
        [&] {
          const QImage open = GrabScreen(Session());
          list = ChangedBox(closed, open, around, 30);
          current = list.isNull() ? QRect() : HighlightBox(open, list);
          return current.height() >= 8;
        },
        std::chrono::seconds(5));
    if (current.height() < 8) return false;
    Input().Click(current.center() + QPoint(0, rows * current.height()));
    return true;
  }
};

TEST_F(ToolBarCombosTest, AZoomIsTypedAndAFaceIsPickedFromTheCombos) {
  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const QRect page = FindPage(blank);
  const std::vector<QRect> fields = BarEditFields(blank);
  // The zoom field on the first bar row, the size field on the Font bar's row, the last; the
  // Layers bar's list may lie between them.
  std::string found;
  for (const QRect& field : fields) found += Describe(field) + " ";
  ASSERT_GE(fields.size(), 2u) << found << KeepPicture(blank, "combos-fields");
  const QRect zoom = fields.front();
  const QRect size = fields.back();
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

TEST_F(ToolBarCombosTest, AFaceAndAZoomArePickedFromTheComboListsByMouse) {
  ASSERT_TRUE(FreshDocument());
  const QImage blank = Screen();
  const QRect page = FindPage(blank);
  const std::vector<QRect> fields = BarEditFields(blank);
  ASSERT_GE(fields.size(), 2u) << KeepPicture(blank, "combos-mouse-fields");
  const QRect zoom = fields.front();
  const QRect size = fields.back();

  // A shape with text, selected.
  const KVPageGrid grid = FindGrid(blank, page);
  ASSERT_GE(grid.rows.size(), 6u);
  const QPoint empty = grid.At(1, 5) + QPoint(4, 4);
  DrawWithTool("ctrl+7", grid.At(2, 1), grid.At(6, 4), empty);
  Input().Click((grid.At(2, 1) + grid.At(6, 4)) / 2);
  Input().Type("Wave");
  Input().Key({"Escape"});
  const QRect textArea = QRect(grid.At(2, 1), grid.At(6, 4)).adjusted(4, 4, -4, -4);
  const QImage before = Screen();

  // The face list opens on the current face; the row under it is another face. At the end of the
  // list the row above is.
  const QPoint names(size.left() - 40, size.center().y());
  bool changed = false;
  for (int rows : {1, -1}) {
    ASSERT_TRUE(ClickRowBelowCurrent(names, rows)) << "no face list opened " << KeepPicture(Screen(), "combos-mouse-names");
    changed = WaitUntil([&] { return ChangedCount(before, Screen(), textArea) > 10; }, std::chrono::seconds(3));
    if (changed) break;
  }
  EXPECT_TRUE(changed) << "no face changed the text " << KeepPicture(Screen(), "combos-mouse-face");
  Input().Key({"ctrl+z"});
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(before, Screen(), textArea) <= 10; }, std::chrono::seconds(3)))
      << "one Undo did not bring the old face back " << KeepPicture(Screen(), "combos-mouse-undo");

  // The zoom list opens on 100%; two rows down is 50%, which shows the page at half its width.
  ASSERT_TRUE(ClickRowBelowCurrent(ArrowOf(blank, zoom), 2))
      << "no zoom list opened below " << Describe(zoom) << " " << KeepPicture(Screen(), "combos-mouse-zoom-list");
  const QRect half = Settled([] { return FindPage(Screen()); }, page);
  EXPECT_NEAR(half.width(), page.width() / 2.0, 3) << KeepPicture(Screen(), "combos-mouse-zoom");
}

// A fresh drawing's face is the settings' Arial, which this computer draws with its
// metric-compatible Liberation Sans: the font-name combo shows it as present.
TEST_F(ToolBarCombosTest, TheDefaultFaceShowsAsInstalledWhereItsMetricCompatibleFamilyIs) {
  ASSERT_TRUE(FreshDocument());
  // The bars' font is learnt from the status bar's pointer position over the page.
  const QRect page = FindPage(Screen());
  Input().MoveTo(page.center());
  Input().MoveTo(page.center() + QPoint(3, 3));
  KVScreenTextReader reader;
  std::string text;
  std::string found;
  WaitUntil([&] {
    const QImage screen = GrabScreen(Session());
    const std::vector<QRect> panes = FindStatusPanes(screen, Editor().MainWindow().geometry);
    if (panes.empty()) return false;
    if (!reader.Learnt() && !reader.Learn(screen, panes[0], "Mouse: [")) return false;
    const std::vector<QRect> fields = BarEditFields(screen);
    found.clear();
    for (const QRect& field : fields) found += Describe(field) + " ";
    if (fields.size() < 2) return false;
    // The size field is the last; the face combo's text stands left of it, before its arrow.
    const QRect size = fields.back();
    // The reader takes a box of the learnt pane's height, centred on the line.
    const int height = panes[0].height();
    const QRect face(size.left() - 158, size.center().y() - height / 2, 128, height);
    // Letters only: the reader may put a gap inside a word, and takes the field's edge for a dot.
    text = reader.Read(screen, face);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    if (text.rfind('.', 0) == 0) text.erase(0, 1);
    return text == "Arial";
  });
  ASSERT_TRUE(reader.Learnt()) << KeepPicture(Screen(), "combos-status");
  EXPECT_EQ(text, "Arial") << "\"" << text << "\" in " << found << KeepPicture(Screen(), "combos-default-face");
}

}  // namespace

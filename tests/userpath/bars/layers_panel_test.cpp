// The Layers panel as a user meets it: its tab among the docked panels lists the drawing's
// layers; Add puts a new layer at the end; a rectangle dragged out of the drawing onto the new
// layer's row moves to it; a click in the row's V column hides the layer and the rectangle goes
// from the page; shown again and locked with a click in its L column, a click on the rectangle
// selects nothing.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {

void PauseFor(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

constexpr QRgb kRowLine = qRgb(128, 128, 128);
// The list's column widths once it scrolls: Name, A, V, L.
constexpr int kNarrowName = 62;
constexpr int kNarrowActive = 22;
constexpr int kNarrowFlag = 21;

// The grey line under each row of the list, found as long runs of its colour in the panel.
struct KVLayerRows {
  int left = 0;  // where the rows begin
  std::vector<int> bottoms;
  int Height() const { return bottoms.size() > 1 ? bottoms[1] - bottoms[0] : 17; }
  // The middle of a cell of the last visible row, `offset` pixels from the row's left.
  QPoint LastRow(int offset) const { return QPoint(left + offset, bottoms.back() - Height() / 2); }
};

KVLayerRows FindLayerRows(const QImage& screen, int left, int right, int top, int bottom) {
  KVLayerRows rows;
  for (int y = top; y <= bottom; ++y) {
    int run = 0;
    for (int x = left; x <= right; ++x) {
      run = screen.pixel(x, y) == kRowLine ? run + 1 : 0;
      if (run == 120) {
        rows.bottoms.push_back(y);
        rows.left = x - run + 1;
        break;
      }
    }
  }
  return rows;
}

// The docked panels as found on the screen: the caption groove, the container's left edge and the
// lines between the tabs below the caption.
struct KVLayersPanelDock {
  int caption = -1;
  int left = -1;
  std::vector<int> tabs;
};

// The first groove down the column, above the drawing's page, that is the panels' caption: one
// with a tab strip under it. The bars' rows move as they wrap, and a combo's edge on the column
// can look like a groove, so each candidate is checked.
KVLayersPanelDock FindDockedPanels(const QImage& screen, int column, int top, int bottom, int right) {
  for (int from = top; from < bottom;) {
    const int groove = PanelCaptionGrooveRow(screen, column, from, bottom);
    if (groove < 0) break;
    from = groove - 3;  // the search starts four rows below its top
    KVLayersPanelDock panels{groove, PanelContainerLeft(screen, column, groove), {}};
    if (panels.left < 0) continue;
    panels.tabs = PanelTabEdges(screen, panels.left, right, groove + 16);
    // Fill, Line, then Layers, each between two lines.
    if (panels.tabs.size() >= 4) return panels;
  }
  return {};
}

class LayersPanelTest : public KVUserPathTest {
 protected:
  void SetUp() override {
    KVUserPathTest::SetUp();
    ASSERT_TRUE(FreshPage(m_blank, 8));
    m_empty = m_blank.grid.At(1, 7) + QPoint(4, 4);
    m_drawn = QRect(m_blank.grid.At(2, 2), m_blank.grid.At(5, 4));
    DrawWithTool("ctrl+7", m_drawn.topLeft(), m_drawn.bottomRight(), m_empty);
    const QImage screen = Screen();
    const QRect main = Editor().MainWindow().geometry;
    m_right = main.right();
    const KVLayersPanelDock panels =
        FindDockedPanels(screen, main.right() - 120, main.top() + 30, m_blank.page.top(), m_right);
    ASSERT_GT(panels.caption, 0) << "no docked panels " << KeepPicture(screen, "layers-start");
    m_caption = panels.caption;
    m_left = panels.left;
    m_layersTab = QPoint((panels.tabs[2] + panels.tabs[3]) / 2, m_caption + 26);
    m_lineTab = QPoint((panels.tabs[1] + panels.tabs[2]) / 2, m_caption + 26);
  }

  KVLayerRows Rows(const QImage& screen) const {
    return FindLayerRows(screen, m_left, m_right, m_caption + 30, std::min(screen.height() - 1, m_caption + 600));
  }
  KVBlankPage m_blank;
  QPoint m_empty;
  QRect m_drawn;
  int m_left = 0;
  int m_right = 0;
  int m_caption = 0;
  QPoint m_layersTab;
  QPoint m_lineTab;
};

TEST_F(LayersPanelTest, ANewLayerTakesADroppedShapeHidesItAndLockedRefusesItsSelection) {
  Input().Click(m_layersTab);
  PauseFor(400);
  QImage screen = Screen();
  const KVLayerRows first = Rows(screen);
  // A new drawing has nine layers.
  ASSERT_EQ(first.bottoms.size(), 9u) << KeepPicture(screen, "layers-tab");

  // Add sits below the list: its caption is the dark ink left under the last row.
  const QRect addText = InkBox(screen, QRect(m_left, first.bottoms.back() + 6, 60, 40), 90);
  ASSERT_FALSE(addText.isNull()) << "no Add button " << KeepPicture(screen, "layers-tab");
  Input().Click(addText.center());
  PauseFor(400);
  // Ten layers no longer fit: the list scrolls. The name of the first row, then End, brings the
  // new last layer into view, selected.
  Input().Click(first.LastRow(20) - QPoint(0, first.Height() * 8));
  Input().Key({"End"});
  PauseFor(400);
  screen = Screen();
  const KVLayerRows added = Rows(screen);
  ASSERT_GE(added.bottoms.size(), 8u) << KeepPicture(screen, "layers-added");
  const QPoint newRow = added.LastRow(20);
  const QPoint visibleCell = added.LastRow(kNarrowName + kNarrowActive + kNarrowFlag / 2);
  const QPoint lockedCell = added.LastRow(kNarrowName + kNarrowActive + kNarrowFlag + kNarrowFlag / 2);

  // The rectangle, selected, is dragged out of the drawing and dropped on the new layer's row.
  Input().Key({"ctrl+1"});
  PauseFor(600);  // no double click with the click before
  const QPoint press = m_drawn.center();
  Input().MoveTo(press);
  Input().Press();
  for (int step = 1; step <= 4; ++step) {
    Input().MoveTo(press + QPoint(4 * step, 0));
    PauseFor(40);
  }
  // Past the drawing window's right edge the move becomes a drag; it then crosses to the row.
  const QPoint outside(m_left - 8, press.y());
  for (int step = 1; step <= 8; ++step) {
    Input().MoveTo(press + (outside - press) * step / 8);
    PauseFor(40);
  }
  PauseFor(300);
  for (int step = 1; step <= 8; ++step) {
    Input().MoveTo(outside + (newRow - outside) * step / 8);
    PauseFor(60);
  }
  PauseFor(300);
  Input().Release();
  PauseFor(500);
  Deselect(m_empty);
  screen = Screen();
  // The move ended where the drawing's edge was crossed: the rectangle is found again there.
  const QRect drawing(m_blank.page.left(), m_blank.page.top(), m_left - 30 - m_blank.page.left(), m_blank.page.height());
  const QRect moved = ChangedBox(m_blank.screen, screen, drawing, 25);
  ASSERT_FALSE(moved.isNull()) << "no rectangle left in the drawing " << KeepPicture(screen, "layers-dropped");
  const QRect around = moved.adjusted(-12, -12, 12, 12);
  auto ink = [&](const QImage& picture) { return ChangedCount(m_blank.screen, picture, around, 25); };
  ASSERT_GT(ink(screen), 40) << KeepPicture(screen, "layers-dropped");

  // A click in the new layer's V column hides it, and the rectangle with it.
  Input().Click(visibleCell);
  PauseFor(500);
  screen = Screen();
  EXPECT_LE(ink(screen), 10) << "the rectangle still shows " << KeepPicture(screen, "layers-hidden");
  Input().Click(visibleCell);
  PauseFor(500);
  screen = Screen();
  ASSERT_GT(ink(screen), 40) << "shown again " << KeepPicture(screen, "layers-shown");

  // Unlocked, a click selects the rectangle: its handles change the screen around it.
  const QPoint onShape = moved.center();
  const QImage idle = Screen();
  Input().Click(onShape);
  PauseFor(400);
  ASSERT_GT(ChangedCount(idle, Screen(), around, 25), 10) << "no selection " << KeepPicture(Screen(), "layers-selected");
  Deselect(m_empty);
  PauseFor(600);

  // Locked with a click in its L column, the same click selects nothing.
  Input().Click(lockedCell);
  PauseFor(500);
  const QImage locked = Screen();
  Input().Click(onShape);
  PauseFor(400);
  EXPECT_LE(ChangedCount(locked, Screen(), around, 25), 4) << "a locked layer's shape was selected "
                                                           << KeepPicture(Screen(), "layers-locked-click");
}

// Two drawings open, the second in front: the panels' tabs, clicked one after another, leave it in
// front, and the Layers tab lists its layers, not those of the drawing behind it (which lost one).
TEST_F(LayersPanelTest, TheLayersTabWithTwoDrawingsOpenShowsTheDrawingInFront) {
  Input().Click(m_layersTab);
  QImage screen;
  KVLayerRows rows;
  ASSERT_TRUE(WaitUntil([&] { return (rows = Rows(screen = Screen())).bottoms.size() == 9; }))
      << KeepPicture(screen, "layers-two-first");
  // The first drawing's last layer goes: a click on its name, then Delete beside Add.
  Input().Click(rows.LastRow(20));
  const QRect addText = InkBox(screen, QRect(m_left, rows.bottoms.back() + 6, 60, 40), 90);
  ASSERT_FALSE(addText.isNull()) << KeepPicture(screen, "layers-two-first");
  const QRect deleteText =
      InkBox(screen, QRect(addText.right() + 12, addText.top() - 4, 90, addText.height() + 8), 90);
  ASSERT_FALSE(deleteText.isNull()) << KeepPicture(screen, "layers-two-first");
  Input().Click(deleteText.center());
  ASSERT_TRUE(WaitUntil([&] { return Rows(screen = Screen()).bottoms.size() == 8; }))
      << KeepPicture(screen, "layers-two-deleted");

  ASSERT_EQ(Editor().NewDocument(), "");
  ASSERT_TRUE(Editor().WaitForTitle("Kalven2"));
  // Another tab first, so the Layers tab is chosen while a panel holds the keyboard.
  Input().Click(m_lineTab);
  ASSERT_TRUE(WaitUntil([&] { return Rows(screen = Screen()).bottoms.empty(); }))
      << KeepPicture(screen, "layers-two-line-tab");
  Input().Click(m_layersTab);
  EXPECT_TRUE(WaitUntil([&] { return Rows(screen = Screen()).bottoms.size() == 9; }))
      << "the Layers tab lists another drawing " << KeepPicture(screen, "layers-two-second");
  EXPECT_NE(Editor().MainWindow().name.find("Kalven2"), std::string::npos) << Editor().MainWindow().name;
}

}  // namespace

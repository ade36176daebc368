// The Pages panel used as a user uses it: its tab among the docked panels, "Add" appends a page
// and opens its name for typing, Enter names it, and dragging the new row above the first puts
// the page first; a rectangle dragged out of the drawing onto a row moves to that row's page.
// kvdraw reads the saved drawings back.
#include <chrono>
#include <string>
#include <vector>

#include "tests/userpath/harness/screen_shot.h"
#include "tests/userpath/harness/user_fixture.h"

namespace {


// The navigator's rows are 16 pixels high (its font is 16 pixels).
constexpr int kNavigatorRow = 16;
// Where "Add" lies from the docked container's left edge and caption, as the form's layout puts
// it below one row of tabs (with the user-path fonts; the Geometry panel's fields are found the
// same way).
constexpr QPoint kAddButton(58, 236);
// The Active column's middle right of the name cell's highlight (the column is 30 wide).
constexpr int kActiveCell = 17;
// The tabs' top edge lies this far below the caption.
constexpr int kTabTopRow = 16;

class PagesPanelTest : public KVUserPathTest {
 protected:
  // Finds the docked panels on the screen and shows the Pages tab: the container's left edge and
  // caption, and the area of the panels.
  ::testing::AssertionResult OpenPagesTab() {
    const QImage start = Screen();
    const QRect main = Editor().MainWindow().geometry;
    const int column = main.right() - 120;
    m_caption = PanelCaptionGrooveRow(start, column, main.top() + 30, main.top() + 300);
    if (m_caption <= 0) return ::testing::AssertionFailure() << "no docked panels " << KeepPicture(start, "pages-start");
    m_left = PanelContainerLeft(start, column, m_caption);
    const std::vector<QPoint> tabs = PanelTabMiddles(start, m_left, main.right(), m_caption + kTabTopRow, &m_tabRows);
    if (tabs.size() != 9u) return ::testing::AssertionFailure() << "not the nine tabs " << KeepPicture(start, "pages-start");
    m_panels = QRect(QPoint(m_left, m_caption), QPoint(main.right(), main.bottom()));
    // The Pages tab is the last but one, before Geometry.
    Input().Click(tabs.at(tabs.size() - 2));
    QImage shown;
    if (!WaitUntil([&] { return ChangedCount(start, shown = Screen(), m_panels, 40) > 200; })) {
      return ::testing::AssertionFailure() << "the Pages tab showed nothing new " << KeepPicture(shown, "pages-tab");
    }
    KeepPicture(shown, "pages-tab");
    return ::testing::AssertionSuccess();
  }
  QPoint AddButton() const { return QPoint(m_left, m_caption + (m_tabRows - 1) * kPanelTabRowPitch) + kAddButton; }
  // The highlight of the selected row's name cell, null when no row is selected. The name's
  // letters cut it, so only its right edge is the cell's (the cell ends 2 pixels further, the
  // Active column after it).
  QRect SelectedRow() { return HighlightBox(Screen(), m_panels); }

  int m_left = 0;
  int m_caption = 0;
  int m_tabRows = 1;
  QRect m_panels;
};

TEST_F(PagesPanelTest, AddANamedPageAndDragItAboveTheFirst) {
  ASSERT_TRUE(FreshDocument());
  ASSERT_TRUE(OpenPagesTab());

  // "Add" appends a page, shows it and opens its name for typing.
  Input().Click(AddButton());
  ASSERT_TRUE(Editor().WaitForTitle("Page2")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-added");
  KeepPicture(Screen(), "pages-added");
  Input().Type("Wiring");
  Input().Key({"Return"});
  ASSERT_TRUE(Editor().WaitForTitle("Wiring")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-named");

  // The new row is the selected one; dragged onto the first row its page goes first.
  QRect selected;
  ASSERT_TRUE(WaitUntil([&] { return !(selected = SelectedRow()).isNull(); }))
      << "no selected row " << KeepPicture(Screen(), "pages-named");
  const QImage named = Screen();
  KeepPicture(named, "pages-named");
  const QPoint from(selected.right() - 6, selected.center().y());
  Input().Drag(from, from - QPoint(0, kNavigatorRow));
  QImage dragged;
  EXPECT_TRUE(WaitUntil([&] {
    const QRect now = SelectedRow();
    dragged = Screen();
    return !now.isNull() && now.center().y() < selected.center().y() - kNavigatorRow / 2;
  })) << "the selection did not move up " << KeepPicture(dragged, "pages-dragged");
  KeepPicture(dragged, "pages-dragged");

  // Saved and read back: the named page first.
  const std::filesystem::path file = SaveDrawingAs("page-order");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "page Wiring\npage Page1\n");
}

// A rectangle dragged out of the drawing onto the second page's row moves to that page.
TEST_F(PagesPanelTest, AShapeDraggedOntoARowMovesToThatPage) {
  KVBlankPage fresh;
  ASSERT_TRUE(FreshPage(fresh, 8));
  ASSERT_TRUE(OpenPagesTab());
  Input().Click(AddButton());
  ASSERT_TRUE(Editor().WaitForTitle("Page2")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-drop-added");
  // The proposed name stays.
  Input().Key({"Return"});
  Pause(500);
  QRect second;
  ASSERT_TRUE(WaitUntil([&] { return !(second = SelectedRow()).isNull(); }))
      << "no selected row " << KeepPicture(Screen(), "pages-drop-added");
  // The first row's Active cell shows the first page again.
  const int firstRow = second.center().y() - kNavigatorRow;
  Input().Click(QPoint(second.right() + kActiveCell, firstRow));
  ASSERT_TRUE(Editor().WaitForTitle("Page1")) << Editor().MainTitle() << " " << KeepPicture(Screen(), "pages-drop-first");

  const QPoint empty = fresh.grid.At(1, 7) + QPoint(4, 4);
  const QRect rectangle(fresh.grid.At(2, 2), fresh.grid.At(5, 4));
  DrawWithTool("ctrl+7", rectangle.topLeft(), rectangle.bottomRight(), empty);
  ASSERT_TRUE(SameBox(rectangle, ChangedBox(fresh.screen, Screen(), fresh.page, 25))) << "the rectangle's outline";

  // Pressed inside, moved out of the drawing window at its right, then onto the second row.
  const QPoint press = rectangle.center();
  const QPoint target(second.right() - 6, second.center().y());
  Input().Key({"ctrl+1"});
  Input().MoveTo(press);
  Input().Press();
  for (int step = 1; step <= 12; ++step) {
    Input().MoveTo(press + (target - press) * step / 12);
    Pause(60);
  }
  Input().MoveTo(target + QPoint(2, 0));
  Pause(200);
  Input().MoveTo(target);
  Pause(300);
  Input().Release();
  Pause(400);
  QImage after;
  EXPECT_TRUE(WaitUntil([&] { return ChangedCount(fresh.screen, after = Screen(), fresh.page.adjusted(4, 4, -4, -4), 25) <= 20; }))
      << "the rectangle stayed on the first page " << KeepPicture(after, "pages-dropped");
  KeepPicture(after, "pages-dropped");

  const std::filesystem::path file = SaveDrawingAs("page-drop");
  ASSERT_FALSE(file.empty());
  const KVCommandResult described =
      RunCommand({KV_KVDRAW_PROGRAM, "--describe", file.string()}, Session().Environment(), std::chrono::seconds(60));
  ASSERT_EQ(described.status, 0) << described.output;
  EXPECT_EQ(described.output, "page Page1\npage Page2\nshape -\n");
}

}  // namespace
